// Calendar and file time arithmetic of our own.
#include "platform/time/OdSystemTime.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/time.h>

namespace platform {

// Converts between calendar parts and 64-bit tick counts, and prints calendar records from a
// format string. Both conversion directions go through a whole day number counted from 1601 and
// the remainder within the day, sharing the leap year and month length helpers. The local and
// universal shifts take their offset from one function that reads the system clock. Formatting
// collects text in a helper object first and copies it to the caller's buffer only once the full
// length is known.
static const OdUInt64 kTicksPerMs = 10000;
static const OdUInt64 kTicksPerDay = 86400000ull * kTicksPerMs;

static bool isLeap(int y)
{
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

static int daysInMonth(int y, int m)
{
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, since it indexes the table directly.
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1 January 1601 to the given date (proleptic Gregorian).
static OdInt64 daysSince1601(int y, int m, int d)
{
  // 1601 opens a 400-year Gregorian cycle, so plain divisions of the elapsed years count the leap
  // days before 1 January of y. For 1605, yy is 4 and yy / 4 adds the one day of 1604.
  OdInt64 yy = y - 1601;
  OdInt64 days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
  for (int i = 1; i < m; ++i) days += daysInMonth(y, i);
  return days + d - 1;
}

bool systemTimeToFileTime(const SystemTime& t, OdUInt64& fileTime)
{
  // The month test must stay ahead of the daysInMonth call, which relies on it. The dayOfWeek part
  // is not read, and fileTime is left untouched on failure.
  if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > daysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
      t.second < 0 || t.second > 59 || t.milliseconds < 0 || t.milliseconds > 999)
    return false;
  OdUInt64 ms = OdUInt64(((t.hour * 60 + t.minute) * 60 + t.second)) * 1000 + OdUInt64(t.milliseconds);
  fileTime = OdUInt64(daysSince1601(t.year, t.month, t.day)) * kTicksPerDay + ms * kTicksPerMs;
  return true;
}

bool fileTimeToSystemTime(OdUInt64 fileTime, SystemTime& t)
{
  OdInt64 days = OdInt64(fileTime / kTicksPerDay);
  // Ticks below a whole millisecond are dropped, so a round trip can lose up to 9999 of them.
  OdUInt64 ms = (fileTime % kTicksPerDay) / kTicksPerMs;
  // 146097 is the number of days in 400 years. Skipping whole cycles first keeps the loop below to
  // at most 399 steps, and isLeap gives the same answers in each cycle.
  int year = 1601 + int(days / 146097) * 400;
  days %= 146097;
  while (days >= (isLeap(year) ? 366 : 365)) {
    days -= isLeap(year) ? 366 : 365;
    ++year;
  }
  // Checked before the first write to t, so a rejected time leaves the caller's parts as they
  // were.
  if (year > 30827) return false;
  int month = 1;
  while (days >= daysInMonth(year, month)) days -= daysInMonth(year, month++);
  t.year = year;
  t.month = month;
  t.day = int(days) + 1;
  // 1 January 1601 was a Monday.
  t.dayOfWeek = int((fileTime / kTicksPerDay + 1) % 7);
  t.milliseconds = int(ms % 1000);
  t.second = int(ms / 1000 % 60);
  t.minute = int(ms / 60000 % 60);
  t.hour = int(ms / 3600000);
  return true;
}

long currentUtcOffsetSeconds()
{
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

bool localFileTimeToFileTime(OdUInt64 local, OdUInt64& universal)
{
  OdInt64 shift = OdInt64(currentUtcOffsetSeconds()) * 10000000;
  // East of UTC the shift is subtracted, and a time smaller than it would wrap below zero. At two
  // hours east the shift is 72000000000 ticks.
  if (shift > 0 && local < OdUInt64(shift)) return false;
  // A negative shift becomes a huge unsigned value, and subtracting it modulo 2^64 adds its
  // magnitude.
  universal = local - OdUInt64(shift);
  return true;
}

bool fileTimeToLocalFileTime(OdUInt64 universal, OdUInt64& local)
{
  OdInt64 shift = OdInt64(currentUtcOffsetSeconds()) * 10000000;
  if (shift < 0 && universal < OdUInt64(-shift)) return false;
  local = universal + OdUInt64(shift);
  return true;
}

bool fixedClockSeconds(OdInt64& seconds)
{
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (!text || !*text) return false;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // Trailing characters reject the whole value, so "12x" fails instead of giving 12.
  if (*end || value < 0) return false;
  seconds = value;
  return true;
}

SystemTime currentLocalTime()
{
  struct timeval tv;
  OdInt64 fixed = 0;
  if (fixedClockSeconds(fixed)) {
    tv.tv_sec = time_t(fixed);
    // A fixed instant has no fraction, so milliseconds come out as 0.
    tv.tv_usec = 0;
  } else {
    gettimeofday(&tv, nullptr);
  }
  time_t secs = tv.tv_sec;
  struct tm local;
  localtime_r(&secs, &local);
  SystemTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.dayOfWeek = local.tm_wday;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.milliseconds = int(tv.tv_usec / 1000);
  return t;
}

namespace {
const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

class TimeText
{
public:
  explicit TimeText(const CalendarTime& t) : m_t(t) {}
  std::u16string text;
  void put(const char* s)
  {
    while (*s) text += OdChar(OdUInt8(*s++));
  }
  // The sign does not count towards the width: -5 at width 2 gives "-05". With trim the digits
  // stay unpadded.
  void number(int value, int width, bool trim)
  {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (!trim)
      while (int(digits.size()) < width) digits.insert(digits.begin(), '0');
    if (value < 0) digits.insert(digits.begin(), '-');
    put(digits.c_str());
  }
  void abbreviated(const char* s)
  {
    std::string a(s, 3);
    put(a.c_str());
  }
  // The second modulo brings negative values into the table: -1 becomes 6, Saturday.
  const char* day() const { return kDays[(m_t.dayOfWeek % 7 + 7) % 7]; }
  const char* month() const { return kMonths[(m_t.month % 12 + 12) % 12]; }
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int hour12() const { return m_t.hour % 12 == 0 ? 12 : m_t.hour % 12; }
  void conversion(OdChar c, bool alt);

private:
  // Held by reference, so the record must outlive this object.
  const CalendarTime& m_t;
};

// Appends the text of one conversion character; the composite forms call back into this method or
// reuse number and put.
void TimeText::conversion(OdChar c, bool alt)
{
  switch (c) {
    case 'a': abbreviated(day()); break;
    case 'A': put(day()); break;
    case 'b': abbreviated(month()); break;
    case 'B': put(month()); break;
    case 'c':
      if (alt) {  // "Tuesday, March 14, 1995, 12:41:29"
        conversion('x', true);
        put(", ");
        conversion('X', false);
      } else {
        conversion('x', false);
        put(" ");
        conversion('X', false);
      }
      break;
    case 'd': number(m_t.day, 2, alt); break;
    case 'H': number(m_t.hour, 2, alt); break;
    case 'I': number(hour12(), 2, alt); break;
    case 'j': number(m_t.dayOfYear + 1, 3, alt); break;
    case 'm': number(m_t.month + 1, 2, alt); break;
    case 'M': number(m_t.minute, 2, alt); break;
    case 'p': put(m_t.hour < 12 ? "AM" : "PM"); break;
    case 'S': number(m_t.second, 2, alt); break;
    case 'w': number(m_t.dayOfWeek, 1, alt); break;
    case 'x':
      if (alt) {
        put(day());
        put(", ");
        put(month());
        put(" ");
        number(m_t.day, 2, true);
        put(", ");
        number(m_t.year + 1900, 4, true);
      } else {
        number(m_t.month + 1, 2, false);
        put("/");
        number(m_t.day, 2, false);
        put("/");
        number((m_t.year + 1900) % 100, 2, false);
      }
      break;
    case 'X':
      number(m_t.hour, 2, false);
      put(":");
      number(m_t.minute, 2, false);
      put(":");
      number(m_t.second, 2, false);
      break;
    case 'y': number((m_t.year + 1900) % 100, 2, alt); break;
    case 'Y': number(m_t.year + 1900, 4, alt); break;
    case '%': text += u'%'; break;
    // An unknown character is kept with its percent sign, but a '#' between them is lost: "%#q"
    // gives "%q".
    default:
      text += u'%';
      text += c;
      break;
  }
}
}  // namespace

size_t formatTime(OdChar* out, size_t capacity, const OdChar* format, const CalendarTime& time)
{
  if (out == nullptr || format == nullptr || capacity == 0) return 0;
  TimeText t(time);
  for (const OdChar* p = format; *p; ++p) {
    if (*p != u'%') {
      t.text += *p;
      continue;
    }
    ++p;
    bool alt = false;
    if (*p == u'#') {
      alt = true;
      ++p;
    }
    // A format ending in "%" or "%#" stops here; otherwise the loop's increment would step past
    // the terminator.
    if (*p == 0) break;
    t.conversion(*p, alt);
  }
  // The terminator needs room too, so 10 characters take a capacity of 11. When the text does not
  // fit, out is not written; an empty result also returns 0 but does store the terminator.
  if (t.text.size() + 1 > capacity) return 0;
  std::copy(t.text.begin(), t.text.end(), out);
  out[t.text.size()] = 0;
  return t.text.size();
}

}  // namespace platform
