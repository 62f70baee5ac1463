/*
 * Tests the host-side persistent value classes that wrap parsed JSON nodes. Dictionaries, arrays
 * and the root Preferences give typed values for keys, recognise which stored form an object holds
 * by its member names, and create missing entries with default values. textOf prints a value's
 * node as compact JSON with members in key order, so expected strings can be compared whole.
 * dictionaryOver parses text into a PersistentDictionary. Every value a getter returns is held in
 * a unique_ptr and deleted by the test.
 */
#include "core/prefs/aipPersistentData.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/prefs/aipPersistentValues.h"
#include "core/prefs/aipPreferences.h"
#include "core/prefs/jsonText.h"

namespace {

using namespace qen::aip;
using qen::json::Node;
using qen::json::NodeHolder;
namespace plat = qen::plat;

template <class T>
using Owned = std::unique_ptr<T>;

std::string textOf(const plat::PersistentData& value) {
  return qen::json::toText(NodeHolder(value.node()).get(), false, 0);
}

Owned<PersistentDictionary> dictionaryOver(const std::string& text) {
  Node* node = qen::json::parse(text);
  EXPECT_NE(node, nullptr) << text;
  return Owned<PersistentDictionary>(new PersistentDictionary(node));
}

TEST(aipPersistentDataTest, ObjectsAreTypedByTheFirstStoredFormTheyHold) {
  struct Case {
    const char* member;
    int32_t typeCode;
  };
  // Only member names are checked, and in a fixed order. An object with both colour and matrix
  // members types as a colour, a string __x still types as a point, and a lone __x is just a
  // dictionary.
  const Case cases[] = {
      {"{\"__abx\":1,\"__aby\":2}", plat::PersistentArtboardPointType},
      {"{\"__aborigin\":{},\"__absize\":{}}", plat::PersistentArtboardRectType},
      {"{\"__r\":1,\"__g\":0,\"__b\":0,\"__o\":1,\"__a\":1,\"__c\":0,\"__d\":1,\"__tx\":0,\"__ty\":0}",
       plat::PersistentColorType},
      {"{\"__a\":1,\"__b\":0,\"__c\":0,\"__d\":1,\"__tx\":0,\"__ty\":0}", plat::PersistentMatrixType},
      {"{\"__x\":\"text\",\"__y\":2}", plat::PersistentPointType},
      {"{\"__origin\":1,\"__size\":2}", plat::PersistentRectType},
      {"{\"__w\":1,\"__h\":2}", plat::PersistentSizeType},
      {"{\"__x\":1}", plat::PersistentDictionaryType},
      {"[1]", plat::PersistentArrayType},
      {"3", plat::PersistentNumberType},
  };
  for (const Case& c : cases) {
    auto dictionary = dictionaryOver(std::string("{\"k\":") + c.member + "}");
    Owned<plat::PersistentData> value(dictionary->valueForKey("k"));
    ASSERT_NE(value, nullptr) << c.member;
    EXPECT_EQ(value->typeCode(), c.typeCode) << c.member;
  }
  // A null member gives no value at all. An object with __face, __size and __origin is typed as a
  // font, even though __origin and __size alone would match a rectangle.
  auto dictionary = dictionaryOver("{\"z\":null,\"f\":{\"__face\":\"A\",\"__size\":1,\"__origin\":{}}}");
  EXPECT_EQ(Owned<plat::PersistentData>(dictionary->valueForKey("z")), nullptr);
  Owned<plat::PersistentData> font(dictionary->valueForKey("f"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->typeCode(), plat::PersistentFontType) << "a stored font is no rectangle";
  EXPECT_TRUE(isFontNode(NodeHolder(qen::json::parse("{\"__face\":\"A\",\"__size\":1}")).get()));
  EXPECT_FALSE(isPointNode(nullptr));
}

TEST(aipPersistentDataTest, TypedGettersOfEveryContainerReturnHostClasses) {
  auto dictionary = dictionaryOver("{\"p\":{\"__x\":1,\"__y\":2},\"a\":[{\"__w\":3,\"__h\":4},{}],\"d\":{}}");
  Owned<PersistentPoint> point(dictionary->pointForKey("p"));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->value().x, 1);
  // A member typed as a point is not handed out as a dictionary.
  EXPECT_EQ(Owned<plat::PersistentDictionary>(dictionary->dictionaryForKey("p")), nullptr);
  Owned<plat::PersistentArray> base(dictionary->arrayForKey("a"));
  // The base-class arrayForKey still returns the host PersistentArray subclass.
  ASSERT_NE(dynamic_cast<PersistentArray*>(base.get()), nullptr);
  Owned<PersistentArray> array(dictionary->hostArrayForKey("a"));
  Owned<PersistentSize> size(array->sizeAt(0));
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->value().height, 4);
  EXPECT_NE(Owned<PersistentDictionary>(array->hostDictionaryAt(1)), nullptr);
  EXPECT_NE(Owned<PersistentDictionary>(dictionary->dictionaryForKey("d")), nullptr);
}

