/*
 * A multi-line text view. It stores text in the control with CRLF line breaks and returns it with
 * only LF. It also grows its frame, copies itself, attaches to a label and guards its value events
 * the same way as the text field. A round trip normalises line breaks. Example: "a\rb" is stored
 * as "a\r\nb" and read back as "a\nb".
 */
#include "qen_pui/Sources/qenpuiTextView.h"

#include "qen_pui/Sources/qenpuiLabel.h"

namespace qen {
namespace pui {

namespace {

const aip::Rect kTextViewAdjustment(0.0, 0.0, 2.0, 2.0);

core::Callback* cloneOf(core::Callback* callback) { return callback ? callback->clone() : nullptr; }

// Example: the frame (0, 0, 200, 100) becomes (0, 0, 202, 102).
aip::Rect grown(const aip::Rect& frame) {
  return aip::Rect(frame.origin.x, frame.origin.y, frame.size.width + kTextViewAdjustment.size.width,
                   frame.size.height + kTextViewAdjustment.size.height);
}

}  // namespace

// Every lone CR, lone LF or CRLF pair becomes CRLF. Example: "a\nb\r\nc\rd" becomes
// "a\r\nb\r\nc\r\nd". The reserved size is only a lower bound.
std::string withCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const char unit = text[at];
    if (unit != '\r' && unit != '\n') {
      result.push_back(unit);
      continue;
    }
    // Skips the LF of a pair, so that one pair makes one break and not two.
    if (unit == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    result += "\r\n";
  }
  return result;
}

std::string withoutCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    // Drops only a CR that is directly followed by LF. A lone CR is kept: "a\rb" stays as it is.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    result.push_back(text[at]);
  }
  return result;
}

TextView::TextView(const aip::Rect& frame, const std::string& text, bool editable)
    : Widget(kTextViewKind, grown(frame), std::string()),
      TextWidget(kTextViewKind, aip::Rect(), std::string()),
      editable_(editable) {
  setFrameAdjustment(kTextViewAdjustment);
  // Goes through the override, so the text is stored with CRLF.
  setText(text);
}

TextView::TextView(const TextView& other)
    : Widget(other),
      TextWidget(other),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      ValueChangingWidget(),
      TextSelectable(),
      editable_(other.editable_) {
  frame_ = other.frameInWindow(nullptr);
  // Reads the other view's LF text, which setText then converts back to CRLF.
  setText(const_cast<TextView&>(other).text());
  setValueChangingCallback(cloneOf(other.valueChangingCallback()));
  setValueChangedCallback(cloneOf(other.valueChangedCallback()));
}

TextView::~TextView() { setLabel(nullptr); }

Widget* TextView::clone() const { return new TextView(*this); }

std::string TextView::text() { return withoutCrLf(Widget::text()); }

void TextView::setText(const std::string& text) { Widget::setText(withCrLf(text)); }

// Same attachment rule as the text field: a label links itself, and null detaches the label only
// if it still points here.
void TextView::setLabel(Label* label) {
  if (label) {
    label->setTextView(this);
    return;
  }
  if (label_ && label_->textView() == this) label_->setTextView(nullptr);
  label_ = nullptr;
}

void TextView::valueChanging() {
  // A changing event that arrives during the changed callback is dropped.
  if (valueChangedRunning()) return;
  ValueChangingWidget::valueChanging();
  // Only the trigger text is cleared here; the callback has already read it.
  triggerText_.clear();
}

void TextView::valueChanged() {
  if (valueChangingRunning()) return;
  ValueChangedWidget::valueChanged();
  triggerText_.clear();
}

}  // namespace pui
}  // namespace qen
