// The one instantiation of the core globals' maps.
#include "core/plugin/IntCoreGlobals.h"

namespace qen {

#define QEN_INSTANTIATE_CORE_GLOBALS_MAP(K, V) QEN_CORE_GLOBALS_MAP_INSTANCES(, K, V)
QEN_CORE_GLOBALS_MAPS(QEN_INSTANTIATE_CORE_GLOBALS_MAP)
#undef QEN_INSTANTIATE_CORE_GLOBALS_MAP

}  // namespace qen
