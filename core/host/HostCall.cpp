/*
 * Reports failed host calls to the debugger output, at most once per call site per round, and
 * acquires suites with each refusal reported once per suite and version per round.
 * resetHostCallReports starts a new round so that everything may report again.
 */
#include "core/host/HostCall.h"

#include <map>
#include <string>
#include <utility>

#include "platform/win/WinDebug.h"

namespace qen {
namespace aip {

namespace {

std::atomic<uint32_t> gReportRound{1};

// The code, followed by its four characters when they are all printable ('FAIL').
std::string codeText(HostErr code) {
  std::string text = std::to_string(code);
  std::string characters;
  // Reads the bytes from most significant down; any byte outside 0x20..0x7E drops the character
  // form, so 1178683724 prints with ('FAIL') while -1 prints as the number alone.
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char character = static_cast<char>((static_cast<uint32_t>(code) >> shift) & 0xFF);
    if (character < 0x20 || character > 0x7E) return text;
    characters += character;
  }
  return text + " ('" + characters + "')";
}

void writeFailure(const HostCallSite& site, const std::string& function, HostErr code) {
  const std::string line =
      std::string("host call failed: ") + site.suite + "." + function + " returned " + codeText(code) + "\n";
  OutputDebugStringA(line.c_str());
}

void reportOnce(HostCallSite& site, const std::string& function, HostErr code) {
  const uint32_t round = gReportRound.load(std::memory_order_relaxed);
  // exchange stores the current round and returns the previous one, so only the first failure at a
  // site in each round is written; later ones, even with other codes, stay silent.
  if (site.reportedRound.exchange(round, std::memory_order_relaxed) == round) return;
  writeFailure(site, function, code);
}

// One acquisition site serves every suite: each suite and version refused names itself once a round.
// Suites are acquired on the host's main thread only.
bool firstRefusalInRound(const char* name, int32_t version) {
  static std::map<std::pair<std::string, int32_t>, uint32_t> reportedRounds;
  const uint32_t round = gReportRound.load(std::memory_order_relaxed);
  // A new key starts at round 0, and rounds start at 1, so the first refusal always reports.
  uint32_t& reported = reportedRounds[{name, version}];
  if (reported == round) return false;
  reported = round;
  return true;
}

}  // namespace

void reportHostCallFailure(HostCallSite& site, HostErr code) { reportOnce(site, site.function, code); }

void reportHostEntryFailure(HostCallSite& site, size_t entry, HostErr code) {
  reportOnce(site, site.function ? site.function : "entry " + std::to_string(entry), code);
}

bool acquireHostSuite(const SPBasicSuite* basic, const char* name, int32_t version, const void** table,
                      HostCallSite& site) {
  const HostErr code = basic->AcquireSuite(name, version, table);
  if (__builtin_expect(code == kHostNoErr, 1)) return true;
  // A suite the host simply lacks is never reported.
  if (code != kHostSuiteNotFoundErr && firstRefusalInRound(name, version))
    writeFailure(site, std::string(site.function) + "(\"" + name + "\", " + std::to_string(version) + ")", code);
  return false;
}

void resetHostCallReports() { gReportRound.fetch_add(1, std::memory_order_relaxed); }

}  // namespace aip
}  // namespace qen
