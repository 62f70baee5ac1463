// The platform side of a panel the host docks in its panel system: the content window holding the
// widgets, the content size (followed while the host resizes the panel later), the size limits
// and position handed to the host, and the flyout: a popup menu's entries mirrored into the host
// panel's flyout menu, whose items keep a checked state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/aipRect.h"
#include "core/geometry/aipSize.h"
#include "platform/host/AIDockedPanelSuite.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiListedWindow.h"

class CWnd;

namespace qen {
namespace pui {

class PopupMenu;
class Widget;
class Window;
class WinMfcView;

// Size-follow checks of one size request before the panel stops waiting for the host (1 s).
constexpr int kSizeFollowTries = 50;
constexpr double kSizeFollowDelay = 0.02;

class Panel : public ListedWindow<Panel, &UIPluginData::panels> {
 public:
  // Docks a new, empty content window in the host panel's platform window; the stored size is the
  // platform window's size in units. Both size limits are forwarded unless told otherwise.
  explicit Panel(HostPanelRef hostPanel, bool resizesWidth = true, bool resizesHeight = true);
  // Cancels a pending size-follow check, gives the host flyout menu back and destroys the content
  // window. The flyout is not the panel's.
  virtual ~Panel();

  // Shows the host panel; its content then takes the panel's size.
  virtual void show();
  virtual void hide();
  // The host panel is shown.
  virtual bool isVisible() const;
  virtual const utils::List<Widget*>& widgets() const;
  // The checked state of the host flyout menu's item at `position` (from 0); false without one.
  virtual bool flyoutItemChecked(int32_t position) const;
  // The checked state of the item of the flyout entry `id`; false without such an item.
  virtual bool setFlyoutItemChecked(const std::string& id, bool checked);
  virtual bool setFlyoutItemChecked(int32_t position, bool checked);

  // The checked state of the item of the flyout entry `id`; false without such an item.
  bool flyoutItemChecked(const std::string& id) const;

  HostPanelRef hostPanel() const { return hostPanel_; }
  Window* window() const { return window_.get(); }
  CWnd* contentView() const;
  // The requested content size in units, and the last content size in pixels given to the view.
  const aip::Size& size() const { return size_; }
  const aip::Size& currentSize() const { return currentSize_; }
  // The window scale of the content view.
  double scale() const;

  // The host panel's frame in screen pixels: shown, without its border and title bar; hidden, the
  // stored size at the scale. (0, 0) and the unscaled stored size without the host's answer.
  aip::Rect frame() const;
  // `frame` with its size in units.
  aip::Rect contentFrame() const;
  // The host's minimum and maximum content size in units; without an answer, the content size.
  aip::Size firstSizeLimit() const;
  aip::Size secondSizeLimit() const;
  // Given to the host in pixels while the panel resizes in some direction.
  void setFirstSizeLimit(const aip::Size& size);
  void setSecondSizeLimit(const aip::Size& size);
  bool resizesWidth() const { return resizesWidth_; }
  bool resizesHeight() const { return resizesHeight_; }

  // Content size requests in units; the view follows once the host has carried them out.
  void setSize(const aip::Size& size);
  void setHeight(double height);
  // Also moves the host panel's frame to the rectangle's origin (screen pixels).
  void setFrame(const aip::Rect& frame);

  // A widget already listed is not added again; only a listed widget is removed.
  void addWidget(Widget* widget);
  void removeWidget(Widget* widget);

  // The flyout (not owned: its owner keeps it while it is set); the host flyout menu is built anew
  // from its entries, "-" making a separator.
  PopupMenu* flyout() const { return flyout_; }
  void setFlyout(PopupMenu* flyout);
  // Updates the flyout and rebuilds the host menu, keeping each entry's checked state by id.
  void rebuildFlyoutMenu();
  // The user chose item `number` (from 1) of the host flyout menu: the flyout selects its entry,
  // then the flyout callback and the panel callback run.
  void flyoutItemChosen(int32_t number);

  // Owned; replaced (the previous one deleted) by the setters.
  core::Callback* flyoutCallback() const { return flyoutCallback_.callback(); }
  void setFlyoutCallback(core::Callback* callback) { flyoutCallback_.setCallback(callback); }
  core::Callback* panelCallback() const { return panelCallback_.callback(); }
  void setPanelCallback(core::Callback* callback) { panelCallback_.setCallback(callback); }
  // The event callbacks: the panel was shown (first), hidden (second), its content resized (third).
  core::Callback* eventCallback(int index) const;
  void setEventCallback(int index, core::Callback* callback);

  uint32_t panelValue() const { return panelValue_; }
  void setPanelValue(uint32_t value) { panelValue_ = value; }

  // Every widget's update.
  void update();
  // The widgets' appearance after a brightness change.
  void refreshAppearance();

 private:
  class SizeFollow;

  void requestSize(const aip::Size& size, const aip::Rect* frame);
  // One size-follow check: the content view follows a changed frame, else the check runs again.
  void followSize();
  void scheduleFollow();
  void cancelFollow();
  // Moves the content view to (0, 0) at the size in pixels.
  void placeContent(const aip::Size& pixels);
  // Inserts the flyout's entries into the host menu from item 1.
  void fillFlyoutMenu();
  void disposeFlyoutMenu();
  aip::Size limit(bool first) const;
  // The position of the host menu's item of entry `id`, or -1.
  int32_t flyoutItemPosition(const std::string& id) const;
  void setLimit(bool first, const aip::Size& size);

  HostPanelRef hostPanel_;
  std::unique_ptr<WinMfcView> view_;
  std::unique_ptr<Window> window_;
  EventSlot flyoutCallback_;
  EventSlot panelCallback_;
  PopupMenu* flyout_ = nullptr;
  HostPanelMenuRef flyoutMenu_ = nullptr;
  // The entry ids of the host menu's items, in item order, as the menu was last built.
  std::vector<std::string> flyoutItemIds_;
  EventSlot eventCallbacks_[3];
  bool resizesWidth_;
  bool resizesHeight_;
  aip::Size size_;
  aip::Size currentSize_;
  uint32_t panelValue_ = 0;
  // The pending check's timer id (0: none) and the checks left for the current request.
  uint32_t followTimer_ = 0;
  int followTriesLeft_ = 0;
};

}  // namespace pui
}  // namespace qen