TEST(aipPersistentDataTest, GetOrCreateMakesHostClassesAndNeverOverwrites) {
  auto dictionary = dictionaryOver("{\"n\":5}");
  // "n" holds a number, so asking for a point there gives a detached point and leaves the stored 5
  // as it was. Get-or-create never overwrites an existing member.
  Owned<PersistentPoint> detached(dictionary->pointForKeyOrCreate("n", Point(1, 2)));
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(textOf(*dictionary), "{\"n\":5}");
  Owned<PersistentRect> rect(dictionary->rectForKeyOrCreate("r", Rect(1, 2, 3, 4)));
  // A created rect is written with nested origin and size, all members as reals.
  EXPECT_EQ(textOf(*dictionary),
            "{\"n\":5,\"r\":{\"__origin\":{\"__x\":1.0,\"__y\":2.0},\"__size\":{\"__h\":4.0,\"__w\":3.0}}}");
  Owned<plat::PersistentDictionary> made(dictionary->dictionaryForKeyOrCreate("d", nullptr));
  EXPECT_NE(dynamic_cast<PersistentDictionary*>(made.get()), nullptr);
  Owned<plat::PersistentArray> plain(dictionary->arrayForKeyOrCreate("a", nullptr));
  EXPECT_EQ(dynamic_cast<PersistentArray*>(plain.get()), nullptr) << "the base slot makes a platform array";

  Owned<PersistentArray> array(dictionary->hostArrayForKeyOrCreate("h", nullptr));
  Owned<PersistentColor> colour(array->colorAtOrInsert(0, Color(1, 0.5, 0, 1)));
  // The colour is inserted at index 0. Asking for a matrix at 0 finds a colour there, so a matrix
  // is inserted before it. The printed array shows the matrix at 0 and the colour moved to 1.
  Owned<PersistentMatrix> matrix(array->matrixAtOrInsert(0, TransformMatrix()));
  EXPECT_EQ(textOf(*array),
            "[{\"__a\":1.0,\"__b\":0.0,\"__c\":0.0,\"__d\":1.0,\"__tx\":0.0,\"__ty\":0.0},"
            "{\"__b\":0.0,\"__g\":0.5,\"__o\":1.0,\"__r\":1.0}]");
}

TEST(aipPersistentDataTest, PreferencesRootTypesHostValuesAndItsBaseSlotsMakePlatformContainers) {
  Preferences prefs(qen::json::parse("{\"s\":{\"__w\":1,\"__h\":2}}"));
  Owned<PersistentSize> size(prefs.sizeForKey("s"));
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->value().width, 1);
  Owned<plat::PersistentArray> plain(prefs.arrayForKeyOrCreate("a", nullptr));
  EXPECT_EQ(dynamic_cast<PersistentArray*>(plain.get()), nullptr);
  Owned<plat::PersistentArray> reread(prefs.arrayForKey("a"));
  // The array made through the base slot as a platform array reads back as the host subclass,
  // because reading goes through the host typing.
  EXPECT_NE(dynamic_cast<PersistentArray*>(reread.get()), nullptr) << "read back through the host typing";
  Owned<PersistentDictionary> dictionary(prefs.hostDictionaryForKeyOrCreate("d", nullptr));
  Owned<PersistentArtboardPoint> point(prefs.artboardPointForKeyOrCreate("p", ArtboardPoint(3, 4)));
  // The printed root also holds "SaveCount", "__vn" and "__vs", which the test never wrote. "s"
  // keeps its integer members exactly as parsed.
  EXPECT_EQ(textOf(prefs),
            "{\"SaveCount\":0,\"__vn\":0,\"__vs\":\"\",\"a\":[],\"d\":{},\"p\":{\"__abx\":3.0,\"__aby\":4.0},"
            "\"s\":{\"__h\":2,\"__w\":1}}");
  // A key holding a dictionary gives no host array.
  EXPECT_EQ(Owned<PersistentArray>(prefs.hostArrayForKey("d")), nullptr);
}

