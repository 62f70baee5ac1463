// The public entries: empty and live entries, shared copies, the column value conversion in both
// directions, tree values, child operations with id paths and cycles, and user data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/ColumnEntry.h"
#include "core/ui/ListEntry.h"
#include "core/ui/TreeEntry.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;

// Builds ImageIDs with light1 in the first slot and dark1 in the sixth, the two slots that
// describe reads, with other in the four slots between and zeros in the last four.
ImageIDs pngIds(uint16_t light1, uint16_t dark1, uint16_t other = 0) {
  return ImageIDs(light1, other, other, other, other, dark1, 0, 0, 0, 0);
}

// A readable form of a value: "text:a", "png:5/6", "svg:1/2".
std::string describe(const ColumnEntryValue& value) {
  // Anything that is neither PNG nor SVG ids is shown by its text, so an empty text reads "text:".
  switch (value.type()) {
    case ColumnEntryValue::ImageIDsType:
      return "png:" + std::to_string(value.imageIDs().ids[0]) + "/" + std::to_string(value.imageIDs().ids[5]);
    case ColumnEntryValue::SVGIDsType:
      return "svg:" + std::to_string(value.svgIDs().light) + "/" + std::to_string(value.svgIDs().dark);
    default: return "text:" + value.text();
  }
}
std::vector<std::string> describe(const std::vector<ColumnEntryValue>& values) {
  std::vector<std::string> out;
  for (const ColumnEntryValue& value : values) out.push_back(describe(value));
  return out;
}

// Without startPlugin the entries get no container, so they are empty despite their ids and
// values.
TEST(EntriesBeforeStartUp, AreEmpty) {
  ListEntry list("id", "text", nullptr, true, true);
  ColumnEntry column("id", {ColumnEntryValue(std::string("a"))}, {}, true, {true});
  TreeEntry tree("id", ColumnEntryValue(std::string("a")), nullptr, true, false, true);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(column.isEmpty());
  EXPECT_TRUE(tree.isEmpty());
}

// Without the plug-in nothing is registered: each container goes with the last handle sharing it,
// and not before (the sanitized build reports a leak or a use after free).
TEST(EntriesBeforeStartUp, ContainersGoWithTheirLastHandle) {
  auto list = std::make_unique<ListEntry>("id", "text", nullptr, true, true);
  // The copy holds its own reference, so releasing the original must neither free the container
  // early nor leak it.
  ListEntry listCopy(*list);
  list.reset();
  EXPECT_TRUE(listCopy.isEmpty());
  auto tree = std::make_unique<TreeEntry>("id", ColumnEntryValue(std::string("a")), nullptr, true, false, true);
  TreeEntry treeCopy(*tree);
  tree.reset();
  EXPECT_TRUE(treeCopy.isEmpty());
}

class Entries : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST_F(Entries, AnEmptyIdGivesAnInertEntryAndAllEmptyEntriesAreEqual) {
  // An empty id leaves the entry inert: setText is ignored, and enabled reads false although true
  // was passed.
  ListEntry empty("", "text", nullptr, true, true);
  ListEntry alsoEmpty("", "other", nullptr, false, false);
  EXPECT_TRUE(empty.isEmpty());
  empty.setText("changed");
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(empty.id(), "");
  EXPECT_FALSE(empty.enabled());
  EXPECT_EQ(empty.userData(), nullptr);
  // Empty entries compare equal whatever their other arguments.
  EXPECT_TRUE(empty == alsoEmpty);
  ListEntry live("a", "A", nullptr, true, true);
  live = empty;  // shares the empty entry's container
  EXPECT_TRUE(live.isEmpty());
  EXPECT_TRUE(live == empty);
  EXPECT_TRUE(TreeEntry() == TreeEntry());
  // A column entry with an empty id also drops its values.
  EXPECT_TRUE(ColumnEntry("", {}, {}, true, {}).values().empty());
}

TEST_F(Entries, CopiesShareTheirDataAndEqualArgumentsMakeDifferentEntries) {
  int marker = 0;
  ListEntry first("a", "Alpha", &marker, true, true);
  // copy shares first's container, while twin is a new entry built from the same arguments.
  // Equality goes by container, so copy equals first and twin does not.
  ListEntry copy(first);
  ListEntry twin("a", "Alpha", &marker, true, true);
  first.setText("Changed");
  first.setEnabled(false);
  EXPECT_EQ(copy.text(), "Changed");
  EXPECT_FALSE(copy.enabled());
  EXPECT_EQ(copy.userData(), &marker);
  EXPECT_TRUE(copy == first);
  EXPECT_TRUE(twin != first);
  ListEntry assigned("b", "Beta", nullptr, true, true);
  // Assignment shares the container too, as the identical platform data pointer shows.
  assigned = first;
  EXPECT_EQ(assigned.text(), "Changed");
  EXPECT_EQ(assigned.platformData(), first.platformData());

  PopupEntry popup("p", "Pop", nullptr, true);
  // A popup entry cannot be made editable: both the handle and its platform data still report
  // false.
  popup.setEditable(true);
  EXPECT_FALSE(popup.editable());
  EXPECT_FALSE(popup.platformData()->editable());
}

