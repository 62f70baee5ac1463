// "AI Data Filter Suite" 10: byte streams, here over the plug-in's own resources.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDataFilterSuite {
  QEN_SUITE_RESERVED(0);
  // Takes the filter off its chain and frees it; *previous receives the filter before it.
  HostErr (*UnlinkDataFilter)(HostDataFilter filter, HostDataFilter* previous);
  // *count: bytes wanted in, bytes read out. Reading at the end reads 0 bytes.
  HostErr (*ReadDataFilter)(HostDataFilter filter, char* buffer, uint32_t* count);
  QEN_SUITE_RESERVED(3);
  // Moves to *position; a position past the end is refused.
  HostErr (*SeekDataFilter)(HostDataFilter filter, int32_t* position);
  QEN_SUITE_RESERVED_RANGE(5, 14);
  // A filter over one resource of the plug-in's library, found by type and id, or by type and
  // name when the id is 0.
  HostErr (*NewResourceDataFilter)(HostPluginRef plugin, uint32_t type, int32_t id, const char* name,
                                   HostDataFilter* filter);
};
QEN_SUITE_ENTRY(AIDataFilterSuite, UnlinkDataFilter, 1);
QEN_SUITE_ENTRY(AIDataFilterSuite, ReadDataFilter, 2);
QEN_SUITE_ENTRY(AIDataFilterSuite, SeekDataFilter, 4);
QEN_SUITE_ENTRY(AIDataFilterSuite, NewResourceDataFilter, 15);
