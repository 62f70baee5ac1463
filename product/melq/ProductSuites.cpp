/*
 * Fills and empties the single ProductSuites record through the host's basic suite.
 * MELQ_PRODUCT_SUITES is expanded once for each direction, so both walk the suites in the same
 * listed order. Without a basic suite, acquisition does nothing and leaves every pointer as it
 * was.
 */
#include "product/melq/ProductSuites.h"

#include "core/host/SuitePointers.h"

namespace melq {

ProductSuites& suites() {
  static ProductSuites instance;
  return instance;
}

void acquireSuites() {
  const SPBasicSuite* basic = qen::aip::basicSuite();
  if (!basic) return;
  ProductSuites& held = suites();
// A suite flagged `always` is acquired on every call; a second acquireSuites does not acquire the
// preference suite again while its pointer is set.
#define MELQ_ACQUIRE_SUITE(Type, member, always) \
  if (always || !held.member) { \
    const void* table = nullptr; \
    QEN_HOST_ACQUIRE_SUITE(basic, HostSuiteTraits<Type>::name, HostSuiteTraits<Type>::version, &table); \
    held.member = static_cast<const Type*>(table); \
  }
  // A suite the host does not supply leaves its member null, because table starts out null.
  MELQ_PRODUCT_SUITES(MELQ_ACQUIRE_SUITE)
#undef MELQ_ACQUIRE_SUITE
}

void releaseSuites() {
  const SPBasicSuite* basic = qen::aip::basicSuite();
  ProductSuites& held = suites();
// Every pointer is nulled, even when there is no basic suite and nothing is released.
#define MELQ_RELEASE_SUITE(Type, member, always) \
  if (basic && (always || held.member)) \
    QEN_HOST_CALL(basic, ReleaseSuite, HostSuiteTraits<Type>::name, HostSuiteTraits<Type>::version); \
  held.member = nullptr;
  MELQ_PRODUCT_SUITES(MELQ_RELEASE_SUITE)
#undef MELQ_RELEASE_SUITE
}

}  // namespace melq
