// A file's report in the form a child process hands it to the command over a pipe: the report's
// fields in order, binary, behind a header that names the form, its version and the length of
// what follows. Both ends are the same program, so numbers keep the machine's own byte order.
// Reading checks every length against the bytes there are: a report cut short or corrupt is
// refused with the reason, never read past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

std::string encodeReport(const FileReport& report);
// False with `why` set when `bytes` are not one whole report.
bool decodeReport(const std::string& bytes, FileReport& report, std::string& why);

// What a check tells the command ahead of its report, on the same descriptor, before it writes where
// the user looks: a picture it is about to write, or the mended file it is about to rename over its
// target (the mend as it stands once renamed, and the temporary file's device and inode). Should the
// check end without its report, the command removes those pictures and, where the target has become
// that temporary file, reports the mend.
struct CheckNotice {
  std::string picture;
  std::optional<MendReport> mend;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

std::string encodeNotice(const CheckNotice& notice);
// Takes the whole notices that open `bytes` into `notices`; returns what follows them, the report or
// what there is of it. A notice cut short is left out.
std::string takeNotices(const std::string& bytes, std::vector<CheckNotice>& notices);

}  // namespace preflight
}  // namespace hostsim
