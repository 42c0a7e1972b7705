// OdDbDateTime: a date and time as a Julian day number and milliseconds past midnight.
#pragma once
#include "platform/PlatformTypes.h"
#include "runtime/OdString.h"

class OdDbDateTime
{
public:
  enum InitialValue { kInitZero = 1, kInitLocalTime = 2, kInitUniversalTime = 3 };
  // 0 or 1: zero; 2: the current local time; 3: the current local time as universal time.
  explicit OdDbDateTime(InitialValue init = kInitZero);

  void setToZero();
  OdInt32 julianDay() const { return m_julianDay; }
  void setJulianDay(OdInt32 day) { m_julianDay = day; }
  OdInt32 msecsPastMidnight() const { return m_msec; }
  void setMsecsPastMidnight(OdInt32 msec) { m_msec = msec; }
  void setJulianDate(OdInt32 day, OdInt32 msec);
  double julianFraction() const;
  // A negative value is ignored.
  void setJulianFraction(double fraction);

  // Zero gives 1/1/1990; years outside 1801-2099 give 1/1/1601.
  void getDate(short& month, short& day, short& year) const;
  short month() const;
  short day() const;
  short year() const;
  // Month 1-12, day 1-31, year above 0, else OdError code 145; the day is not checked against the month.
  void setDate(short month, short day, short year);
  void setMonth(short month);
  void setDay(short day);
  void setYear(short year);

  void getTime(short& hour, short& minute, short& second, short& msec) const;
  short hour() const;
  short minute() const;
  short second() const;
  short millisecond() const;
  // Range errors throw OdError code 145 and leave the checked part unchanged.
  void setTime(short hour, short minute, short second, short msec);
  void setHour(short hour);
  void setMinute(short minute);
  void setSecond(short second);
  void setMillisecond(short msec);
  // 0 is Sunday.
  short dayOfWeek() const;

  void getLocalTime();
  void getUniversalTime();
  void localToUniversal();
  void universalToLocal();

  // Seconds since 1970 as the C library's local calendar conversion gives them.
  OdInt64 packedTime() const;
  void setPackedTime(OdInt64 seconds);
  // The C library's text form of packedTime without line feeds (empty when it has none).
  OdString ctime() const;
  // Formats into at most 256 characters; an empty format or a too long result leaves `out` unchanged.
  void strftime(const OdString& format, OdString& out) const;

  // Day x 86,400,000 + milliseconds, and the inverse split.
  OdInt64 totalMilliseconds() const;
  void setTotalMilliseconds(OdInt64 ms);

  OdDbDateTime& operator+=(const OdDbDateTime& other);
  OdDbDateTime& operator-=(const OdDbDateTime& other);
  OdDbDateTime operator+(const OdDbDateTime& other) const;
  OdDbDateTime operator-(const OdDbDateTime& other) const;
  bool operator==(const OdDbDateTime& other) const;
  bool operator!=(const OdDbDateTime& other) const { return !(*this == other); }
  bool operator<(const OdDbDateTime& other) const;
  bool operator<=(const OdDbDateTime& other) const;
  bool operator>(const OdDbDateTime& other) const;
  bool operator>=(const OdDbDateTime& other) const { return !(*this < other); }

  // The current-time source: sets the value to the current local time. Null restores the default,
  // which reads the system clock. Tests install their own.
  typedef void (*CurrentTimeSource)(OdDbDateTime& value);
  static void setCurrentTimeSource(CurrentTimeSource source);

private:
  OdInt32 m_julianDay;
  OdInt32 m_msec;
};
