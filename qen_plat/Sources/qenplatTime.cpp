/*
 * Implements the calendar values on Boost.Date_Time: each plat Time and Date keeps one heap ptime,
 * Time pinned to 1970-01-01 and Date to midnight, and DateTime pairs one of each. __CalendarPoint
 * turns the operators and format into calls of each Self's private equals, moved, difference and
 * formatCode, which it reaches as a friend. Durations are added and scaled as double seconds and
 * rebuilt by fromTotalSeconds, while moves of dates and date-times go through Boost day numbers,
 * checked against the 1400..9999 calendar before being turned back into fields. The core classes
 * hold a heap copy of a plat value and forward their accessors and operators to it; the clock and
 * the time zone come from Windows calls.
 */
#include "qen_plat/Sources/qenplatTime.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>

#include "core/geometry/NumericUtils.h"
#include "platform/win/WinTime.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kMicrosPerSecond = 1000000;
// Microseconds in a day, 86400000000; the modulo and floorDiv steps below split a microsecond
// count into whole days and a time of day with it.
constexpr int64_t kMicrosPerDay = kSecondsPerDay * kMicrosPerSecond;
// Durations beyond this many days leave the calendar from any date.
constexpr double kDaysBeyondCalendar = 1e7;

// 1970-01-01: the day every Time point sits on, the default Date, and the origin of
// DateTime(double).
const gr::date kEpoch(1970, 1, 1);

int64_t dayNumberOf(int year, int month, int day) { return gr::date(year, month, day).day_number(); }
// Boost's Gregorian calendar covers 1400-01-01 through 9999-12-31; day numbers outside these
// bounds cannot be turned back into a date, so moves check them with inCalendar first.
const int64_t kFirstCalendarDay = dayNumberOf(1400, 1, 1);
const int64_t kLastCalendarDay = dayNumberOf(9999, 12, 31);
const int64_t kEpochDay = kEpoch.day_number();

bool inCalendar(int64_t dayNumber) { return dayNumber >= kFirstCalendarDay && dayNumber <= kLastCalendarDay; }

gr::date::ymd_type ymdOf(int64_t dayNumber) {
  return gr::gregorian_calendar::from_day_number(static_cast<gr::date::date_int_type>(dayNumber));
}

// Division rounding toward negative infinity: C++ division truncates, so one is subtracted when
// the remainder is non-zero and the signs differ, e.g. floorDiv(-7, 2) is -3 - 1 = -4, while
// floorDiv(7, 2) stays 3.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string padded(int64_t value, size_t width) {
  std::string text = utils::int64ToString(value);
  // Left-pads with zeros up to width and never cuts a longer number: padded(7, 2) is "07",
  // padded(123, 2) stays "123".
  return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

