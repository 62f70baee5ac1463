/*
 * Drives a host docked panel through the host panel and panel-menu suites. Show and hide call the
 * host and then run event callbacks 0 and 1. Sizes are points in the API and pixels at the host,
 * converted by `scale`. A size request is sent to the host, and a timer then polls a bounded
 * number of times until the frame changes. Only then is the content laid out and callback 2 run.
 * The flyout mirrors a `PopupMenu` as a host menu whose item numbers map, one-based, onto
 * `flyoutItemIds_`. That mapping carries checked states across rebuilds and routes a chosen item
 * back to its entry.
 */
#include "qen_pui/Sources/qenpuiPanel.h"

#include <cmath>
#include <map>

#include "core/host/ErrorReport.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "core/host/TimerWindow.h"
#include "core/plugin/Constants.h"
#include "platform/host/AIDockedPanelMenuSuite.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

namespace {

// Sizes within 0.01 in both width and height count as equal, which absorbs rounding from scaling.
constexpr double kSizeTolerance = 0.01;

bool sameSize(const aip::Size& a, const aip::Size& b) {
  return std::fabs(a.width - b.width) <= kSizeTolerance && std::fabs(a.height - b.height) <= kSizeTolerance;
}

// Either suite may be missing, and every caller checks for null.
const AIDockedPanelSuite* panelSuite() { return aip::hostSuite<AIDockedPanelSuite>(); }
const AIDockedPanelMenuSuite* menuSuite() { return aip::hostSuite<AIDockedPanelMenuSuite>(); }

}  // namespace

// The scheduled size-follow check; the panel cancels it by its timer id when it goes first.
class Panel::SizeFollow : public utils::Callback {
 public:
  explicit SizeFollow(Panel* panel) : panel_(panel) {}
  // Runs on the timer. The raw panel pointer relies on `cancelFollow` stopping the timer before
  // the panel goes.
  void execute() override { panel_->followSize(); }
  utils::Callback* clone() const override { return new SizeFollow(panel_); }

 private:
  Panel* panel_;
};

void Panel::show() {
  if (const AIDockedPanelSuite* suite = panelSuite()) QEN_HOST_CALL(suite, Show, hostPanel_, 1);
  // Everything below runs only when the host reports the panel shown. A changed frame size first
  // relays out the content, then event callback 0 runs.
  if (!isVisible()) return;
  const aip::Rect shown = frame();
  if (!sameSize(shown.size, currentSize_)) {
    currentSize_ = shown.size;
    placeContent(currentSize_);
  }
  eventCallbacks_[0].run();
}

void Panel::hide() {
  if (const AIDockedPanelSuite* suite = panelSuite()) QEN_HOST_CALL(suite, Show, hostPanel_, 0);
  // Event callback 1 runs even when the suite is missing.
  eventCallbacks_[1].run();
}

bool Panel::isVisible() const {
  const AIDockedPanelSuite* suite = panelSuite();
  uint8_t shown = 0;
  // False without the suite, without the host panel, when the call fails, or when it reports
  // hidden.
  return suite && hostPanel_ && QEN_HOST_CALL(suite, IsShown, hostPanel_, &shown) && shown != 0;
}

const utils::List<Widget*>& Panel::widgets() const { return window_->widgets(); }

// A shown panel converts its pixel frame to points, so 300 wide at scale 1.5 reads 200. A hidden
// panel reports the stored requested size.
aip::Rect Panel::contentFrame() const {
  aip::Rect result = frame();
  if (isVisible()) {
    const double factor = scale();
    result.setSize(result.size.width / factor, result.size.height / factor);
  } else {
    result.setSize(size_.width, size_.height);
  }
  return result;
}

// `first` selects the minimum size and otherwise the maximum. When the host can't answer, the
// current content size is returned.
aip::Size Panel::limit(bool first) const {
  const AIDockedPanelSuite* suite = panelSuite();
  HostRealSize answer{0, 0};
  if (suite && hostPanel_ &&
      (first ? QEN_HOST_CALL(suite, GetMinimumSize, hostPanel_, &answer)
             : QEN_HOST_CALL(suite, GetMaximumSize, hostPanel_, &answer))) {
    const double factor = scale();
    return aip::Size(answer.width / factor, answer.height / factor);
  }
  return contentFrame().size;
}

void Panel::setLimit(bool first, const aip::Size& size) {
  const AIDockedPanelSuite* suite = panelSuite();
  // Does nothing for a panel that resizes in neither direction.
  if (!suite || !hostPanel_ || !(resizesWidth_ || resizesHeight_)) return;
  const double factor = scale();
  // Points to pixels: 200 at scale 1.5 becomes 300.
  const HostRealSize pixels{size.width * factor, size.height * factor};
  if (first)
    QEN_HOST_CALL(suite, SetMinimumSize, hostPanel_, pixels);
  else
    QEN_HOST_CALL(suite, SetMaximumSize, hostPanel_, pixels);
}