TEST_F(Entries, ColumnValuesConvertTheSameWayInTheConstructorAndInSetValues) {
  // Each value list goes through the constructor, through setValues and through a tree column
  // entry, and all three must give the same described values.
  const std::vector<ColumnEntryValue> mixed{ColumnEntryValue(std::string("a")), ColumnEntryValue(pngIds(5, 6)),
                                            ColumnEntryValue(SVGIDs(1, 2))};
  struct Case {
    const char* name;
    std::vector<ColumnEntryValue> values;
    std::vector<std::string> expected;
  };
  // A PNG value whose first and sixth slots are 0 turns into empty text even when other slots are
  // set, and so does SVG (0, 0); PNG 0/9 keeps its image.
  const Case cases[] = {
      {"text, PNG and SVG", mixed, {"text:a", "png:5/6", "svg:1/2"}},
      {"text and PNG", {ColumnEntryValue(std::string("t")), ColumnEntryValue(pngIds(0, 9))}, {"text:t", "png:0/9"}},
      {"PNG without scale-1 ids", {ColumnEntryValue(pngIds(0, 0, 7))}, {"text:"}},
      {"SVG (0, 0)", {ColumnEntryValue(SVGIDs(0, 0))}, {"text:"}},
      {"empty text", {ColumnEntryValue(std::string())}, {"text:"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    ColumnEntry built("row", each.values, {}, true, {});
    EXPECT_EQ(describe(built.values()), each.expected);
    ColumnEntry set("row", {}, {}, true, {});
    set.setValues(each.values);
    EXPECT_EQ(describe(set.values()), each.expected);
    TreeColumnEntry node("node", each.values, {}, true, false, {true, false});
    EXPECT_EQ(describe(node.values()), each.expected);
    // The editable flags come back as passed, one per column.
    EXPECT_EQ(node.editable(), (std::vector<bool>{true, false}));
  }
}

TEST_F(Entries, ColumnEntriesKeepFlagsAndUserDataPerColumn) {
  int a = 0, b = 0;
  // User data and editable flags are kept per column. The copy shares them with entry, so a change
  // through either handle shows in the other.
  ColumnEntry entry("row", {ColumnEntryValue(std::string("x"))}, {&a, &b}, true, {false, true});
  ColumnEntry copy(entry);
  entry.setValues({ColumnEntryValue(std::string("y"))});
  EXPECT_EQ(describe(copy.values()), (std::vector<std::string>{"text:y"}));
  EXPECT_EQ(copy.userData(), (std::vector<void*>{&a, &b}));
  EXPECT_EQ(copy.editable(), (std::vector<bool>{false, true}));
  copy.setEditable({true});
  EXPECT_EQ(entry.editable(), (std::vector<bool>{true}));
}

TEST_F(Entries, ATreeEntryHasOneValueAndImagesAreNeverEditable) {
  // png gets the same flags as text below, yet its image value makes the entry not editable.
  TreeEntry png("p", ColumnEntryValue(pngIds(3, 4)), nullptr, true, false, true);
  EXPECT_FALSE(png.editable());
  EXPECT_EQ(describe(png.value()), "png:3/4");
  // With the fifth argument true, the entry is expanded.
  TreeEntry svg("s", ColumnEntryValue(SVGIDs(7, 9)), nullptr, true, true, true);
  EXPECT_EQ(describe(svg.value()), "svg:7/9");
  EXPECT_TRUE(svg.expanded());
  TreeEntry text("t", ColumnEntryValue(std::string("T")), nullptr, true, false, true);
  EXPECT_TRUE(text.editable());

  // A new value replaces the old one whatever its kind.
  png.setValue(ColumnEntryValue(std::string("now text")));
  EXPECT_EQ(describe(png.value()), "text:now text");
  // A one-sided SVG or PNG id, such as 1/0 or 8/0, stays an image.
  png.setValue(ColumnEntryValue(SVGIDs(1, 0)));
  EXPECT_EQ(describe(png.value()), "svg:1/0");
  png.setValue(ColumnEntryValue(pngIds(8, 0)));
  EXPECT_EQ(describe(png.value()), "png:8/0");
}

TEST_F(Entries, ChildrenAreHandlesOnSharedNodes) {
  TreeEntry parent("p", ColumnEntryValue(std::string("P")), nullptr, true, false, false);
  TreeEntry child("c", ColumnEntryValue(std::string("C")), nullptr, true, false, false);
  TreeEntry grandchild("g", ColumnEntryValue(std::string("G")), nullptr, true, false, false);
  // pushChild adds the node itself, not a copy: pushing child twice puts one node in two places,
  // and the count is 2.
  EXPECT_TRUE(child.pushChild(grandchild));
  EXPECT_TRUE(parent.pushChild(child));
  EXPECT_TRUE(parent.pushChild(child));  // one node in two places
  EXPECT_EQ(parent.childCount(), 2u);
  EXPECT_FALSE(parent.insertChild("", child));  // its id is held
  // Index 2 is past the two children, and findChild does not descend to the grandchild.
  EXPECT_EQ(std::unique_ptr<TreeEntry>(parent.childAt(2)), nullptr);
  EXPECT_EQ(std::unique_ptr<TreeEntry>(parent.findChild("g")), nullptr);  // children only

  // childAt returns a new handle on the shared node, so a change made through it shows in child.
  std::unique_ptr<TreeEntry> found(parent.childAt(0));
  ASSERT_NE(found, nullptr);
  found->setValue(ColumnEntryValue(std::string("renamed")));
  EXPECT_EQ(describe(child.value()), "text:renamed");

  TreeEntry first("f", ColumnEntryValue(std::string("F")), nullptr, true, false, false);
  // An empty target id inserts at the front, so f becomes child 0; an unknown target id fails.
  EXPECT_TRUE(parent.insertChild("", first));
  EXPECT_FALSE(
      parent.insertChild("missing", TreeEntry("x", ColumnEntryValue(std::string()), nullptr, true, false, false)));
  EXPECT_EQ(std::unique_ptr<TreeEntry>(parent.childAt(0))->id(), "f");

  // No entry goes under itself or its own descendants.
  EXPECT_FALSE(parent.pushChild(parent));
  // The cycle check covers ancestors: grandchild cannot take parent, nor child, which is its own
  // parent. An empty entry is refused as well.
  EXPECT_FALSE(grandchild.pushChild(parent));
  EXPECT_FALSE(grandchild.insertChild("", child));
  EXPECT_FALSE(parent.pushChild(TreeEntry()));

  TreeEntry out;
  // The children are now f, c, c. removeChild takes one c and popChild takes the last one, leaving
  // only f.
  EXPECT_TRUE(parent.removeChild("c", out));
  EXPECT_EQ(out.id(), "c");
  EXPECT_TRUE(parent.popChild(out));
  EXPECT_EQ(out.id(), "c");
  EXPECT_EQ(parent.childCount(), 1u);
  TreeEntry untouched("u", ColumnEntryValue(std::string()), nullptr, true, false, false);
  // grandchild has no children, so both calls fail and leave untouched as it was.
  EXPECT_FALSE(grandchild.popChild(untouched));
  EXPECT_FALSE(grandchild.removeChild("none", untouched));
  EXPECT_EQ(untouched.id(), "u");
}

TEST_F(Entries, IdPathsFollowTheLinksAViewMadeAndLoseThemWhenTheParentGoes) {
  TreeEntry child("c", ColumnEntryValue(std::string("C")), nullptr, true, false, false);
  // An entry with no parent link has a path of just its own id; an empty entry has no path at all.
  EXPECT_EQ(child.idPath(), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(TreeEntry().idPath().empty());
  {
    TreeEntry parent("p", ColumnEntryValue(std::string("P")), nullptr, true, false, false);
    // pushChild alone sets no parent link, so the test links parent and child by hand.
    parent.pushChild(child);
    // What a hierarchical view does when it shows the tree.
    parent.platformData()->children.pushBack(child.platformData());
    child.platformData()->setParent(parent.platformData());
    EXPECT_EQ(child.idPath(), (std::vector<std::string>{"p", "c"}));
  }
  // When parent goes out of scope, the child's parent link is cleared and its path shrinks back to
  // its own id.
  EXPECT_EQ(child.idPath(), (std::vector<std::string>{"c"}));
  EXPECT_EQ(child.platformData()->parent(), nullptr);

  TreeColumnEntry node("n", {ColumnEntryValue(std::string("N"))}, {}, true, false, {});
  TreeColumnEntry leaf("l", {ColumnEntryValue(std::string("L"))}, {}, true, false, {});
  // Tree column entries follow the same rules: no cycles, no empty child, and childAt shares the
  // node.
  EXPECT_TRUE(node.pushChild(leaf));
  EXPECT_FALSE(leaf.pushChild(node));
  std::unique_ptr<TreeColumnEntry> shared(node.childAt(0));
  shared->setValues({ColumnEntryValue(SVGIDs(4, 5))});
  EXPECT_EQ(describe(leaf.values()), (std::vector<std::string>{"svg:4/5"}));
  EXPECT_FALSE(node.pushChild(TreeColumnEntry()));
}

}  // namespace
