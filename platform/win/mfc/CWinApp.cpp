/*
 * Keeps the most recently constructed application object in a global, cleared only when that same
 * object is destroyed, and finds the module MFC reads resources from. moduleOf maps an address to
 * the load base of the library holding it, through dladdr, and uses that base as the HINSTANCE.
 */
#include "platform/win/mfc/CWinApp.h"

#include <dlfcn.h>

namespace {
CWinApp* gCurrentApp = nullptr;
HINSTANCE gResourceHandle = nullptr;

HINSTANCE moduleOf(const void* address) {
  Dl_info info{};
  return address && dladdr(address, &info) ? static_cast<HINSTANCE>(info.dli_fbase) : nullptr;
}
}  // namespace

// A later CWinApp replaces an earlier one as the current application.
CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) { gCurrentApp = this; }

CWinApp::~CWinApp() {
  if (gCurrentApp == this) gCurrentApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::EnableModeless(BOOL enable) {
  if (enable) {
    // The count never drops below zero, so extra enables are ignored.
    if (m_nModelessDisabled > 0) --m_nModelessDisabled;
  } else {
    ++m_nModelessDisabled;
  }
}

CWinApp* AfxGetApp() { return gCurrentApp; }

CWnd* AfxGetMainWnd() { return gCurrentApp ? gCurrentApp->m_pMainWnd : nullptr; }

HINSTANCE AfxGetResourceHandle() {
  if (gResourceHandle) return gResourceHandle;
  // The application object may live on the heap: its module is the one its class (vtable) is in.
  if (gCurrentApp)
    if (const HINSTANCE module = moduleOf(*reinterpret_cast<void* const*>(gCurrentApp))) return module;
  // Last resort: the library holding this very function.
  return moduleOf(reinterpret_cast<const void*>(&AfxGetResourceHandle));
}

void AfxSetResourceHandle(HINSTANCE module) { gResourceHandle = module; }
