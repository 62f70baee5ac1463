// MFC's application object, headless: a library makes one at load; MFC's current-application
// lookup (AfxGetApp) finds it. Its module is where MFC finds resources.
#pragma once

#include "platform/win/WinModule.h"
#include "platform/win/WinTypes.h"

class CWnd;

class CWinApp {
 public:
  // Becomes the current application. The name may be null.
  explicit CWinApp(LPCWSTR appName = nullptr);
  virtual ~CWinApp();

  virtual BOOL InitInstance();

  // Modeless windows are told the application is (not) in a modal state.
  void EnableModeless(BOOL enable);
  // Disabled by EnableModeless(FALSE) calls not yet undone.
  int m_nModelessDisabled = 0;

  LPCWSTR m_pszAppName;
  CWnd* m_pMainWnd = nullptr;

 private:
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
};

// The current application object, or null.
CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
// The module whose resources MFC reads: the one set, else the application object's module, else
// the module this code is linked into.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
