/*
 * Tests PrefData views and their registry. It covers how the factory prefForType picks a view's
 * kind from a stored value, and how views share one registered record per node and unregister it
 * when the last holder lets go. It also covers how assignment moves a view onto another record,
 * and how __dictionaryPrefType tells stored style dictionaries apart. Each test starts the plug-in
 * and gets a dictionary holding a number, a string, a bool, two nested dictionaries and a null,
 * and its views come from that dictionary's members.
 */
#include "core/prefs/PrefData.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/plugin/IntCoreGlobals.h"
#include "core/prefs/ScalarPref.h"
#include "core/prefs/aipPersistentData.h"
#include "core/prefs/jsonText.h"
#include "tests/core/prefs/KeptRecords.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;
using qen::json::Node;
using qen::json::NodeHolder;
namespace plat = qen::plat;
namespace aip = qen::aip;

class PrefDataTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    dictionary.reset(new aip::PersistentDictionary(qen::json::parse(
        "{\"n\":2.5,\"s\":\"text\",\"b\":true,\"p\":{\"__x\":1,\"__y\":2},\"d\":{\"a\":1},\"z\":null}")));
  }
  void TearDown() override {
    dictionary.reset();
    HostFixture::TearDown();
  }

  // A view of the member, made by the factory; null when the factory makes none.
  std::unique_ptr<PrefData> viewOf(const std::string& key) {
    // valueForKey gives a value this helper owns; when prefForType makes no view, as for the null
    // member "z", the value is deleted here.
    plat::PersistentData* value = dictionary->valueForKey(key);
    PrefData* view = prefForType(value);
    if (!view) delete value;
    return std::unique_ptr<PrefData>(view);
  }
  static bool registered(Node* node) {
    __IntPrefData* record = nullptr;
    // The registry is looked up by node; record is filled in, but only the found flag is used.
    return coreGlobals()->prefRegistry.get(node, record);
  }
  // The view keeps its node alive; only the reference node() adds is dropped.
  static Node* nodeOf(const PrefData& view) {
    Node* node = accessSharedData(view)->node();
    node->release();
    return node;
  }

  std::unique_ptr<aip::PersistentDictionary> dictionary;
};

TEST_F(PrefDataTest, EmptyViewsGiveNeutralValues) {
  // An empty view has no record: its type is unknown, its key and text are empty, and setKey does
  // not create a record.
  NumberPref number;
  EXPECT_TRUE(number.isEmpty());
  EXPECT_EQ(number.dataType(), UnknownPrefType);
  EXPECT_EQ(number.key(), "");
  EXPECT_EQ(number.jsonText(), "");
  number.setKey("k");
  EXPECT_EQ(accessSharedData(number), nullptr);
  EXPECT_TRUE(number == StringPref()) << "two empty views are equal";
}

TEST_F(PrefDataTest, FactoryMakesTheViewOfTheValuesKindAndRegistersItsRecord) {
  const struct {
    const char* key;
    PrefType type;
  } cases[] = {{"n", NumberPrefType}, {"s", StringPrefType}, {"b", BoolPrefType}};
  for (const auto& c : cases) {
    // Each member's view has the kind of its value and the member's key, and its node stays in the
    // registry while the view lives.
    std::unique_ptr<PrefData> view = viewOf(c.key);
    ASSERT_NE(view, nullptr) << c.key;
    EXPECT_EQ(view->dataType(), c.type) << c.key;
    EXPECT_EQ(view->key(), c.key);
    EXPECT_TRUE(registered(nodeOf(*view)));
  }
  EXPECT_NE(dynamic_cast<NumberPref*>(viewOf("n").get()), nullptr);
  // Both the null member and a null value give no view.
  EXPECT_EQ(viewOf("z"), nullptr);
  plat::PersistentData* none = nullptr;
  EXPECT_EQ(prefForType(none), nullptr);
}

TEST_F(PrefDataTest, ReleasingTheLastViewUnregistersItsNode) {
  std::unique_ptr<PrefData> view = viewOf("s");
  Node* node = nodeOf(*view);
  // The clone shares the record, so dropping the original view leaves the node registered.
  // Assigning an empty view to the clone drops the last holder, which unregisters the node and
  // leaves the clone empty.
  std::unique_ptr<PrefData> copy(view->clone());
  view.reset();
  EXPECT_TRUE(registered(node));
  StringPref other;
  *copy = other;
  EXPECT_FALSE(registered(node));
  EXPECT_TRUE(copy->isEmpty());
}

TEST_F(PrefDataTest, RemovalGoesByKeyEvenWhenAnotherRecordIsRegistered) {
  std::unique_ptr<PrefData> first = viewOf("n");
  // Two factory calls make two records over the same node, and they compare equal. Dropping the
  // second removes the registry entry for that node although first still holds its record, and
  // first still reads the value, with 2.5 expected back as the integer 3.
  std::unique_ptr<PrefData> second = viewOf("n");
  Node* node = nodeOf(*first);
  EXPECT_TRUE(*first == *second) << "separate records over one node";
  second.reset();
  EXPECT_FALSE(registered(node));
  EXPECT_EQ(static_cast<NumberPref&>(*first).intValue(), 3);
}

