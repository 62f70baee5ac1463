// "AI Matching Art Suite" 7: the art that matches a list of specifications.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// One criterion: art of `type` (-1 any) whose attribute bits of `whichAttr` equal `attr`.
struct HostMatchingArtSpec {
  int16_t type;
  int16_t filler;
  int32_t whichAttr;
  int32_t attr;
};
static_assert(sizeof(HostMatchingArtSpec) == 12, "the host's match record is 12 bytes");

// A host memory handle to an array of art handles, given back through "AI MdMemory Suite".
using HostArtMatches = HostArtHandle**;

struct AIMatchingArtSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*GetMatchingArt)(const HostMatchingArtSpec* specs, int16_t count, HostArtMatches* matches,
                            int32_t* matchCount);
  QEN_SUITE_RESERVED_RANGE(2, 5);
  // The same, among the art inside `art`.
  HostErr (*GetMatchingArtFromArt)(HostArtHandle art, const HostMatchingArtSpec* specs, int16_t count,
                                   HostArtMatches* matches, int32_t* matchCount);
};
QEN_SUITE_ENTRY(AIMatchingArtSuite, GetMatchingArt, 1);
QEN_SUITE_ENTRY(AIMatchingArtSuite, GetMatchingArtFromArt, 6);