int compareValues(int64_t a, int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

namespace plat {

// ---- shared operations

template <class Self>
bool __CalendarPoint<Self>::operator==(const Self& other) const {
  // The casts to Self reach the derived class's private members, which it opens to this base by
  // friendship.
  return static_cast<const Self&>(*this).equals(other);
}
template <class Self>
bool __CalendarPoint<Self>::operator!=(const Self& other) const {
  return !(*this == other);
}
template <class Self>
Self __CalendarPoint<Self>::operator-(const Duration& duration) const {
  return static_cast<const Self&>(*this).moved(duration, -1);
}
template <class Self>
Duration __CalendarPoint<Self>::operator-(const Self& other) const {
  return static_cast<const Self&>(*this).difference(other);
}
template <class Self>
Self& __CalendarPoint<Self>::operator-=(const Duration& duration) {
  // Assigns through Self's copy assignment, which copies the held value into the existing object.
  return static_cast<Self&>(*this) = *this - duration;
}
template <class Self>
Self __CalendarPoint<Self>::operator+(const Duration& duration) const {
  return static_cast<const Self&>(*this).moved(duration, 1);
}
template <class Self>
Self& __CalendarPoint<Self>::operator+=(const Duration& duration) {
  return static_cast<Self&>(*this) = *this + duration;
}
template <class Self>
std::string __CalendarPoint<Self>::format(const std::string& formatText) const {
  std::string out;
  for (size_t i = 0; i < formatText.size(); ++i) {
    // A backslash copies the byte after it verbatim, so "\H" prints H; a trailing backslash prints
    // nothing. Bytes that formatCode does not accept are copied as they are.
    if (formatText[i] == '\\') {
      if (++i < formatText.size()) out += formatText[i];
      continue;
    }
    if (!static_cast<const Self&>(*this).formatCode(formatText[i], out)) out += formatText[i];
  }
  return out;
}

// ---- Duration

Duration Duration::fromTotalSeconds(double total) {
  constexpr double kRange = 9223372036854775808.0;  // 2^63
  // NaN gives zero, and totals at or beyond ±2^63 seconds saturate before truncation, so the
  // conversion to int64 stays within range.
  if (std::isnan(total)) return Duration();
  if (total >= kRange) return Duration(std::numeric_limits<int64_t>::max(), 0);
  if (total <= -kRange) return Duration(std::numeric_limits<int64_t>::min(), 0);
  const int64_t seconds = utils::truncateToInteger(total);
  // Both fields keep the total's sign: -1.5 gives -1 s and -500000 µs.
  return Duration(seconds, static_cast<int32_t>(utils::roundToInteger((total - static_cast<double>(seconds)) * 1e6)));
}

Duration& Duration::operator=(const Duration& other) {
  seconds_ = other.seconds_;
  microseconds_ = other.microseconds_;
  return *this;
}

bool Duration::operator==(const Duration& other) const {
  return seconds_ == other.seconds_ && microseconds_ == other.microseconds_;
}
bool Duration::operator!=(const Duration& other) const { return !(*this == other); }

// Totals go through double seconds and fromTotalSeconds, which also normalises the fields: 0 s
// 1500000 µs minus 0 s gives 1 s 500000 µs.
Duration Duration::operator-(const Duration& other) const { return fromTotalSeconds(inSeconds() - other.inSeconds()); }

Duration Duration::operator-() const {
  // Exact, but the most negative values have no positive counterpart and saturate.
  auto negate = [](auto value) { return value == std::numeric_limits<decltype(value)>::min() ? -(value + 1) : -value; };
  return Duration(negate(seconds_), negate(microseconds_));
}

Duration& Duration::operator-=(const Duration& other) { return *this = *this - other; }
Duration Duration::operator+(const Duration& other) const { return fromTotalSeconds(inSeconds() + other.inSeconds()); }
Duration& Duration::operator+=(const Duration& other) { return *this = *this + other; }
Duration Duration::operator*(double factor) const { return fromTotalSeconds(inSeconds() * factor); }
Duration& Duration::operator*=(double factor) { return *this = *this * factor; }

Duration Duration::operator/(double divisor) const {
  const double total = inSeconds();
  if (divisor != 0) return fromTotalSeconds(total / divisor);
  if (total == 0) return Duration();
  const double infinity = std::numeric_limits<double>::infinity();
  // A zero divisor yields a saturated span whose sign combines both sign bits, so 5 s / -0.0 gives
  // the most negative count of seconds.
  return fromTotalSeconds(std::signbit(total) == std::signbit(divisor) ? infinity : -infinity);
}

Duration& Duration::operator/=(double divisor) { return *this = *this / divisor; }

double Duration::inYears() const { return inDays() / 365; }
double Duration::inDays() const { return inHours() / 24; }
double Duration::inHours() const { return inMinutes() / 60; }
double Duration::inMinutes() const { return inSeconds() / 60; }
// Whole seconds plus the microsecond field as a fraction.
double Duration::inSeconds() const { return static_cast<double>(seconds_) + microseconds_ / 1000000.0; }

// ---- Time

Time::Time() : point_(std::make_unique<pt::ptime>(kEpoch)) {}

Time::Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond) : Time() {
  // Each field is clamped on its own, so 25:61 becomes 23:59 rather than carrying into the next
  // field.
  setFields(utils::clampInt(hour, 0, 23), utils::clampInt(minute, 0, 59), utils::clampInt(second, 0, 59),
            utils::clampInt(microsecond, 0, 999999));
}

Time::Time(double secondsSinceMidnight) : Time() { setSecondsSinceMidnight(secondsSinceMidnight); }

// Each Time owns its own ptime; copying allocates a new one with the same value.
Time::Time(const Time& other) : point_(std::make_unique<pt::ptime>(*other.point_)) {}

Time::~Time() = default;

Time& Time::operator=(const Time& other) {
  *point_ = *other.point_;
  return *this;
}

bool Time::equals(const Time& other) const { return *point_ == *other.point_; }

Duration Time::difference(const Time& other) const {
  // Plain subtraction of seconds since midnight without wrapping, so the result lies within ±86400
  // s.
  return Duration::fromTotalSeconds(secondsSinceMidnight() - other.secondsSinceMidnight());
}

Time Time::moved(const Duration& duration, int sign) const {
  double x = secondsSinceMidnight() + sign * duration.inSeconds();
  // Brings the sum back into one day by whole days: 23:00 plus 2 h gives 90000 s, less one day of
  // 86400 s, so 3600 s, which is 01:00. A negative sum is raised by whole days instead, and the
  // constructor then clamps to 0..86400 and folds 86400 to midnight.
  if (x < 0)
    x += static_cast<double>(utils::roundAwayFromZero(-x / kSecondsPerDay)) * kSecondsPerDay;
  else
    x -= static_cast<double>(utils::truncateToInteger(x / kSecondsPerDay)) * kSecondsPerDay;
  return Time(x);
}

bool Time::formatCode(char code, std::string& out) const {
  const int16_t h = hour();
  // 12-hour clock: hour 0 prints as 12, 13 as 1, and 12 stays 12.
  const int16_t h12 = h == 0 ? 12 : h <= 12 ? h : h - 12;
  switch (code) {
    case 'H': out += padded(h, 2); break;
    case 'G': out += utils::intToString(h); break;
    case 'h': out += padded(h12, 2); break;
    case 'g': out += utils::intToString(h12); break;
    case 'i': out += padded(minute(), 2); break;
    case 's': out += padded(second(), 2); break;
    case 'u': out += padded(microsecond(), 6); break;
    // Hours 0..11 are AM, 12..23 PM.
    case 'A': out += h < 12 ? "AM" : "PM"; break;
    case 'a': out += h < 12 ? "am" : "pm"; break;
    default: return false;
  }
  return true;
}

// The ptime's time of day in microseconds; because the date is fixed, it stays within
// 0..86399999999, and every field getter derives from it.
int64_t Time::microsecondsOfDay() const { return point_->time_of_day().total_microseconds(); }

int16_t Time::hour() const { return static_cast<int16_t>(microsecondsOfDay() / (3600 * kMicrosPerSecond)); }
// Each setter clamps its field and rebuilds the point from it and the other three current fields.
void Time::setHour(int16_t hour) { setFields(utils::clampInt(hour, 0, 23), minute(), second(), microsecond()); }
int16_t Time::minute() const { return static_cast<int16_t>(microsecondsOfDay() / (60 * kMicrosPerSecond) % 60); }
void Time::setMinute(int16_t minute) { setFields(hour(), utils::clampInt(minute, 0, 59), second(), microsecond()); }
int16_t Time::second() const { return static_cast<int16_t>(microsecondsOfDay() / kMicrosPerSecond % 60); }
void Time::setSecond(int16_t second) { setFields(hour(), minute(), utils::clampInt(second, 0, 59), microsecond()); }
int32_t Time::microsecond() const { return static_cast<int32_t>(microsecondsOfDay() % kMicrosPerSecond); }
void Time::setMicrosecond(int32_t microsecond) {
  setFields(hour(), minute(), second(), utils::clampInt(microsecond, 0, 999999));
}

double Time::secondsSinceMidnight() const {
  return hour() * 3600 + minute() * 60 + second() + microsecond() / 1000000.0;
}

void Time::setSecondsSinceMidnight(double seconds) {
  // 86400 is let in: it gives h = 24, and the modulo below turns 24:00 into 00:00.
  double x = utils::clampDouble(seconds, 0, kSecondsPerDay);
  const int64_t h = utils::truncateToInteger(x / 3600);
  x -= static_cast<double>(h * 3600);
  const int64_t m = utils::truncateToInteger(x / 60);
  x -= static_cast<double>(m * 60);
  const int64_t s = utils::truncateToInteger(x);
  // The fraction is rounded to microseconds and added as a count, so a fraction that rounds to
  // 1000000 µs carries into the next second instead of overflowing the field.
  const int64_t us = utils::roundToInteger((x - static_cast<double>(s)) * 1e6);
  // A total that reaches 24 hours is midnight of the same day, not of the next.
  *point_ = pt::ptime(kEpoch, pt::microseconds((((h * 60 + m) * 60 + s) * kMicrosPerSecond + us) % kMicrosPerDay));
}

int Time::compare(const Time& other) const { return compareValues(microsecondsOfDay(), other.microsecondsOfDay()); }

// No range checks here: callers pass fields that are clamped or already valid.
void Time::setFields(int32_t hour, int32_t minute, int32_t second, int32_t microsecond) {
  *point_ =
      pt::ptime(kEpoch, pt::hours(hour) + pt::minutes(minute) + pt::seconds(second) + pt::microseconds(microsecond));
}

// ---- Date

Date::Date() : point_(std::make_unique<pt::ptime>(kEpoch)) {}

Date::Date(int16_t year, int16_t month, int16_t day) : Date() {
  // Years before 1970 keep the default; years after 9999 give the last day whatever month and day
  // are passed.
  if (year < 1970) return;
  if (year > 9999) {
    setFields(9999, 12, 31);
    return;
  }
  // A day the month lacks, such as 2023-02-30, makes the Boost date throw; setFields catches the
  // exception, so the default 1970-01-01 stays.
  setFields(year, utils::clampInt(month, 1, 12), utils::clampInt(day, 1, 31));
}

Date::Date(const std::string& text) : Date() {
  try {
    // Boost's simple-string parser; special values such as not-a-date-time are not stored, and any
    // exception leaves the default.
    const gr::date parsed = gr::from_simple_string(utils::trim(text));
    if (!parsed.is_special()) *point_ = pt::ptime(parsed);
  } catch (const std::exception&) {
    // Not a date the calendar knows: the fallback stays.
  }
}

Date::Date(const Date& other) : point_(std::make_unique<pt::ptime>(*other.point_)) {}

Date::~Date() = default;

Date& Date::operator=(const Date& other) {
  *point_ = *other.point_;
  return *this;
}

// Compares the date part only.
bool Date::equals(const Date& other) const { return point_->date() == other.point_->date(); }

Duration Date::difference(const Date& other) const {
  // Whole days times 86400 s, with no microseconds.
  return Duration((dayNumber() - other.dayNumber()) * kSecondsPerDay, 0);
}

Date Date::moved(const Duration& duration, int sign) const {
  const double x = duration.inDays();
  // Whole days toward the past of the moved midnight: floor when adding, ceiling when subtracting.
  int64_t days = (x >= 0) == (sign > 0) ? utils::truncateToInteger(x) : utils::roundAwayFromZero(x);
  const bool towardUpper = sign > 0 ? x > 0 : x < 0;
  // Spans of 1e7 days or more go straight to a limit, which keeps the day arithmetic well inside
  // int64.
  if (std::fabs(x) >= kDaysBeyondCalendar) return towardUpper ? Date(9999, 12, 31) : Date();
  const int64_t target = dayNumber() + sign * days;
  // A target outside Boost's calendar becomes a limit; one inside it but before 1970 goes through
  // Date(y, m, d), whose year check returns 1970-01-01.
  if (!inCalendar(target)) return towardUpper ? Date(9999, 12, 31) : Date();
  const auto ymd = ymdOf(target);
  return Date(ymd.year, ymd.month, ymd.day);
}

bool Date::formatCode(char code, std::string& out) const {
  // Indexed by dayOfWeek, with 0 for Sunday.
  static const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  switch (code) {
    case 'd': out += padded(day(), 2); break;
    case 'j': out += utils::intToString(day()); break;
    // Short names are the first three letters: "Wed", "Sep".
    case 'D': out += std::string(kWeekdays[dayOfWeek()], 3); break;
    case 'l': out += kWeekdays[dayOfWeek()]; break;
    // ISO weekday 1..7: Sunday's 0 becomes 7.
    case 'N': out += utils::intToString(dayOfWeek() == 0 ? 7 : dayOfWeek()); break;
    // Boost's day of the year, counted from 1.
    case 'z': out += utils::intToString(dayOfYear()); break;
    case 'W': out += utils::intToString(weekOfYear()); break;
    case 'F': out += kMonths[month() - 1]; break;
    case 'M': out += std::string(kMonths[month() - 1], 3); break;
    case 'm': out += padded(month(), 2); break;
    case 'n': out += utils::intToString(month()); break;
    case 't': out += utils::intToString(daysInMonth()); break;
    case 'Y': out += utils::intToString(year()); break;
    case 'y': {
      const std::string text = utils::intToString(year());
      // Drops the first two digits: 2024 prints "24".
      out += text.size() > 2 ? text.substr(2) : std::string();
      break;
    }
    default: return false;
  }
  return true;
}

int16_t Date::year() const { return static_cast<int16_t>(point_->date().year()); }
// Changing only the year can land on a missing day: setYear(2023) on 2024-02-29 leaves the date
// unchanged.
void Date::setYear(int16_t year) { setFields(utils::clampInt(year, 1970, 9999), month(), day()); }
int16_t Date::month() const { return static_cast<int16_t>(point_->date().month()); }
void Date::setMonth(int16_t month) { setFields(year(), utils::clampInt(month, 1, 12), day()); }
int16_t Date::day() const { return static_cast<int16_t>(point_->date().day()); }
void Date::setDay(int16_t day) { setFields(year(), month(), utils::clampInt(day, 1, 31)); }
// Boost numbers weekdays from 0 for Sunday.
int16_t Date::dayOfWeek() const { return static_cast<int16_t>(point_->date().day_of_week().as_number()); }
int16_t Date::weekOfYear() const { return static_cast<int16_t>(point_->date().week_number()); }
int16_t Date::daysInMonth() const {
  return static_cast<int16_t>(gr::gregorian_calendar::end_of_month_day(year(), month()));
}
int16_t Date::dayOfYear() const { return static_cast<int16_t>(point_->date().day_of_year()); }

int Date::compare(const Date& other) const { return compareValues(dayNumber(), other.dayNumber()); }

// Consecutive days differ by one, so differences give day counts; moves turn it back into fields
// with ymdOf.
int64_t Date::dayNumber() const { return point_->date().day_number(); }

void Date::setFields(int32_t year, int32_t month, int32_t day) {
  // Boost rejects a month or day out of range, including a day the month lacks, by throwing;
  // catching the exception keeps the previous value.
  try {
    *point_ = pt::ptime(gr::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                 static_cast<unsigned short>(day)));
  } catch (const std::exception&) {
    // A day the month does not have: the date stays.
  }
}

