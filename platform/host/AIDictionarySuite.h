// "AI Dictionary Suite" 10 and "AI Dictionary Iterator Suite" 5: the host's counted dictionaries,
// byte-string keys mapped to typed entries.
//
// Getters that answer a dictionary or an array hand out one reference, which the caller gives back
// (ReleaseDictionary, the array suite's Release). Get hands out one reference of the entry. Set
// takes over one reference of the entry it stores; the other setters take nothing.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct _AIDictKey;
struct _AIDictionaryIterator;
// Keys are interned by the host: the same text gives the same key for the host's life.
using HostDictKey = const _AIDictKey*;
using HostDictIterator = _AIDictionaryIterator*;

struct AIDictionarySuite {
  QEN_SUITE_RESERVED_RANGE(0, 2);
  HostErr (*ReleaseDictionary)(_AIDictionary* dictionary);
  QEN_SUITE_RESERVED_RANGE(4, 6);
  // A new iterator over the keys in the host's order, given back with the iterator suite.
  HostErr (*Begin)(_AIDictionary* dictionary, HostDictIterator* iterator);
  // Null for a null text.
  HostDictKey (*Key)(const char* text);
  // Null for a key the host does not know.
  const char* (*GetKeyString)(HostDictKey key);
  uint8_t (*IsKnown)(_AIDictionary* dictionary, HostDictKey key);
  // Succeeds for a key the dictionary does not hold.
  HostErr (*DeleteEntry)(_AIDictionary* dictionary, HostDictKey key);
  QEN_SUITE_RESERVED_RANGE(12, 23);
  // Null when the key is absent.
  _AIEntry* (*Get)(_AIDictionary* dictionary, HostDictKey key);
  HostErr (*Set)(_AIDictionary* dictionary, HostDictKey key, _AIEntry* entry);
  QEN_SUITE_RESERVED(26);
  HostErr (*SetBooleanEntry)(_AIDictionary* dictionary, HostDictKey key, uint8_t value);
  QEN_SUITE_RESERVED(28);
  HostErr (*SetIntegerEntry)(_AIDictionary* dictionary, HostDictKey key, int32_t value);
  QEN_SUITE_RESERVED_RANGE(30, 32);
  HostErr (*SetRealEntry)(_AIDictionary* dictionary, HostDictKey key, double value);
  QEN_SUITE_RESERVED_RANGE(34, 37);
  HostErr (*GetDictEntry)(_AIDictionary* dictionary, HostDictKey key, _AIDictionary** value);
  HostErr (*SetDictEntry)(_AIDictionary* dictionary, HostDictKey key, _AIDictionary* value);
  HostErr (*GetArrayEntry)(_AIDictionary* dictionary, HostDictKey key, _AIArray** value);
  HostErr (*SetArrayEntry)(_AIDictionary* dictionary, HostDictKey key, _AIArray* value);
  QEN_SUITE_RESERVED(42);
  HostErr (*SetUnicodeStringEntry)(_AIDictionary* dictionary, HostDictKey key, HostUnicodeString value);
};
QEN_SUITE_ENTRY(AIDictionarySuite, ReleaseDictionary, 3);
QEN_SUITE_ENTRY(AIDictionarySuite, Begin, 7);
QEN_SUITE_ENTRY(AIDictionarySuite, Key, 8);
QEN_SUITE_ENTRY(AIDictionarySuite, GetKeyString, 9);
QEN_SUITE_ENTRY(AIDictionarySuite, IsKnown, 10);
QEN_SUITE_ENTRY(AIDictionarySuite, DeleteEntry, 11);
QEN_SUITE_ENTRY(AIDictionarySuite, Get, 24);
QEN_SUITE_ENTRY(AIDictionarySuite, Set, 25);
QEN_SUITE_ENTRY(AIDictionarySuite, SetBooleanEntry, 27);
QEN_SUITE_ENTRY(AIDictionarySuite, SetIntegerEntry, 29);
QEN_SUITE_ENTRY(AIDictionarySuite, SetRealEntry, 33);
QEN_SUITE_ENTRY(AIDictionarySuite, GetDictEntry, 38);
QEN_SUITE_ENTRY(AIDictionarySuite, SetDictEntry, 39);
QEN_SUITE_ENTRY(AIDictionarySuite, GetArrayEntry, 40);
QEN_SUITE_ENTRY(AIDictionarySuite, SetArrayEntry, 41);
QEN_SUITE_ENTRY(AIDictionarySuite, SetUnicodeStringEntry, 43);

struct AIDictionaryIteratorSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*Release)(HostDictIterator iterator);
  QEN_SUITE_RESERVED_RANGE(2, 5);
  uint8_t (*AtEnd)(HostDictIterator iterator);
  HostErr (*Next)(HostDictIterator iterator);
  QEN_SUITE_RESERVED(8);
  // Null at the end.
  HostDictKey (*GetKey)(HostDictIterator iterator);
};
QEN_SUITE_ENTRY(AIDictionaryIteratorSuite, Release, 1);
QEN_SUITE_ENTRY(AIDictionaryIteratorSuite, AtEnd, 6);
QEN_SUITE_ENTRY(AIDictionaryIteratorSuite, Next, 7);
QEN_SUITE_ENTRY(AIDictionaryIteratorSuite, GetKey, 9);
