// "AI Array Suite" 6: the host's counted arrays of typed entries, addressed by index.
//
// Reference rules as for dictionaries (AIDictionarySuite.h): getters of an array or a dictionary
// and GetEntry hand out one reference; SetEntry and AppendArray take over one reference of their
// entry or other array.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIArraySuite {
  // A new empty array with one reference for the caller.
  HostErr (*CreateArray)(_AIArray** array);
  QEN_SUITE_RESERVED(1);
  HostErr (*Release)(_AIArray* array);
  // A new array holding the same entries, one reference for the caller.
  HostErr (*Clone)(_AIArray* array, _AIArray** copy);
  QEN_SUITE_RESERVED(4);
  int32_t (*Size)(_AIArray* array);
  HostErr (*DeleteEntry)(_AIArray* array, int32_t index);
  QEN_SUITE_RESERVED_RANGE(7, 10);
  HostErr (*SwapEntries)(_AIArray* array, int32_t first, int32_t second);
  QEN_SUITE_RESERVED_RANGE(12, 19);
  // Null for an index outside the array.
  _AIEntry* (*GetEntry)(_AIArray* array, int32_t index);
  // An index equal to the size appends.
  HostErr (*SetEntry)(_AIArray* array, int32_t index, _AIEntry* entry);
  QEN_SUITE_RESERVED(22);
  HostErr (*SetBooleanEntry)(_AIArray* array, int32_t index, uint8_t value);
  QEN_SUITE_RESERVED(24);
  HostErr (*SetIntegerEntry)(_AIArray* array, int32_t index, int32_t value);
  QEN_SUITE_RESERVED(26);
  HostErr (*SetRealEntry)(_AIArray* array, int32_t index, double value);
  QEN_SUITE_RESERVED_RANGE(28, 31);
  HostErr (*GetDictEntry)(_AIArray* array, int32_t index, _AIDictionary** value);
  HostErr (*SetDictEntry)(_AIArray* array, int32_t index, _AIDictionary* value);
  HostErr (*GetArrayEntry)(_AIArray* array, int32_t index, _AIArray** value);
  HostErr (*SetArrayEntry)(_AIArray* array, int32_t index, _AIArray* value);
  QEN_SUITE_RESERVED(36);
  HostErr (*SetUnicodeStringEntry)(_AIArray* array, int32_t index, HostUnicodeString value);
  // Appends the other array's entries.
  HostErr (*AppendArray)(_AIArray* array, _AIArray* other);
};
QEN_SUITE_ENTRY(AIArraySuite, CreateArray, 0);
QEN_SUITE_ENTRY(AIArraySuite, Release, 2);
QEN_SUITE_ENTRY(AIArraySuite, Clone, 3);
QEN_SUITE_ENTRY(AIArraySuite, Size, 5);
QEN_SUITE_ENTRY(AIArraySuite, DeleteEntry, 6);
QEN_SUITE_ENTRY(AIArraySuite, SwapEntries, 11);
QEN_SUITE_ENTRY(AIArraySuite, GetEntry, 20);
QEN_SUITE_ENTRY(AIArraySuite, SetEntry, 21);
QEN_SUITE_ENTRY(AIArraySuite, SetBooleanEntry, 23);
QEN_SUITE_ENTRY(AIArraySuite, SetIntegerEntry, 25);
QEN_SUITE_ENTRY(AIArraySuite, SetRealEntry, 27);
QEN_SUITE_ENTRY(AIArraySuite, GetDictEntry, 32);
QEN_SUITE_ENTRY(AIArraySuite, SetDictEntry, 33);
QEN_SUITE_ENTRY(AIArraySuite, GetArrayEntry, 34);
QEN_SUITE_ENTRY(AIArraySuite, SetArrayEntry, 35);
QEN_SUITE_ENTRY(AIArraySuite, SetUnicodeStringEntry, 37);
QEN_SUITE_ENTRY(AIArraySuite, AppendArray, 38);
