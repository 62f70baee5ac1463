#include "core/host/ErrorReport.h"

#include <exception>
#include <string>

#include "platform/win/WinDebug.h"

namespace qen {
namespace aip {

void reportGeneralPluginError(int32_t code) {
  const std::string line = "General plugin error: " + std::to_string(code) + "\n";
  OutputDebugStringA(line.c_str());
}

void reportCaughtException(const char* where) {
  std::string what = "unknown exception";
  try {
    if (std::current_exception()) throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    // Not a std::exception: nothing more to say than "unknown exception".
  }
  winstub::reportSwallowedException(where, what.c_str());
}

}  // namespace aip
}  // namespace qen
