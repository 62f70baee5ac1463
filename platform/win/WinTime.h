// System time and the time-zone record.
#pragma once

#include "platform/win/WinTypes.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct TIME_ZONE_INFORMATION {
  LONG Bias;  // minutes to add to local standard time to get UTC
  WCHAR StandardName[32];
  SYSTEMTIME StandardDate;
  LONG StandardBias;
  WCHAR DaylightName[32];
  SYSTEMTIME DaylightDate;
  LONG DaylightBias;  // added to Bias while daylight-saving time is in effect
};

#define TIME_ZONE_ID_UNKNOWN 0
#define TIME_ZONE_ID_STANDARD 1
#define TIME_ZONE_ID_DAYLIGHT 2

// UTC, millisecond resolution: the wall clock (winstub::wallClockMicroseconds).
void GetSystemTime(SYSTEMTIME* time);
void GetSystemTimeAsFileTime(FILETIME* time);
BOOL SystemTimeToFileTime(const SYSTEMTIME* system, FILETIME* file);
// From the C library's zone (TZ): Bias is the standard offset, StandardBias 0, DaylightBias the
// extra offset of daylight-saving time (0 for zones without it).
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* info);

namespace winstub {
// Pins the wall clock: from now on it reads the given UTC moment plus the virtual clock's progress
// since the pin (WinTimer.h), so dates follow the host's simulated time. Unpinned, it is real time.
void pinWallClock(int year, int month, int day, int hour, int minute);
void unpinWallClock();
bool wallClockPinned();
// Microseconds since 1970-01-01 UTC on the wall clock.
int64_t wallClockMicroseconds();
}  // namespace winstub
