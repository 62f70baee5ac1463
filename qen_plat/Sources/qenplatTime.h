// Calendar values: durations, times of day, dates and date-times, without time zones.
// Each exists twice: the qen::plat value does the work, the public qen::core value owns one
// qen::plat value on the heap and forwards to it. Out-of-range input is limited or replaced by a
// fallback value, never reported.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace boost {
namespace posix_time {
class ptime;
}
}  // namespace boost

namespace qen {
namespace plat {

// A signed span with microsecond resolution. Both fields carry the span's sign; the microseconds
// are not normalised and lie within ±1000000 when they come from the arithmetic.
class Duration {
 public:
  Duration() = default;
  Duration(int64_t seconds, int32_t microseconds) : seconds_(seconds), microseconds_(microseconds) {}
  Duration(const Duration&) = default;
  // Whole seconds toward zero and the rounded rest; not-a-number gives 0, totals beyond the 64-bit
  // range of seconds saturate.
  static Duration fromTotalSeconds(double total);

  virtual ~Duration() = default;
  virtual Duration& operator=(const Duration& other);
  // Compares both fields exactly: 1 s and 0 µs differs from 0 s and 1000000 µs.
  virtual bool operator==(const Duration& other) const;
  virtual bool operator!=(const Duration& other) const;
  virtual Duration operator-(const Duration& other) const;
  virtual Duration operator-() const;
  virtual Duration& operator-=(const Duration& other);
  virtual Duration operator+(const Duration& other) const;
  virtual Duration& operator+=(const Duration& other);
  virtual Duration operator*(double factor) const;
  virtual Duration& operator*=(double factor);
  // Dividing a non-zero span by zero saturates; 0 / 0 gives 0.
  virtual Duration operator/(double divisor) const;
  virtual Duration& operator/=(double divisor);
  // A year counts 365 days.
  virtual double inYears() const;
  virtual double inDays() const;
  virtual double inHours() const;
  virtual double inMinutes() const;
  virtual double inSeconds() const;

  int64_t seconds() const { return seconds_; }
  int32_t microseconds() const { return microseconds_; }

 private:
  int64_t seconds_ = 0;
  int32_t microseconds_ = 0;
};

// The operations that times, dates and date-times share. Self supplies equals, moved (by a
// duration, sign +1 or -1), difference and formatCode.
template <class Self>
class __CalendarPoint {
 public:
  virtual ~__CalendarPoint() = default;
  virtual Self& operator=(const Self& other) = 0;
  virtual bool operator==(const Self& other) const;
  virtual bool operator!=(const Self& other) const;
  virtual Self operator-(const Duration& duration) const;
  virtual Duration operator-(const Self& other) const;
  virtual Self& operator-=(const Duration& duration);
  virtual Self operator+(const Duration& duration) const;
  virtual Self& operator+=(const Duration& duration);
  // The codes of Self's formatCode; '\' prints the next byte literally.
  virtual std::string format(const std::string& formatText) const;

 protected:
  __CalendarPoint() = default;
  __CalendarPoint(const __CalendarPoint&) = default;
  __CalendarPoint& operator=(const __CalendarPoint&) = default;
};

// A time of day from 00:00:00.000000 to 23:59:59.999999, held as a point on 1970-01-01. Moving
// wraps at midnight; the difference of two times is not wrapped (01:00 - 23:00 is -22 hours).
// Format codes: H G h g i s u A a.
class Time : public __CalendarPoint<Time> {
 public:
  Time();
  // Each field is limited to its range; nothing carries.
  Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond);
  // Limited to 0..86400; a sum that reaches 24 hours is midnight of the same day.
  explicit Time(double secondsSinceMidnight);
  Time(const Time& other);

  ~Time() override;
  Time& operator=(const Time& other) override;
  virtual int16_t hour() const;
  virtual void setHour(int16_t hour);
  virtual int16_t minute() const;
  virtual void setMinute(int16_t minute);
  virtual int16_t second() const;
  virtual void setSecond(int16_t second);
  virtual int32_t microsecond() const;
  virtual void setMicrosecond(int32_t microsecond);
  virtual double secondsSinceMidnight() const;
  virtual void setSecondsSinceMidnight(double seconds);