TEST(aipPersistentDataTest, HostValuesRoundTripAndBindMissingMembersWithDefaults) {
  PersistentPoint point(Point(1.5, -2), "p");
  EXPECT_EQ(textOf(point), "{\"__x\":1.5,\"__y\":-2.0}");
  PersistentPoint reread(qen::json::parse(textOf(point)));
  EXPECT_EQ(reread.value().y, -2.0);

  PersistentArtboardRect artboardRect(ArtboardRect(ArtboardPoint(1, 2), Size(3, 4)), "r");
  EXPECT_EQ(textOf(artboardRect),
            "{\"__aborigin\":{\"__abx\":1.0,\"__aby\":2.0},\"__absize\":{\"__h\":4.0,\"__w\":3.0}}");
  EXPECT_EQ(artboardRect.value().size.width, 3);

  PersistentMatrix matrix(qen::json::parse("{\"__tx\":5}"));
  // The missing matrix members are filled with identity defaults as reals, while the stored __tx
  // of 5 keeps its integer form.
  EXPECT_EQ(textOf(matrix), "{\"__a\":1.0,\"__b\":0.0,\"__c\":0.0,\"__d\":1.0,\"__tx\":5,\"__ty\":0.0}");
  EXPECT_TRUE(matrix.setValue(TransformMatrix(2, 0, 0, 2, 1, 1)));
  EXPECT_EQ(matrix.value().a, 2);

  PersistentColor colour(qen::json::parse("{}"));
  // An empty object reads as a colour with alpha 1.
  EXPECT_EQ(colour.value().a, 1);
}

TEST(aipPersistentDataTest, WrongMemberTypesLeaveTheValueOnDetachedNumbers) {
  auto dictionary = dictionaryOver("{\"p\":{\"__x\":\"s\",\"__y\":2}}");
  Owned<PersistentPoint> point(dictionary->pointForKey("p"));
  ASSERT_NE(point, nullptr);
  // The string __x reads as 0. setValue then writes only __y into the record and leaves the string
  // in place, yet value() reports x as 7.
  EXPECT_EQ(point->value().x, 0);
  EXPECT_TRUE(point->setValue(Point(7, 8)));
  EXPECT_EQ(point->value().x, 7);
  EXPECT_EQ(textOf(*dictionary), "{\"p\":{\"__x\":\"s\",\"__y\":8.0}}");
}

TEST(aipPersistentDataTest, ColourCacheIgnoresChangesMadeThroughOtherValues) {
  auto dictionary = dictionaryOver("{\"c\":{\"__r\":0.25,\"__g\":0,\"__b\":0,\"__o\":1}}");
  Owned<PersistentColor> colour(dictionary->colorForKey("c"));
  Owned<plat::PersistentDictionary> plain(new plat::PersistentDictionary(NodeHolder(colour->node()).detach()));
  Owned<plat::PersistentNumber> red(plain->numberForKey("__r"));
  ASSERT_TRUE(red->setReal(0.75));
  // The colour reads from a cached value. A change to __r made through a second dictionary over
  // the same node is not seen, whereas setValue through the colour itself is.
  EXPECT_EQ(colour->value().r, 0.25);
  EXPECT_TRUE(colour->setValue(Color(0.5, 0.5, 0.5, 0.5)));
  EXPECT_EQ(colour->value().r, 0.5);
}

}  // namespace
