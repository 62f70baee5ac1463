// The document windows of the core globals: the native window that shows each open host document,
// found among the host main window's descendants when a document opens and forgotten when it closes.
#pragma once

#include <set>
#include <vector>

#include "platform/win/WinWindow.h"

namespace qen {
namespace core {

// What the window enumeration collects: the "OWL.Document" windows in the order first met.
struct __DocWindowCollector {
  std::set<HWND> seen;
  std::vector<HWND> found;
};

// Window-enumeration callback; lParam is the collector. Offers the descendants of a visible top-level
// window to itself before testing the window. Always TRUE, so the enumeration goes on.
BOOL CALLBACK __docWindowEnumProc(HWND window, LPARAM lParam);

}  // namespace core
}  // namespace qen
