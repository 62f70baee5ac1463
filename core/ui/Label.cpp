/*
 * Label handle methods that reach the platform label through `typed()`. Each one does nothing, or
 * returns an empty string, false, null or 0, when there is no platform label. Text reads and
 * writes are blocked for image labels. Background styles are narrowed to the known values on both
 * read and write. The attach methods link the platform label to the platform widget behind another
 * handle.
 */
#include "core/ui/Label.h"

#include "core/geometry/ValueAccess.h"
#include "core/ui/Panel.h"
#include "core/ui/TextField.h"
#include "core/ui/TextView.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiTextField.h"
#include "qen_pui/Sources/qenpuiTextView.h"

namespace qen {
namespace core {

// Explicit instantiation of the handle template for labels, so its member definitions are emitted
// in this file.
template class WidgetHandle<Label, pui::Label>;

namespace {

using Access = __IntValueAccess;

// Normal ids go to indexes 0 to 9 and rollover ids to 10 to 19. The record starts
// default-constructed, not from a widget's existing record.
pui::PngImageIds platformIds(const ImageWithRolloverIDs& ids) {
  pui::PngImageIds record;
  for (size_t slot = 0; slot < kImageSetSize; ++slot) {
    record.ids[slot] = ids.ids[slot];
    record.ids[kImageSetSize + slot] = ids.rolloverIds[slot];
  }
  return record;
}

}  // namespace

Label::Label() = default;

Label::Label(const Point& location, const std::string& text, double width) {
  // Without a running plug-in no platform label is made, so the handle stays empty and every
  // accessor falls back to its empty result.
  if (WidgetHandles::running()) adopt(new pui::Label(Access::push(location), width, text));
}

Label::Label(const Rect& frame, const ImageWithRolloverIDs& ids) {
  if (WidgetHandles::running()) adopt(new pui::Label(Access::push(frame), platformIds(ids)));
}

std::string Label::text() const {
  pui::Label* label = typed();
  // An image label answers "" whatever its platform text holds.
  return label && !label->hasImage() ? label->text() : std::string();
}

void Label::setText(const std::string& text) {
  pui::Label* label = typed();
  if (label && !label->hasImage()) label->setText(text);
}

int32_t Label::backgroundStyle() const {
  pui::Label* label = typed();
  const int32_t style = label ? label->backgroundStyle() : 0;
  // Any other value read from the platform, for example 15, is reported as kNoLabelBackground.
  return style == kRectangleLabelBackground || style == kRoundedLabelBackground || style == kPillLabelBackground
             ? style
             : kNoLabelBackground;
}

void Label::setBackgroundStyle(int32_t style) {
  const bool known =
      style == kRectangleLabelBackground || style == kRoundedLabelBackground || style == kPillLabelBackground;
  // Unknown styles are stored as kNoLabelBackground, so setBackgroundStyle(25) removes the
  // background shape.
  if (pui::Label* label = typed()) label->setBackgroundStyle(known ? style : kNoLabelBackground);
}

void Label::backgroundColors(Color& light, Color& dark) const {
  pui::Label* label = typed();
  // Without a platform label the out-parameters keep what the caller passed in, unlike textColors,
  // which resets them.
  if (!label) return;
  aip::Color lightColor, darkColor;
  label->backgroundColors(lightColor, darkColor);
  light = Color(lightColor);
  dark = Color(darkColor);
}

void Label::setBackgroundColors(const Color& light, const Color& dark) {
  if (pui::Label* label = typed()) label->setBackgroundColors(Access::push(light), Access::push(dark));
}

bool Label::textColors(Color& light, Color& dark) const {
  pui::Label* label = typed();
  aip::Color lightColor, darkColor;
  // Both outputs are reset to default colours on failure, so callers always get defined values.
  if (!label || !label->textColors(lightColor, darkColor)) {
    light = Color();
    dark = Color();
    return false;
  }
  light = Color(lightColor);
  dark = Color(darkColor);
  return true;
}

void Label::setTextColors(const Color& light, const Color& dark) {
  if (pui::Label* label = typed()) label->setTextColors(Access::push(light), Access::push(dark));
}

TextField* Label::attachedTextField() const {
  pui::Label* label = typed();
  return label && label->textField() ? handleForPlatformWidget<TextField>(label->textField()) : nullptr;
}

void Label::attachTextField(const TextField& field) {
  pui::Label* label = typed();
  // If the field has no platform text field, or this label has no platform label, the current
  // attachment is left unchanged.
  if (auto* platformField = field.platformAs<pui::TextField>())
    if (label) label->setTextField(platformField);
}

void Label::detachTextField() {
  if (pui::Label* label = typed()) label->setTextField(nullptr);
}

TextView* Label::attachedTextView() const {
  pui::Label* label = typed();
  return label && label->textView() ? handleForPlatformWidget<TextView>(label->textView()) : nullptr;
}

void Label::attachTextView(const TextView& view) {
  pui::Label* label = typed();
  // As with text fields, a view without a platform text view changes nothing.
  if (auto* platformView = view.platformAs<pui::TextView>())
    if (label) label->setTextView(platformView);
}

void Label::detachTextView() {
  if (pui::Label* label = typed()) label->setTextView(nullptr);
}

bool Label::draggable() const {
  pui::Label* label = typed();
  return label && label->dragEnabled();
}

void Label::setDraggable(bool draggable) {
  if (pui::Label* label = typed()) label->setDragEnabled(draggable);
}

std::string Label::dragText() const {
  pui::Label* label = typed();
  return label ? label->dragText() : std::string();
}

void Label::setDragText(const std::string& text) {
  if (pui::Label* label = typed()) label->setDragText(text);
}

Panel* Label::attachedPanel() const {
  pui::Label* label = typed();
  return label && label->popupContent() ? makePanel(label->popupContent()) : nullptr;
}

void Label::attachPanel(const Window& panel) {
  pui::Label* label = typed();
  // When accessPanelImpl gives null, the existing attachment stays in place.
  if (pui::Panel* platform = accessPanelImpl(panel))
    if (label) label->setPopupContent(platform);
}

void Label::detachPanel() {
  pui::Label* label = typed();
  // The content is cleared only when something is attached.
  if (label && label->popupContent()) label->setPopupContent(nullptr);
}

}  // namespace core
}  // namespace qen
