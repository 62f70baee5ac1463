// The rules of the four entry stores, one suite over all of them: refused rows stay with the
// caller, anchors, moves, selection, tree insertion and removal, duplicates from setEntries, and
// the destruction flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiEntryStores.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;

// A store on a plain widget that counts its updates.
template <class Store>
class CountingStore : public Store {
 public:
  // Widget is named in the initializer list because it is a virtual base, which the most derived
  // class must build. The kind defaults to a popup menu.
  explicit CountingStore(uint32_t kind = kPopupMenuKind)
      : Widget(kind, qen::aip::Rect(), ""), Store(kind, qen::aip::Rect(), "") {}
  // clone is not exercised by these tests and returns nullptr.
  Widget* clone() const override { return nullptr; }
  // Counting updates lets the tests check which operations refresh the view: taken inserts,
  // setEntries and real moves do; refusals, selection and removal do not.
  void update() override {
    ++updates;
    Store::update();
  }
  int updates = 0;
};

template <class Store>
class CountingColumnStore : public Store {
 public:
  // columns goes straight to the store; the column-count test passes 65536 to show that only 16
  // bits are kept.
  explicit CountingColumnStore(uint32_t columns = 2)
      : Widget(kColumnViewKind, qen::aip::Rect(), ""), Store(kColumnViewKind, qen::aip::Rect(), "", columns) {}
  Widget* clone() const override { return nullptr; }
  void update() override {
    ++updates;
    Store::update();
  }
  int updates = 0;
};

// What the suite needs of each store: its rows and its operations, by path for all four (a flat
// store's paths have one id).
struct FlatText {
  using Record = BaseEntryData;
  using Store = CountingStore<EntriesWidget>;
  // Rows are created with new because the stores take raw pointers to the rows they accept.
  static Record* make(const std::string& id, const std::string& text) {
    return new EntryData<void*>(id, text, false, true);
  }
  static std::string textOf(const Record& row) { return row.text(); }
};
struct FlatColumns {
  using Record = BaseColumnEntryData;
  using Store = CountingColumnStore<ColumnEntriesWidget>;
  static Record* make(const std::string& id, const std::string& text) {
    // A single column holding the text, with one empty PNG id set, so textOf reads column 0.
    return new ColumnEntryData(id, {text}, std::vector<PngIdSet>{PngIdSet{}}, {false}, true);
  }
  static std::string textOf(const Record& row) { return row.columnStrings().at(0); }
};
struct TreeText {
  using Record = BaseTreeEntryData;
  using Store = CountingStore<HierarchicalEntriesWidget>;
  static Record* make(const std::string& id, const std::string& text) {
    return new TreeEntryData<void*>(id, text, false, true, false);
  }
  static std::string textOf(const Record& row) { return row.text(); }
};
struct TreeColumns {
  using Record = BaseTreeColumnEntryData;
  using Store = CountingColumnStore<HierColumnEntriesWidget>;
  static Record* make(const std::string& id, const std::string& text) {
    // A single column holding the text, with one empty SVG id pair, as the flat column shape has.
    return new TreeColumnEntryData(id, {text}, std::vector<SvgIdPair>{SvgIdPair{}}, {false}, true, false);
  }
  static std::string textOf(const Record& row) { return row.columnStrings().at(0); }
};

// isTree selects the path-based calls in the helpers at compile time. A store counts as a tree
// when it derives from either TreeEntryStore.
template <class Store>
constexpr bool isTree = std::is_base_of<TreeEntryStore<BaseTreeEntryData>, Store>::value ||
                        std::is_base_of<TreeEntryStore<BaseTreeColumnEntryData>, Store>::value;

// Each helper maps a one-id path onto the flat stores' id calls, so every typed test can be
// written once in terms of paths.
template <class Shape>
class EntryStoreRules : public testsupport::HostFixture {
 protected:
  using Record = typename Shape::Record;
  using Store = typename Shape::Store;
  static constexpr bool tree = isTree<Store>;

  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  // The rows go while the plug-in still runs.
  void TearDown() override {
    store.clearEntries(true);
    HostFixture::TearDown();
  }

