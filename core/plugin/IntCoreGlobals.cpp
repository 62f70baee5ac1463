#include "core/plugin/IntCoreGlobals.h"

#include <memory>
#include <vector>

#include "core/plugin/CoreGlobalsReach.h"
#include "core/plugin/FontList.h"
#include "core/plugin/Message.h"

namespace qen {
namespace core {

__IntCoreGlobals::~__IntCoreGlobals() { clearPlatformFontCache(*this); }

__IntCoreGlobals* createCoreGlobals() {
  // Kept for the life of the process, one per plug-in object made.
  static std::vector<std::unique_ptr<__IntCoreGlobals>> made;
  made.push_back(std::make_unique<__IntCoreGlobals>());
  return made.back().get();
}

namespace detail {
__IntCoreGlobals* gReachedCoreGlobals = nullptr;
}

void refreshCoreGlobalsReach() { detail::gReachedCoreGlobals = walkToCoreGlobals(); }

__IntCoreGlobals* coreGlobals() { return reachCoreGlobals(); }

}  // namespace core
}  // namespace qen