// ---- DateTime

namespace {
const DateTime& upperLimit() {
  // Built once on first use and returned by reference whenever a result saturates at the top.
  static const DateTime limit(9999, 12, 31, 23, 59, 59, 999999);
  return limit;
}
}  // namespace

DateTime::DateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
                   int32_t microsecond)
    : date_(year, month, day), time_(hour, minute, second, microsecond) {
  // date_ has already fallen back to 1970-01-01 for such a year, so the time is reset to 00:00 to
  // make the whole value the lower limit; a year past 9999 gives 9999-12-31 and keeps the given
  // time.
  if (year < 1970) time_ = Time();  // clamped to the lower limit as a whole
}

DateTime::DateTime(double secondsSince1970) {
  constexpr double kEndOfCalendar = 253402300800.0;  // 10000-01-01 00:00 in seconds since 1970
  // Negative totals and NaN, for which the comparison is false, keep the default 1970-01-01 00:00.
  if (!(secondsSince1970 >= 0)) return;
  // Anything at or after the end of the calendar becomes 9999-12-31 23:59:59.999999.
  if (secondsSince1970 >= kEndOfCalendar) {
    *this = upperLimit();
    return;
  }
  const int64_t whole = utils::truncateToInteger(secondsSince1970);
  // The whole seconds split into days from the epoch and seconds of the day: 86400.5 gives
  // 1970-01-02, second 0, and 500000 µs below.
  const auto ymd = ymdOf(kEpochDay + whole / kSecondsPerDay);
  const int64_t second = whole % kSecondsPerDay;
  date_ = Date(ymd.year, ymd.month, ymd.day);
  time_ = Time(
      static_cast<int16_t>(second / 3600), static_cast<int16_t>(second / 60 % 60), static_cast<int16_t>(second % 60),
      utils::clampInt(static_cast<int32_t>(utils::roundToInteger((secondsSince1970 - whole) * 1e6)), 0, 999999));
}

