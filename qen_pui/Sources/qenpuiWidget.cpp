/*
 * Keeps every live widget in a process-wide map under a generation number that only grows, so
 * fromGeneration can tell a stale weak link from a live widget. Control ids come lazily from a
 * flag table and go back on destruction. The frame setters all pass through setFrame, and the
 * frame adjustment converts between public and stored frames.
 */
#include "qen_pui/Sources/qenpuiWidget.h"

#include <map>

#include "core/host/FrameworkGlobals.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIContextSuite.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

namespace {

uint8_t gControlIds[controlIds::kLastIndex + 1] = {};

std::map<uint64_t, Widget*>& liveWidgets() {
  static std::map<uint64_t, Widget*> widgets;
  return widgets;
}

// Starts at 1 and never repeats within the process, so a stale generation cannot name a later
// widget.
uint64_t nextGeneration() {
  static uint64_t generation = 0;
  return ++generation;
}

void acquireContextSuiteOnce() {
  static bool acquired = false;
  if (acquired) return;
  acquired = aip::hostSuite<AIContextSuite>() != nullptr;
}

}  // namespace

namespace controlIds {

// The scan starts at index 1, so entry 0 is never taken and id 0 can mean none. For example, with
// indexes 1 and 2 taken and 3 free, it marks 3 and answers 6.
uint16_t allocate() {
  for (uint16_t index = kFirstIndex; index <= kLastIndex; ++index)
    if (!gControlIds[index]) {
      gControlIds[index] = 1;
      return static_cast<uint16_t>(index * 2);
    }
  return 0;
}

void release(uint16_t id) {
  if (id / 2 <= kLastIndex) gControlIds[id / 2] = 0;
}

}  // namespace controlIds

Widget::Widget(uint32_t kind, const aip::Rect& frame, const std::string& text)
    : kind_(kind),
      frame_(frame),
      text_(text),
      tooltipRecords_(new utils::List<std::shared_ptr<_TooltipDataWin>>()),
      generation_(nextGeneration()) {
  acquireContextSuiteOnce();
  liveWidgets()[generation_] = this;
}

Widget::Widget(const Widget& other)
    : kind_(other.kind_),
      frame_(other.frame_),
      text_(other.text_),
      enabled_(other.enabled_),
      visible_(other.visible_),
      tooltip_(other.tooltip_),
      frameAdjustment_(other.frameAdjustment_),
      tooltipRecords_(new utils::List<std::shared_ptr<_TooltipDataWin>>()),
      generation_(nextGeneration()) {
  liveWidgets()[generation_] = this;
}

Widget::~Widget() {
  // Leaving the map first makes fromGeneration answer null for this widget during the rest of the
  // teardown.
  liveWidgets().erase(generation_);
  // Pending shows hold their records and find the widget gone.
  tooltipRecords_->clear();
  forgetTooltipWidget(this);
  forgetEventSource(this);
  destroyNativeControl();
  // controlId_ is still 0 when controlId was never called; release then touches only entry 0,
  // which allocate never hands out.
  controlIds::release(controlId_);
  if (tabOrder_) tabOrder_->remove(this);
}

Widget* Widget::fromGeneration(uint64_t generation) {
  const auto found = liveWidgets().find(generation);
  return found == liveWidgets().end() ? nullptr : found->second;
}

uint32_t Widget::type() const { return kind_; }
CWnd* Widget::nativeControl() const { return nativeControl_; }
Window* Widget::window() const { return window_; }
uint16_t Widget::id() const { return controlId_; }

// The inverse of storedFrame. For example, a stored 102 × 52 with a 2 × 2 size adjustment reads
// back as 100 × 50.
aip::Rect Widget::publicFrame(const aip::Rect& stored) const {
  return aip::Rect(stored.origin.x - frameAdjustment_.origin.x, stored.origin.y - frameAdjustment_.origin.y,
                   stored.size.width - frameAdjustment_.size.width, stored.size.height - frameAdjustment_.size.height);
}

aip::Rect Widget::storedFrame(const aip::Rect& frame) const {
  return aip::Rect(frame.origin.x + frameAdjustment_.origin.x, frame.origin.y + frameAdjustment_.origin.y,
                   frame.size.width + frameAdjustment_.size.width, frame.size.height + frameAdjustment_.size.height);
}

void Widget::setPosition(const aip::Point& position) { setOrigin(position); }

// Each of these setters reads frame() and writes the whole rectangle back through setFrame, so an
// override of setFrame sees every move and resize.
void Widget::offsetFrame(double dx, double dy) {
  aip::Rect moved = frame();
  moved.origin = aip::Point(moved.origin.x + dx, moved.origin.y + dy);
  setFrame(moved);
}

void Widget::setOrigin(const aip::Point& origin) {
  aip::Rect moved = frame();
  moved.origin = origin;
  setFrame(moved);
}

void Widget::setSize(const aip::Size& size) {
  aip::Rect resized = frame();
  resized.size = size;
  setFrame(resized);
}

void Widget::setWidth(double width) {
  aip::Rect resized = frame();
  resized.size.width = width;
  setFrame(resized);
}

void Widget::setHeight(double height) {
  aip::Rect resized = frame();
  resized.size.height = height;
  setFrame(resized);
}

TabOrder* Widget::tabOrder() const { return tabOrder_; }
std::string Widget::tooltip() const { return tooltip_; }
void Widget::setTooltip(const std::string& tooltip) { tooltip_ = tooltip; }

// The id is taken on first request and kept. When the table is full the answer is 0, and the next
// call tries again.
uint16_t Widget::controlId() {
  if (!controlId_) controlId_ = controlIds::allocate();
  return controlId_;
}

void Widget::attach(Window* window) {
  if (!window) return;
  window_ = window;
  createNative(window);
}

void Widget::detach(Window*) {}

void Widget::appearanceChanged() { update(); }

// Dialog windows get 9 points, or 10 when bigger; other windows get 7 or 8. A set override flag
// decides bigger; otherwise the host's numberFormatSetting value from 8 to 10 does.
double Widget::fontSize() const {
  const bool dialog = window_ && (window_->kind() == kModalDialogWindow || window_->kind() == kFloatingDialogWindow);
  bool large = false;
  bool bigger;
  if (dialogFontOverride(large)) {
    bigger = large;
  } else {
    aip::IllustratorApp* app = aip::IllustratorApp::instance();
    const int32_t language = app ? app->numberFormatSetting() : 0;
    bigger = language >= 8 && language <= 10;
  }
  if (dialog) return bigger ? 10.0 : 9.0;
  return bigger ? 8.0 : 7.0;
}

void Widget::setTabOrder(TabOrder* order) { tabOrder_ = order; }
void Widget::clearWindow() { window_ = nullptr; }

// large is written whenever the data exists, even when the override flag is off.
bool dialogFontOverride(bool& large) {
  UIPluginData* data = uiPluginData();
  if (!data) return false;
  large = data->largeFont != 0;
  return data->fontSizeOverride != 0;
}

}  // namespace pui
}  // namespace qen