  // An empty text defaults to the id, so row("a") has the text "a".
  std::unique_ptr<Record> row(const std::string& id, const std::string& text = "") {
    return std::unique_ptr<Record>(Shape::make(id, text.empty() ? id : text));
  }
  // Offers the row to the store; the store keeps it when it takes it.
  bool insert(std::unique_ptr<Record>& entry, const IdPath& anchor) {
    bool taken;
    // A flat store takes only the anchor's first id, and an empty anchor becomes an empty id. The
    // row is released only after the store accepts it, so a refused row is still freed by the
    // caller's unique_ptr.
    if constexpr (tree)
      taken = store.insertEntry(entry.get(), anchor);
    else
      taken = store.insertEntry(entry.get(), anchor.empty() ? std::string() : anchor.at(0));
    if (taken) entry.release();
    return taken;
  }
  // Clears, installs the rows in order, then zeroes updates so that each test counts only its own
  // operations.
  void fill(const std::vector<std::string>& ids) {
    store.clearEntries(true);
    typename Store::Rows rows;
    for (const std::string& id : ids) rows.pushBack(Shape::make(id, id));
    store.setEntries(rows, false);
    store.updates = 0;
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> found;
    // Null rows are listed as "<null>", so tests can see that setEntries kept them in place.
    for (const Record* each : store.entries()->items()) found.push_back(each ? each->id() : "<null>");
    return found;
  }
  Record* find(const IdPath& path) const {
    if constexpr (tree)
      return store.entryByPath(path);
    else
      return store.entryById(path.at(0));
  }
  // The store hands the removed row back, and wrapping it makes the test its owner. The result is
  // null when nothing matched.
  std::unique_ptr<Record> remove(const IdPath& path) {
    if constexpr (tree)
      return std::unique_ptr<Record>(store.removeEntry(path));
    else
      return std::unique_ptr<Record>(store.removeEntry(path.at(0)));
  }
  bool move(const IdPath& path, const IdPath& anchor) {
    if constexpr (tree)
      return store.moveEntry(path, anchor);
    else
      return store.moveEntry(path.at(0), anchor.empty() ? std::string() : anchor.at(0));
  }
  bool selectIndex(int32_t index) {
    // For a tree this selects the top-level row at that index.
    if constexpr (tree)
      return store.selectIndexPath({index});
    else
      return store.selectIndex(index);
  }
  bool selectId(const std::string& id) {
    if constexpr (tree)
      return store.selectIdPath({id});
    else
      return store.selectId(id);
  }
  std::string selectedId() {
    if constexpr (tree) {
      const IdPath path = store.selectedIdPath();
      // The last id of the selected path, or empty when nothing is selected.
      return path.empty() ? std::string() : path.back();
    } else {
      return store.selectedId();
    }
  }

  Store store;
};

using Shapes = ::testing::Types<FlatText, FlatColumns, TreeText, TreeColumns>;
// Every TYPED_TEST below runs once for each of the four shapes.
TYPED_TEST_SUITE(EntryStoreRules, Shapes, );