  // Field order: negative, 0 or positive.
  int compare(const Time& other) const;
  // Prints one time code; false for other bytes.
  bool formatCode(char code, std::string& out) const;
  int64_t microsecondsOfDay() const;

 private:
  friend class __CalendarPoint<Time>;
  bool equals(const Time& other) const;
  Time moved(const Duration& duration, int sign) const;
  Duration difference(const Time& other) const;
  void setFields(int32_t hour, int32_t minute, int32_t second, int32_t microsecond);

  std::unique_ptr<boost::posix_time::ptime> point_;
};

// A proleptic Gregorian date, held as a point at 00:00. Constructors other than the text one,
// setYear and the arithmetic keep it within 1970-01-01 .. 9999-12-31. Moving gives the day on which
// the date's midnight, moved by the duration, falls; the difference is whole days.
// Format codes: d j D l N z W F M m n t Y y.
class Date : public __CalendarPoint<Date> {
 public:
  Date();
  // A year before 1970 gives 1970-01-01, after 9999 gives 9999-12-31; month and day are limited to
  // 1..12 and 1..31; a day the month lacks gives 1970-01-01.
  Date(int16_t year, int16_t month, int16_t day);
  // Parses year, month and day (as "Y-m-d" prints them) after trimming; anything the calendar
  // refuses gives 1970-01-01. Years 1400..9999 are kept.
  explicit Date(const std::string& text);
  Date(const Date& other);

  ~Date() override;
  Date& operator=(const Date& other) override;
  virtual int16_t year() const;
  // Setters limit the value and leave the date unchanged when the calendar refuses the result.
  virtual void setYear(int16_t year);
  virtual int16_t month() const;
  virtual void setMonth(int16_t month);
  virtual int16_t day() const;
  virtual void setDay(int16_t day);
  // 0 Sunday .. 6 Saturday.
  virtual int16_t dayOfWeek() const;
  // ISO 8601 week number.
  virtual int16_t weekOfYear() const;
  virtual int16_t daysInMonth() const;
  virtual int16_t dayOfYear() const;

  int compare(const Date& other) const;
  bool formatCode(char code, std::string& out) const;
  // Days since the calendar's epoch.
  int64_t dayNumber() const;

 private:
  friend class __CalendarPoint<Date>;
  bool equals(const Date& other) const;
  Date moved(const Duration& duration, int sign) const;
  Duration difference(const Date& other) const;
  void setFields(int32_t year, int32_t month, int32_t day);

  std::unique_ptr<boost::posix_time::ptime> point_;
};

// A date and a time of day, limited to 1970-01-01 00:00:00 .. 9999-12-31 23:59:59.999999: before
// the lower limit the whole value is that limit. Formats the date and the time codes together.
class DateTime : public __CalendarPoint<DateTime> {
 public:
  DateTime() = default;
  DateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second, int32_t microsecond);
  // Seconds since 1970-01-01 00:00.
  explicit DateTime(double secondsSince1970);
  DateTime(const DateTime&) = default;

  DateTime& operator=(const DateTime& other) override;

  int compare(const DateTime& other) const;
  bool formatCode(char code, std::string& out) const;
  const Date& date() const { return date_; }
  const Time& time() const { return time_; }

 private:
  friend class __CalendarPoint<DateTime>;
  bool equals(const DateTime& other) const;
  DateTime moved(const Duration& duration, int sign) const;
  Duration difference(const DateTime& other) const;

  Date date_;
  Time time_;
};

}  // namespace plat

namespace core {

class Duration {
 public:
  explicit Duration(const plat::Duration& duration);
  // days × 86400 seconds, saturating at the 64-bit range.
  explicit Duration(int64_t days);
  Duration(const Duration& other);
  // Local time minus UTC now, positive east of Greenwich.
  static Duration localTimeZoneOffset();

