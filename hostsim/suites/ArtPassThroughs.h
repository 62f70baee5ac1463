// The Art Suite entries the framework passes through without interpreting them. Each art keeps
// their values (HostArt::entryValues): entry 16 sets the byte entry 15 answers, entry 74 the value
// entry 75 answers; entries 23, 24 and 40 answer what a test stored under their own index; entry 18
// answers the flag it is given; entries 14 and 29 only log their call.
#pragma once

#include "platform/host/AIArtSuite.h"

namespace hostsim {

void addArtPassThroughs(AIArtSuite& suite);

}  // namespace hostsim
