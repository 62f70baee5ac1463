// "AI Entry Suite" 7: the typed entries of the host's dictionaries and arrays.
//
// AddRef and Release count references to any counted object of the dictionary model. Every To*
// conversion consumes one reference of the entry; those answering a dictionary, an array or a
// unique-id reference hand out one reference of it.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct _AIUIDREF;
using HostUIDRef = _AIUIDREF*;
using HostEntryRef = _AIEntry*;

// Host entry types.
enum HostEntryType : int32_t {
  kHostUnknownEntry = 0,
  kHostIntegerEntry = 1,
  kHostBooleanEntry = 2,
  kHostRealEntry = 3,
  kHostStringEntry = 4,
  kHostDictEntry = 5,
  kHostArrayEntry = 6,
  kHostBinaryEntry = 7,
  kHostUIDEntry = 17,
  kHostUIDREFEntry = 18,
  kHostArtStyleEntry = 21,
  kHostUnicodeStringEntry = 26,
};

struct AIEntrySuite {
  HostErr (*AddRef)(_AIEntry* entry);
  HostErr (*Release)(_AIEntry* entry);
  // kHostUnknownEntry for an unknown entry.
  int32_t (*GetType)(_AIEntry* entry);
  HostErr (*ToBoolean)(_AIEntry* entry, uint8_t* value);
  QEN_SUITE_RESERVED(4);
  HostErr (*ToInteger)(_AIEntry* entry, int32_t* value);
  QEN_SUITE_RESERVED(6);
  HostErr (*ToReal)(_AIEntry* entry, double* value);
  QEN_SUITE_RESERVED_RANGE(8, 12);
  // The text stays the host's while the entry is stored.
  HostErr (*ToString)(_AIEntry* entry, const char** value);
  QEN_SUITE_RESERVED(14);
  HostErr (*ToDict)(_AIEntry* entry, _AIDictionary** value);
  QEN_SUITE_RESERVED_RANGE(16, 17);
  HostErr (*ToArray)(_AIEntry* entry, _AIArray** value);
  QEN_SUITE_RESERVED_RANGE(19, 21);
  // Patterns of three kinds: plain, a third kind, symbol patterns. The From* makes answer a new
  // entry with one reference for the caller, null on failure.
  HostErr (*ToPattern)(HostEntryRef entry, HostPatternHandle* pattern);
  HostEntryRef (*FromPattern)(HostPatternHandle pattern);
  HostErr (*ToPatternKind30)(HostEntryRef entry, HostPatternHandle* pattern);
  HostEntryRef (*FromPatternKind30)(HostPatternHandle pattern);
  QEN_SUITE_RESERVED_RANGE(26, 37);
  HostErr (*ToUIDREF)(_AIEntry* entry, HostUIDRef* value);
  // A new entry holding the reference's unique id, one reference for the caller; null on failure.
  _AIEntry* (*FromUIDREF)(HostUIDRef reference);
  QEN_SUITE_RESERVED_RANGE(40, 43);
  HostErr (*ToSymbolPattern)(HostEntryRef entry, HostPatternHandle* pattern);
  HostEntryRef (*FromSymbolPattern)(HostPatternHandle pattern);
  QEN_SUITE_RESERVED_RANGE(46, 52);
  HostErr (*ToUnicodeString)(_AIEntry* entry, HostUnicodeString value);
};
QEN_SUITE_ENTRY(AIEntrySuite, AddRef, 0);
QEN_SUITE_ENTRY(AIEntrySuite, Release, 1);
QEN_SUITE_ENTRY(AIEntrySuite, GetType, 2);
QEN_SUITE_ENTRY(AIEntrySuite, ToBoolean, 3);
QEN_SUITE_ENTRY(AIEntrySuite, ToInteger, 5);
QEN_SUITE_ENTRY(AIEntrySuite, ToReal, 7);
QEN_SUITE_ENTRY(AIEntrySuite, ToString, 13);
QEN_SUITE_ENTRY(AIEntrySuite, ToDict, 15);
QEN_SUITE_ENTRY(AIEntrySuite, ToArray, 18);
QEN_SUITE_ENTRY(AIEntrySuite, ToPattern, 22);
QEN_SUITE_ENTRY(AIEntrySuite, FromPattern, 23);
QEN_SUITE_ENTRY(AIEntrySuite, ToPatternKind30, 24);
QEN_SUITE_ENTRY(AIEntrySuite, FromPatternKind30, 25);
QEN_SUITE_ENTRY(AIEntrySuite, ToUIDREF, 38);
QEN_SUITE_ENTRY(AIEntrySuite, FromUIDREF, 39);
QEN_SUITE_ENTRY(AIEntrySuite, ToSymbolPattern, 44);
QEN_SUITE_ENTRY(AIEntrySuite, FromSymbolPattern, 45);
QEN_SUITE_ENTRY(AIEntrySuite, ToUnicodeString, 53);
