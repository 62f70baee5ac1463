// Geometry of the native list and tree views: cell rectangles, in-place editor positions, drop
// probing and insertion marks. Pure functions over pixel rectangles, column widths (unscaled units)
// and the UI scale, so that the controls only deliver hit tests and notifications.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace qen {
namespace pui {

using ViewIdPath = std::vector<std::string>;

// Row height in pixels: 17 units in dialogs of window kinds 2 and 4, 14 units elsewhere.
LONG viewRowHeight(double scale, int windowKind);

// Column view: the clickable part of cell `column` of a row whose bounds are `item`. A 2-unit gap
// at the left of each cell belongs to no cell.
RECT columnViewCellRect(const RECT& item, const std::vector<double>& widths, std::size_t column, double scale);
// Hierarchical column view: cell `column` of the row whose label rectangle is `label`.
RECT hierColumnCellRect(const RECT& label, const std::vector<double>& widths, std::size_t column, double scale);
// The first column whose cell contains the point, or -1.
int columnViewHitColumn(const RECT& item, const std::vector<double>& widths, double scale, POINT point);
int hierColumnHitColumn(const RECT& label, const std::vector<double>& widths, double scale, POINT point);

// Client x at which the in-place editor of `column` is held.
LONG columnViewEditorLeft(const std::vector<double>& widths, std::size_t column, double scale);
// `depth` is the number of the entry's ancestors; it only moves the editor of column 0.
LONG hierColumnEditorLeft(const std::vector<double>& widths, std::size_t column, std::size_t depth, double scale);

// Presses left of this x toggle a row's expansion (units: 12 in the tree, 14 in the tree with columns).
constexpr double kHierarchicalExpandBand = 12.0;
constexpr double kHierColumnExpandBand = 14.0;
bool inExpandBand(LONG x, double scale, double bandUnits);

// Drop probing: hit tests at y - 7, y and y + 7 pixels.
constexpr LONG kDropProbeDistance = 7;

enum class DropPlace { none, front, after };

template <typename Item>
struct DropPosition {
  DropPlace place = DropPlace::none;
  Item after{};  // the row the dropped rows follow when place is `after`
};

// `hitTest(y)` answers the row at the pointer's x and that y, or `miss`. None when all three probes
// miss or the row at the pointer differs from both neighbours (a row lower than 14 pixels); else
// after the row above, or the front when above misses.
template <typename Item, typename HitTest>
DropPosition<Item> probeDropPosition(LONG y, HitTest&& hitTest, Item miss) {
  const Item above = hitTest(y - kDropProbeDistance);
  const Item at = hitTest(y);
  const Item below = hitTest(y + kDropProbeDistance);
  if ((above == miss && at == miss && below == miss) || (at != above && at != below)) return {};
  if (above == miss) return {DropPlace::front, miss};
  return {DropPlace::after, above};
}

// Column view drop target as a row index: -2 none, -1 the front, else the row the drop follows.
constexpr int kNoDropRow = -2;
int columnViewDropRow(const DropPosition<int>& position);

// Tree drop target: the path above, with an empty id appended when the row at the pointer is one level
// deeper (the first child of the row above, or the first top-level row). Empty when there is none.
ViewIdPath treeDropTargetPath(DropPlace place, const ViewIdPath& pathAbove, const ViewIdPath& pathAt);

// Column view: the y of the insertion mark on `row` for drop target `dropRow`: its top edge when it
// follows the target, its bottom edge when it is the last row and the target itself.
std::optional<LONG> columnViewMarkY(int row, int rowCount, int dropRow, const RECT& rowRect);

// Trees: whether the mark runs along the top of the row with id path `rowPath`, whose previous sibling
// has the id `previousSiblingId` (null for a first sibling). The mark shows above the entry that follows
// the target among its siblings, so none shows when the target is the last of its siblings.
bool treeMarkAbove(const ViewIdPath& target, const ViewIdPath& rowPath, const std::string* previousSiblingId);

// The insertion mark's pen width and the line's right end, from x = 0 across the view's frame width.
struct InsertionMarkLine {
  LONG penWidth;
  LONG right;
};
InsertionMarkLine insertionMarkLine(double scale, double frameWidth);

}  // namespace pui
}  // namespace qen
