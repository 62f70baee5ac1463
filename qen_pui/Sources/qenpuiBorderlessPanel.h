// The borderless pop-up panel: a frameless window that shows, next to an anchor widget (a label or a
// custom widget), working copies of the widgets of a host panel. Every action on a copy is forwarded
// to its master, the panel's widget it was made from, and all copies are then refreshed from their
// masters, so a client only ever deals with its panel's own widgets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/geometry/aipPoint.h"
#include "core/geometry/aipSize.h"
#include "core/plugin/Callback.h"
#include "core/plugin/Containers.h"
#include "qen_pui/Sources/qenpuiListedWindow.h"

class CFont;

namespace qen {
namespace pui {

class ComboBox;
class CustomWidget;
class Panel;
class RadioButtonGroup;
class TabOrder;
class Widget;
class Window;
class WinMfcBorderlessPanel;
class WinMfcView;

// Seconds since 1970-01-01 UTC with the fraction of the second, from one reading of the wall clock.
// Close stamps and the anchors' reopen guard use it.
double popupClockNow();

// A callback that runs a member action of an object while the object's token lives; nothing after.
template <class T>
class TokenCallback : public utils::Callback {
 public:
  TokenCallback(std::weak_ptr<T*> token, void (T::*action)()) : token_(std::move(token)), action_(action) {}
  void execute() override {
    if (std::shared_ptr<T*> target = token_.lock()) ((*target)->*action_)();
  }
  utils::Callback* clone() const override { return new TokenCallback(token_, action_); }

 private:
  std::weak_ptr<T*> token_;
  void (T::*action_)();
};

// A click on an anchor does not reopen a pop-up closed less than this long ago.
constexpr double kPopupReopenGuard = 0.2;
// Units between the content panel's frame and the pop-up's edge, on every side.
constexpr double kPopupMargin = 3.0;

class BorderlessPanel : public ListedWindow<BorderlessPanel, &UIPluginData::borderlessPanels> {
 public:
  // Deletes a pop-up through `dispose`, so that a pop-up is never freed under its own event; a
  // pop-up the UI layer has already deleted at its shut-down is left alone.
  struct Disposer {
    void operator()(BorderlessPanel* popup) const;
  };
  using Owner = std::unique_ptr<BorderlessPanel, Disposer>;

  // Hidden; without the framework globals or the UI plug-in data there is no native dialog and no
  // window. The origin is applied by `setOrigin` only.
  BorderlessPanel(bool modal, const aip::Point& origin, const aip::Size& size);
  virtual ~BorderlessPanel();

  // Throws the copies away and makes new ones of the panel's widgets; nothing without a window.
  // While a forwarded event runs, the change waits until that event is over.
  void setContent(Panel* panel);
  // Pushes every master's state into its copy; with `resize` re-fits the pop-up to the content.
  void rebuild(bool resize);

  // Modal: runs the dialog's loop and returns once the pop-up is closed.
  void show();
  void hide();
  bool isVisible() const;
  // Screen pixels.
  aip::Point origin() const;
  void setOrigin(const aip::Point& origin);
  // Outer size in units.
  aip::Size size() const { return size_; }
  void setSize(const aip::Size& size);
  double closeStamp() const { return closeStamp_; }
  void setCloseStamp(double stamp) { closeStamp_ = stamp; }
  BorderlessPanel* parent() const { return parent_; }
  void setParent(BorderlessPanel* parent) { parent_ = parent; }
  // Set before the pop-up loses the activation to a window that must not close it (a child pop-up,
  // the host colour picker): that deactivation is ignored once.
  bool childOpening() const { return childOpening_; }
  void setChildOpening(bool opening) { childOpening_ = opening; }
  bool modal() const { return modal_; }
  Panel* content() const { return content_; }
  // The window of the content view (kind -1); null without the UI layer.
  Window* window() const { return window_.get(); }
  WinMfcBorderlessPanel* native() const { return native_.get(); }
  // Copy -> master.
  const utils::Map<Widget*, Widget*>& copies() const { return *copies_; }
  const utils::Vector<TabOrder*>& tabOrders() const { return *tabOrders_; }
  const utils::Vector<RadioButtonGroup*>& radioGroups() const { return *radioGroups_; }

  // Hides every listed pop-up that has a native dialog.
  static void hideAll();
  // Repaints the view and lets every copy re-read the theme.
  void refreshAppearance();
  // Deletes the pop-up now, or hides it and deletes it once the forwarded event running is over.
  void dispose();

