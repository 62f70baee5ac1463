// MFC's application object, headless: a library makes one at load; MFC's current-application
// lookup (AfxGetApp) finds it.
#pragma once

#include "platform/win/WinTypes.h"

class CWinApp {
 public:
  // Becomes the current application. The name may be null.
  explicit CWinApp(LPCWSTR appName = nullptr);
  virtual ~CWinApp();

  virtual BOOL InitInstance();

  LPCWSTR m_pszAppName;

 private:
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
};

// The current application object, or null.
CWinApp* AfxGetApp();
