#include "resources/PluginPropertyList.h"

namespace melq {

// Section "qenres.<'PIPL'>.<16000>." read by the host.
__attribute__((section("qenres.5049504c.16000."), used)) const std::array<uint8_t, kPluginPropertyListSize>
    kPluginPropertyList = makePluginPropertyList();

}  // namespace melq
