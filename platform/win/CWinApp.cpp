/*
 * Each constructed application replaces the current one that AfxGetApp returns.
 */
#include "platform/win/CWinApp.h"

namespace {
CWinApp* gCurrentApp = nullptr;
}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) { gCurrentApp = this; }

CWinApp::~CWinApp() {
  // Clears only if no later application has taken over.
  if (gCurrentApp == this) gCurrentApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

CWinApp* AfxGetApp() { return gCurrentApp; }
