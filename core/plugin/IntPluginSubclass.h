// The intermediate layer of the plug-in object: the client's callbacks and hooks around the lower
// layers' work, and the flags of the core lifecycle steps.
#pragma once

#include <memory>
#include <string>

#include "core/geometry/aipArtboardPoint.h"
#include "core/plugin/Callback.h"
#include "core/plugin/PluginCallbacks.h"
#include "core/plugin/Tool.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace qen {
namespace core {

class MenuItem;
class ModalDialog;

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

  void menuGo() override;
  void menuUpdate() override;
  void toolSelect() override;
  void toolDeselect() override;
  void toolReselect() override;
  void toolMouseUp() override;
  void toolMouseDown() override;
  void toolMouseDrag() override;
  void toolTrackCursor() override;
  void toolIncreaseDiameter() override;
  void toolDecreaseDiameter() override;
  void toolEditOptions() override;
  void uiBrightnessChanged() override;

  // Replaces a stored callback with a clone of `callback` (cloned first, so a callback set back
  // from its own getter survives).
  static void storeCallback(std::unique_ptr<Callback>& field, const Callback& callback);

  std::unique_ptr<Callback> startupCallback;
  std::unique_ptr<Callback> postStartupCallback;
  std::unique_ptr<Callback> shutdownCallback;
  std::unique_ptr<Callback> uiBrightnessChangedCallback;
  std::unique_ptr<ModalDialog> aboutDialog;
  std::unique_ptr<ModalDialog> prefsDialog;
  std::unique_ptr<MenuItem> aboutMenuItem;
  std::unique_ptr<MenuItem> prefsMenuItem;
  uint8_t startupRunning = 0, startupDone_ = 0;
  uint8_t postStartupRunning = 0, postStartupDone_ = 0;
  uint8_t shutdownRunning = 0, shutdownDone_ = 0;
  // Made on "AI Select" for the host layer's current tool, emptied on "AI Deselect".
  Tool currentTool;
  aip::ArtboardPoint lastMouseDownPoint;
  std::unique_ptr<Callback> preShutdownCallback;
  std::unique_ptr<Callback> menuGoHook;
  std::unique_ptr<Callback> menuUpdateHook;
  std::unique_ptr<Callback> preSelectHook, postSelectHook;
  std::unique_ptr<Callback> preReselectHook, postReselectHook;
  std::unique_ptr<Callback> preDeselectHook, postDeselectHook;
  std::unique_ptr<Callback> preTrackCursorHook, postTrackCursorHook;
  std::unique_ptr<Callback> preMouseDownHook, postMouseDownHook;
  std::unique_ptr<Callback> preMouseDragHook, postMouseDragHook;
  std::unique_ptr<Callback> preMouseUpHook, postMouseUpHook;
  std::unique_ptr<Callback> preDecreaseDiameterHook, postDecreaseDiameterHook;
  std::unique_ptr<Callback> preIncreaseDiameterHook, postIncreaseDiameterHook;
  std::unique_ptr<Callback> preEditOptionsHook, postEditOptionsHook;
  uint8_t preShutdownRunning = 0, preShutdownDone_ = 0;
  // Raised only while InternetGET::create or InternetPOST::create constructs a request.
  uint8_t creatingAsyncGET = 0;
  uint8_t creatingAsyncPOST = 0;

  static void run(Callback* callback);
  static void run(const std::unique_ptr<Callback>& callback) { run(callback.get()); }

  // Notifier handlers subscribed by the core start-up. The document handlers keep the core globals'
  // document windows (DocumentWindows.cpp); the font-list handler rebuilds the platform font cache
  // (FontList.cpp).
  void docOpenedHandler();
  void docClosedHandler();
  void fontListChangedHandler();

  // A tool object is going: the host layer stops calling it.
  void forgetHostTool(const aip::BaseTool* tool);

 private:
  // Runs `pre`, the lower layers' handler, then `post`.
  template <class LowerHandler>
  void aroundLowerLayer(const std::unique_ptr<Callback>& pre, LowerHandler lowerHandler,
                        const std::unique_ptr<Callback>& post);
  // True when the last tool message's cursor is within two screen units of the last mouse-down.
  bool dragWithinTolerance();
  // Runs callback `index` of the current tool when it is a framework tool.
  void runCurrentToolCallback(int index);
};

}  // namespace core
}  // namespace qen
