/*
 * Wraps the platform text view in a public handle the way the text field's handle does, but passes
 * `kLineBreakUnits` to the selection conversions so each "\n" of `text()` matches the two units
 * the platform gives a line break. Every method goes through `typed()`, so an empty handle gives
 * false, an empty string or null and ignores setters. Labels are attached through the platform
 * label and read back as a new handle found from the view's platform label.
 */
#include "core/ui/TextView.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/Label.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_plat/Sources/qenplatTextOffsets.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiTextView.h"

namespace qen {
namespace core {

template class WidgetHandle<TextView, pui::TextView>;

namespace {

// The native text stores each line break as CR LF.
constexpr size_t kLineBreakUnits = 2;

}  // namespace

TextView::TextView() = default;

TextView::TextView(const Rect& frame, const std::string& text, bool editable) {
  // The frame, text and editable flag reach the platform view only while the framework runs;
  // otherwise the handle stays empty.
  if (WidgetHandles::running()) adopt(new pui::TextView(__IntValueAccess::push(frame), text, editable));
}

bool TextView::editable() const {
  pui::TextView* view = typed();
  // An empty handle reports the view as not editable.
  return view && view->editable();
}

Label* TextView::attachedLabel() const {
  pui::TextView* view = typed();
  // A handle is looked up only when the view has a platform label; otherwise null.
  return view && view->label() ? handleForPlatformWidget<Label>(view->label()) : nullptr;
}

void TextView::attachLabel(const Label& label) {
  pui::TextView* view = typed();
  // As for the text field, attaching is done from the label's side and needs both platform
  // widgets.
  if (auto* platformLabel = label.platformAs<pui::Label>())
    if (view) platformLabel->setTextView(view);
}

void TextView::detachLabel() {
  if (pui::TextView* view = typed()) view->setLabel(nullptr);
}

bool TextView::platformSelection(int32_t& start, int32_t& length) const {
  pui::TextView* view = typed();
  return view && view->selection(start, length);
}

void TextView::setPlatformSelection(int32_t start, int32_t length) {
  if (pui::TextView* view = typed()) view->select(start, length);
}

bool TextView::selection(int32_t& start, int32_t& length) const {
  int32_t units = 0, count = 0;
  // In "a\nb" the platform puts "b" at unit 3 while it is byte 2, so the line-break width has to
  // reach the conversion.
  return platformSelection(units, count) &&
         plat::textOffsets::byteSelection(text(), units, count, start, length, kLineBreakUnits);
}

void TextView::setSelection(int32_t start, int32_t length) {
  int32_t units = 0, count = 0;
  // The platform selection changes only when the byte range converts to units.
  if (typed() && plat::textOffsets::unitSelection(text(), start, length, units, count, kLineBreakUnits))
    setPlatformSelection(units, count);
}

std::string TextView::lastKey() const {
  pui::TextView* view = typed();
  // An empty handle gives an empty string.
  return view ? view->triggerText() : std::string();
}

}  // namespace core
}  // namespace qen
