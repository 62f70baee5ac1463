/*
 * Checks the transform matrices at three layers: the plain `geo::TransformMatrix`, the public
 * `core::TransformMatrix` and `aip::TransformMatrix` built from host records. The setters keep the
 * y translation negated, as the host stores it. Concatenation puts the new step after the ones
 * already there. The singular limit is checked, and so is what each layer leaves in the output
 * when inversion fails. Points are transformed through the public matrix.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/Angle.h"
#include "core/geometry/Point.h"
#include "core/geometry/TransformMatrix.h"
#include "core/geometry/aipTransformMatrix.h"
#include "core/geometry/geoAngle.h"
#include "tests/core/geometry/GeometryExpect.h"

namespace qen {
namespace {

// Compares all six fields in the order a, b, c, d, tx, ty.
void expectMatrix(const geo::TransformMatrix& m, double a, double b, double c, double d, double tx, double ty) {
  expectFields<geo::fields::Affine>(m, {a, b, c, d, tx, ty});
}

TEST(Matrix, SettersStoreHostOrientation) {
  geo::TransformMatrix m;
  EXPECT_TRUE(m.isIdentity());
  m.setTranslation(10, 20);
  // The y translation is stored negated: 20 becomes -20.
  expectMatrix(m, 1, 0, 0, 1, 10, -20);
  m.setRotation(geo::Angle(90, core::kDegrees));
  // setRotation replaces only the four linear fields and keeps the translation. At 90 degrees it
  // gives a=0, b=1, c=-1, d=0.
  expectMatrix(m, 0, 1, -1, 0, 10, -20);
  m.setScale(2, 3);
  // setScale overwrites only a and d, so b and c from the rotation survive.
  expectMatrix(m, 2, 1, -1, 3, 10, -20);
  // isIdentity is exact: an `a` that is one unit in the last place above 1 (2^-52) is not the
  // identity.
  EXPECT_FALSE(geo::TransformMatrix(1 + std::ldexp(1.0, -52), 0, 0, 1, 0, 0).isIdentity());
}

TEST(Matrix, ConcatenationAppliesTheNewStepLast) {
  geo::TransformMatrix moveThenScale;
  moveThenScale.concatTranslation(10, 0);
  // Scaling after a move of 10 doubles tx to 20. Scaling first and then moving leaves tx at 10.
  moveThenScale.concatScale(2, 2);
  EXPECT_EQ(moveThenScale.tx, 20);
  geo::TransformMatrix scaleThenMove;
  scaleThenMove.concatScale(2, 2);
  scaleThenMove.concatTranslation(10, 0);
  EXPECT_EQ(scaleThenMove.tx, 10);
  geo::TransformMatrix product = moveThenScale * scaleThenMove;
  geo::TransformMatrix compound = moveThenScale;
  compound *= scaleThenMove;
  EXPECT_TRUE(product == compound);
}

TEST(Matrix, SingularityAndInversion) {
  const struct {
    double sx;
    double sy;
    bool singular;
  } cases[] = {{0.0005, 0.001, true}, {0.002, 0.001, false}, {0.001, 0.001, false}, {0, 5, true}};
  for (const auto& c : cases) {
    geo::TransformMatrix m;
    m.setScale(c.sx, c.sy);
    EXPECT_EQ(m.isSingular(), c.singular) << c.sx << " " << c.sy;
  }

  // Every field starts at 9, so the test can see that invert overwrites all of them.
  geo::TransformMatrix inverse(9, 9, 9, 9, 9, 9);
  EXPECT_TRUE(geo::TransformMatrix(2, 0, 0, 4, 10, 20).invert(inverse));
  // For scale (2, 4) with translation (10, 20), the inverse is a=1/2, d=1/4, tx=-10/2=-5 and
  // ty=-20/4=-5.
  expectMatrix(inverse, 0.5, 0, 0, 0.25, -5, -5);
  const geo::TransformMatrix turned(0.6, 0.8, -0.8, 0.6, 3, -7);
  geo::TransformMatrix back;
  ASSERT_TRUE(turned.invert(back));
  const geo::TransformMatrix one = turned * back;
  // A rotation (cos 0.6, sin 0.8) with a translation, times its inverse, comes within 1e-12 of the
  // identity.
  for (double v : {one.a - 1, one.b, one.c, one.d - 1, one.tx, one.ty}) EXPECT_NEAR(v, 0, 1e-12);

  // A singular matrix: the plain layer answers the identity, the public one leaves out alone.
  geo::TransformMatrix plainOut(9, 9, 9, 9, 9, 9);
  // The determinant is 1*4 - 2*2 = 0.
  EXPECT_FALSE(geo::TransformMatrix(1, 2, 2, 4, 0, 0).invert(plainOut));
  EXPECT_TRUE(plainOut.isIdentity());
  core::TransformMatrix singular;
  singular.setScale(0, 1);
  core::TransformMatrix publicOut;
  publicOut.setTranslation(5, 5);
  EXPECT_FALSE(singular.invert(publicOut));
  EXPECT_EQ(publicOut.tx, 5);
  // setTranslation(5, 5) stored ty as -5, and the failed invert left it there.
  EXPECT_EQ(publicOut.ty, -5);
}

TEST(Matrix, HostRecordsPassUnchanged) {
  // Host records go into the matrix and back out with no sign change on ty.
  const HostRealMatrix record{1, 2, 3, 4, 5, 6};
  const aip::TransformMatrix m(record);
  expectMatrix(m, 1, 2, 3, 4, 5, 6);
  HostRealMatrix out{};
  m.toHostMatrix(out);
  EXPECT_EQ(out.ty, 6);
  EXPECT_EQ(out.c, 3);
}

TEST(PublicMatrix, MirrorsSixNumbersAndTransformsPoints) {
  core::TransformMatrix m;
  m.tx = 3;
  m.concatScale(2, 2);
  // tx is set directly to 3, and the later scale doubles it to 6. The determinant is 2*2 = 4.
  EXPECT_EQ(m.tx, 6);
  EXPECT_EQ(m.a, 2);
  EXPECT_EQ(m.determinant(), 4);
  core::TransformMatrix copy(m);
  EXPECT_TRUE(copy == m);
  copy.ty = 1;
  EXPECT_TRUE(copy != m);
  copy.assign(m);
  EXPECT_TRUE(copy == m);
  const core::TransformMatrix product = m * copy;
  EXPECT_EQ(product.a, 4);
  // m applied, then copy: tx is 6*2 + 6 = 18. The inverse of scale 2 with tx 6 has tx -6/2 = -3.
  EXPECT_EQ(product.tx, 18);
  core::TransformMatrix inverse;
  ASSERT_TRUE(m.invert(inverse));
  EXPECT_EQ(inverse.a, 0.5);
  EXPECT_EQ(inverse.tx, -3);

  const core::Point moved = core::Point(1, 1).transform(m);
  // (1, 1) maps to x = 2*1 + 6 = 8 and y = 2*1 + 0 = 2.
  EXPECT_EQ(moved.x, 8);
  EXPECT_EQ(moved.y, 2);
  core::TransformMatrix rotation;
  rotation.setRotation(core::Angle(90, core::kDegrees));
  EXPECT_EQ(rotation.b, 1);
  EXPECT_EQ(rotation.c, -1);
  EXPECT_EQ(rotation.a, 0);
}

}  // namespace
}  // namespace qen
