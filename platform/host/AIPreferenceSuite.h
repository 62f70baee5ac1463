// "AI Preference Suite" 7: the host's own preferences, addressed by a prefix (null for none) and
// a suffix. Booleans travel as one byte.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIPreferenceSuite {
  HostErr (*GetBooleanPreference)(const char* prefix, const char* suffix, uint8_t* value);
  HostErr (*PutBooleanPreference)(const char* prefix, const char* suffix, uint8_t value);
  HostErr (*GetIntegerPreference)(const char* prefix, const char* suffix, int32_t* value);
  HostErr (*PutIntegerPreference)(const char* prefix, const char* suffix, int32_t value);
  HostErr (*GetRealPreference)(const char* prefix, const char* suffix, double* value);
  QEN_SUITE_RESERVED_RANGE(5, 25);
  // Non-zero when the host has the preference.
  uint8_t (*QueryPreference)(const char* prefix, const char* suffix);
};
QEN_SUITE_ENTRY(AIPreferenceSuite, GetBooleanPreference, 0);
QEN_SUITE_ENTRY(AIPreferenceSuite, PutBooleanPreference, 1);
QEN_SUITE_ENTRY(AIPreferenceSuite, GetIntegerPreference, 2);
QEN_SUITE_ENTRY(AIPreferenceSuite, PutIntegerPreference, 3);
QEN_SUITE_ENTRY(AIPreferenceSuite, GetRealPreference, 4);
QEN_SUITE_ENTRY(AIPreferenceSuite, QueryPreference, 26);
