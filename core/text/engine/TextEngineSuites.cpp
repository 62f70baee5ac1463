#include "core/text/engine/TextEngineSuites.h"

#include "core/host/FrameworkGlobals.h"
#include "core/host/SuitePointers.h"

namespace qen {
namespace aip {

void acquireTextEngineSuites() {
  // Those it gave stay acquired until shut-down, when the globals go too.
  FrameworkGlobals& globals = frameworkGlobals();
  if (globals.textEngineSuitesAsked || !basicSuite()) return;
  globals.textEngineSuitesAsked = true;
#define QEN_ACQUIRE_TEXT_ENGINE_SUITE(Type, Name, Version) \
  if (!suitePointer<Type>().table) acquireAtUseSite(Name, Version, &suitePointer<Type>().table);
  QEN_TEXT_ENGINE_SUITES(QEN_ACQUIRE_TEXT_ENGINE_SUITE)
#undef QEN_ACQUIRE_TEXT_ENGINE_SUITE
}

}  // namespace aip
}  // namespace qen
