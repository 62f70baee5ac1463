#include "qen_pui/Sources/qenpuiEntryStores.h"

namespace qen {
namespace pui {

bool EntriesWidget::selectText(const std::string& text) {
  IndexPath indices;
  if (core_.pendSelection({text}, true, indices)) return true;
  if (type() != kComboBoxKind) return false;
  // The combo box's free text stays pending, so attaching later shows it.
  core_.pendText({text});
  return true;
}

bool HierarchicalEntriesWidget::selectTextPath(const IdPath& path) {
  IndexPath indices;
  if (!core_.pendSelection(path, true, indices)) return false;
  selectIndexPath(indices);
  return true;
}

}  // namespace pui
}  // namespace qen
