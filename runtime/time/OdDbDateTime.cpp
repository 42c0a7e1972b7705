// OdDbDateTime: Julian day arithmetic and the system time conversions.
#include "runtime/time/OdDbDateTime.h"

#include <ctime>

#include "platform/time/OdSystemTime.h"
#include "runtime/OdError.h"

// Keeps a moment as two integers, a day number and milliseconds, and converts it to and from
// calendar parts, packed seconds, text and one 64-bit millisecond total. The calendar setters read
// the current parts through getDate, replace one and go back through setDate, so getDate's
// substitute dates also become their starting point. The current time comes from one replaceable
// function shared by all values, and universal time is derived from that local time. Sums and
// differences go through the millisecond total, which carries between milliseconds and days.
static const OdInt64 kMsPerDay = 86400000;
static const OdInt32 kMsPerHour = 3600000;
static const OdInt32 kMsPerMinute = 60000;
static const OdInt32 kJulianDay1970 = 2440588;

static void defaultTimeSource(OdDbDateTime& value)
{
  const platform::SystemTime t = platform::currentLocalTime();
  value.setDate(short(t.month), short(t.day), short(t.year));
  value.setTime(short(t.hour), short(t.minute), short(t.second), short(t.milliseconds));
}

// Null means the default source; getLocalTime fills it in on first use.
static OdDbDateTime::CurrentTimeSource s_timeSource = nullptr;

void OdDbDateTime::setCurrentTimeSource(CurrentTimeSource source)
{
  s_timeSource = source;
}

// Both parts are zeroed first, so a value of init other than the two current-time ones leaves a
// zero date.
OdDbDateTime::OdDbDateTime(InitialValue init) : m_julianDay(0), m_msec(0)
{
  if (init == kInitLocalTime) getLocalTime();
  else if (init == kInitUniversalTime) getUniversalTime();
}

void OdDbDateTime::setToZero()
{
  m_julianDay = 0;
  m_msec = 0;
}

void OdDbDateTime::setJulianDate(OdInt32 day, OdInt32 msec)
{
  m_julianDay = day;
  m_msec = msec;
}

double OdDbDateTime::julianFraction() const
{
  // Midnight is the whole number here: day 2440588 with 43200000 ms gives 2440588.5.
  return m_julianDay + m_msec / double(kMsPerDay);
}

void OdDbDateTime::setJulianFraction(double fraction)
{
  if (!(fraction >= 0.0) || fraction > 2147483647.0) return;  // also refuses NaN and overflow
  const OdInt32 day = OdInt32(fraction);
  m_julianDay = day;
  // The fraction of a millisecond is cut off, not rounded. 2440588.25 gives day 2440588 and
  // 21600000 ms.
  m_msec = OdInt32((fraction - day) * double(kMsPerDay));
}

void OdDbDateTime::getDate(short& month, short& day, short& year) const
{
  // Zero is answered before the arithmetic, which would otherwise send it to the 1601 substitute
  // below.
  if (m_julianDay == 0) {
    month = 1, day = 1, year = 1990;
    return;
  }
  // Integer-only Gregorian conversion in which every division must truncate. Day 2440588 gives n =
  // 68, i = 69, j = 11, d = 1 and k = 1, so m = 1 and y = 100 * 19 + 69 + 1 = 1970, which is 1
  // January 1970.
  OdInt64 l = OdInt64(m_julianDay) + 68569;
  const OdInt64 n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const OdInt64 i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const OdInt64 j = 80 * l / 2447;
  const OdInt64 d = l - 2447 * j / 80;
  const OdInt64 k = j / 11;
  const OdInt64 m = j + 2 - 12 * k;
  const OdInt64 y = 100 * (n - 49) + i + k;
  if (y < 1801 || y > 2099) {
    month = 1, day = 1, year = 1601;
    return;
  }
  month = short(m), day = short(d), year = short(y);
}

short OdDbDateTime::month() const
{
  short m, d, y;
  getDate(m, d, y);
  return m;
}

short OdDbDateTime::day() const
{
  short m, d, y;
  getDate(m, d, y);
  return d;
}

short OdDbDateTime::year() const
{
  short m, d, y;
  getDate(m, d, y);
  return y;
}

