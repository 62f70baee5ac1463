/*
 * Finds the tree item an index path names by following the tree control's sibling and child links.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcTreeSupport.h"

namespace qen {
namespace pui {

HTREEITEM treeItemAt(const CTreeCtrl& tree, const IndexPath& path) {
  HTREEITEM item = tree.GetRootItem();
  for (size_t level = 0; level < path.size() && item; ++level) {
    if (level > 0) item = tree.GetChildItem(item);
    // Each level first moves to the first child, then steps path[level] siblings; {1, 0} gives the
    // first child of the second top-level item. Running out of items yields null.
    for (int32_t step = 0; step < path[level] && item; ++step) item = tree.GetNextSiblingItem(item);
  }
  return path.empty() ? nullptr : item;
}

}  // namespace pui
}  // namespace qen
