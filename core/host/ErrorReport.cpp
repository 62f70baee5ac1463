#include "core/host/ErrorReport.h"

#include <string>

#include "platform/win/WinDebug.h"

namespace qen {
namespace aip {

void reportGeneralPluginError(int32_t code) {
  const std::string line = "General plugin error: " + std::to_string(code) + "\n";
  OutputDebugStringA(line.c_str());
}

}  // namespace aip
}  // namespace qen
