// Message records the host hands to PluginMain. Every record begins with the common header.
#pragma once

#include "platform/host/HostTypes.h"

struct SPBasicSuite;

constexpr uint32_t kHostCheckWord = hostFourCC("SPCk");

struct HostMessageHeader {
  uint32_t checkWord;
  HostPluginRef plugin;
  void* globals;
  const SPBasicSuite* basic;
};

// ("AI Notifier", "AI Notify")
struct HostNotifierMessage {
  HostMessageHeader d;
  HostNotifierHandle notifier;
  const char* type;  // the notifier type name that fired
  void* notifyData;
};

// The plug-in's one entry point.
extern "C" typedef HostErr (*HostPluginMainProc)(const char* caller, const char* selector, void* message);