TEST_F(PrefDataTest, AssignmentAcrossKindsSharesTheRecordAndItsKind) {
  std::unique_ptr<PrefData> text = viewOf("s");
  std::unique_ptr<PrefData> numberView = viewOf("n");
  NumberPref& number = static_cast<NumberPref&>(*numberView);
  // Self-assignment must leave the view intact, so it still reads 2.5.
  number = *&number;  // self-assignment
  EXPECT_EQ(number.realValue(), 2.5);
  // Assigning through the base reference moves the number view onto the string's record and kind.
  // It then reports StringPrefType, reads 0 as an integer and refuses a real value.
  static_cast<PrefData&>(number) = *text;
  EXPECT_EQ(number.dataType(), StringPrefType);
  EXPECT_EQ(number.intValue(), 0);
  EXPECT_FALSE(number.setRealValue(1));
  EXPECT_TRUE(number == *text);
  EXPECT_FALSE(number != *text);
}

TEST_F(PrefDataTest, JsonTextIsCompact) {
  // The text is compact: the number 2.5 and the quoted string, with no spacing.
  EXPECT_EQ(viewOf("n")->jsonText(), "2.5");
  EXPECT_EQ(viewOf("s")->jsonText(), "\"text\"");
}

TEST_F(PrefDataTest, PrefFromJsonTypesTheRootLikeAStoredMember) {
  // The root is typed as a stored member would be, while null and text that does not parse give no
  // view.
  std::unique_ptr<PrefData> flag = prefFromJSON("true");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->dataType(), BoolPrefType);
  EXPECT_TRUE(static_cast<BoolPref&>(*flag).value());
  EXPECT_EQ(prefFromJSON("12")->dataType(), NumberPrefType);
  EXPECT_EQ(prefFromJSON("null"), nullptr);
  EXPECT_EQ(prefFromJSON("{"), nullptr);
}

TEST_F(PrefDataTest, StoredDictionariesAreReadAsTheFirstStyleTheyHold) {
  const char* const fill =
      "{\"__col\":{\"__c1\":0,\"__c2\":0,\"__c3\":0,\"__c4\":0,\"__type\":6,\"__customFlags\":1,"
      "\"__customName\":\"\",\"__customTint\":1,\"__customType\":0},\"__oprnt\":false}";
  // The stroke text is the fill text with five stroke members inserted right after its opening
  // brace, so a stroke dictionary holds every fill member too.
  const std::string stroke = std::string(fill).insert(1,
                                                      "\"__dash\":{\"__lens\":[],\"__ct\":0,\"__off\":0},"
                                                      "\"__w\":1,\"__cap\":100,\"__jn\":100,\"__ml\":4,");
  const std::string path = std::string("{\"__f\":") + fill + ",\"__s\":" + stroke +
                           ",\"__uf\":true,\"__us\":true,\"__eo\":false,\"__res\":true}";
  const struct {
    std::string text;
    PrefType type;
  } cases[] = {
      {"{\"__ct\":2,\"__off\":0.5,\"__lens\":[3,1]}", DashStylePrefType},
      {"{\"__ctKn\":true,\"__offKn\":true,\"__lensKn\":[]}", DashStyleMapPrefType},
      {fill, FillStylePrefType},
      {stroke, StrokeStylePrefType},
      {"{\"__colKn\":true,\"__oprntKn\":false}", FillStyleMapPrefType},
      {"{\"__dashKn\":{\"__lensKn\":1,\"__ctKn\":1,\"__offKn\":1},\"__colKn\":1,\"__oprntKn\":1,\"__wKn\":1,"
       "\"__capKn\":1,\"__jnKn\":1,\"__mlKn\":1}",
       StrokeStyleMapPrefType},
      {path, PathStylePrefType},
      {"{\"__col\":{\"__r\":0,\"__g\":0,\"__b\":0,\"__o\":1},\"__oprnt\":false}", DictionaryPrefType},
      {"{\"__ct\":2,\"__off\":null,\"__lens\":[]}", DictionaryPrefType},
      {"{\"a\":1}", DictionaryPrefType},
  };
  // The last three cases are near misses: a colour with other channel names, a null offset and an
  // unrelated dictionary all stay plain dictionaries. A null node gives UnknownPrefType.
  for (const auto& c : cases) {
    NodeHolder node(qen::json::parse(c.text));
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(__dictionaryPrefType(node.get()), c.type) << c.text;
  }
  EXPECT_EQ(__dictionaryPrefType(nullptr), UnknownPrefType);
}

TEST_F(PrefDataTest, AfterShutDownViewsLetGoOfNothing) {
  // The plug-in is stopped while views still hold records, so those records are kept and the leak
  // check is paused.
  const testsupport::KeptRecords kept;
  {
    std::unique_ptr<PrefData> view = viewOf("n");
    NumberPref other;
    // After stopPlugin there are no core globals. Assigning a live view into another leaves the
    // target empty, while the existing view still writes and reads its value, 4.
    stopPlugin();
    EXPECT_EQ(coreGlobals(), nullptr);
    other = static_cast<NumberPref&>(*view);
    EXPECT_TRUE(other.isEmpty());
    EXPECT_TRUE(static_cast<NumberPref&>(*view).setIntValue(4));
    EXPECT_EQ(static_cast<NumberPref&>(*view).intValue(), 4);
  }
}

}  // namespace
