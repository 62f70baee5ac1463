/*
 * Reads the wall clock as UTC, either in real time or as a pinned moment that moves with the timer
 * module's virtual clock. GetSystemTime and GetSystemTimeAsFileTime convert that reading; FILETIME
 * is microseconds times 10, shifted by kUnixEpochIntervals. Calendar dates become day counts
 * through daysFromCivil. Zone data comes from the C library after tzset.
 */
#include "platform/win/WinTime.h"

#include <atomic>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "platform/win/WinTimer.h"

namespace {

constexpr int64_t kIntervalsPerSecond = 10000000;
constexpr int64_t kUnixEpochIntervals = 116444736000000000;  // 1601-01-01 to 1970-01-01

void toFileTime(uint64_t intervals, FILETIME* file) {
  file->dwLowDateTime = static_cast<DWORD>(intervals);
  file->dwHighDateTime = static_cast<DWORD>(intervals >> 32);
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls last. An era is 400 years of 146097 days.
  // For daysFromCivil(1970, 1, 1): y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so
  // 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool isLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The pinned moment in microseconds since 1970 and the virtual clock's reading at the pin.
std::atomic<bool> gPinned{false};
std::atomic<int64_t> gPinMicros{0};
std::atomic<uint64_t> gPinClock{0};

}  // namespace

namespace winstub {

void pinWallClock(int year, int month, int day, int hour, int minute) {
  const int64_t seconds =
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 + minute * 60;
  gPinMicros = seconds * 1000000;
  gPinClock = clockMilliseconds();
  gPinned = true;
}

void unpinWallClock() { gPinned = false; }

bool wallClockPinned() { return gPinned; }

int64_t wallClockMicroseconds() {
  // Pinned time moves only with the virtual clock: advancing that clock by 1500 ms adds 1,500,000
  // µs to the pinned moment.
  if (gPinned) return gPinMicros + static_cast<int64_t>(clockMilliseconds() - gPinClock) * 1000;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

}  // namespace winstub

void GetSystemTime(SYSTEMTIME* time) {
  const int64_t micros = winstub::wallClockMicroseconds();
  const time_t seconds = static_cast<time_t>(micros / 1000000);
  tm parts;
  gmtime_r(&seconds, &parts);
  time->wYear = static_cast<WORD>(parts.tm_year + 1900);
  time->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  time->wDay = static_cast<WORD>(parts.tm_mday);
  time->wHour = static_cast<WORD>(parts.tm_hour);
  time->wMinute = static_cast<WORD>(parts.tm_min);
  time->wSecond = static_cast<WORD>(parts.tm_sec);
  time->wMilliseconds = static_cast<WORD>(micros / 1000 % 1000);
}

void GetSystemTimeAsFileTime(FILETIME* time) {
  toFileTime(static_cast<uint64_t>(winstub::wallClockMicroseconds() * 10 + kUnixEpochIntervals), time);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* system, FILETIME* file) {
  static const unsigned kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!system || !file) return FALSE;
  const SYSTEMTIME& s = *system;
  // wDayOfWeek is ignored. Fields out of range are rejected, and so are years outside 1601 to
  // 30827.
  if (s.wYear < 1601 || s.wYear > 30827 || s.wMonth < 1 || s.wMonth > 12 || s.wDay < 1 || s.wHour > 23 ||
      s.wMinute > 59 || s.wSecond > 59 || s.wMilliseconds > 999)
    return FALSE;
  // February gains its leap day only in leap years: a year divisible by 100 but not by 400 refuses
  // day 29.
  if (s.wDay > kMonthDays[s.wMonth - 1] + (s.wMonth == 2 && isLeap(s.wYear) ? 1u : 0u)) return FALSE;
  const int64_t seconds =
      daysFromCivil(s.wYear, s.wMonth, s.wDay) * 86400 + s.wHour * 3600 + s.wMinute * 60 + s.wSecond;
  toFileTime(static_cast<uint64_t>(seconds * kIntervalsPerSecond + s.wMilliseconds * 10000LL + kUnixEpochIntervals),
             file);
  return TRUE;
}

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* info) {
  std::memset(info, 0, sizeof(*info));
  tzset();
  // POSIX timezone is in seconds west of UTC, the same sign as Bias: 18000 becomes 300 minutes.
  info->Bias = static_cast<LONG>(timezone / 60);
  const time_t now = std::time(nullptr);
  tm current;
  if (!localtime_r(&now, &current)) return TIME_ZONE_ID_UNKNOWN;
  // The daylight offset from whichever half of the year observes it.
  tm probe = current;
  // Probes the first of January and the first of July, one of which is in daylight time in either
  // hemisphere when the zone has it. A tm_isdst of -1 lets mktime decide.
  for (int month : {0, 6}) {
    tm candidate = current;
    candidate.tm_mon = month;
    candidate.tm_mday = 1;
    candidate.tm_isdst = -1;
    const time_t at = mktime(&candidate);
    if (localtime_r(&at, &candidate) && candidate.tm_isdst > 0) probe = candidate;
  }
  if (current.tm_isdst > 0) probe = current;
  // tm_gmtoff is in seconds east of UTC: -14400 with a Bias of 300 gives 240 - 300 = -60.
  if (probe.tm_isdst > 0) info->DaylightBias = static_cast<LONG>(-probe.tm_gmtoff / 60 - info->Bias);
  // daylight, which tzset sets, is zero for a zone with no daylight rules.
  if (!daylight) return TIME_ZONE_ID_UNKNOWN;
  return current.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}