aip::Size Panel::firstSizeLimit() const { return limit(true); }
aip::Size Panel::secondSizeLimit() const { return limit(false); }
void Panel::setFirstSizeLimit(const aip::Size& size) { setLimit(true, size); }
void Panel::setSecondSizeLimit(const aip::Size& size) { setLimit(false, size); }

void Panel::setSize(const aip::Size& size) { requestSize(size, nullptr); }

void Panel::setHeight(double height) { requestSize(aip::Size(contentFrame().size.width, height), nullptr); }

// The position is rounded to whole pixels, so x 10.6 moves to 11.
void Panel::setFrame(const aip::Rect& frame) { requestSize(aip::Size(frame.size.width, frame.size.height), &frame); }

// `size_` keeps the request in points, while `currentSize_` records the frame before the request
// and is compared with the pixel size asked for.
void Panel::requestSize(const aip::Size& size, const aip::Rect* position) {
  size_ = size;
  currentSize_ = frame().size;
  const double factor = scale();
  const aip::Size wanted(size.width * factor, size.height * factor);
  if (const AIDockedPanelSuite* suite = panelSuite()) {
    QEN_HOST_CALL(suite, SetSize, hostPanel_, HostRealSize{wanted.width, wanted.height});
    if (position)
      QEN_HOST_CALL(suite, Move, hostPanel_,
                    HostIntegerPoint{static_cast<int32_t>(std::lround(position->origin.x)),
                                     static_cast<int32_t>(std::lround(position->origin.y))});
  }
  // Any pending check is cancelled so that at most one timer is live.
  cancelFollow();
  // When the frame already has the wanted size, no follow is scheduled.
  if (sameSize(currentSize_, wanted)) return;
  followTriesLeft_ = kSizeFollowTries;
  scheduleFollow();
}

void Panel::scheduleFollow() {
  // Each scheduling spends one try, so at most `kSizeFollowTries` checks run per request.
  if (followTriesLeft_ <= 0) return;
  --followTriesLeft_;
  followTimer_ = aip::scheduleCallback(new SizeFollow(this), kSizeFollowDelay);
}

void Panel::cancelFollow() {
  if (followTimer_) aip::TimerWindow::cancel(followTimer_);
  followTimer_ = 0;
  followTriesLeft_ = 0;
}

void Panel::followSize() {
  // The timer has fired, so its id is stale.
  followTimer_ = 0;
  // Without a content view the check stops and nothing is rescheduled.
  if (!contentView()) return;
  const aip::Size now = frame().size;
  // An unchanged frame means the host hasn't resized yet, so another try is scheduled if any
  // remain.
  if (sameSize(now, currentSize_)) {
    scheduleFollow();
    return;
  }
  followTriesLeft_ = 0;
  currentSize_ = now;
  placeContent(now);
  // Event callback 2 runs once the new size is laid out.
  eventCallbacks_[2].run();
}

void Panel::addWidget(Widget* widget) {
  if (widget && !window_->widgets().contains(widget)) window_->addWidget(widget);
}

void Panel::removeWidget(Widget* widget) {
  if (widget && window_->widgets().contains(widget)) window_->removeWidget(widget);
}

void Panel::update() { window_->update(); }

core::Callback* Panel::eventCallback(int index) const {
  // Only indices 0 to 2 exist; any other index gives null.
  return index >= 0 && index < 3 ? eventCallbacks_[index].callback() : nullptr;
}

void Panel::setEventCallback(int index, core::Callback* callback) {
  // Takes ownership either way: a callback given with an out-of-range index is deleted.
  std::unique_ptr<core::Callback> owned(callback);
  if (index >= 0 && index < 3) eventCallbacks_[index].setCallback(owned.release());
}

// --- Flyout ---------------------------------------------------------------------------------

void Panel::disposeFlyoutMenu() {
  // The ids are cleared even when no host menu exists.
  flyoutItemIds_.clear();
  if (!flyoutMenu_) return;
  const AIDockedPanelSuite* panels = panelSuite();
  // The panel lets go of the menu before the menu is disposed.
  if (panels && hostPanel_) QEN_HOST_CALL(panels, SetFlyoutMenu, hostPanel_, nullptr);
  if (const AIDockedPanelMenuSuite* menus = menuSuite()) QEN_HOST_CALL(menus, Dispose, flyoutMenu_);
  flyoutMenu_ = nullptr;
}

