/*
 * Tests the helpers that link framework value and handle types to their implementation types. The
 * make* factories build a framework value that holds its own copy of an implementation value. The
 * sync* accessors copy public-field edits into the held implementation and return a pointer to it.
 * The shared-data accessors reach a handle's record, and its implementation, for handles built
 * under a started plug-in.
 */
#include "core/plugin/HandleFactories.h"

#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;

TEST(ValueFactories, OwnACopyOfTheImplementationValue) {
  qen::aip::Point impl(3, 4);
  Point point = makePoint(impl);
  // Changing impl after makePoint shows the point holds its own copy: point.x stays 3, and
  // accessImpl gives an address other than &impl.
  impl.x = 30;
  EXPECT_DOUBLE_EQ(point.x, 3);
  EXPECT_NE(accessImpl(point), &impl);

  Rect rect = makeRect(qen::aip::Rect(1, 2, 5, 6));
  EXPECT_DOUBLE_EQ(rect.origin.x, 1);
  EXPECT_DOUBLE_EQ(rect.size.height, 6);
  EXPECT_DOUBLE_EQ(makeAngle(qen::geo::Angle(90, kDegrees)).degrees(), 90);
  EXPECT_DOUBLE_EQ(makeColor(qen::aip::Color(0.1, 0.2, 0.3, 0.4)).b, 0.3);
  EXPECT_DOUBLE_EQ(makeTransformMatrix(qen::aip::TransformMatrix(1, 0, 0, 1, 7, 8)).ty, 8);
}

// A value changed through its public fields is seen by the implementation once synced.
TEST(SyncAccessors, CopyThePublicFieldsIntoTheImplementation) {
  Point point(1, 2);
  point.x = 10;
  // The pointer returned is the one accessImpl gives, so the sync writes into the point's own
  // implementation rather than into a temporary.
  qen::aip::Point* pointImpl = syncXYImpl(point);
  EXPECT_EQ(pointImpl, accessImpl(point));
  EXPECT_DOUBLE_EQ(pointImpl->x, 10);

  Size size(1, 1);
  size.height = 5;
  EXPECT_DOUBLE_EQ(syncXYImpl(size)->height, 5);

  ArtboardPoint artboardPoint(0, 0);
  artboardPoint.y = -4;
  EXPECT_DOUBLE_EQ(syncXYImpl(artboardPoint)->y, -4);

  Rect rect(0, 0, 1, 1);
  rect.origin.y = 9;
  rect.size.width = 3;
  // Fields nested in origin and size are carried over as well.
  qen::aip::Rect* rectImpl = syncRectImpl(rect);
  EXPECT_DOUBLE_EQ(rectImpl->origin.y, 9);
  EXPECT_DOUBLE_EQ(rectImpl->size.width, 3);

  Color color;
  color.g = 0.5;
  EXPECT_DOUBLE_EQ(syncColorImpl(color)->g, 0.5);

  TransformMatrix matrix;
  matrix.tx = 12;
  EXPECT_DOUBLE_EQ(syncMatrixImpl(matrix)->tx, 12);
}

class SharedDataAccessors : public testsupport::HostFixture {
 protected:
  // Notifier and MenuItem need a started plug-in; an ASSERT in SetUp ends the test if startup
  // fails.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

struct Counter {
  int runs = 0;
  void run() { ++runs; }
};

TEST_F(SharedDataAccessors, ReachTheRecordsDataAndItsImplementation) {
  Counter counter;
  Notifier notifier(DocumentOpenedNotifierType, __Callback<Counter>(&counter, &Counter::run));
  ASSERT_NE(accessSharedData(notifier), nullptr);
  ASSERT_NE(accessSharedDataImpl(notifier), nullptr);
  EXPECT_EQ(accessSharedDataImpl(notifier)->type, DocumentOpenedNotifierType);
  // A default-constructed Notifier has no record, so both accessors answer null.
  EXPECT_EQ(accessSharedData(Notifier()), nullptr);
  EXPECT_EQ(accessSharedDataImpl(Notifier()), nullptr);

  MenuItem item(ObjectUtilitiesMenuGroup, "Check", __Callback<Counter>(&counter, &Counter::run));
  ASSERT_NE(accessSharedData(item), nullptr);
  // The record keeps the host item that the MenuItem reports as its handle.
  EXPECT_EQ(accessSharedData(item)->hostItem, item.hostHandle());
}

}  // namespace
