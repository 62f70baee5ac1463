#include "core/host/FrameworkGlobals.h"

namespace qen {
namespace aip {

namespace {
FrameworkGlobals* gFrameworkGlobals = nullptr;
}

FrameworkGlobals& frameworkGlobals() {
  if (!gFrameworkGlobals) gFrameworkGlobals = new FrameworkGlobals();
  return *gFrameworkGlobals;
}

FrameworkGlobals* existingFrameworkGlobals() { return gFrameworkGlobals; }

void deleteFrameworkGlobals() {
  if (gFrameworkGlobals) delete gFrameworkGlobals->nameEscapes;
  delete gFrameworkGlobals;
  gFrameworkGlobals = nullptr;
}

}  // namespace aip
}  // namespace qen