// Host item numbers start at 1, and each inserted row, separators included, appends its id, so
// position p is item p + 1.
void Panel::fillFlyoutMenu() {
  const AIDockedPanelMenuSuite* menus = menuSuite();
  utils::Vector<BaseEntryData*>* rows = flyout_ ? flyout_->entries() : nullptr;
  flyoutItemIds_.clear();
  if (!menus || !flyoutMenu_ || !rows) return;
  int32_t number = 1;
  for (BaseEntryData* entry : rows->items()) {
    // Null entries take no number.
    if (!entry) continue;
    const std::string text = entry->text();
    if (isSeparatorText(text)) {
      QEN_HOST_CALL(menus, InsertSeparator, flyoutMenu_, number);
    } else {
      try {
        const aip::HostString hostText = aip::utf8ToHostString(text);
        QEN_HOST_CALL(menus, InsertItem, flyoutMenu_, number, hostText.handle());
      } catch (...) {
        // A text that fails to convert is skipped without an id or a number, so the numbers stay
        // dense.
        aip::reportCaughtException("Panel::fillFlyoutMenu");
        continue;
      }
      QEN_HOST_CALL(menus, SetItemEnabled, flyoutMenu_, number, entry->enabled() ? 1 : 0);
    }
    flyoutItemIds_.push_back(entry->id());
    ++number;
  }
}

void Panel::setFlyout(PopupMenu* flyout) {
  // A different flyout is forgotten before the old menu is disposed. A new menu is made only for a
  // non-null flyout; if creation fails, `flyoutMenu_` stays null and filling does nothing.
  if (flyout != flyout_) flyout_ = nullptr;
  if (flyout) {
    disposeFlyoutMenu();
    if (const AIDockedPanelMenuSuite* menus = menuSuite()) {
      HostPanelMenuRef made = nullptr;
      if (QEN_HOST_CALL(menus, Create, &made)) flyoutMenu_ = made;
    }
    flyout_ = flyout;
    fillFlyoutMenu();
  } else {
    disposeFlyoutMenu();
  }
  // The panel gets the new menu, or null after disposal.
  if (const AIDockedPanelSuite* panels = panelSuite())
    if (hostPanel_) QEN_HOST_CALL(panels, SetFlyoutMenu, hostPanel_, flyoutMenu_);
  // Without a flyout, both choice callbacks are cleared.
  if (!flyout_) {
    flyoutCallback_.setCallback(nullptr);
    panelCallback_.setCallback(nullptr);
  }
}

void Panel::rebuildFlyoutMenu() {
  const AIDockedPanelMenuSuite* menus = menuSuite();
  if (!flyout_ || !menus || !flyoutMenu_) return;
  flyout_->update();
  // The states of the items as the menu shows them now, by the entry each was built from: the
  // entries may have moved since.
  std::map<std::string, bool> states;
  // Checked states are saved by id because the entries may be reordered by `update`.
  for (size_t position = 0; position < flyoutItemIds_.size(); ++position)
    states.emplace(flyoutItemIds_[position], flyoutItemChecked(static_cast<int32_t>(position)));
  int32_t count = 0;
  QEN_HOST_CALL(menus, CountItems, flyoutMenu_, &count);
  // Items are removed from the last to the first so that the remaining numbers don't shift during
  // removal.
  for (int32_t number = count; number >= 1; --number) QEN_HOST_CALL(menus, RemoveItem, flyoutMenu_, number);
  fillFlyoutMenu();
  // States are reapplied by id. An id that is gone resolves to -1 and is ignored.
  for (const auto& state : states) setFlyoutItemChecked(state.first, state.second);
}

// Positions are zero-based and the host's numbers one-based; a negative position reads false.
bool Panel::flyoutItemChecked(int32_t position) const {
  const AIDockedPanelMenuSuite* menus = menuSuite();
  uint8_t checked = 0;
  return menus && flyoutMenu_ && position >= 0 &&
         QEN_HOST_CALL(menus, IsItemChecked, flyoutMenu_, position + 1, &checked) && checked != 0;
}

bool Panel::setFlyoutItemChecked(int32_t position, bool checked) {
  const AIDockedPanelMenuSuite* menus = menuSuite();
  return menus && flyoutMenu_ && position >= 0 &&
         QEN_HOST_CALL(menus, SetItemChecked, flyoutMenu_, position + 1, checked ? 1 : 0);
}

// Returns the first match, or -1 when the id is absent.
int32_t Panel::flyoutItemPosition(const std::string& id) const {
  for (size_t position = 0; position < flyoutItemIds_.size(); ++position)
    if (flyoutItemIds_[position] == id) return static_cast<int32_t>(position);
  return -1;
}

bool Panel::flyoutItemChecked(const std::string& id) const { return flyoutItemChecked(flyoutItemPosition(id)); }

bool Panel::setFlyoutItemChecked(const std::string& id, bool checked) {
  return setFlyoutItemChecked(flyoutItemPosition(id), checked);
}

void Panel::flyoutItemChosen(int32_t number) {
  // The entry the user saw as that item.
  if (!flyout_ || number < 1 || number > static_cast<int32_t>(flyoutItemIds_.size())) return;
  // No callbacks run when the entry can no longer be selected.
  if (!flyout_->selectId(flyoutItemIds_[static_cast<size_t>(number - 1)])) return;
  // The flyout callback runs before the panel callback.
  flyoutCallback_.run();
  panelCallback_.run();
}

}  // namespace pui
}  // namespace qen
