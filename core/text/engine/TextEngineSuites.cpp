#include "core/text/engine/TextEngineSuites.h"

#include "core/host/SuitePointers.h"

namespace qen {
namespace aip {

void acquireTextEngineSuites() {
#define QEN_ACQUIRE_TEXT_ENGINE_SUITE(Type, Name, Version) \
  if (!s##Type.table) acquireAtUseSite(Name, Version, &s##Type.table);
  QEN_TEXT_ENGINE_SUITES(QEN_ACQUIRE_TEXT_ENGINE_SUITE)
#undef QEN_ACQUIRE_TEXT_ENGINE_SUITE
}

}  // namespace aip
}  // namespace qen
