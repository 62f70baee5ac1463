/*
 * Wraps the platform text field in a public handle and converts selections between the platform's
 * UTF-16 units and UTF-8 byte offsets of `text()`. Every method goes through `typed()`, so an
 * empty handle gives false, an empty string, 0 or null and ignores setters. Labels are attached
 * through the platform label, which is told its field, and read back as a new handle found from
 * the field's platform label.
 */
#include "core/ui/TextField.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/Label.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_plat/Sources/qenplatTextOffsets.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiTextField.h"

namespace qen {
namespace core {

template class WidgetHandle<TextField, pui::TextField>;

TextField::TextField() = default;

TextField::TextField(const Point& location, const std::string& text, double width) {
  // The platform constructor takes the width before the text, the reverse of this constructor's
  // order.
  if (WidgetHandles::running()) adopt(new pui::TextField(__IntValueAccess::push(location), width, text));
}

Label* TextField::attachedLabel() const {
  pui::TextField* field = typed();
  // A handle is looked up only when the field has a platform label; otherwise null.
  return field && field->label() ? handleForPlatformWidget<Label>(field->label()) : nullptr;
}

void TextField::attachLabel(const Label& label) {
  pui::TextField* field = typed();
  // Attaching is done from the label's side; nothing happens unless both the label and the field
  // have platform widgets.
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
  // The platform's unit selection is converted against the current text; the result is false if
  // either reading the selection or the conversion fails, and `start` and `length` are then not to
  // be relied on.
  return platformSelection(units, count) && plat::textOffsets::byteSelection(text(), units, count, start, length);
}

void TextField::setSelection(int32_t start, int32_t length) {
  int32_t units = 0, count = 0;
  // The byte range is converted to units first, and the platform selection changes only when that
  // conversion succeeds.
  if (typed() && plat::textOffsets::unitSelection(text(), start, length, units, count))
    setPlatformSelection(units, count);
}

std::string TextField::lastKey() const {
  pui::TextField* field = typed();
  return field ? field->triggerText() : std::string();
}

int32_t TextField::lastKeyModifiers() const {
  pui::TextField* field = typed();
  // 0 for an empty handle, as no modifier is then known.
  return field ? field->triggerModifiers() : 0;
}

// Fills `change` only through the platform field; an empty handle gives false.
bool TextField::typedChange(TypedChange& change) const {
  pui::TextField* field = typed();
  return field && field->lastTypedChange(change);
}

}  // namespace core
}  // namespace qen
