/*
 * Tests the core Duration, Time, Date and DateTime wrappers over the qen::plat types, along with
 * the letter codes of format. A duration holds seconds and microseconds that share one sign, and
 * it saturates at the int64 limits. A Time clamps its fields and wraps at midnight. Dates built
 * from fields or moved stay between 1970-01-01 and 9999-12-31, and an impossible date falls back
 * to 1970-01-01. The helpers build core values from plat fields, and fields() exposes the raw pair
 * so results can be compared exactly.
 */
#include "qen_plat/Sources/qenplatTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/win/WinTime.h"
#include "platform/win/WinTimer.h"

namespace {

using qen::core::Date;
using qen::core::DateTime;
using qen::core::Duration;
using qen::core::Time;
using PlatDuration = qen::plat::Duration;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

Duration seconds(int64_t s, int32_t us = 0) { return Duration(PlatDuration(s, us)); }
// Goes through fromTotalSeconds, so fractional hours such as 0.5 are possible.
Duration hours(double h) { return Duration(PlatDuration::fromTotalSeconds(h * 3600)); }
std::pair<int64_t, int32_t> fields(const Duration& d) {
  return {d.platformValue().seconds(), d.platformValue().microseconds()};
}
Time time(int16_t h, int16_t m, int16_t s = 0, int32_t us = 0) { return Time(qen::plat::Time(h, m, s, us)); }
Date date(int16_t y, int16_t m, int16_t d) { return Date(qen::plat::Date(y, m, d)); }
DateTime dateTime(int16_t y, int16_t mo, int16_t d, int16_t h = 0, int16_t mi = 0, int16_t s = 0, int32_t us = 0) {
  return DateTime(qen::plat::DateTime(y, mo, d, h, mi, s, us));
}
const char* kStamp = "Y-m-d H:i:s.u";

// ---- durations

TEST(Duration, BuildsFromDaysAndFields) {
  EXPECT_EQ(PlatDuration(), PlatDuration(0, 0));
  // A Duration built from an int64_t counts days: 2 days is 48 hours, or 172800 seconds.
  EXPECT_EQ(Duration(int64_t{2}).inHours(), 48);
  EXPECT_EQ(Duration(int64_t{2}).inSeconds(), 2 * 86400);
  EXPECT_EQ(fields(Duration(int64_t{-1})), std::make_pair(int64_t{-86400}, 0));
  // inYears divides by 365 days, so 366 days gives 366/365, about 1.0027.
  EXPECT_EQ(Duration(int64_t{365}).inYears(), 1.0);
  EXPECT_NEAR(Duration(int64_t{366}).inYears(), 1.0027, 1e-4);
}

TEST(Duration, ArithmeticTruncatesSecondsAndRoundsMicroseconds) {
  // 1 s minus 1.5 s is (0, -500000), with the sign carried by the microseconds. 0.9999996 s rounds
  // its microseconds up to 1000000 without carrying into seconds, yet inSeconds still reads 1.0.
  // 2.000001 plus -5.000002 gives (-3, -1).
  const std::pair<Duration, std::pair<int64_t, int32_t>> cases[] = {
      {seconds(1) - seconds(1, 500000), {0, -500000}},
      {seconds(1) * (1.0 / 3), {0, 333333}},
      {seconds(1) / 3, {0, 333333}},
      {seconds(1) * 0.9999996, {0, 1000000}},
      {-seconds(3, 250000), {-3, -250000}},
      {seconds(2, 1) + seconds(-5, -2), {-3, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(fields(c.first), c.second);
  EXPECT_EQ((seconds(1) * 0.9999996).inSeconds(), 1.0);

  // 10 - 4 = 6, then 6 * 2 = 12, then 12 / 4 = 3, then 3 + 0.5 = 3.5 s.
  Duration d = seconds(10);
  d -= seconds(4);
  d *= 2;
  d /= 4;
  d += seconds(0, 500000);
  EXPECT_EQ(fields(d), std::make_pair(int64_t{3}, 500000));
}

TEST(Duration, EqualityComparesFieldsAndOrderingComparesTotals) {
  // (0, 1000000) and (1, 0) have different fields, so they are unequal. Ordering compares totals,
  // though, so neither is less than the other, and both <= and >= hold.
  const Duration split = seconds(0, 1000000), whole = seconds(1);
  EXPECT_NE(split, whole);
  EXPECT_FALSE(split < whole);
  EXPECT_FALSE(split > whole);
  EXPECT_TRUE(split <= whole);
  EXPECT_TRUE(split >= whole);
  EXPECT_LT(seconds(1), seconds(1, 1));
  EXPECT_GT(seconds(-1), seconds(-2));
}

TEST(Duration, DivisionByZeroAndOverflowSaturate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Division by zero saturates according to the combined sign, including the sign of -0.0. 0/0 and
  // NaN give zero, products too large to hold clamp, and negating kMin gives kMax.
  const std::pair<Duration, std::pair<int64_t, int32_t>> cases[] = {
      {seconds(1) / 0.0, {kMax, 0}},   {seconds(-1) / 0.0, {kMin, 0}},
      {seconds(1) / -0.0, {kMin, 0}},  {seconds(0) / 0.0, {0, 0}},
      {seconds(1) * 1e300, {kMax, 0}}, {seconds(1) * -1e300, {kMin, 0}},
      {seconds(1) * nan, {0, 0}},      {seconds(kMax) + seconds(kMax), {kMax, 0}},
      {-seconds(kMin), {kMax, 0}},     {Duration(kMax), {kMax, 0}},
      {Duration(kMin), {kMin, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(fields(c.first), c.second);
}

// Sets TZ for one scope and calls tzset so the C library reads it again. On destruction it
// restores the old value or unsets TZ.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    old_ ? setenv("TZ", old_->c_str(), 1) : unsetenv("TZ");
    tzset();
  }

 private:
  // The old value is copied because the pointer returned by getenv may not stay valid after
  // setenv.
  std::optional<std::string> old_;
};

TEST(Duration, LocalTimeZoneOffsetIsPositiveEastOfGreenwich) {
  const std::pair<const char*, int64_t> cases[] = {
      {"UTC0", 0}, {"<+01>-1", 3600}, {"<-0530>5:30", -19800}, {"EST5EDT,0/0,J365/25", -14400}};
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.first);
    EXPECT_EQ(fields(Duration::localTimeZoneOffset()), std::make_pair(c.second, 0)) << c.first;
  }
}

// ---- times of day

TEST(Time, FieldsAreLimitedWithoutCarrying) {
  // Each field is clamped to its own range with no carrying: 25 becomes 23, 70 becomes 59, -3
  // becomes 0, and 2000000 becomes 999999.
  EXPECT_EQ(time(25, 70, -3, 2000000).format("H:i:s.u"), "23:59:00.999999");
  Time t = time(10, 20, 30, 40);
  t.setHour(30);
  EXPECT_EQ(t.format("H:i:s.u"), "23:20:30.000040");
  t.setMinute(-1);
  EXPECT_EQ(t.format("H:i:s.u"), "23:00:30.000040");
  t.setMicrosecond(1000000);
  EXPECT_EQ(t.microsecond(), 999999);
}

TEST(Time, FromSecondsSinceMidnightStaysOnItsDay) {
  // Negative values, values of a whole day or more, and 86399.9999996 (whose microseconds round up
  // to 86400 s) all give midnight.
  const std::pair<double, const char*> cases[] = {
      {3661.5, "01:01:01.500000"},        {-5, "00:00:00.000000"},      {86400, "00:00:00.000000"},
      {86399.9999996, "00:00:00.000000"}, {86399.5, "23:59:59.500000"}, {1e300, "00:00:00.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Time(qen::plat::Time(c.first)).format("H:i:s.u"), c.second) << c.first;
  EXPECT_EQ(Time(qen::plat::Time(86400.0)), Time());
  EXPECT_EQ(Time(qen::plat::Time(86399.9999996)), Time());
  Time t;
  t.setSecondsSinceMidnight(45296.25);
  EXPECT_EQ(t.secondsSinceMidnight(), 45296.25);
}

TEST(Time, MovingWrapsAtMidnight) {
  // Moving is modulo a day: 23:00 + 2 h is 01:00, and 12:00 - 36 h is -24 h, which is midnight.
  EXPECT_EQ(time(23, 0) + hours(2), time(1, 0));
  EXPECT_EQ(time(1, 0) - hours(2), time(23, 0));
  EXPECT_EQ(Time() - seconds(86400), Time());
  EXPECT_EQ(time(12, 0) + hours(-36), Time());
  EXPECT_LT((time(12, 0) + seconds(kMax)).secondsSinceMidnight(), 86400);  // imprecise, but defined
  Time t = time(6, 0);
  t += hours(20);
  t -= hours(1);
  EXPECT_EQ(t, time(1, 0));
  // A difference between two times is not wrapped: 01:00 - 23:00 is -22 h, or -79200 s.
  EXPECT_EQ(fields(time(1, 0) - time(23, 0)), std::make_pair(int64_t{-79200}, 0));
}

TEST(Time, OrdersByFields) {
  EXPECT_NE(time(10, 0, 0, 1), time(10, 0));
  EXPECT_GT(time(10, 0, 0, 1), time(10, 0));
  EXPECT_LT(time(9, 59, 59, 999999), time(10, 0));
  EXPECT_LE(time(10, 0), time(10, 0));
  EXPECT_GE(time(10, 1), time(10, 0));
}

// ---- dates

TEST(Date, YearMonthDayIsLimitedOrFallsBack) {
  // An impossible day such as 2023-02-29 and a year below 1970 fall back to 1970-01-01. Year 12000
  // clamps to 9999-12-31. Out-of-range month and day values clamp, so 13 and 40 become 12 and 31,
  // and 0 becomes 1.
  const std::pair<Date, const char*> cases[] = {
      {date(2023, 2, 29), "1970-01-01"},  {date(1969, 5, 5), "1970-01-01"}, {date(12000, 1, 1), "9999-12-31"},
      {date(2024, 13, 40), "2024-12-31"}, {date(2024, 0, 0), "2024-01-01"}, {Date(), "1970-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first.format("Y-m-d"), c.second);
}

TEST(Date, ParsesTextOrFallsBack) {
  // Surrounding spaces are trimmed. Parsed text may hold earlier years such as 1500, but 1399,
  // malformed text and impossible dates all fall back to 1970-01-01.
  const std::pair<const char*, const char*> cases[] = {
      {" 2024-03-05 ", "2024-03-05"},
      {"Y-m-d", "1970-01-01"},
      {"2023-02-29", "1970-01-01"},
      {"1500-01-01", "1500-01-01"},
      {"", "1970-01-01"},
      {"2024-13-01", "1970-01-01"},
      {"1399-12-31", "1970-01-01"},
      {"not-a-date-time", "1970-01-01"},
      {"2024", "1970-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(Date(c.first).format("Y-m-d"), c.second) << c.first;
}

// A setter that would produce an impossible date, such as 31 April, 30 February or 29 February
// 2023, leaves the date unchanged. Out-of-range values are clamped instead: year 1900 becomes
// 1970, day 0 becomes 1, and month 99 becomes 12.
TEST(Date, SettersLimitAndKeepTheDateWhenRefused) {
  struct Case {
    Date start;
    void (Date::*setter)(int16_t);
    int16_t value;
    const char* expected;
  } cases[] = {
      {date(2024, 4, 10), &Date::setDay, 31, "2024-04-10"},    {date(2024, 1, 30), &Date::setMonth, 2, "2024-01-30"},
      {date(2024, 2, 29), &Date::setYear, 2023, "2024-02-29"}, {date(2024, 5, 5), &Date::setYear, 1900, "1970-05-05"},
      {date(2024, 4, 10), &Date::setDay, 0, "2024-04-01"},     {date(2024, 4, 10), &Date::setMonth, 99, "2024-12-10"},
  };
  for (auto& c : cases) {
    (c.start.*c.setter)(c.value);
    EXPECT_EQ(c.start.format("Y-m-d"), c.expected);
  }
}

// The date moves to the day on which its midnight lands after the move: +23 h stays on 1 March,
// while -1 h reaches 29 February, because 2024 is a leap year. Results are clamped to the range.
TEST(Date, MovesToTheDayOfTheMovedMidnightWithinTheRange) {
  const Date march1 = date(2024, 3, 1);
  const std::pair<Date, const char*> cases[] = {
      {march1 + hours(23), "2024-03-01"},
      {march1 - hours(1), "2024-02-29"},
      {march1 + hours(-1), "2024-02-29"},
      {march1 - hours(-36), "2024-03-02"},
      {date(1970, 1, 5) - Duration(int64_t{10}), "1970-01-01"},
      {date(9999, 12, 30) + Duration(int64_t{5}), "9999-12-31"},
      {march1 + Duration(int64_t{-200000}), "1970-01-01"},
      {march1 - Duration(int64_t{-3000000}), "9999-12-31"},
      {march1 + seconds(kMax), "9999-12-31"},
      {march1 - seconds(kMax), "1970-01-01"},
      {march1 + seconds(kMin), "1970-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first.format("Y-m-d"), c.second);
  Date d = march1;
  d += Duration(int64_t{31});
  d -= Duration(int64_t{1});
  EXPECT_EQ(d.format("Y-m-d"), "2024-03-31");
}

TEST(Date, DifferenceIsWholeDays) {
  // 2024 is a leap year, so February has 29 days, giving 29 * 86400 s. From 1970 to 2100 is 47482
  // days.
  EXPECT_EQ(fields(date(2024, 3, 1) - date(2024, 2, 1)), std::make_pair(int64_t{29 * 86400}, 0));
  EXPECT_EQ(fields(date(2100, 1, 1) - date(1970, 1, 1)), std::make_pair(int64_t{47482} * 86400, 0));
  EXPECT_EQ(fields(date(1970, 1, 1) - date(1970, 1, 2)), std::make_pair(int64_t{-86400}, 0));
}

TEST(Date, CalendarGetters) {
  // ISO weeks apply: Sunday 2021-01-03 falls in week 53 of the previous year, and 2024-12-30 falls
  // in week 1. Date() is 1970-01-01, a Thursday, which is 4 when Monday is 1. 2100 is not a leap
  // year.
  EXPECT_EQ(date(2021, 1, 3).weekOfYear(), 53);
  EXPECT_EQ(date(2024, 12, 30).weekOfYear(), 1);
  EXPECT_EQ(Date().weekOfYear(), 1);
  EXPECT_EQ(Date().dayOfWeek(), 4);
  EXPECT_EQ(date(2024, 2, 10).daysInMonth(), 29);
  EXPECT_EQ(date(2100, 2, 10).daysInMonth(), 28);
  EXPECT_EQ(date(2024, 12, 31).dayOfYear(), 366);
  EXPECT_LT(date(2024, 3, 5), date(2024, 3, 6));
  EXPECT_GT(date(2025, 1, 1), date(2024, 12, 31));
  EXPECT_LE(date(2024, 3, 5), date(2024, 3, 5));
}

// ---- date-times

TEST(DateTime, NowIsUtcWithMillisecondFraction) {
  // now(false) drops the fraction of a second, and now(true) keeps whole milliseconds.
  EXPECT_EQ(DateTime::now(false).time().microsecond(), 0);
  EXPECT_EQ(DateTime::now(true).time().microsecond() % 1000, 0);
  const DateTime now = DateTime::now(false);
  const double expected = static_cast<double>(std::time(nullptr));
  // Seconds since the 1970 epoch must match std::time within 2 s.
  EXPECT_NEAR((now - DateTime(qen::plat::DateTime(0.0))).inSeconds(), expected, 2);
  // Midnight may pass between two readings of the clock: the date of now is one of today's around it.
  const Date before = Date::today();
  const Date nowDate = DateTime::now(false).date();
  EXPECT_TRUE(nowDate == before || nowDate == Date::today());
}

TEST(DateTime, TodayAndNowFollowThePinnedWallClock) {
  // While the clock is pinned, today and now read the pinned time, and skipping the clock carries
  // past midnight into 2026-12-11.
  winstub::pinWallClock(2026, 12, 10, 23, 59);
  EXPECT_EQ(Date::today().format("Y-m-d"), "2026-12-10");
  EXPECT_EQ(DateTime::now(false).format("Y-m-d H:i"), "2026-12-10 23:59");
  winstub::skipClock(60000);
  EXPECT_EQ(Date::today().format("Y-m-d"), "2026-12-11");
  // Adding 29 days crosses the year end: 21 days reach 2026-12-31 and 8 more give 2027-01-09.
  EXPECT_EQ((Date::today() + Duration(int64_t{29})).format("Y-m-d"), "2027-01-09");
  winstub::unpinWallClock();
}

TEST(DateTime, FromSecondsAndFieldsClampsWholeAtTheLowerLimit) {
  // Negative seconds and dates before 1970 clamp the whole value to 1970-01-01 00:00. 1e300 clamps
  // to the last microsecond of 9999-12-31. An impossible date falls back to 1970-01-01 but keeps
  // its 10:00 time.
  const std::pair<DateTime, const char*> cases[] = {
      {DateTime(qen::plat::DateTime(0.0)), "1970-01-01 00:00:00.000000"},
      {DateTime(qen::plat::DateTime(86399.5)), "1970-01-01 23:59:59.500000"},
      {DateTime(qen::plat::DateTime(-1.5)), "1970-01-01 00:00:00.000000"},
      {DateTime(qen::plat::DateTime(1709631903.25)), "2024-03-05 09:45:03.250000"},
      {DateTime(qen::plat::DateTime(1e300)), "9999-12-31 23:59:59.999999"},
      {dateTime(1969, 12, 31, 10), "1970-01-01 00:00:00.000000"},
      {dateTime(2023, 2, 29, 10), "1970-01-01 10:00:00.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first.format(kStamp), c.second);
}

TEST(DateTime, MovesByDurationsWithinTheRange) {
  // Moves carry across days. Below the range the whole value becomes 1970-01-01 00:00, and above
  // it the value becomes 9999-12-31 23:59:59.999999.
  const std::pair<DateTime, const char*> cases[] = {
      {dateTime(2024, 3, 5, 23, 30) + hours(1), "2024-03-06 00:30:00.000000"},
      {dateTime(2024, 3, 5, 0, 30) - hours(1), "2024-03-04 23:30:00.000000"},
      {dateTime(2024, 3, 5, 12) + hours(-36), "2024-03-04 00:00:00.000000"},
      {dateTime(1970, 1, 1, 10) - Duration(int64_t{1}), "1970-01-01 00:00:00.000000"},
      {dateTime(9999, 12, 31, 12) + Duration(int64_t{1}), "9999-12-31 23:59:59.999999"},
      {dateTime(2024, 3, 5) - Duration(int64_t{10000 * 365}), "1970-01-01 00:00:00.000000"},
      {dateTime(2000, 1, 1) + Duration(int64_t{30000}), "2082-02-19 00:00:00.000000"},
      {dateTime(2024, 3, 5, 10) + seconds(1, 250000), "2024-03-05 10:00:01.250000"},
      {dateTime(2024, 3, 5, 10) - seconds(kMin), "9999-12-31 23:59:59.999999"},
      {dateTime(2024, 3, 5, 10) + seconds(kMin), "1970-01-01 00:00:00.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first.format(kStamp), c.second);
  // 10:00 plus 48 h is 10:00 on 7 March, and minus half an hour gives 09:30.
  DateTime t = dateTime(2024, 3, 5, 10);
  t += hours(48);
  t -= hours(0.5);
  EXPECT_EQ(t.format(kStamp), "2024-03-07 09:30:00.000000");
}

TEST(DateTime, DifferenceAndOrdering) {
  // 10:00 on 5 March minus 12:00 on 4 March is 22 h, or 79200 s.
  EXPECT_EQ(fields(dateTime(2024, 3, 5, 10) - dateTime(2024, 3, 4, 12)), std::make_pair(int64_t{79200}, 0));
  EXPECT_TRUE(dateTime(2024, 3, 5, 10) > dateTime(2024, 3, 4, 23));
  EXPECT_FALSE(dateTime(2024, 3, 4, 23) > dateTime(2024, 3, 5, 10));
  EXPECT_LT(dateTime(2024, 3, 5, 9), dateTime(2024, 3, 5, 10));
  EXPECT_EQ(dateTime(2024, 3, 5, 9).date(), date(2024, 3, 5));
  EXPECT_EQ(dateTime(2024, 3, 5, 9).time(), time(9, 0));
  EXPECT_GE(dateTime(2024, 3, 5, 9), dateTime(2024, 3, 5, 9));
}

// ---- the format language

TEST(FormatCodes, EachCodeAsTheDateTimeDateAndTimePrintIt) {
  // A Date prints time codes as literal letters and a Time prints date codes as literal letters. A
  // backslash escapes the next letter, unknown codes such as T print as themselves, and a trailing
  // backslash is dropped. z counts from 1, so 5 March 2024 is 31 + 29 + 5 = 65. N gives 2 for
  // Tuesday.
  const DateTime stamp = dateTime(2024, 3, 5, 9, 5, 3, 42);  // a Tuesday
  struct Case {
    const char* format;
    const char* dateTime;
    const char* date;
    const char* time;
  } cases[] = {
      {"d", "05", "05", "d"},
      {"j", "5", "5", "j"},
      {"D", "Tue", "Tue", "D"},
      {"l", "Tuesday", "Tuesday", "l"},
      {"N", "2", "2", "N"},
      {"z", "65", "65", "z"},
      {"W", "10", "10", "W"},
      {"F", "March", "March", "F"},
      {"M", "Mar", "Mar", "M"},
      {"m", "03", "03", "m"},
      {"n", "3", "3", "n"},
      {"t", "31", "31", "t"},
      {"Y", "2024", "2024", "Y"},
      {"y", "24", "24", "y"},
      {"H", "09", "H", "09"},
      {"G", "9", "G", "9"},
      {"h", "09", "h", "09"},
      {"g", "9", "g", "9"},
      {"i", "05", "i", "05"},
      {"s", "03", "s", "03"},
      {"u", "000042", "u", "000042"},
      {"A", "AM", "A", "AM"},
      {"a", "am", "a", "am"},
      {"\\Y\\H", "YH", "YH", "YH"},
      {"T", "T", "T", "T"},
      {"x\\", "x", "x", "x"},
      {"Y-m-d H:i:s", "2024-03-05 09:05:03", "2024-03-05 H:i:s", "Y-m-d 09:05:03"},
      {"D, d M Y g:i a", "Tue, 05 Mar 2024 9:05 am", "Tue, 05 Mar 2024 g:i a", "D, d M Y 9:05 am"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stamp.format(c.format), c.dateTime) << c.format;
    EXPECT_EQ(stamp.date().format(c.format), c.date) << c.format;
    EXPECT_EQ(stamp.time().format(c.format), c.time) << c.format;
  }
}

TEST(FormatCodes, TwelveHourClockAndYearEdges) {
  // g and h write 0 and 12 as 12, with h padding to two digits. Noon and everything after it is
  // pm.
  const std::pair<Time, const char*> times[] = {
      {time(13, 5), "1:05 pm PM 01"},   {time(0, 30), "12:30 am AM 12"},
      {time(12, 0), "12:00 pm PM 12"},  {time(12, 59, 59, 999999), "12:59 pm PM 12"},
      {time(11, 59), "11:59 am AM 11"}, {time(21, 0), "9:00 pm PM 09"},
      {time(22, 0), "10:00 pm PM 10"},
  };
  for (const auto& c : times) EXPECT_EQ(c.first.format("g:i a A h"), c.second);
  // Sunday is 7, which confirms that N counts from Monday as 1.
  EXPECT_EQ(date(2024, 3, 10).format("N D"), "7 Sun");
  EXPECT_EQ(date(2005, 6, 7).format("y"), "05");
  // y prints the last two digits of the year, so 1500 prints as 00.
  EXPECT_EQ(Date("1500-01-01").format("y Y"), "00 1500");
}

}  // namespace
