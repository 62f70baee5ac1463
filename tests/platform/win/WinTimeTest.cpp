/*
 * Checks the conversions between SYSTEMTIME and FILETIME, which is the 64-bit count of 100 ns
 * intervals since 1601 that intervals rebuilds from its two halves. Also checks the wall clock,
 * which the winstub helpers can pin to a date and move forward with the virtual clock.
 */
#include "platform/win/WinTime.h"

#include <gtest/gtest.h>

#include "platform/win/WinTimer.h"

#include <time.h>

namespace {

uint64_t intervals(const FILETIME& file) {
  return static_cast<uint64_t>(file.dwHighDateTime) << 32 | file.dwLowDateTime;
}

TEST(SystemTimeToFileTime, CountsIntervalsSince1601AndRefusesInvalidDates) {
  // Fields run year, month, day of week, day, hour, minute, second, millisecond. The last case is
  // the final millisecond of the 2024 leap day, where 999 ms adds 9990000 intervals.
  const std::pair<SYSTEMTIME, uint64_t> cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},
      {{2024, 2, 4, 29, 23, 59, 59, 999}, 133537247999990000ULL},
  };
  for (const auto& c : cases) {
    FILETIME file{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.first, &file)) << c.first.wYear;
    EXPECT_EQ(intervals(file), c.second) << c.first.wYear;
  }
  // These are refused: 29 February of a non-leap year, a year before 1601, month 13, hour 24 and
  // 1000 milliseconds.
  const SYSTEMTIME invalid[] = {{2023, 2, 0, 29, 0, 0, 0, 0},
                                {1600, 12, 0, 31, 0, 0, 0, 0},
                                {2024, 13, 0, 1, 0, 0, 0, 0},
                                {2024, 1, 0, 1, 24, 0, 0, 0},
                                {2024, 1, 0, 1, 0, 0, 0, 1000}};
  for (const auto& time : invalid) {
    FILETIME file{};
    EXPECT_FALSE(SystemTimeToFileTime(&time, &file)) << time.wYear << "-" << time.wMonth << "-" << time.wDay;
  }
}

// std::time may read a coarser clock that lags a second boundary by a tick; compare with the same clock.
int64_t realtimeSeconds() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

TEST(GetSystemTime, IsTheCurrentUtcTime) {
  SYSTEMTIME now;
  const int64_t before = realtimeSeconds();
  GetSystemTime(&now);
  const int64_t after = realtimeSeconds();
  FILETIME file;
  ASSERT_TRUE(SystemTimeToFileTime(&now, &file));
  // Subtracting the 1970 count from the first case and dividing by 10^7 gives Unix seconds. These
  // round down and so fall between the two readings.
  const int64_t seconds = static_cast<int64_t>((intervals(file) - 116444736000000000ULL) / 10000000);
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, after);
}

TEST(WallClock, PinnedItIsThePinPlusTheVirtualClocksProgress) {
  winstub::advanceClock(5);  // the pin counts from the clock's reading when it is made
  winstub::pinWallClock(2026, 12, 31, 23, 59);
  ASSERT_TRUE(winstub::wallClockPinned());
  SYSTEMTIME now;
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2026);
  EXPECT_EQ(now.wMonth, 12);
  EXPECT_EQ(now.wDay, 31);
  EXPECT_EQ(now.wDayOfWeek, 4);
  EXPECT_EQ(now.wHour * 60 + now.wMinute, 23 * 60 + 59);
  // Sixty virtual seconds and a bit take no real time and cross into the new year.
  winstub::skipClock(60500);
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2027);
  EXPECT_EQ(now.wMonth, 1);
  EXPECT_EQ(now.wDay, 1);
  EXPECT_EQ(now.wSecond, 0);
  EXPECT_EQ(now.wMilliseconds, 500);
  FILETIME file;
  GetSystemTimeAsFileTime(&file);
  // 1798761600 Unix seconds is 2027-01-01; the 500 ms is added and the sum is scaled by 10000
  // intervals per millisecond.
  EXPECT_EQ(intervals(file), 116444736000000000ULL + (1798761600ULL * 1000 + 500) * 10000);
  winstub::unpinWallClock();
  GetSystemTime(&now);
  EXPECT_GE(now.wYear, 2024);
  EXPECT_FALSE(winstub::wallClockPinned());
}

}  // namespace
