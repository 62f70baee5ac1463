// The intermediate layer of the plug-in object: the client's callbacks and hooks around the lower
// layers' work, and the flags of the core lifecycle steps.
#pragma once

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
  static void storeCallback(Callback*& field, const Callback& callback);

  Callback* startupCallback = nullptr;
  Callback* postStartupCallback = nullptr;
  Callback* shutdownCallback = nullptr;
  Callback* uiBrightnessChangedCallback = nullptr;
  ModalDialog* aboutDialog = nullptr;
  ModalDialog* prefsDialog = nullptr;
  MenuItem* aboutMenuItem = nullptr;
  MenuItem* prefsMenuItem = nullptr;
  uint8_t startupRunning = 0, startupDone_ = 0;
  uint8_t postStartupRunning = 0, postStartupDone_ = 0;
  uint8_t shutdownRunning = 0, shutdownDone_ = 0;
  // Made on "AI Select" for the host layer's current tool, emptied on "AI Deselect".
  Tool currentTool;
  aip::ArtboardPoint lastMouseDownPoint;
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
  uint8_t preShutdownRunning = 0, preShutdownDone_ = 0;
  // Raised only while InternetGET::create or InternetPOST::create constructs a request.
  uint8_t creatingAsyncGET = 0;
  uint8_t creatingAsyncPOST = 0;

  static void run(Callback* callback);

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
  void aroundLowerLayer(Callback* pre, LowerHandler lowerHandler, Callback* post);
  // True when the last tool message's cursor is within two screen units of the last mouse-down.
  bool dragWithinTolerance();
  // Runs callback `index` of the current tool when it is a framework tool.
  void runCurrentToolCallback(int index);
};

}  // namespace core
}  // namespace qen
