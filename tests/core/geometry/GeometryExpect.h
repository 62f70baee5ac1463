// Expectations on the numbers of a geometry or colour value of any layer, in its field list's order.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/geometry/ValueFields.h"

namespace qen {

template <class Fields, class Value>
void expectFields(const Value& value, std::initializer_list<double> expected) {
  auto next = expected.begin();
  Fields::each(
      [&](double actual) {
        ASSERT_NE(next, expected.end()) << "more fields than expected values";
        EXPECT_EQ(actual, *next++);
      },
      value);
  EXPECT_EQ(next, expected.end()) << "fewer fields than expected values";
}

// Origin x and y, then width and height.
template <class R>
void expectRect(const R& rect, double x, double y, double width, double height) {
  expectFields<geo::fields::OriginSize>(rect, {x, y, width, height});
}

}  // namespace qen
