/*
 * The library's MFC application object; initialization runs CWinApp's and reports success.
 */
#include "core/plugin/WinMfcApp.h"

__qenpluginWinMfcApp::__qenpluginWinMfcApp() : CWinApp(nullptr) {}

__qenpluginWinMfcApp::~__qenpluginWinMfcApp() = default;

BOOL __qenpluginWinMfcApp::InitInstance() {
  CWinApp::InitInstance();
  return TRUE;
}
