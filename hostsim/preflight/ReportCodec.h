// A file's report in the form a child process hands it to the command over a pipe: the report's
// fields in order, binary, behind a header that names the form, its version and the length of
// what follows. Both ends are the same program, so numbers keep the machine's own byte order.
// Reading checks every length against the bytes there are: a report cut short or corrupt is
// refused with the reason, never read past its end.
#pragma once

#include <string>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

std::string encodeReport(const FileReport& report);
// False with `why` set when `bytes` are not one whole report.
bool decodeReport(const std::string& bytes, FileReport& report, std::string& why);

}  // namespace preflight
}  // namespace hostsim