void OdDbDateTime::setDate(short month, short day, short year)
{
  if (month < 1 || month > 12 || day < 1 || day > 31 || year <= 0) throw OdError(eOutOfRange);
  const OdInt64 M = month, D = day, Y = year;
  // Truncation makes this -1 for January and February and 0 for the other months, so those two
  // count as the end of the previous year and a leap day falls last.
  const OdInt64 a = (M - 14) / 12;
  // The inverse of getDate: 1/1/1970 gives 2472377 + 336 - 51 + 1 - 32075 = 2440588. A day past
  // the end of its month runs on into the next, so 31 April is stored as 1 May. The milliseconds
  // stay as they are.
  m_julianDay = OdInt32(1461 * (Y + 4800 + a) / 4 + (367 * ((M - 14) % 12) + 4404) / 12 -
                        3 * ((Y + 4900 + a) / 100) / 4 + D - 32075);
}

void OdDbDateTime::setMonth(short month)
{
  if (month < 1 || month > 12) throw OdError(eOutOfRange);
  short m, d, y;
  getDate(m, d, y);
  // On a zero value the other parts come from 1/1/1990, so setting month 5 gives 1 May 1990.
  setDate(month, d, y);
}

void OdDbDateTime::setDay(short day)
{
  if (day < 1 || day > 31) throw OdError(eOutOfRange);
  short m, d, y;
  getDate(m, d, y);
  setDate(m, day, y);
}

void OdDbDateTime::setYear(short year)
{
  if (year <= 0) throw OdError(eOutOfRange);
  short m, d, y;
  getDate(m, d, y);
  // 29 February moved to a year without a leap day becomes 1 March.
  setDate(m, d, year);
}

void OdDbDateTime::getTime(short& hour, short& minute, short& second, short& msec) const
{
  // 45296789 ms reads as 12:34:56.789.
  hour = short(m_msec / kMsPerHour);
  minute = short(m_msec / kMsPerMinute % 60);
  second = short(m_msec / 1000 % 60);
  msec = short(m_msec % 1000);
}

short OdDbDateTime::hour() const
{
  return short(m_msec / kMsPerHour);
}

short OdDbDateTime::minute() const
{
  return short(m_msec / kMsPerMinute % 60);
}

short OdDbDateTime::second() const
{
  return short(m_msec / 1000 % 60);
}

short OdDbDateTime::millisecond() const
{
  return short(m_msec % 1000);
}

void OdDbDateTime::setHour(short hour)
{
  if (hour < 0 || hour > 23) throw OdError(eOutOfRange);
  m_msec = m_msec % kMsPerHour + hour * kMsPerHour;
}

void OdDbDateTime::setMinute(short minute)
{
  if (minute < 0 || minute > 59) throw OdError(eOutOfRange);
  // Adds only the difference to the present minute, so hour, seconds and milliseconds survive;
  // going from 34 to 10 subtracts 24 * 60000.
  m_msec += (minute - this->minute()) * kMsPerMinute;
}

void OdDbDateTime::setSecond(short second)
{
  if (second < 0 || second > 59) throw OdError(eOutOfRange);
  m_msec += (second - this->second()) * 1000;
}

void OdDbDateTime::setMillisecond(short msec)
{
  if (msec < 0 || msec > 999) throw OdError(eOutOfRange);
  m_msec += msec - millisecond();
}

void OdDbDateTime::setTime(short hour, short minute, short second, short msec)
{
  // The parts are checked and stored one after another. When a later one throws, the earlier ones
  // have already changed.
  setHour(hour);
  setMinute(minute);
  setSecond(second);
  setMillisecond(msec);
}

short OdDbDateTime::dayOfWeek() const
{
  // Day 2440588 gives 2440589 % 7 = 4, a Thursday.
  return short((OdInt64(m_julianDay) + 1) % 7);
}

void OdDbDateTime::getLocalTime()
{
  if (s_timeSource == nullptr) s_timeSource = defaultTimeSource;
  s_timeSource(*this);
}

void OdDbDateTime::getUniversalTime()
{
  // The source delivers local time, so an installed source is converted in the same way as the
  // system clock.
  getLocalTime();
  localToUniversal();
}

// Through file times, with the current offset of the local zone; a value the system time cannot
// represent is left unchanged.
static void convertZone(OdDbDateTime& value, bool toUniversal)
{
  short month, day, year, hour, minute, second, msec;
  value.getDate(month, day, year);
  value.getTime(hour, minute, second, msec);
  platform::SystemTime parts{year, month, 0, day, hour, minute, second, msec};
  OdUInt64 in = 0, out = 0;
  // The value is written only after all three conversions have succeeded, so a failure cannot
  // leave it half changed.
  if (!platform::systemTimeToFileTime(parts, in)) return;
  const bool converted = toUniversal ? platform::localFileTimeToFileTime(in, out)
                                     : platform::fileTimeToLocalFileTime(in, out);
  if (!converted || !platform::fileTimeToSystemTime(out, parts)) return;
  value.setDate(short(parts.month), short(parts.day), short(parts.year));
  value.setTime(short(parts.hour), short(parts.minute), short(parts.second), short(parts.milliseconds));
}

