// The UI layer of the plug-in object, between the host layer and the core's intermediate layer,
// and the plug-in-wide record of the UI implementation.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/geometry/aipSize.h"
#include "core/host/BasePlugin.h"
#include "core/plugin/Containers.h"

class CWnd;
class CHtmlView;
class CGdiPlusBitmapResource;

namespace qen {
namespace core {
struct __IntCoreGlobals;
}
namespace pui {

class Widget;
class FloatingDialog;
class ModalDialog;
class BorderlessPanel;
class ControlBar;
class Panel;
class WinMfcTreeView;

// The plug-in-wide record of the UI implementation; reached through the framework globals.
struct UIPluginData {
  core::__IntCoreGlobals* coreGlobals = nullptr;
  utils::List<FloatingDialog*> floatingDialogs;
  utils::List<ModalDialog*> modalDialogs;
  utils::List<BorderlessPanel*> borderlessPanels;
  utils::List<ControlBar*> controlBars;
  utils::List<Panel*> panels;
  // The native trees alive, for the rows that go while a tree shows them.
  utils::List<WinMfcTreeView*> nativeTrees;
  // The widgets whose callbacks of each kind run or ran last.
  Widget* clickSource = nullptr;
  Widget* secondClickSource = nullptr;
  Widget* customEventSources[7] = {};
  Widget* viewNotifySources[3] = {};
  Widget* valueChangedSource = nullptr;
  Widget* valueChangingSource = nullptr;
  Widget* focusSource = nullptr;
  Widget* blurSource = nullptr;
  uint8_t colorPickerRunning = 0;
  uint8_t treeExpanding = 0;
  uint8_t treeColumnExpanding = 0;
  uint8_t suppressValueChanged = 0;
  uint8_t suppressValueChanging = 0;
  uint8_t alertsEnabled = 1;
  // While set, each kind of entry store deletes its rows.
  uint8_t columnStoreOwnsRows = 1;
  uint8_t flatStoreOwnsRows = 1;
  uint8_t treeStoreOwnsRows = 1;
  uint8_t treeColumnStoreOwnsRows = 1;
  uint8_t modalRunning = 0;
  uint8_t fontSizeOverride = 0;
  uint8_t largeFont = 0;
  CWnd* svgHostWindow = nullptr;
  CHtmlView* svgHelper = nullptr;
  aip::Size svgRenderSize{1000.0, 1000.0};
  // SVG resource id -> rendering key (colour, brightness, pixel size, scale) -> rendered bitmap.
  std::map<uint16_t, std::map<uint32_t, CGdiPlusBitmapResource*>> svgCache;
};

class BasePlugin : public aip::BasePlugin {
 public:
  BasePlugin(HostPluginRef pluginRef, const std::string& name);
  ~BasePlugin() override;

  // The plug-in object seen as a UI plug-in, or null.
  static BasePlugin* instance();

  int32_t startup() override;
  int32_t postStartup() override;
  int32_t preShutdown() override;
  int32_t shutdown() override;
  // Both close every borderless pop-up panel first.
  void toolSelect() override;
  void toolDeselect() override;

  // Re-colours every open window for the host's new theme.
  virtual void uiBrightnessChanged();

 protected:
  static void setInstance(BasePlugin* plugin);
};

// The UI plug-in data when the framework globals hold it, else null.
UIPluginData* uiPluginData();

}  // namespace pui
}  // namespace qen