DateTime& DateTime::operator=(const DateTime& other) {
  date_ = other.date_;
  time_ = other.time_;
  return *this;
}

// Equal only when both parts match.
bool DateTime::equals(const DateTime& other) const { return date_ == other.date_ && time_ == other.time_; }

// Days from the dates plus the unwrapped time difference: 1970-01-02 00:00 minus 1970-01-01 23:00
// is 86400 - 82800 = 3600 s.
Duration DateTime::difference(const DateTime& other) const { return (date_ - other.date_) + (time_ - other.time_); }

DateTime DateTime::moved(const Duration& duration, int sign) const {
  const bool towardUpper = sign > 0 ? duration.inDays() > 0 : duration.inDays() < 0;
  // The limit check runs before any conversion of the span to integers.
  if (std::fabs(duration.inDays()) >= kDaysBeyondCalendar) return towardUpper ? upperLimit() : DateTime();
  // The duration in calendar days and a time of day, each part carrying its sign.
  const int64_t days = utils::truncateToInteger(duration.inDays());
  // For -1.5 h: days 0, hours -1, minutes -30, seconds 0, and micros 0 from the total's fraction;
  // every part carries the span's sign.
  const int64_t hours = utils::truncateToInteger(duration.inHours() - days * 24.0);
  const int64_t minutes = utils::truncateToInteger(duration.inMinutes() - days * 1440.0 - hours * 60.0);
  const int64_t seconds =
      utils::truncateToInteger(duration.inSeconds() - days * 86400.0 - hours * 3600.0 - minutes * 60.0);
  const double total = duration.inSeconds();
  const int64_t micros = utils::roundToInteger((total - static_cast<double>(utils::truncateToInteger(total))) * 1e6);

  // The part below one day as a single microsecond count; added to the time of day, the result may
  // leave the day, and floorDiv moves the excess into whole days.
  const int64_t offset = ((hours * 60 + minutes) * 60 + seconds) * kMicrosPerSecond + micros;
  const int64_t moment = time_.microsecondsOfDay() + sign * offset;
  // Example: 00:30 plus -1.5 h gives a moment of -3600000000 µs, floorDiv -1, so the day before,
  // and ofDay 82800000000 µs, which is 23:00.
  const int64_t day = date_.dayNumber() + sign * days + floorDiv(moment, kMicrosPerDay);
  if (!inCalendar(day)) return towardUpper ? upperLimit() : DateTime();
  // A day inside Boost's calendar but before 1970 still becomes the lower limit.
  if (day < kEpochDay) return DateTime();
  const int64_t ofDay = moment - floorDiv(moment, kMicrosPerDay) * kMicrosPerDay;
  const auto ymd = ymdOf(day);
  return DateTime(ymd.year, ymd.month, ymd.day, static_cast<int16_t>(ofDay / (3600 * kMicrosPerSecond)),
                  static_cast<int16_t>(ofDay / (60 * kMicrosPerSecond) % 60),
                  static_cast<int16_t>(ofDay / kMicrosPerSecond % 60), static_cast<int32_t>(ofDay % kMicrosPerSecond));
}