  virtual ~Duration();
  virtual Duration& operator=(const Duration& other);
  virtual bool operator==(const Duration& other) const;
  virtual bool operator!=(const Duration& other) const;
  // The ordering compares totals, so it need not agree with the field-wise equality.
  virtual bool operator<(const Duration& other) const;
  virtual bool operator<=(const Duration& other) const;
  virtual bool operator>(const Duration& other) const;
  virtual bool operator>=(const Duration& other) const;
  virtual Duration operator-(const Duration& other) const;
  virtual Duration operator-() const;
  virtual Duration& operator-=(const Duration& other);
  virtual Duration operator+(const Duration& other) const;
  virtual Duration& operator+=(const Duration& other);
  virtual Duration operator*(double factor) const;
  virtual Duration& operator*=(double factor);
  virtual Duration operator/(double divisor) const;
  virtual Duration& operator/=(double divisor);
  virtual double inYears() const;
  virtual double inDays() const;
  virtual double inHours() const;
  virtual double inMinutes() const;
  virtual double inSeconds() const;

  const plat::Duration& platformValue() const { return *impl_; }

 private:
  std::unique_ptr<plat::Duration> impl_;
};

// The operations that public times, dates and date-times share, forwarded to the platform value.
template <class Self, class Plat>
class __CalendarValue {
 public:
  virtual ~__CalendarValue() = default;
  virtual Self& operator=(const Self& other);
  virtual bool operator==(const Self& other) const { return *impl_ == *other.impl_; }
  virtual bool operator!=(const Self& other) const { return !(*this == other); }
  // Field by field, from the largest unit.
  virtual bool operator<(const Self& other) const { return impl_->compare(*other.impl_) < 0; }
  virtual bool operator<=(const Self& other) const { return *this == other || *this < other; }
  virtual bool operator>(const Self& other) const { return impl_->compare(*other.impl_) > 0; }
  virtual bool operator>=(const Self& other) const { return *this == other || *this > other; }
  virtual Self operator-(const Duration& duration) const { return Self(*impl_ - duration.platformValue()); }
  virtual Duration operator-(const Self& other) const { return Duration(*impl_ - *other.impl_); }
  virtual Self& operator-=(const Duration& duration) { return *this = *this - duration; }
  virtual Self operator+(const Duration& duration) const { return Self(*impl_ + duration.platformValue()); }
  virtual Self& operator+=(const Duration& duration) { return *this = *this + duration; }
  virtual std::string format(const std::string& formatText) const { return impl_->format(formatText); }

  const Plat& platformValue() const { return *impl_; }

 protected:
  explicit __CalendarValue(const Plat& value) : impl_(std::make_unique<Plat>(value)) {}
  __CalendarValue(const __CalendarValue& other) : impl_(std::make_unique<Plat>(*other.impl_)) {}
  __CalendarValue& operator=(const __CalendarValue& other) {
    *impl_ = *other.impl_;
    return *this;
  }

  std::unique_ptr<Plat> impl_;
};

template <class Self, class Plat>
Self& __CalendarValue<Self, Plat>::operator=(const Self& other) {
  *impl_ = *other.impl_;
  return static_cast<Self&>(*this);
}

class Time : public __CalendarValue<Time, plat::Time> {
 public:
  Time();
  explicit Time(const plat::Time& time);

  virtual int16_t hour() const;
  virtual void setHour(int16_t hour);
  virtual int16_t minute() const;
  virtual void setMinute(int16_t minute);
  virtual int16_t second() const;
  virtual void setSecond(int16_t second);
  virtual int32_t microsecond() const;
  virtual void setMicrosecond(int32_t microsecond);
  virtual double secondsSinceMidnight() const;
  virtual void setSecondsSinceMidnight(double seconds);
};

class Date : public __CalendarValue<Date, plat::Date> {
 public:
  Date();
  explicit Date(const std::string& text);
  explicit Date(const plat::Date& date);
  // The current date in UTC.
  static Date today();

  virtual int16_t year() const;
  virtual void setYear(int16_t year);
  virtual int16_t month() const;
  virtual void setMonth(int16_t month);
  virtual int16_t day() const;
  virtual void setDay(int16_t day);
  virtual int16_t dayOfWeek() const;
  virtual int16_t weekOfYear() const;
  virtual int16_t daysInMonth() const;
  virtual int16_t dayOfYear() const;
};

class DateTime : public __CalendarValue<DateTime, plat::DateTime> {
 public:
  explicit DateTime(const plat::DateTime& dateTime);
  // The present moment in UTC, from one reading of the clock; the fraction has millisecond resolution.
  static DateTime now(bool withFraction);

  Date date() const;
  Time time() const;
};

}  // namespace core
}  // namespace qen
