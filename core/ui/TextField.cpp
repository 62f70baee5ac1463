#include "core/ui/TextField.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/DropTarget.h"
#include "core/ui/Label.h"
#include "core/ui/TextOffsets.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiTextField.h"

namespace qen {
namespace core {

template class WidgetHandle<TextField, pui::TextField>;

int32_t justificationOfAlignment(uint32_t alignment) {
  switch (alignment) {
    case pui::kAlignLeft: return kLeftJustified;
    case pui::kAlignCenter: return kCentreJustified;
    case pui::kAlignRight: return kRightJustified;
    default: return 0;
  }
}

uint32_t alignmentOfJustification(int32_t justification) {
  return justification == kCentreJustified  ? pui::kAlignCenter
         : justification == kRightJustified ? pui::kAlignRight
                                            : pui::kAlignLeft;
}

TextField::TextField() = default;

TextField::TextField(const Point& location, const std::string& text, double width) {
  if (WidgetHandles::running()) adopt(new pui::TextField(__IntValueAccess::push(location), width, text));
}

int32_t TextField::justification() const {
  pui::TextField* field = typed();
  return field ? justificationOfAlignment(field->alignment()) : 0;
}

void TextField::setJustification(int32_t justification) {
  if (pui::TextField* field = typed()) field->setAlignment(alignmentOfJustification(justification));
}

bool TextField::bold() const {
  pui::TextField* field = typed();
  return field && field->bold();
}

void TextField::setBold(bool bold) {
  if (pui::TextField* field = typed()) field->setBold(bold);
}

bool TextField::italic() const {
  pui::TextField* field = typed();
  return field && field->italic();
}

void TextField::setItalic(bool italic) {
  if (pui::TextField* field = typed()) field->setItalic(italic);
}

Label* TextField::attachedLabel() const {
  pui::TextField* field = typed();
  return field && field->label() ? handleForPlatformWidget<Label>(field->label()) : nullptr;
}

void TextField::attachLabel(const Label& label) {
  pui::TextField* field = typed();
  if (auto* platformLabel = label.platformAs<pui::Label>())
    if (field) platformLabel->setTextField(field);
}

void TextField::detachLabel() {
  if (pui::TextField* field = typed()) field->setLabel(nullptr);
}

bool TextField::platformSelection(int32_t& start, int32_t& length) const {
  pui::TextField* field = typed();
  return field && field->selection(start, length);
}

void TextField::setPlatformSelection(int32_t start, int32_t length) {
  if (pui::TextField* field = typed()) field->select(start, length);
}

bool TextField::selection(int32_t& start, int32_t& length) const {
  int32_t units = 0, count = 0;
  if (!platformSelection(units, count) || units < 0 || count < 0) return false;
  const std::string content = text();
  const size_t first = textOffsets::utf8Offset(content, static_cast<size_t>(units));
  const size_t last = textOffsets::utf8Offset(content, static_cast<size_t>(units) + static_cast<size_t>(count));
  if (first == textOffsets::kPastEnd || last == textOffsets::kPastEnd) return false;
  start = static_cast<int32_t>(first);
  length = static_cast<int32_t>(last - first);
  return true;
}

void TextField::setSelection(int32_t start, int32_t length) {
  if (!typed() || start < 0 || length < 0) return;
  const std::string content = text();
  const size_t first = textOffsets::utf16Position(content, static_cast<size_t>(start));
  if (first == textOffsets::kPastEnd) return;
  const size_t last = textOffsets::utf16Position(content, static_cast<size_t>(start) + static_cast<size_t>(length));
  setPlatformSelection(static_cast<int32_t>(first),
                       last == textOffsets::kPastEnd ? 0 : static_cast<int32_t>(last - first));
}

std::string TextField::lastKey() const {
  pui::TextField* field = typed();
  return field ? field->triggerText() : std::string();
}

int32_t TextField::lastKeyModifiers() const {
  pui::TextField* field = typed();
  return field ? field->triggerModifiers() : 0;
}

void TextField::valueChanging() {
  if (pui::TextField* field = typed()) field->valueChanging();
}

Callback* TextField::valueChangingCallback() const {
  pui::TextField* field = typed();
  return field ? field->valueChangingCallback() : nullptr;
}

void TextField::setValueChangingCallback(const Callback& callback) {
  if (pui::TextField* field = typed()) field->setValueChangingCallback(cloneCallback(callback));
}

void TextField::valueChanged() {
  if (pui::TextField* field = typed()) field->valueChanged();
}

Callback* TextField::valueChangedCallback() const {
  pui::TextField* field = typed();
  return field ? field->valueChangedCallback() : nullptr;
}

void TextField::setValueChangedCallback(const Callback& callback) {
  if (pui::TextField* field = typed()) field->setValueChangedCallback(cloneCallback(callback));
}

bool TextField::droppable() const { return dropTarget::droppable(typed()); }
void TextField::setDroppable(bool droppable) { dropTarget::setDroppable(typed(), droppable); }
Callback* TextField::dropCallback() const { return dropTarget::callback(typed()); }
void TextField::setDropCallback(const Callback& callback) { dropTarget::setCallback(typed(), callback); }
std::string TextField::droppedText() const { return dropTarget::droppedText(typed()); }
Point TextField::dropPoint() const { return dropTarget::point(typed()); }

}  // namespace core
}  // namespace qen