  // The anchor's side of opening: a second click on the anchor closes its open pop-up, a click
  // within the reopen guard of a close leaves it closed; otherwise the pop-up (made on the first
  // opening, modal in a modal dialog) is sized to the content, placed `pixelOffset` from the
  // anchor's top-left corner on the screen, filled and shown. Inside a pop-up the pop-up holding
  // the anchor stays open as the new one's parent; elsewhere, with `closeOthers`, every open pop-up
  // is closed first.
  static void openFromAnchor(Owner& popup, Widget& anchor, Panel* content, const aip::Point& pixelOffset,
                             bool closeOthers);

  // The forwarding handlers the copies' callbacks run.
  void forwardButtonClick();
  void forwardCheckboxClick();
  void forwardColorWellChange();
  void forwardColumnCellClick();
  void forwardColumnSelection();
  void forwardComboChange();
  void forwardComboTyping();
  void forwardCustomMouseEnter();
  void forwardCustomMouseMove();
  void forwardCustomMouseLeave();
  void forwardCustomMouseDown();
  void forwardCustomMouseDrag();
  void forwardCustomMouseUp();
  void forwardCustomDraw();
  void forwardLabelClick();
  void forwardPopupMenuSelection();
  void forwardRadioClick();
  void forwardSliderChanging();
  void forwardStepperUp();
  void forwardStepperDown();
  void forwardTextFieldChange();
  void forwardTextFieldTyping();
  void forwardTextViewChange();
  void forwardTextViewTyping();
  void forwardTreeColumnCellClick();
  void forwardTreeColumnExpand();
  void forwardTreeColumnSelection();
  void forwardTreeExpand();
  void forwardTreeSelection();

  // The content change or deletion asked for while forwarded events ran; the scheduler runs it.
  void applyDeferredWork();

 private:
  // Counts a forwarded event while it runs; the outermost one hands what was put off meanwhile to
  // the main-thread queue, as the copy whose event it was is still inside its own handling.
  class ForwardedEvent {
   public:
    explicit ForwardedEvent(BorderlessPanel& popup);
    ~ForwardedEvent();
    ForwardedEvent(const ForwardedEvent&) = delete;
    ForwardedEvent& operator=(const ForwardedEvent&) = delete;

   private:
    BorderlessPanel& popup_;
  };

  // The common frame of the handlers: the copy that fired `source` (of `kind`) and its master, both
  // of class T, get `steps`; then, when asked, the copies are refreshed.
  template <class T, class Steps>
  void forward(Widget* UIPluginData::*source, uint32_t kind, bool rebuildAfter, Steps steps);
  template <class T, class Steps>
  void forwardFrom(Widget* source, uint32_t kind, bool rebuildAfter, Steps steps);

  void createNative();
  void destroyNative();
  // The dialog round(w × s) × round(h × s) pixels at its current position, the view inside a
  // one-pixel frame.
  void applyGeometry();
  void clearCopies();
  void tearDownGroups();
  void replaceContent(Panel* panel);
  // The master of a copy while it is still in the content panel; else null.
  Widget* masterOf(Widget* copy) const;
  Widget* copyOf(const Widget* master) const;
  // Geometry, text, state and the kind's own value, master to copy.
  void pushState(Widget& copy, Widget& master);
  void rebuildKeepingCaret(ComboBox& copy);
  // The custom widget rows: the copy's mouse state goes to the master, whose `fire` then runs.
  void forwardCustomEvent(size_t event, bool (CustomWidget::*fire)());
  // The anchor's native window's top-left corner on the screen, in pixels.
  static aip::Point anchorScreenOrigin(const Widget& anchor);

  std::unique_ptr<WinMfcBorderlessPanel> native_;
  std::unique_ptr<WinMfcView> view_;
  std::unique_ptr<Window> window_;
  Panel* content_ = nullptr;
  bool modal_;
  aip::Point origin_;
  aip::Size size_;
  std::unique_ptr<utils::Map<Widget*, Widget*>> copies_;
  std::unique_ptr<utils::Vector<TabOrder*>> tabOrders_;
  std::unique_ptr<utils::Vector<RadioButtonGroup*>> radioGroups_;
  double closeStamp_ = 0.0;
  BorderlessPanel* parent_ = nullptr;
  bool childOpening_ = false;
  std::unique_ptr<CFont> font_;

  // The copies in the content panel's order (the map's order is the copies' addresses).
  std::vector<Widget*> copyOrder_;
  // Forwarded events running now, and what waits for the outermost one to end.
  int32_t forwarding_ = 0;
  bool contentPending_ = false;
  Panel* pendingContent_ = nullptr;
  bool disposePending_ = false;
  // Expires with the pop-up; the deferred work holds it weakly.
  std::shared_ptr<BorderlessPanel*> token_;
};

}  // namespace pui
}  // namespace qen