void OdDbDateTime::localToUniversal()
{
  convertZone(*this, true);
}

void OdDbDateTime::universalToLocal()
{
  convertZone(*this, false);
}

static struct tm calendarRecord(const OdDbDateTime& value)
{
  short month, day, year, hour, minute, second, msec;
  value.getDate(month, day, year);
  value.getTime(hour, minute, second, msec);
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // Zero tells mktime to read the parts as standard time.
  t.tm_isdst = 0;
  return t;
}

OdInt64 OdDbDateTime::packedTime() const
{
  struct tm t = calendarRecord(*this);
  return OdInt64(mktime(&t));
}

void OdDbDateTime::setPackedTime(OdInt64 seconds)
{
  // Splits by plain days of 86400 seconds with no zone applied: 90061 gives day 2440589 and
  // 3661000 ms.
  m_julianDay = OdInt32(seconds / 86400 + kJulianDay1970);
  m_msec = OdInt32(seconds % 86400 * 1000);
}

OdString OdDbDateTime::ctime() const
{
  const time_t secs = time_t(packedTime());
  struct tm t;
  // mktime reports failure as -1, so this test covers that as well as times before 1970.
  if (secs < 0 || localtime_r(&secs, &t) == nullptr) return OdString();
  platform::CalendarTime c{t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday};
  OdChar text[64];
  if (platform::formatTime(text, 64, u"%a %b %d %H:%M:%S %Y", c) == 0) return OdString();
  return OdString(text);
}

void OdDbDateTime::strftime(const OdString& format, OdString& out) const
{
  if (format.isEmpty()) return;
  struct tm t = calendarRecord(*this);
  // calendarRecord leaves the weekday and the day of the year at zero, so both are supplied here;
  // the latter counts from 0, and 1 February gives 31.
  platform::CalendarTime c{t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, dayOfWeek(), 0};
  // Day of the year from the Julian day of 1 January.
  OdDbDateTime first;
  first.setDate(1, 1, short(t.tm_year + 1900));
  c.dayOfYear = m_julianDay - first.julianDay();
  OdChar text[256];
  if (platform::formatTime(text, 256, format.wideChars(), c) == 0) return;
  out = OdString(text);
}

OdInt64 OdDbDateTime::totalMilliseconds() const
{
  // Widened before multiplying, because a present-day total is near 2.1e14 and does not fit 32
  // bits.
  return OdInt64(m_julianDay) * kMsPerDay + m_msec;
}

void OdDbDateTime::setTotalMilliseconds(OdInt64 ms)
{
  // Division truncates towards zero, so a negative total gives parts that are both zero or
  // negative: -90000000 becomes day -1 and -3600000 ms, which totalMilliseconds adds back to the
  // same number.
  m_julianDay = OdInt32(ms / kMsPerDay);
  m_msec = OdInt32(ms % kMsPerDay);
}

OdDbDateTime& OdDbDateTime::operator+=(const OdDbDateTime& other)
{
  // The other value acts as a duration of days and milliseconds. 23:00 plus two hours carries into
  // 01:00 of the next day.
  setTotalMilliseconds(totalMilliseconds() + other.totalMilliseconds());
  return *this;
}

OdDbDateTime& OdDbDateTime::operator-=(const OdDbDateTime& other)
{
  setTotalMilliseconds(totalMilliseconds() - other.totalMilliseconds());
  return *this;
}

OdDbDateTime OdDbDateTime::operator+(const OdDbDateTime& other) const
{
  OdDbDateTime r(*this);
  return r += other;
}

OdDbDateTime OdDbDateTime::operator-(const OdDbDateTime& other) const
{
  OdDbDateTime r(*this);
  return r -= other;
}

bool OdDbDateTime::operator==(const OdDbDateTime& other) const
{
  // Compares the stored parts without normalising them: day 0 with 86400000 ms differs from day 1
  // with 0 ms.
  return m_julianDay == other.m_julianDay && m_msec == other.m_msec;
}

bool OdDbDateTime::operator<(const OdDbDateTime& other) const
{
  return m_julianDay < other.m_julianDay || (m_julianDay == other.m_julianDay && m_msec < other.m_msec);
}

bool OdDbDateTime::operator<=(const OdDbDateTime& other) const
{
  return !(other < *this);
}

bool OdDbDateTime::operator>(const OdDbDateTime& other) const
{
  return other < *this;
}
