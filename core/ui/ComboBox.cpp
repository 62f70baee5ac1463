/*
 * Exposes the platform combo box's text selection, trigger key and drop-down state; the selection
 * calls convert between byte offsets of the text and the platform's UTF-16 units.
 */
#include "core/ui/ComboBox.h"

#include "core/plugin/EnumConverters.h"
#include "qen_plat/Sources/qenplatTextOffsets.h"
#include "qen_pui/Sources/qenpuiComboBox.h"

namespace qen {
namespace core {

bool ComboBox::platformTextSelection(int32_t& start, int32_t& length) const {
  pui::ComboBox* combo = typed();
  return combo && combo->selection(start, length);
}

void ComboBox::setPlatformTextSelection(int32_t start, int32_t length) {
  if (pui::ComboBox* combo = typed()) combo->select(start, length);
}

bool ComboBox::textSelection(int32_t& start, int32_t& length) const {
  // Both steps must succeed: no platform selection, or units that do not map onto the current
  // text, gives false.
  int32_t units = 0, count = 0;
  return platformTextSelection(units, count) && plat::textOffsets::byteSelection(text(), units, count, start, length);
}

void ComboBox::setTextSelection(int32_t start, int32_t length) {
  int32_t units = 0, count = 0;
  // Nothing changes when there is no combo box or the byte range does not convert to units.
  if (typed() && plat::textOffsets::unitSelection(text(), start, length, units, count))
    setPlatformTextSelection(units, count);
}

std::string ComboBox::lastKey() const {
  pui::ComboBox* combo = typed();
  return combo ? combo->triggerText() : std::string();
}

int32_t ComboBox::lastKeyModifiers() const {
  pui::ComboBox* combo = typed();
  return combo ? combo->triggerModifiers() : 0;
}

bool ComboBox::droppedDown() const {
  pui::ComboBox* combo = typed();
  return combo && combo->isDropped();
}

void ComboBox::setDroppedDown(bool dropped) {
  if (pui::ComboBox* combo = typed()) combo->showDropDown(dropped);
}

}  // namespace core
}  // namespace qen
