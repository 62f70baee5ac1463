/*
 * Tests the value preference views for points, sizes, rectangles, colours, matrices and art
 * colours. Each stores its value as a JSON dictionary whose member names tell the factory which
 * kind it holds. Empty views read neutral defaults (the origin, the identity matrix, opaque black
 * and a gray art colour) and refuse stores. Views made by viewOf write through to a record that
 * their copies share, and a view over another kind's record reads the default.
 */
#include "core/prefs/ValuePref.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/prefs/ScalarPref.h"
#include "tests/core/prefs/PrefViewFixture.h"

namespace {

using namespace qen::core;

class ValuePrefTest : public testsupport::PrefViewFixture {};

TEST_F(ValuePrefTest, EmptyViewsReadNeutralValuesAndRefuseStores) {
  PointPref point;
  EXPECT_EQ(point.value(), Point(0, 0));
  EXPECT_FALSE(point.setValue(Point(1, 2)));
  // The identity default has a and d equal to 1 and no translation.
  const TransformMatrix identity = TransformMatrixPref().value();
  EXPECT_EQ(identity.a, 1);
  EXPECT_EQ(identity.d, 1);
  EXPECT_EQ(identity.tx, 0);
  const Color black = ColorPref().value();
  EXPECT_EQ(black.r, 0);
  // The default Color is opaque black: r is 0 and alpha is 1.
  EXPECT_EQ(black.a, 1);
  EXPECT_EQ(RectPref().value(), Rect(0, 0, 0, 0));
  EXPECT_EQ(SizePref().value().width, 0);
  EXPECT_EQ(ArtColorPref().value().colorType(), ArtColor::TypeGray);
  EXPECT_EQ(ArtColorPref().value().channels().gray, 0);
  EXPECT_FALSE(ArtColorPref().setValue(ArtColor(0.5)));
}

TEST_F(ValuePrefTest, TheFactoryMakesEachValueKindsView) {
  const struct {
    const char* text;
    PrefType type;
  } cases[] = {
      {R"({"__x":1,"__y":2})", PointPrefType},
      {R"({"__abx":1,"__aby":2})", ArtboardPointPrefType},
      {R"({"__w":1,"__h":2})", SizePrefType},
      {R"({"__r":1,"__g":0,"__b":0,"__o":1})", ColorPrefType},
      {R"({"__a":1,"__b":0,"__c":0,"__d":1,"__tx":0,"__ty":0})", TransformMatrixPrefType},
      {R"({"__origin":{"__x":0,"__y":0},"__size":{"__w":1,"__h":1}})", RectPrefType},
      {R"({"__aborigin":{"__abx":0,"__aby":0},"__absize":{"__w":1,"__h":1}})", ArtboardRectPrefType},
  };
  for (const auto& c : cases) {
    std::unique_ptr<PrefData> view = prefFromJSON(c.text);
    ASSERT_NE(view, nullptr) << c.text;
    EXPECT_EQ(view->dataType(), c.type) << c.text;
  }
}

TEST_F(ValuePrefTest, StoredValuesRoundTripAndCopiesSeeThem) {
  auto rect = viewOf<RectPref>(R"({"__origin":{"__x":0,"__y":0},"__size":{"__w":1,"__h":1}})");
  // The copy is taken before setValue and still sees the new rect, because both views share one
  // record.
  RectPref copy(*rect);
  Rect wanted(1, 2, 3, 4);
  ASSERT_TRUE(rect->setValue(wanted));
  EXPECT_EQ(rect->value(), wanted);
  EXPECT_EQ(copy.value(), wanted);

  // Public fields written directly are what gets stored.
  auto point = viewOf<PointPref>(R"({"__x":1,"__y":2})");
  Point moved(0, 0);
  moved.x = 5;
  moved.y = -3;
  ASSERT_TRUE(point->setValue(moved));
  // Coordinates set as whole numbers are written as reals in the stored text.
  EXPECT_EQ(point->jsonText(), R"({"__x":5.0,"__y":-3.0})");

  auto matrix = viewOf<TransformMatrixPref>(R"({"__a":1,"__b":0,"__c":0,"__d":1,"__tx":0,"__ty":0})");
  TransformMatrix scaled;
  scaled.a = 2;
  scaled.ty = 7;
  ASSERT_TRUE(matrix->setValue(scaled));
  EXPECT_EQ(matrix->value().a, 2);
  EXPECT_EQ(matrix->value().ty, 7);

  auto size = viewOf<SizePref>(R"({"__w":1,"__h":2})");
  ASSERT_TRUE(size->setValue(Size(8, 9)));
  EXPECT_EQ(size->value().height, 9);
}

TEST_F(ValuePrefTest, ArtColoursRoundTrip) {
  std::unique_ptr<PrefData> made =
      prefFromJSON(R"({"__c1":0.25,"__c2":0,"__c3":0,"__c4":0,"__type":2,"__customFlags":0,"__customName":"",)"
                   R"("__customTint":0,"__customType":0})");
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->dataType(), ArtColorPrefType);
  ArtColorPref& color = static_cast<ArtColorPref&>(*made);
  ASSERT_TRUE(color.setValue(ArtColor(0.75)));
  EXPECT_EQ(color.value().channels().gray, 0.75);
  ArtColorPref copy(color);
  // Writing an RGB colour through the copy changes the colour type read through the original,
  // since both share the record.
  ASSERT_TRUE(copy.setValue(ArtColor().asRGB()));
  EXPECT_EQ(color.value().colorType(), copy.value().colorType());
}

TEST_F(ValuePrefTest, AViewOverAnotherKindReadsNeutralAndRefusesStores) {
  auto point = viewOf<PointPref>(R"({"__x":1,"__y":2})");
  ColorPref color;
  static_cast<PrefData&>(color) = *point;
  const Color black = color.value();
  EXPECT_EQ(black.r, 0);
  EXPECT_EQ(black.a, 1);
  EXPECT_FALSE(color.setValue(Color()));
  // Unlike the style views, this view reports the kind of the record it sits on, PointPrefType. It
  // still reads black and refuses the store, and the point keeps (1, 2).
  EXPECT_EQ(color.dataType(), PointPrefType);
  EXPECT_EQ(point->value(), Point(1, 2));
}

}  // namespace
