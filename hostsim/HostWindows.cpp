/*
 * Creates the host's main and document windows through the Win32 calls, keeping the main window
 * and which classes it registered in the host's HostWindowState. Both window classes use the
 * default window procedure.
 */
#include "hostsim/HostWindows.h"

#include "hostsim/Host.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "platform/win/WinWindow.h"

namespace hostsim {

namespace {

const char16_t kMainClass[] = u"HostsimMainWindow";
const char16_t kDocumentClass[] = u"OWL.Document";

// True when this call registered the class; false also when it exists already.
bool registerClass(const char16_t* name) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &DefWindowProcW;
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

// Only classes this state registered itself are unregistered, so a class a test registered
// beforehand is left in place.
HostWindowState::~HostWindowState() {
  if (mainWindow) DestroyWindow(mainWindow);
  if (registeredDocumentClass) UnregisterClassW(kDocumentClass, nullptr);
  if (registeredMainClass) UnregisterClassW(kMainClass, nullptr);
}

HWND__* hostMainWindow(Host& host) {
  HostWindowState& windows = host.state<HostWindowState>();
  if (!windows.mainWindow) {
    // The `||` short-circuits: once the flag is true the class is not registered again, and a
    // failed registration leaves it false.
    windows.registeredMainClass = windows.registeredMainClass || registerClass(kMainClass);
    windows.mainWindow =
        CreateWindowExW(0, kMainClass, u"hostsim", WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr, nullptr, nullptr);
  }
  ContextState& contexts = host.state<ContextState>();
  // Only fills an empty slot, so a main window a test put in the context state wins.
  if (!contexts.mainWindow) contexts.mainWindow = windows.mainWindow;
  return windows.mainWindow;
}

HWND__* openDocumentWindow(Host& host) {
  HWND main = hostMainWindow(host);
  HostWindowState& windows = host.state<HostWindowState>();
  // Each call makes a new child window; the class is registered at most once per host.
  windows.registeredDocumentClass = windows.registeredDocumentClass || registerClass(kDocumentClass);
  return CreateWindowExW(0, kDocumentClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 1280, 800, main, nullptr, nullptr,
                         nullptr);
}

void closeDocumentWindow(HWND__* window) {
  if (window) DestroyWindow(window);
}

}  // namespace hostsim