bool DateTime::formatCode(char code, std::string& out) const {
  // Time codes are tried first; the time and date letters do not overlap, so the order does not
  // change the output.
  return time_.formatCode(code, out) || date_.formatCode(code, out);
}

int DateTime::compare(const DateTime& other) const {
  const int byDate = date_.compare(other.date_);
  // The date decides; the time only breaks ties.
  return byDate != 0 ? byDate : time_.compare(other.time_);
}

// The template's member definitions live in this file, so its three uses are instantiated here.
template class __CalendarPoint<Time>;
template class __CalendarPoint<Date>;
template class __CalendarPoint<DateTime>;

}  // namespace plat

// ---- public values

namespace core {

Duration::Duration(const plat::Duration& duration) : impl_(std::make_unique<plat::Duration>(duration)) {}

Duration::Duration(int64_t days) : impl_(std::make_unique<plat::Duration>()) {
  // About 1.07e14 days; beyond that days × 86400 would overflow, so the seconds saturate.
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / kSecondsPerDay;
  const int64_t seconds = days > kLimit    ? std::numeric_limits<int64_t>::max()
                          : days < -kLimit ? std::numeric_limits<int64_t>::min()
                                           : days * kSecondsPerDay;
  *impl_ = plat::Duration(seconds, 0);
}

Duration::Duration(const Duration& other) : impl_(std::make_unique<plat::Duration>(*other.impl_)) {}

Duration Duration::localTimeZoneOffset() {
  const time_t now = std::time(nullptr);
  tm local;
  // A failed local conversion gives a zero offset.
  if (!localtime_r(&now, &local)) return Duration(plat::Duration());
  TIME_ZONE_INFORMATION zone{};
  GetTimeZoneInformation(&zone);
  // Windows gives the bias in minutes, with UTC equal to local time plus the bias; the daylight or
  // standard bias is picked by whether local time is in daylight saving now. The negated bias in
  // seconds is the offset, so a total bias of -60 gives +3600 s.
  const int32_t bias = zone.Bias + (local.tm_isdst ? zone.DaylightBias : zone.StandardBias);
  return Duration(plat::Duration(static_cast<int64_t>(bias * -60), 0));
}

Duration::~Duration() = default;

Duration& Duration::operator=(const Duration& other) {
  *impl_ = *other.impl_;
  return *this;
}

// Field-wise equality, while the orderings below compare double totals.
bool Duration::operator==(const Duration& other) const { return *impl_ == *other.impl_; }
bool Duration::operator!=(const Duration& other) const { return !(*this == other); }
bool Duration::operator<(const Duration& other) const { return inSeconds() < other.inSeconds(); }
bool Duration::operator<=(const Duration& other) const { return inSeconds() <= other.inSeconds(); }
bool Duration::operator>(const Duration& other) const { return inSeconds() > other.inSeconds(); }
bool Duration::operator>=(const Duration& other) const { return inSeconds() >= other.inSeconds(); }
Duration Duration::operator-(const Duration& other) const { return Duration(*impl_ - *other.impl_); }
Duration Duration::operator-() const { return Duration(-*impl_); }
Duration& Duration::operator-=(const Duration& other) { return *this = *this - other; }
Duration Duration::operator+(const Duration& other) const { return Duration(*impl_ + *other.impl_); }
Duration& Duration::operator+=(const Duration& other) { return *this = *this + other; }
Duration Duration::operator*(double factor) const { return Duration(*impl_ * factor); }
Duration& Duration::operator*=(double factor) { return *this = *this * factor; }
Duration Duration::operator/(double divisor) const { return Duration(*impl_ / divisor); }
Duration& Duration::operator/=(double divisor) { return *this = *this / divisor; }
double Duration::inYears() const { return impl_->inYears(); }
double Duration::inDays() const { return impl_->inDays(); }
double Duration::inHours() const { return impl_->inHours(); }
double Duration::inMinutes() const { return impl_->inMinutes(); }
double Duration::inSeconds() const { return impl_->inSeconds(); }

Time::Time() : __CalendarValue(plat::Time()) {}
Time::Time(const plat::Time& time) : __CalendarValue(time) {}
int16_t Time::hour() const { return impl_->hour(); }
void Time::setHour(int16_t hour) { impl_->setHour(hour); }
int16_t Time::minute() const { return impl_->minute(); }
void Time::setMinute(int16_t minute) { impl_->setMinute(minute); }
int16_t Time::second() const { return impl_->second(); }
void Time::setSecond(int16_t second) { impl_->setSecond(second); }
int32_t Time::microsecond() const { return impl_->microsecond(); }
void Time::setMicrosecond(int32_t microsecond) { impl_->setMicrosecond(microsecond); }
double Time::secondsSinceMidnight() const { return impl_->secondsSinceMidnight(); }
void Time::setSecondsSinceMidnight(double seconds) { impl_->setSecondsSinceMidnight(seconds); }

Date::Date() : __CalendarValue(plat::Date()) {}
Date::Date(const std::string& text) : __CalendarValue(plat::Date(text)) {}
Date::Date(const plat::Date& date) : __CalendarValue(date) {}

Date Date::today() {
  SYSTEMTIME system;
  // GetSystemTime reads the date in UTC.
  GetSystemTime(&system);
  return Date(plat::Date(static_cast<int16_t>(system.wYear), static_cast<int16_t>(system.wMonth),
                         static_cast<int16_t>(system.wDay)));
}

int16_t Date::year() const { return impl_->year(); }
void Date::setYear(int16_t year) { impl_->setYear(year); }
int16_t Date::month() const { return impl_->month(); }
void Date::setMonth(int16_t month) { impl_->setMonth(month); }
int16_t Date::day() const { return impl_->day(); }
void Date::setDay(int16_t day) { impl_->setDay(day); }
int16_t Date::dayOfWeek() const { return impl_->dayOfWeek(); }
int16_t Date::weekOfYear() const { return impl_->weekOfYear(); }
int16_t Date::daysInMonth() const { return impl_->daysInMonth(); }
int16_t Date::dayOfYear() const { return impl_->dayOfYear(); }

DateTime::DateTime(const plat::DateTime& dateTime) : __CalendarValue(dateTime) {}

DateTime DateTime::now(bool withFraction) {
  SYSTEMTIME system;
  GetSystemTime(&system);
  FILETIME file;
  double seconds = 0;
  if (SystemTimeToFileTime(&system, &file)) {
    // FILETIME counts 100 ns ticks from 1601-01-01; this constant is the tick count up to
    // 1970-01-01, and dividing by 10 gives microseconds.
    constexpr uint64_t kUnixEpochIntervals = 116444736000000000ULL;
    const uint64_t micros =
        ((static_cast<uint64_t>(file.dwHighDateTime) << 32 | file.dwLowDateTime) - kUnixEpochIntervals) / 10;
    // Whole seconds first; the fraction is added only on request and comes from SYSTEMTIME's
    // milliseconds.
    seconds = static_cast<double>(micros / kMicrosPerSecond);
    if (withFraction) seconds += static_cast<double>(micros % kMicrosPerSecond) / 1000000.0;
  }
  return DateTime(plat::DateTime(seconds));
}

// Wraps copies of the parts into new public values.
Date DateTime::date() const { return Date(impl_->date()); }
Time DateTime::time() const { return Time(impl_->time()); }

}  // namespace core
}  // namespace qen
