// The host suites the product holds from start-up to pre-shut-down, in acquisition order.
#pragma once

#include "platform/host/AIATEPaintSuite.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AICustomColorSuite.h"
#include "platform/host/AIPathStyleSuite.h"
#include "platform/host/AIPreferenceSuite.h"
#include "platform/host/AIRealMathSuite.h"
#include "platform/host/AITextFrameSuite.h"
#include "platform/host/AIUserSuite.h"

// X(Type, member, always): `always` false for a suite acquired only while its pointer is null and
// released only while it is set.
#define MELQ_PRODUCT_SUITES(X) \
  X(AIRealMathSuite, realMath, true) \
  X(AIArtSuite, art, true) \
  X(AIPathStyleSuite, pathStyle, true) \
  X(AICustomColorSuite, customColor, true) \
  X(AITextFrameSuite, textFrame, true) \
  X(AIATEPaintSuite, atePaint, true) \
  X(AIUserSuite, user, true) \
  X(AIPreferenceSuite, preference, false)

namespace melq {

struct ProductSuites {
#define MELQ_SUITE_MEMBER(Type, member, always) const Type* member = nullptr;
  MELQ_PRODUCT_SUITES(MELQ_SUITE_MEMBER)
#undef MELQ_SUITE_MEMBER
};

// The product's suite pointers; null until acquired or when the host does not supply the suite.
ProductSuites& suites();
// Through the host's basic suite; results are ignored.
void acquireSuites();
void releaseSuites();

}  // namespace melq
