// The library's MFC application object, made at load (core/plugin/Constants.cpp).
#pragma once

#include "platform/win/mfc/CWinApp.h"

class __qenpluginWinMfcApp : public CWinApp {
 public:
  __qenpluginWinMfcApp();
  ~__qenpluginWinMfcApp() override;

  BOOL InitInstance() override;
};

// The object made at load; null when it could not be allocated.
extern __qenpluginWinMfcApp* qenpluginWinMfcApp;