// A row whose id is already held is refused and left unchanged with the caller. The held row stays
// and no update is sent. A null row is refused as well.
TYPED_TEST(EntryStoreRules, ARowWhoseIdIsHeldIsRefusedAndStaysWithTheCaller) {
  this->fill({"a", "b"});
  auto duplicate = this->row("b", "other");
  EXPECT_FALSE(this->insert(duplicate, {"a"}));
  ASSERT_NE(duplicate, nullptr);
  EXPECT_EQ(TypeParam::textOf(*duplicate), "other");  // still the caller's, not freed
  EXPECT_EQ(this->ids(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(TypeParam::textOf(*this->find({"b"})), "b");
  EXPECT_EQ(this->store.updates, 0);
  std::unique_ptr<typename TypeParam::Record> none;
  EXPECT_FALSE(this->insert(none, {}));
}

// An empty anchor or an empty id puts the row first, a known id puts it right after that row, and
// an unknown id refuses it. Each taken insert makes exactly one update.
TYPED_TEST(EntryStoreRules, AnchorsPlaceTheRowOrRefuseIt) {
  struct Case {
    IdPath anchor;
    bool taken;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{}, true, {"new", "a", "b", "c"}},    {{""}, true, {"new", "a", "b", "c"}},
      {{"a"}, true, {"a", "new", "b", "c"}}, {{"c"}, true, {"a", "b", "c", "new"}},
      {{"missing"}, false, {"a", "b", "c"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.anchor.empty() ? "<none>" : each.anchor[0]);
    this->fill({"a", "b", "c"});
    auto entry = this->row("new");
    EXPECT_EQ(this->insert(entry, each.anchor), each.taken);
    EXPECT_EQ(entry == nullptr, each.taken);  // a refused row stays with the caller
    EXPECT_EQ(this->ids(), each.order);
    EXPECT_EQ(this->store.updates, each.taken ? 1 : 0);
  }
}

// Moving a row onto its own id succeeds without an update. An empty anchor moves it to the front,
// and any other anchor places it right after that row. An unknown row or anchor fails and keeps
// the order.
TYPED_TEST(EntryStoreRules, MovesKeepEveryRow) {
  struct Case {
    std::string id;
    IdPath anchor;
    bool result;
    int updates;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"b", {"b"}, true, 0, {"a", "b", "c"}},  // equal ids: nothing to do
      {"c", {}, true, 1, {"c", "a", "b"}},           {"a", {"b"}, true, 1, {"b", "a", "c"}},
      {"a", {"c"}, true, 1, {"b", "c", "a"}},        {"a", {"missing"}, false, 0, {"a", "b", "c"}},
      {"missing", {"a"}, false, 0, {"a", "b", "c"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.id);
    this->fill({"a", "b", "c"});
    EXPECT_EQ(this->move({each.id}, each.anchor), each.result);
    EXPECT_EQ(this->store.updates, each.updates);
    EXPECT_EQ(this->ids(), each.order);
  }
}

// Valid indexes run from 0 to count - 1. An empty or unknown id fails, and selecting never calls
// update.
TYPED_TEST(EntryStoreRules, SelectionByIndexAndId) {
  this->fill({"a", "b", "c"});
  EXPECT_TRUE(this->selectIndex(1));
  for (int32_t outside : {-1, 3}) EXPECT_FALSE(this->selectIndex(outside)) << outside;
  EXPECT_TRUE(this->selectId("c"));
  EXPECT_FALSE(this->selectId("missing"));
  EXPECT_FALSE(this->selectId(""));
  EXPECT_EQ(this->store.updates, 0);
}

// setEntries keeps duplicates and null rows as given and updates once. Lookup and removal take the
// first match, so once the first twin is removed, the second one is found.
TYPED_TEST(EntryStoreRules, SetEntriesTakesDuplicatesAndLookupsFindTheFirst) {
  typename TypeParam::Store::Rows rows;
  rows.pushBack(TypeParam::make("twin", "first"));
  rows.pushBack(nullptr);
  rows.pushBack(TypeParam::make("twin", "second"));
  this->store.setEntries(rows, false);
  EXPECT_EQ(this->store.updates, 1);
  EXPECT_EQ(this->ids(), (std::vector<std::string>{"twin", "<null>", "twin"}));
  EXPECT_EQ(TypeParam::textOf(*this->find({"twin"})), "first");
  auto removed = this->remove({"twin"});
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(TypeParam::textOf(*removed), "first");
  EXPECT_EQ(TypeParam::textOf(*this->find({"twin"})), "second");
  EXPECT_EQ(this->remove({"gone"}), nullptr);
}

// kept stays owned by its unique_ptr while the store also holds it. With all four flags at 0,
// destroying the store leaves the row alone. The flags are set back to 1 so that TearDown and
// later tests free rows as usual.
TYPED_TEST(EntryStoreRules, RowsGoWithTheStoreOnlyWhileItsFamilyFlagIsSet) {
  UIPluginData* data = uiPluginData();
  ASSERT_NE(data, nullptr);
  auto kept = this->row("kept");
  auto borrowing = std::make_unique<typename TypeParam::Store>();
  ASSERT_TRUE(borrowing->insertEntry(kept.get(), {}));
  uint8_t* flags[] = {&data->flatStoreOwnsRows, &data->columnStoreOwnsRows, &data->treeStoreOwnsRows,
                      &data->treeColumnStoreOwnsRows};
  for (uint8_t* flag : flags) *flag = 0;
  borrowing.reset();
  for (uint8_t* flag : flags) *flag = 1;
  EXPECT_EQ(kept->id(), "kept");  // the store did not delete it
}

// The tree stores' own rules.
template <class Shape>
class TreeStoreRules : public EntryStoreRules<Shape> {};
using TreeShapes = ::testing::Types<TreeText, TreeColumns>;
TYPED_TEST_SUITE(TreeStoreRules, TreeShapes, );

// An anchor path ending in an empty id inserts as the first child of the row it names, so y,
// inserted second, comes before x. A missing parent or sibling refuses the row.
TYPED_TEST(TreeStoreRules, ChildrenAreInsertedFoundRemovedAndMovedByPath) {
  this->fill({"p", "q"});
  auto first = this->row("x");
  auto second = this->row("y");
  EXPECT_TRUE(this->insert(first, {"p", ""}));  // first child of p
  EXPECT_TRUE(this->insert(second, {"p", ""}));
  auto orphan = this->row("z");
  EXPECT_FALSE(this->insert(orphan, {"p", "missing"}));
  EXPECT_FALSE(this->insert(orphan, {"missing", ""}));
  ASSERT_NE(orphan, nullptr);  // left with the caller
  auto* parent = this->find({"p"});
  ASSERT_EQ(parent->children.size(), 2u);
  EXPECT_EQ(parent->children.items()[0]->id(), "y");
  EXPECT_EQ(this->find({"p", "x"})->parent(), parent);
  EXPECT_EQ(this->find({"p", "x"})->idPath(), (IdPath{"p", "x"}));

  EXPECT_TRUE(this->store.selectIdPath({"p", "x"}));
  // Index paths address rows by position at each level: {0, 1} is p's second child, x.
  EXPECT_TRUE(this->store.selectIndexPath({0, 1}));
  EXPECT_FALSE(this->store.selectIndexPath({0, 2}));
  EXPECT_FALSE(this->store.selectIndexPath({}));

  // A move into the row's own subtree, or beside a sibling with its id, is refused and loses nothing.
  auto twin = this->row("x");
  EXPECT_TRUE(this->insert(twin, {"q", ""}));
  this->store.updates = 0;
  // The three refusals are p into its own subtree, x beside q's child with the same id, and x
  // under an unknown parent.
  EXPECT_FALSE(this->move({"p"}, {"p", "x", ""}));
  EXPECT_FALSE(this->move({"p", "x"}, {"q", ""}));
  EXPECT_FALSE(this->move({"p", "x"}, {"nowhere", ""}));
  EXPECT_EQ(this->store.updates, 0);
  EXPECT_NE(this->find({"p", "x"}), nullptr);
  // The anchor {""} moves x to the front of the top level, which clears its parent.
  EXPECT_TRUE(this->move({"p", "x"}, {""}));
  EXPECT_EQ(this->ids(), (std::vector<std::string>{"x", "p", "q"}));
  EXPECT_EQ(this->find({"x"})->parent(), nullptr);

  // Removal hands the subtree back without an update and without a parent.
  this->store.updates = 0;
  // The removed row is q's x, the twin inserted earlier.
  auto removed = this->remove({"q", "x"});
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->parent(), nullptr);
  EXPECT_EQ(this->store.updates, 0);
  EXPECT_EQ(this->find({"q", "x"}), nullptr);
}

TEST(ColumnStore, TakesTheColumnCountAsSixteenBits) {
  // 65536 is 1 << 16, so keeping 16 bits leaves 0.
  CountingColumnStore<ColumnEntriesWidget> wrapped(65536);
  CountingColumnStore<ColumnEntriesWidget> three(3);
  EXPECT_EQ(wrapped.columnCount(), 0u);
  EXPECT_EQ(three.columnCount(), 3u);
  EXPECT_EQ(three.columnNames(), nullptr);  // no header shown
}

class TextSelection : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

// A combo box accepts any text for selection, but a popup accepts only the text of one of its
// rows. For a tree, selectTextPath matches one row's text at each level.
TEST_F(TextSelection, AComboTakesAnyTextAPopupOnlyARowsText) {
  for (uint32_t kind : {kComboBoxKind, kPopupMenuKind}) {
    SCOPED_TRACE(kind);
    CountingStore<EntriesWidget> store(kind);
    ASSERT_TRUE(store.pushEntry(new EntryData<void*>("a", "Alpha", false, true)));
    ASSERT_TRUE(store.pushEntry(new EntryData<void*>("b", "Beta", false, true)));
    EXPECT_TRUE(store.selectIndex(1));
    EXPECT_TRUE(store.selectText("Beta"));
    EXPECT_EQ(store.selectText("Gamma"), kind == kComboBoxKind);
    EXPECT_FALSE(store.selectText("beta") && kind == kPopupMenuKind);  // compared byte for byte
  }
  CountingStore<HierarchicalEntriesWidget> tree(kHierarchicalViewKind);
  auto* top = new TreeEntryData<void*>("t", "Top", false, true, false);
  ASSERT_TRUE(tree.insertEntry(top, {}));
  ASSERT_TRUE(tree.insertEntry(new TreeEntryData<void*>("c", "Child", false, true, false), {"t", ""}));
  EXPECT_TRUE(tree.selectTextPath({"Top", "Child"}));
  EXPECT_FALSE(tree.selectTextPath({"Top", "child"}));
}

}  // namespace
