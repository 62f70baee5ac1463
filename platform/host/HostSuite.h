// How a host suite is declared: a struct of function pointers in entry order.
//
// "Entry N" is the N-th member counting from 0. Members the plug-in uses are named after what
// they do; positions nothing uses are reserved slots that fail loudly when called, so an
// entry-numbering mistake shows at once. QEN_SUITE_ENTRY pins each named member's index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/host/HostTypes.h"

inline void hostReservedSuiteEntry() {
  std::fputs("host: a reserved suite entry was called\n", stderr);
  std::abort();
}

using HostReservedEntry = void (*)();

// Reserved slots, one or a run of them.
template <int Count>
struct HostReservedEntries {
  HostReservedEntry entries[Count];
  HostReservedEntries() {
    for (HostReservedEntry& entry : entries) entry = &hostReservedSuiteEntry;
  }
};
#define QEN_SUITE_RESERVED(n) HostReservedEntry reserved##n = &hostReservedSuiteEntry
#define QEN_SUITE_RESERVED_RANGE(first, last) HostReservedEntries<(last) - (first) + 1> reserved##first##_##last
// The name of entry `Index` of `Suite`, as its member is called; null for a reserved slot.
template <class Suite, size_t Index>
struct HostSuiteEntryName {
  static constexpr const char* value = nullptr;
};
// Pins a named member's index and gives the entry its name.
#define QEN_SUITE_ENTRY(Suite, member, index) \
  static_assert(offsetof(Suite, member) == (index) * sizeof(void*), #Suite "::" #member " is not entry " #index); \
  template <> \
  struct HostSuiteEntryName<Suite, index> { \
    static constexpr const char* value = #member; \
  }

// Name and version of each suite type; specialised for every suite by platform/host/SuiteList.h.
template <class Suite>
struct HostSuiteTraits;
