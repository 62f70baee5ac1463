// The intermediate layer of the plug-in object: the client's callbacks and hooks around the lower
// layers' work.
#pragma once

#include <string>

#include "core/plugin/Callback.h"
#include "core/plugin/PluginCallbacks.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace qen {
namespace core {

class __IntPluginSubclass : public pui::BasePlugin {
 public:
  __IntPluginSubclass(HostPluginRef pluginRef, const std::string& name);
  ~__IntPluginSubclass() override;

  int32_t startup() override;
  int32_t postStartup() override;
  int32_t preShutdown() override;
  int32_t shutdown() override;

  bool isStartupRunning() const override;
  bool startupDone() const override;
  bool isPostStartupRunning() const override;
  bool postStartupDone() const override;
  bool isPreShutdownRunning() const override;
  bool preShutdownDone() const override;
  bool isShutdownRunning() const override;
  bool shutdownDone() const override;

  // Replaces a stored callback with a clone of `callback` (cloned first, so a callback set back
  // from its own getter survives).
  static void storeCallback(Callback*& field, const Callback& callback);

  Callback* startupCallback = nullptr;
  Callback* postStartupCallback = nullptr;
  Callback* shutdownCallback = nullptr;
  Callback* uiBrightnessChangedCallback = nullptr;
  uint8_t coreStartupRunning = 0, coreStartupDone = 0;
  uint8_t corePostStartupRunning = 0, corePostStartupDone = 0;
  uint8_t coreShutdownRunning = 0, coreShutdownDone = 0;
  Callback* preShutdownCallback = nullptr;
  Callback* menuGoHook = nullptr;
  Callback* menuUpdateHook = nullptr;
  Callback *preSelectHook = nullptr, *postSelectHook = nullptr;
  Callback *preReselectHook = nullptr, *postReselectHook = nullptr;
  Callback *preDeselectHook = nullptr, *postDeselectHook = nullptr;
  Callback *preTrackCursorHook = nullptr, *postTrackCursorHook = nullptr;
  Callback *preMouseDownHook = nullptr, *postMouseDownHook = nullptr;
  Callback *preMouseDragHook = nullptr, *postMouseDragHook = nullptr;
  Callback *preMouseUpHook = nullptr, *postMouseUpHook = nullptr;
  Callback *preDecreaseDiameterHook = nullptr, *postDecreaseDiameterHook = nullptr;
  Callback *preIncreaseDiameterHook = nullptr, *postIncreaseDiameterHook = nullptr;
  Callback *preEditOptionsHook = nullptr, *postEditOptionsHook = nullptr;
  uint8_t corePreShutdownRunning = 0, corePreShutdownDone = 0;
  // Raised only while InternetGET::create or InternetPOST::create constructs a request.
  uint8_t creatingAsyncGET = 0;
  uint8_t creatingAsyncPOST = 0;

 private:
  static void run(Callback* callback);
};

}  // namespace core
}  // namespace qen
