// The host's unique ids of art: "AI UID Suite" 8 (counted unique ids and their names), "AI UIDREF
// Suite" 8 (counted references to them, the kind entries store), "AI UID Utils Suite" 9 (between
// art and unique ids) and "AI UID Pool Suite" 7.
#pragma once

#include "platform/host/AIEntrySuite.h"
#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIUIDSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*Release)(_AIUID* uid);
  QEN_SUITE_RESERVED_RANGE(2, 3);
  // The name, with the host's escapes, into an existing string.
  HostErr (*GetName)(_AIUID* uid, HostUnicodeString name);
  QEN_SUITE_RESERVED(5);
  // A new reference to the unique id, one reference for the caller.
  HostErr (*MakeUIDREF)(_AIUID* uid, HostUIDRef* reference);
};
QEN_SUITE_ENTRY(AIUIDSuite, Release, 1);
QEN_SUITE_ENTRY(AIUIDSuite, GetName, 4);
QEN_SUITE_ENTRY(AIUIDSuite, MakeUIDREF, 6);

struct AIUIDREFSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*Release)(HostUIDRef reference);
  QEN_SUITE_RESERVED_RANGE(2, 5);
  // The unique id referred to, one reference for the caller.
  HostErr (*GetUID)(HostUIDRef reference, _AIUID** uid);
};
QEN_SUITE_ENTRY(AIUIDREFSuite, Release, 1);
QEN_SUITE_ENTRY(AIUIDREFSuite, GetUID, 6);

struct AIUIDUtilsSuite {
  // The art's unique id, one reference for the caller; `create` makes one for art without.
  HostErr (*GetArtUID)(HostArtHandle art, uint8_t create, _AIUID** uid);
  QEN_SUITE_RESERVED_RANGE(1, 3);
  HostErr (*GetReferencedArt)(HostUIDRef reference, HostArtHandle* art);
};
QEN_SUITE_ENTRY(AIUIDUtilsSuite, GetArtUID, 0);
QEN_SUITE_ENTRY(AIUIDUtilsSuite, GetReferencedArt, 4);

// Acquired only.
struct AIUIDPoolSuite {
  QEN_SUITE_RESERVED(0);
};
