#include "platform/win/WinTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

uint64_t intervals(const FILETIME& file) {
  return static_cast<uint64_t>(file.dwHighDateTime) << 32 | file.dwLowDateTime;
}

TEST(SystemTimeToFileTime, CountsIntervalsSince1601AndRefusesInvalidDates) {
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

TEST(GetSystemTime, IsTheCurrentUtcTime) {
  SYSTEMTIME now;
  const time_t before = std::time(nullptr);
  GetSystemTime(&now);
  FILETIME file;
  ASSERT_TRUE(SystemTimeToFileTime(&now, &file));
  const int64_t seconds = static_cast<int64_t>((intervals(file) - 116444736000000000ULL) / 10000000);
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, std::time(nullptr));
}

}  // namespace
