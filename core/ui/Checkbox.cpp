/*
 * Checkbox handles forward to the platform check box and pass every state they write or read
 * through normalizedToggleState, so only on, mixed and off are used; an empty handle reads 0 and
 * ignores setters.
 */
#include "core/ui/Checkbox.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiCheckbox.h"

namespace qen {
namespace core {

template class WidgetHandle<Checkbox, pui::Checkbox>;

int32_t normalizedToggleState(int32_t state) {
  // Any value that is neither on nor mixed becomes off; by the header's numbers, 2 or 5 become 0
  // while 1 and -1 stay.
  return state == pui::kToggleOn || state == pui::kToggleMixed ? state : pui::kToggleOff;
}

Checkbox::Checkbox() = default;

Checkbox::Checkbox(const Point& location, const std::string& title, double width, int32_t state) {
  if (WidgetHandles::running())
    adopt(new pui::Checkbox(__IntValueAccess::push(location), width, title, normalizedToggleState(state)));
}

int32_t Checkbox::state() const {
  pui::Checkbox* checkbox = typed();
  // The platform state is normalized again on reading, so whatever the platform holds still reads
  // as one of the three.
  return checkbox ? normalizedToggleState(checkbox->state()) : 0;
}

void Checkbox::setState(int32_t state) {
  if (pui::Checkbox* checkbox = typed()) checkbox->setState(normalizedToggleState(state));
}

void Checkbox::setChecked(bool checked) { setState(checked ? pui::kToggleOn : pui::kToggleOff); }

void Checkbox::click() {
  if (pui::Checkbox* checkbox = typed()) checkbox->click();
}

Callback* Checkbox::clickCallback() const {
  pui::Checkbox* checkbox = typed();
  return checkbox ? checkbox->clickCallback() : nullptr;
}

void Checkbox::setClickCallback(const Callback& callback) {
  if (pui::Checkbox* checkbox = typed()) checkbox->setClickCallback(cloneCallback(callback));
}

}  // namespace core
}  // namespace qen
