/*
 * Implements the label widget. The constructors set the frame adjustment and the theme suite, and
 * the text constructor also sets its text. The copy constructor rebuilds the text part with
 * default style, copies badge, colours and images, and clones the callbacks, but keeps none of the
 * links. Text, style and alignment calls are ignored while an image is set. The text field, text
 * view and pop-up content links are exclusive, and `dropLinks` clears all of them before any new
 * link is stored.
 */
#include "qen_pui/Sources/qenpuiLabel.h"

#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiTextField.h"

namespace qen {
namespace pui {

namespace {

// The x value of 1.0 matches the 1.0 that the text constructor adds to `origin.x`.
const aip::Rect kLabelAdjustment(1.0, 0.0, 0.0, 0.0);
// The pop-up opens this many label heights below the label's top edge.
constexpr double kPopupDrop = 1.5;

// A null callback stays null instead of calling `clone` on it.
core::Callback* cloneOf(core::Callback* callback) { return callback ? callback->clone() : nullptr; }

}  // namespace

// Stores x as `origin.x + 1` and the height as `kLabelHeight`: origin (10, 20) with width 50 gives
// the rectangle (11, 20, 50, 14). The text is set last, after the theme suite.
Label::Label(const aip::Point& origin, double width, const std::string& text)
    : Widget(kLabelKind, aip::Rect(origin.x + 1.0, origin.y, width, kLabelHeight), std::string()),
      TextWidget(kLabelKind, aip::Rect(), std::string()),
      CustomEventsWidget(kLabelKind) {
  setFrameAdjustment(kLabelAdjustment);
  acquireThemeSuiteOnce();
  setText(text);
}

// No text is set, and the rectangle is stored without the 1.0 shift.
Label::Label(const aip::Rect& frame, const PngImageIds& ids)
    : Widget(kLabelKind, frame, std::string()),
      TextWidget(kLabelKind, aip::Rect(), std::string()),
      ImageWidget(ids),
      CustomEventsWidget(kLabelKind) {
  setFrameAdjustment(kLabelAdjustment);
  acquireThemeSuiteOnce();
}

// The text part is built fresh, so bold, italic and alignment start at their defaults. The text
// field, view and pop-up links are not copied.
Label::Label(const Label& other)
    : Widget(other),
      TextWidget(kLabelKind, aip::Rect(), std::string()),
      ClickWidget(),
      DraggableWidget(),
      DroppableWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ImageWidget(),
      CustomEventsWidget(kLabelKind),
      backgroundStyle_(other.backgroundStyle_),
      backgroundColorLight_(other.backgroundColorLight_),
      backgroundColorDark_(other.backgroundColorDark_) {
  // Both text colours are copied only when the light one exists.
  if (other.textColorLight_) {
    textColorLight_ = std::make_unique<aip::Color>(*other.textColorLight_);
    textColorDark_ = std::make_unique<aip::Color>(*other.textColorDark_);
  }
  // The SVG size is set before the ids. When both SVG and PNG ids exist, the SVG ids win.
  setSvgSize(other.svgSize());
  if (other.hasSvgIds())
    ImageWidget::setSvgIds(other.svgIds());
  else if (other.hasPngIds())
    ImageWidget::setImageIds(other.imageIds());
  // Each callback is cloned for the copy, and missing ones stay null.
  setClickCallback(cloneOf(other.clickCallback()));
  setDoubleClickCallback(cloneOf(other.doubleClickCallback()));
  setPotentialDropCallback(cloneOf(other.potentialDropCallback()));
  setDropCallback(cloneOf(other.dropCallback()));
}

// Unlinks the attached text field so that the field no longer refers to a destroyed label.
Label::~Label() { dropLinks(); }

Widget* Label::clone() const { return duplicate(); }
Label* Label::duplicate() const { return new Label(*this); }

// With an image set, this call and the two setters below leave the text style as it is.
void Label::setBold(bool bold) {
  if (!hasImage()) TextWidget::setBold(bold);
}

void Label::setItalic(bool italic) {
  if (!hasImage()) TextWidget::setItalic(italic);
}

uint32_t Label::alignment() const { return hasImage() ? 0 : TextWidget::alignment(); }

void Label::setAlignment(uint32_t alignment) {
  if (!hasImage()) TextWidget::setAlignment(alignment);
}

// A PNG label swaps its ids and repaints. Any other label only takes the rollover flag at
// `kRolloverFlagIndex`.
void Label::setImageIds(const PngImageIds& ids) {
  if (hasPngIds()) {
    ImageWidget::setImageIds(ids);
    invalidate();
  } else {
    setRolloverFlags(*this, ids.ids[kRolloverFlagIndex]);
  }
}

void Label::setSvgIds(const SvgImageIds& ids) {
  if (hasSvgIds()) {
    ImageWidget::setSvgIds(ids);
    invalidate();
  } else {
    setRolloverFlags(*this, ids.ids[kSvgRolloverFlagIndex]);
  }
}

// An image label reads as empty text and ignores `setText`.
std::string Label::text() { return hasImage() ? std::string() : Widget::text(); }

void Label::setText(const std::string& text) {
  if (!hasImage()) Widget::setText(text);
}

void Label::setFrame(const aip::Rect& frame) { Widget::setFrame(frame); }
bool Label::hasFocus() const { return Widget::hasFocus(); }
std::string Label::tooltip() const { return Widget::tooltip(); }
void Label::setTooltip(const std::string& tooltip) { Widget::setTooltip(tooltip); }
void Label::appearanceChanged() {}

int32_t Label::backgroundStyle() const { return backgroundStyle_; }

// Each appearance setter stores its value and then calls `update` to repaint.
void Label::setBackgroundStyle(int32_t style) {
  backgroundStyle_ = style;
  update();
}

void Label::backgroundColors(aip::Color& light, aip::Color& dark) const {
  light = backgroundColorLight_;
  dark = backgroundColorDark_;
}

void Label::setBackgroundColors(const aip::Color& light, const aip::Color& dark) {
  backgroundColorLight_ = light;
  backgroundColorDark_ = dark;
  update();
}

// Returns false and leaves both outputs untouched unless both colours are set.
bool Label::textColors(aip::Color& light, aip::Color& dark) const {
  if (!textColorLight_ || !textColorDark_) return false;
  light = *textColorLight_;
  dark = *textColorDark_;
  return true;
}

void Label::setTextColors(const aip::Color& light, const aip::Color& dark) {
  textColorLight_ = std::make_unique<aip::Color>(light);
  textColorDark_ = std::make_unique<aip::Color>(dark);
  update();
}

TextField* Label::textField() const { return textField_; }
TextView* Label::textView() const { return textView_; }
Panel* Label::popupContent() const { return popupContent_; }

// Unlinks the text field's back link first, then clears every link and destroys the pop-up through
// `popup_`.
void Label::dropLinks() {
  if (textField_) textField_->linkLabel(nullptr);
  textField_ = nullptr;
  textView_ = nullptr;
  popupContent_ = nullptr;
  popup_.reset();
}

void Label::setTextField(TextField* field) {
  // A field already linked to another label makes that label drop its links first, so each field
  // has at most one label.
  if (field && field->label() && field->label() != this) field->label()->dropLinks();
  dropLinks();
  textField_ = field;
  if (field) field->linkLabel(this);
}

void Label::click() {
  ClickWidget::click();
  // The click callback has already run, even when the label is disabled. Nothing more happens
  // without `enabled` or the plug-in data.
  if (!enabled() || !uiPluginData()) return;
  if (textField_) {
    // Selects from 0 to the text's length, which is the whole text.
    textField_->select(0, static_cast<int32_t>(textField_->text().size()));
    return;
  }
  if (!popupContent_) return;
  // The anchor offset is `kPopupDrop` times the label height, so a 14-high label drops the pop-up
  // by 21.
  BorderlessPanel::openFromAnchor(popup_, *this, popupContent_, aip::Point(0.0, kPopupDrop * frame().size.height),
                                  true);
}

void Label::setTextView(TextView* view) {
  dropLinks();
  textView_ = view;
}

void Label::setPopupContent(Panel* content) {
  // The same content only repaints and keeps the existing pop-up. Other content goes through
  // `dropLinks`, which deletes the pop-up and the text field and view links.
  if (content == popupContent_) {
    update();
    return;
  }
  dropLinks();
  popupContent_ = content;
  update();
}

}  // namespace pui
}  // namespace qen
