// "AI Unicode String Suite" 9: the host's Unicode strings.
//
// A string is made into the handle variable passed by address and given back with Destroy. A null
// handle reads as the empty string; Append and Assign on a null handle make a new string into it.
// Lengths and indices count UTF-16 units.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SPBlocksSuite.h"
#include "platform/host/SuiteList.h"

struct _t_AIUnicodeStringOpaque;
using HostUnicodeString = _t_AIUnicodeStringOpaque*;

// Byte encodings of the host's text conversions.
constexpr int32_t kHostPlatformEncoding = 0;
constexpr int32_t kHostUtf8Encoding = 1;

struct AIUnicodeStringSuite {
  HostErr (*Initialize)(HostUnicodeString* str, const char* bytes, int32_t byteCount, int32_t encoding);
  // A length of -1 reads up to the first NUL.
  HostErr (*InitializeUTF16)(HostUnicodeString* str, const char16_t* text, int32_t length);
  // count copies of one code point.
  HostErr (*InitializeChar)(HostUnicodeString* str, int32_t count, uint32_t codePoint);
  HostErr (*Destroy)(HostUnicodeString str);
  HostErr (*Append)(HostUnicodeString* str, HostUnicodeString other);
  QEN_SUITE_RESERVED(5);
  HostErr (*Assign)(HostUnicodeString* str, HostUnicodeString other);
  QEN_SUITE_RESERVED(7);
  HostErr (*CharAt)(HostUnicodeString str, int32_t index, uint32_t* codePoint);
  QEN_SUITE_RESERVED_RANGE(9, 15);
  int32_t (*Length)(HostUnicodeString str);
  QEN_SUITE_RESERVED_RANGE(17, 35);
  // The string's own UTF-16 units, valid until the string changes; answers their count.
  int32_t (*GetUTF16Buffer)(HostUnicodeString str, const char16_t** buffer);
  // The text in a byte encoding, in a new host block (NUL-terminated; the count excludes the NUL).
  HostErr (*GetAs)(HostUnicodeString str, int32_t encoding, HostByteBuffer* buffer, uint32_t* byteCount);
};
QEN_SUITE_ENTRY(AIUnicodeStringSuite, Initialize, 0);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, InitializeUTF16, 1);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, InitializeChar, 2);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, Destroy, 3);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, Append, 4);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, Assign, 6);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, CharAt, 8);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, Length, 16);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, GetUTF16Buffer, 36);
QEN_SUITE_ENTRY(AIUnicodeStringSuite, GetAs, 37);
