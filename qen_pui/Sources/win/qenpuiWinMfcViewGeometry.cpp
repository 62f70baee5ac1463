/*
 * Computes the list and tree view geometry declared in the header as pure functions of pixel
 * rectangles, unscaled column widths and the UI scale. Every pixel value passes through R, which
 * rounds with utils::roundToInteger. Cell rectangles, hit tests and editor positions all build on
 * scaledLeftOf, so a change there moves cells and editors together. The hit tests rebuild each
 * cell rectangle in column order, and treeDropTargetPath produces the paths that treeMarkAbove
 * later compares against each row.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcViewGeometry.h"

#include <algorithm>

#include "core/geometry/NumericUtils.h"

namespace qen {
namespace pui {

namespace {

LONG R(double x) { return static_cast<LONG>(utils::roundToInteger(x)); }

// Half-open on the right and bottom, so a point on a shared edge belongs to one rectangle only.
bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Unscaled width of the columns left of `column`, times the scale (not rounded).
double scaledLeftOf(const std::vector<double>& widths, std::size_t column, double scale) {
  double x = 0.0;
  // Columns past widths.size() add nothing, so a column beyond the count gets the full width; for
  // example widths {50, 80}, column 2 and scale 1.5 give 75 + 120 = 195.
  for (std::size_t j = 0; j < column && j < widths.size(); ++j) x += scale * widths[j];
  return x;
}

template <typename CellRect>
int hitColumn(std::size_t count, POINT point, CellRect&& cellRect) {
  // Returns the first match in column order; a point in the gap between cells matches none and
  // gives -1.
  for (std::size_t j = 0; j < count; ++j)
    if (contains(cellRect(j), point)) return static_cast<int>(j);
  return -1;
}

}  // namespace

LONG viewRowHeight(double scale, int windowKind) {
  // For example a scale of 1.5 gives R(25.5) for kinds 2 and 4 and R(21) for the others.
  return R(scale * (windowKind == 2 || windowKind == 4 ? 17.0 : 14.0));
}

RECT columnViewCellRect(const RECT& item, const std::vector<double>& widths, std::size_t column, double scale) {
  RECT cell;
  // The sum is rounded once rather than per column. For example, widths {50, 80}, column 1 and
  // scale 2 give a left of item.left + 104 and a right of item.left + 260, while column 2 starts
  // at item.left + 264: the 4-pixel gap is the 2 units.
  cell.left = item.left + R(2 * scale + scaledLeftOf(widths, column, scale));
  cell.top = item.top + R(scale);
  // widths.at throws std::out_of_range when column is not below widths.size().
  cell.right = cell.left + R((widths.at(column) - 2) * scale);
  cell.bottom = cell.top + (item.bottom - item.top) - 1;
  return cell;
}

RECT hierColumnCellRect(const RECT& label, const std::vector<double>& widths, std::size_t column, double scale) {
  RECT cell;
  if (column == 0) {
    cell.left = label.left + R(2 * scale);
    // This right edge is measured from x = 0 and not from label.left.
    cell.right = R((widths.at(0) - 2) * scale);
  } else {
    // Columns after the first start 6 units past their scaled left edge, counted from x = 0
    // regardless of label.left.
    cell.left = R(scaledLeftOf(widths, column, scale) + 6 * scale);
    cell.right = cell.left + R((widths.at(column) - 6) * scale);
  }
  cell.top = label.top + 1;
  cell.bottom = label.bottom;
  return cell;
}

int columnViewHitColumn(const RECT& item, const std::vector<double>& widths, double scale, POINT point) {
  return hitColumn(widths.size(), point, [&](std::size_t j) { return columnViewCellRect(item, widths, j, scale); });
}

int hierColumnHitColumn(const RECT& label, const std::vector<double>& widths, double scale, POINT point) {
  return hitColumn(widths.size(), point, [&](std::size_t j) { return hierColumnCellRect(label, widths, j, scale); });
}

LONG columnViewEditorLeft(const std::vector<double>& widths, std::size_t column, double scale) {
  // For columns after 0 the editor sits 3 units right of the offset columnViewCellRect gives the
  // cell.
  return column == 0 ? R(scale) : R(5 * scale + scaledLeftOf(widths, column, scale));
}

LONG hierColumnEditorLeft(const std::vector<double>& widths, std::size_t column, std::size_t depth, double scale) {
  if (column > 0) return R(scaledLeftOf(widths, column, scale) + scale);
  // Only column 0 indents by depth: depth 0 gives 10 units, depth 1 gives 20 and depth 2 gives 40.
  return depth == 0 ? R(scale * 10) : R(scale * 20 * static_cast<double>(depth));
}

// Strictly less: with scale 2 and the 12-unit band, x = 23 toggles and x = 24 does not.
bool inExpandBand(LONG x, double scale, double bandUnits) { return x < bandUnits * scale; }

int columnViewDropRow(const DropPosition<int>& position) {
  switch (position.place) {
    case DropPlace::none: return kNoDropRow;
    case DropPlace::front: return -1;
    case DropPlace::after: break;
  }
  // Only `after` reaches here, so a row index of 0 or more never collides with -1 or kNoDropRow.
  return position.after;
}

ViewIdPath treeDropTargetPath(DropPlace place, const ViewIdPath& pathAbove, const ViewIdPath& pathAt) {
  if (place == DropPlace::none) return {};
  // A drop at the front starts from the empty path, and a drop after a row starts from that row's
  // path.
  ViewIdPath target = place == DropPlace::after ? pathAbove : ViewIdPath();
  // For example pathAbove {"a"} and pathAt {"a", "b"} give {"a", ""}, and a front drop over a
  // top-level row {"x"} gives {""}.
  if (pathAt.size() == target.size() + 1) target.emplace_back();
  return target;
}

std::optional<LONG> columnViewMarkY(int row, int rowCount, int dropRow, const RECT& rowRect) {
  if (dropRow == kNoDropRow) return std::nullopt;
  // With dropRow -1, the front, row 0 gets the mark on its top edge.
  if (row == dropRow + 1) return rowRect.top;
  // The last row has no following row to carry the mark, so the mark goes on its own bottom edge.
  if (row == rowCount - 1 && dropRow == row) return rowRect.bottom;
  return std::nullopt;
}

bool treeMarkAbove(const ViewIdPath& target, const ViewIdPath& rowPath, const std::string* previousSiblingId) {
  if (target.empty() || rowPath.size() != target.size()) return false;
  // The row must be a sibling of the target: same depth and same ancestors.
  if (!std::equal(target.begin(), target.end() - 1, rowPath.begin())) return false;
  // An empty last id means the first position, so the mark goes above the sibling that has none
  // before it.
  if (target.back().empty()) return previousSiblingId == nullptr;
  return previousSiblingId != nullptr && *previousSiblingId == target.back();
}

// The pen is 1 unit wide and the line reaches frameWidth units.
InsertionMarkLine insertionMarkLine(double scale, double frameWidth) { return {R(scale), R(scale * frameWidth)}; }

}  // namespace pui
}  // namespace qen
