// Geometry of the native list and tree views at UI scales 1, 1.5 and 2.
#include <gtest/gtest.h>

#include "qen_pui/Sources/win/qenpuiWinMfcViewGeometry.h"

namespace {

using namespace qen::pui;

// Column widths in units, each counted from the previous column's right edge. At scale 1 the
// columns end at 99, 160 (99 + 61) and 200 (160 + 40), as the expected tables below show.
const std::vector<double> kWidths = {99, 61, 40};

struct ScaledRow {
  double scale;
  RECT row;  // a row's pixel bounds at that scale (second row, 20 units high)
};
// Each pixel row is the unit row (0, 20, 200, 40) times its scale, so any expectation below can be
// checked as units × scale.
const ScaledRow kRows[] = {{1.0, {0, 20, 200, 40}}, {1.5, {0, 30, 300, 60}}, {2.0, {0, 40, 400, 80}}};

// Halves round away from zero. At scale 1.5, column 0 ends at 99 × 1.5 = 148.5 → 149 and column 1
// starts at 101 × 1.5 = 151.5 → 152. At scale 2 every left and right edge is the scale-1 edge
// doubled.
TEST(ViewGeometry, ColumnViewCellsStartAfterATwoUnitGapAndRoundHalvesAway) {
  // left/right per column, then top and bottom, for each scale in kRows.
  const LONG expected[3][8] = {
      {2, 99, 101, 160, 162, 200, 21, 40},
      {3, 149, 152, 241, 243, 300, 32, 61},  // (99 - 2) x 1.5 = 145.5 -> 146
      {4, 198, 202, 320, 324, 400, 42, 81},
  };
  for (int k = 0; k < 3; ++k) {
    for (std::size_t c = 0; c < 3; ++c) {
      const RECT cell = columnViewCellRect(kRows[k].row, kWidths, c, kRows[k].scale);
      SCOPED_TRACE(testing::Message() << "scale " << kRows[k].scale << " column " << c);
      EXPECT_EQ(cell.left, expected[k][2 * c]);
      EXPECT_EQ(cell.right, expected[k][2 * c + 1]);
      // A cell's top lies one scaled unit under the row's top (30 + 1.5 = 31.5 → 32 at scale 1.5),
      // so the row's own top pixel row is in no cell.
      EXPECT_EQ(cell.top, expected[k][6]);
      EXPECT_EQ(cell.bottom, expected[k][7]);
    }
  }
}

TEST(ViewGeometry, ColumnViewGapsAndEdgeRowsAreNoCells) {
  for (const ScaledRow& r : kRows) {
    SCOPED_TRACE(testing::Message() << "scale " << r.scale);
    const double s = r.scale;
    const RECT c1 = columnViewCellRect(r.row, kWidths, 1, s);
    // The point sits halfway down the cell, so only x decides the column checks that follow.
    const LONG midY = (c1.top + c1.bottom) / 2;
    EXPECT_EQ(columnViewHitColumn(r.row, kWidths, s, {c1.left, midY}), 1);
    EXPECT_EQ(columnViewHitColumn(r.row, kWidths, s, {c1.left - 1, midY}), -1);  // the gap left of column 1
    EXPECT_EQ(columnViewHitColumn(r.row, kWidths, s, {r.row.left, midY}), -1);   // the gap left of column 0
    EXPECT_EQ(columnViewHitColumn(r.row, kWidths, s, {c1.left, r.row.top}), -1);
    // Cells are half-open: the pixel row just above the bottom hits, while the bottom row and the
    // right edge both miss.
    EXPECT_EQ(columnViewHitColumn(r.row, kWidths, s, {c1.left, c1.bottom - 1}), 1);
    EXPECT_EQ(columnViewHitColumn(r.row, kWidths, s, {c1.left, c1.bottom}), -1);
    EXPECT_EQ(columnViewHitColumn(r.row, kWidths, s, {c1.right, midY}), -1);
  }
  // With no column widths, no point lies in any column.
  EXPECT_EQ(columnViewHitColumn(kRows[0].row, {}, 1.0, {50, 30}), -1);
}

// Column 0 starts two scaled units right of the label's left pixel (30 + 2 × 1.5 = 33) and ends
// two units short of its 99-unit width. Columns 1 and 2 ignore the label and start at 105 and 166
// units times the scale (105 × 1.5 = 157.5 → 158).
TEST(ViewGeometry, HierColumnCellsFollowTheLabelInColumnZeroOnly) {
  const double scales[] = {1.0, 1.5, 2.0};
  const LONG expected[3][6] = {
      {32, 97, 105, 160, 166, 200},
      {33, 146, 158, 241, 249, 300},
      {34, 194, 210, 320, 332, 400},
  };
  const RECT label = {30, 20, 250, 40};
  for (int k = 0; k < 3; ++k) {
    for (std::size_t c = 0; c < 3; ++c) {
      const RECT cell = hierColumnCellRect(label, kWidths, c, scales[k]);
      SCOPED_TRACE(testing::Message() << "scale " << scales[k] << " column " << c);
      EXPECT_EQ(cell.left, expected[k][2 * c]);
      EXPECT_EQ(cell.right, expected[k][2 * c + 1]);
      // Top and bottom come from the label's pixels without scaling: one pixel under its top and
      // at its bottom, at every scale.
      EXPECT_EQ(cell.top, 21);
      EXPECT_EQ(cell.bottom, 40);
    }
  }
  EXPECT_EQ(hierColumnHitColumn(label, kWidths, 1.0, {120, 30}), 1);
  EXPECT_EQ(hierColumnHitColumn(label, kWidths, 1.0, {102, 30}), -1);  // between columns 0 and 1
  EXPECT_EQ(hierColumnHitColumn(label, kWidths, 1.0, {120, 20}), -1);  // the label's top row
  // Row 40 is the label's bottom, which cells exclude.
  EXPECT_EQ(hierColumnHitColumn(label, kWidths, 1.0, {120, 40}), -1);
}

TEST(ViewGeometry, EditorsSitAtTheirColumnAndTreeEditorsOfColumnZeroAtTheirDepth) {
  struct Case {
    double scale;
    LONG list[3];
    LONG tree[2];       // columns 1 and 2
    LONG treeDepth[3];  // column 0 at depths 0, 1, 2
  };
  // List editors start at 1, 104 and 165 units times the scale, rounded half away: 1 × 1.5 = 1.5 →
  // 2 and 165 × 1.5 = 247.5 → 248. Tree editors of columns 1 and 2 start at 100 and 161 units (161
  // × 1.5 = 241.5 → 242).
  const Case cases[] = {
      {1.0, {1, 104, 165}, {100, 161}, {10, 20, 40}},
      {1.5, {2, 156, 248}, {150, 242}, {15, 30, 60}},
      {2.0, {2, 208, 330}, {200, 322}, {20, 40, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale);
    for (std::size_t col = 0; col < 3; ++col) {
      EXPECT_EQ(columnViewEditorLeft(kWidths, col, c.scale), c.list[col]);
      // Every column is asked at depth 2; only column 0's expectation comes from the depth table.
      EXPECT_EQ(hierColumnEditorLeft(kWidths, col, 2, c.scale), col == 0 ? c.treeDepth[2] : c.tree[col - 1]);
    }
    // Column 0's tree editor moves right with depth: 10, 20 and 40 units for depths 0, 1 and 2,
    // each times the scale.
    for (std::size_t depth = 0; depth < 3; ++depth)
      EXPECT_EQ(hierColumnEditorLeft(kWidths, 0, depth, c.scale), c.treeDepth[depth]);
  }
}

TEST(ViewGeometry, RowHeightAndExpandBands) {
  EXPECT_EQ(viewRowHeight(1.0, 2), 17);
  EXPECT_EQ(viewRowHeight(1.5, 4), 26);  // 25.5
  EXPECT_EQ(viewRowHeight(1.5, 1), 21);
  EXPECT_EQ(viewRowHeight(2.0, 3), 28);
  // Band edges are exclusive: at 1.5 the hierarchical band holds pixel 17 but not 18, and at 2.0
  // the column band holds 27 but not 28.
  EXPECT_TRUE(inExpandBand(17, 1.5, kHierarchicalExpandBand));
  EXPECT_FALSE(inExpandBand(18, 1.5, kHierarchicalExpandBand));
  EXPECT_TRUE(inExpandBand(27, 2.0, kHierColumnExpandBand));
  EXPECT_FALSE(inExpandBand(28, 2.0, kHierColumnExpandBand));
}

// Three rows 20 pixels high from y = 0.
int rowAt(LONG y) { return y >= 0 && y < 60 ? static_cast<int>(y / 20) : -1; }

TEST(ViewGeometry, DropProbingSevenPixelsAboveAndBelow) {
  struct Case {
    LONG y;
    int row;  // -2 none, -1 front, else the row the drop follows
    const char* what;
  };
  // The expectations match probing 7 pixels above and below the pointer. For y = 23, y 16 lies in
  // row 0 and y 30 in row 1, so the drop follows row 0. For y = 32, both probes (25 and 39) lie in
  // row 1, so the drop follows row 1.
  const Case cases[] = {
      {23, 0, "3 below a row's top: after the row above"},
      {32, 1, "12 below a row's top: after the row itself"},
      {0, -1, "top of the first row: the front"},
      {6, -1, "within the top 7 of the first row: the front"},
      {7, 0, "7 below the first row's top: after it"},
      {65, 2, "5 below the last row: after the last"},
      {66, 2, "6 below the last row: after the last"},
      {67, -2, "7 or more below the last row: nothing"},
      {-8, -2, "above everything: nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The -1 passed here is also what rowAt returns outside the three rows.
    EXPECT_EQ(columnViewDropRow(probeDropPosition(c.y, rowAt, -1)), c.row);
  }
  // A row lower than 14 pixels under the pointer differs from both neighbours.
  auto thin = [](LONG y) { return y < 0 || y >= 30 ? -1 : y < 10 ? 0 : y < 20 ? 1 : 2; };
  // With 10-pixel rows, y 15 is in row 1, while its probes at 8 and 22 land in rows 0 and 2.
  EXPECT_EQ(columnViewDropRow(probeDropPosition(15, thin, -1)), kNoDropRow);
}

TEST(ViewGeometry, TreeDropTargetsNameTheEntryBeforeOrTheFirstChild) {
  // Four rows 20 pixels high: a, b and b's children c1 and c2.
  const ViewIdPath paths[] = {{"a"}, {"b"}, {"b", "c1"}, {"b", "c2"}};
  auto hit = [](LONG y) { return y >= 0 && y < 80 ? static_cast<int>(y / 20) : -1; };
  auto pathOf = [&](int row) { return row < 0 ? ViewIdPath() : paths[row]; };
  auto target = [&](LONG y) {
    const DropPosition<int> p = probeDropPosition(y, hit, -1);
    // Only an "after" placement passes the path of the row it follows. The last argument is the
    // path of the row under the pointer, which is empty off the rows.
    return treeDropTargetPath(p.place, p.place == DropPlace::after ? pathOf(p.after) : ViewIdPath(), pathOf(hit(y)));
  };
  // An empty last id names the front of a sibling list. {""} is before a at the root, and {"b",
  // ""} is before b's first child.
  EXPECT_EQ(target(3), (ViewIdPath{""}));
  // At y 43 the probe 7 above is y 36, inside b, the parent of the pointer's row c1; the drop
  // therefore goes in front of b's children.
  EXPECT_EQ(target(43), (ViewIdPath{"b", ""}));    // top 7 pixels of b's first child
  EXPECT_EQ(target(50), (ViewIdPath{"b", "c1"}));  // middle of c1
  EXPECT_EQ(target(23), (ViewIdPath{"a"}));
  // y 85 is under every row, but y 78 is in c2, so the drop follows c2. At y 90 the probe y 83
  // hits nothing.
  EXPECT_EQ(target(85), (ViewIdPath{"b", "c2"}));
  EXPECT_EQ(target(90), ViewIdPath{});
}

TEST(ViewGeometry, ColumnViewMarkRunsBetweenTheTargetAndTheNextRow) {
  const RECT row = {0, 40, 200, 60};
  // The mark sits at the given row's top when the drop follows the row before it, or is the front
  // for the first. It sits at the bottom only for the last of the 3 rows when it is the target
  // itself. Otherwise it gives nothing.
  EXPECT_EQ(columnViewMarkY(0, 3, -1, row), std::optional<LONG>(40));
  EXPECT_EQ(columnViewMarkY(2, 3, 1, row), std::optional<LONG>(40));
  EXPECT_EQ(columnViewMarkY(2, 3, 2, row), std::optional<LONG>(60));
  EXPECT_EQ(columnViewMarkY(1, 3, 1, row), std::nullopt);
  EXPECT_EQ(columnViewMarkY(0, 3, kNoDropRow, row), std::nullopt);
  // 201 × 1.5 = 301.5 rounds away to 302.
  const InsertionMarkLine line = insertionMarkLine(1.5, 201);
  EXPECT_EQ(line.penWidth, 2);
  EXPECT_EQ(line.right, 302);
}

TEST(ViewGeometry, TreeMarkShowsAboveTheSiblingThatFollowsTheTarget) {
  const std::string a = "a", c1 = "c1", c2 = "c2";
  // In these cases the third argument is the row's previous sibling, or null when it has none. The
  // mark shows above the row when the target names that sibling under the same parent, or names
  // the front of a list whose row has no previous sibling.
  EXPECT_TRUE(treeMarkAbove({"a"}, {"b"}, &a));
  EXPECT_TRUE(treeMarkAbove({""}, {"a"}, nullptr));
  EXPECT_TRUE(treeMarkAbove({"b", ""}, {"b", "c1"}, nullptr));
  EXPECT_TRUE(treeMarkAbove({"b", "c1"}, {"b", "c2"}, &c1));
  EXPECT_FALSE(treeMarkAbove({"b", "c1"}, {"d", "c2"}, &c1));  // another parent
  EXPECT_FALSE(treeMarkAbove({"b", "c1"}, {"b", "c1"}, nullptr));
  EXPECT_FALSE(treeMarkAbove({"b", "c2"}, {"c"}, &c2));  // the last of its siblings: no mark
  EXPECT_FALSE(treeMarkAbove({"b", ""}, {"b", "c2"}, &c1));
  EXPECT_FALSE(treeMarkAbove({}, {"a"}, nullptr));
}

}  // namespace
