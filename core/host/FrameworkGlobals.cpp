#include "core/host/FrameworkGlobals.h"

#include "core/host/Suite.h"
#include "core/plugin/CoreGlobalsReach.h"

namespace qen {
namespace aip {

namespace detail {
FrameworkGlobals* gFrameworkGlobals = nullptr;

FrameworkGlobals& makeFrameworkGlobals() {
  if (!gFrameworkGlobals) gFrameworkGlobals = new FrameworkGlobals();
  return *gFrameworkGlobals;
}
}  // namespace detail
using detail::gFrameworkGlobals;

void deleteFrameworkGlobals() {
  if (!gFrameworkGlobals) return;
  // Suites still listed here were not given back (the host refused to unlock the plug-in); they
  // stay acquired, only their holders go.
  while (!gFrameworkGlobals->suites.isEmpty()) {
    Suite* suite = gFrameworkGlobals->suites.last();
    gFrameworkGlobals->suites.popBack();
    suite->abandon();
    delete suite;  // the list owns the suite holders
  }
  delete gFrameworkGlobals->nameEscapes;  // the globals own the escape table
  delete gFrameworkGlobals;               // this function owns the globals frameworkGlobals made
  gFrameworkGlobals = nullptr;
  core::refreshCoreGlobalsReach();
}

}  // namespace aip
}  // namespace qen
