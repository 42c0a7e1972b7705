// OdUnitsFormatter: the static formatting and parsing of unit texts.
#include "runtime/units/OdUnitsFormatter.h"

#include <cmath>
#include <string>

#include "runtime/OdError.h"
#include "runtime/OdNumberText.h"
#include "runtime/OdRxClass.h"

// Turns lengths, areas and angles into drawing-style text and reads such text back. On the way out
// a value is made positive, rounded at the wanted precision, split into feet, inches, fractions or
// degrees, and joined according to the flags and unitMode; rounding comes before splitting so that
// a carry reaches the larger unit. On the way in, a small cursor class consumes the text from left
// to right and throws on the first thing that does not fit. Angles are radians on both sides, and
// no state is kept between calls.
KIT_RX_DEFINE(OdUnitsFormatter, OdRxObject);

static const double kPi = 3.14159265358979323846;
static const OdChar kInchMark = u'"';

// The kit's number text, widened.
static std::u16string numberText(double v, char letter, int n)
{
  const std::string t = odFormatDoubleText(v, letter, n, 0);
  return std::u16string(t.begin(), t.end());
}

static std::u16string fixedText(double v, int n)
{
  return numberText(v, 'f', n);
}

static void appendNumber(std::u16string& t, OdInt64 value)
{
  for (char c : std::to_string(value)) t += OdChar(c);
}

static OdString toOdString(const std::u16string& t)
{
  return OdString(t.c_str(), int(t.size()));
}

// Limits the decimals so that about 16 significant digits are shown, which is near what a double
// holds. The ceiling of log10 is the number of digits before the point: 12345.678 has 5, so 14
// wanted decimals become 11.
int OdUnitsFormatter::clampPrecision(double v, int n)
{
  const double a = std::fabs(v);
  if (a > 1e-16) {
    const double l = std::log10(a);
    double i = std::ceil(l);
    // An exact power of ten has one digit more than its logarithm says: 100 gives 2 but has 3
    // digits.
    if (std::fabs(l - i) < 1e-16) i += 1;
    if (i > 16) return 0;
    if (i + n > 16) return int(16 - i);
    return n;
  }
  return n > 15 ? 15 : n;
}

bool OdUnitsFormatter::isZeroAtPrecision(double v, int n)
{
  // Expects a magnitude, since a negative v would always pass. At two decimals 0.004 counts as
  // zero, being below 0.005.
  return 0.5 / std::pow(10.0, n) > v;
}

OdString OdUnitsFormatter::formatDecimal(double v, int n, int flags, OdChar separator)
{
  if (n < 0) n = 0;
  std::u16string t = fixedText(std::fabs(v), n);
  // The flag suppresses the zeros: 2.50 becomes 2.5 and 3.00 becomes 3. Without the n > 0 test a
  // whole number such as 100 would lose its own zeros.
  if ((flags & kTrailingZeros) && n > 0) {
    while (!t.empty() && t.back() == u'0') t.pop_back();
    if (!t.empty() && t.back() == u'.') t.pop_back();
  }
  // Here too the flag removes, turning 0.5 into .5; the size test keeps a lone 0.
  if ((flags & kLeadingZero) && v < 1 && t.size() > 1 && t[0] == u'0') t.erase(0, 1);
  if (separator != 0 && separator != u'.')
    for (OdChar& c : t)
      if (c == u'.') c = separator;
  // The sign goes in last because the zero test above looks at the first character, and the
  // separator is swapped only after the trimming has looked for a point.
  if (v < 0) t.insert(t.begin(), u'-');
  return toOdString(t);
}

// Rounds x to the nearest 1/2^n and reduces the fraction. 2.375 at n = 4 gives 38/16, so whole 2
// and 6/16, reduced to 3/8. Rounding can carry into whole, as 2.99 at n = 3 gives 3 with numerator
// 0, and the caller has to handle whole reaching a full foot.
void OdUnitsFormatter::splitFraction(double x, int n, OdInt64& whole, OdInt64& numerator, OdInt64& denominator)
{
  denominator = OdInt64(1) << n;
  const double r = std::floor(x * double(denominator) + 0.5) / double(denominator);
  whole = OdInt64(std::floor(r));
  numerator = OdInt64((r - double(whole)) * double(denominator));
  while (numerator != 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
}

// Joins parts that are already rounded. 5 feet 3 1/2 inches reads 5'-3 1/2" with unitMode 0 and
// 5'3-1/2" otherwise, so the dash moves from behind the feet to before the fraction. The kZeroFeet
// and kZeroInches flags leave out parts that are zero.
OdString OdUnitsFormatter::formatArchitectural(bool negative, OdInt64 feet, OdInt64 inches, OdInt64 numerator,
                                               OdInt64 denominator, int flags, int unitMode)
{
  std::u16string t;
  if (negative) t += u'-';
  const bool feetShown = !(feet <= 0 && (flags & kZeroFeet));
  if (feetShown) {
    appendNumber(t, feet);
    t += u'\'';
  }
  const bool zeroInchAllowed = !(feetShown && (flags & kZeroInches));
  if (inches != 0 || numerator != 0) {
    if (unitMode == 0 && feetShown) t += u'-';
    bool inchesWritten = false;
    // A zero inch count before a fraction is written only behind feet: 5'-0 1/2", but 1/2" alone
    // when the feet are left out.
    if (inches != 0 || feetShown || !(flags & kZeroFeet)) {
      appendNumber(t, inches);
      inchesWritten = true;
    }
    if (numerator != 0) {
      if (feetShown || inchesWritten) t += unitMode != 0 ? u'-' : u' ';
      appendNumber(t, numerator);
      t += u'/';
      appendNumber(t, denominator);
    }
    t += kInchMark;
  } else {
    // A value rounded to nothing must not show a minus sign.
    if (negative && feet == 0) t.erase(0, 1);
    // If the feet are left out, 0" is written whatever kZeroInches says, so the text is not empty.
    if (zeroInchAllowed || !feetShown) {
      if (unitMode == 0 && feetShown) t += u'-';
      t += u'0';
      t += kInchMark;
    }
  }
  return toOdString(t);
}

OdString OdUnitsFormatter::formatLinear(double value, int units, int precision, int flags, int unitMode,
                                        OdChar separator)
{
  return formatLinear(value, false, units, precision, flags, unitMode, separator);
}

// Works on the magnitude, with the sign already placed in t. A style whose limit is exceeded falls
// back to scientific, which also protects the whole-number conversions below from values too large
// for them; unknown units are treated as decimal.
OdString OdUnitsFormatter::formatLinear(double v, bool area, int units, int n, int flags, int unitMode,
                                        OdChar separator)
{
  std::u16string t;
  const bool negative = v < 0;
  if (negative) {
    t += u'-';
    v = -v;
  }
  if (n < 0) n = 0;
  int style = units;
  double limit = 9999999999999998.0;
  switch (units) {
    case kScientific: break;
    case kEngineering: limit = 25769803775.0; break;
    case kArchitectural: limit = 25769803776.0 - 1.0 / std::pow(2.0, n); break;
    case kFractional: limit = 2147483647.0; break;
    default: style = kDecimal; break;
  }
  if (style != kScientific && !(v <= limit)) style = kScientific;  // also catches NaN
  const double footLength = area ? 144.0 : 12.0;

  if (style == kScientific) {
    if (n > 15) n = 15;
    std::u16string s = numberText(v, 'E', n);
    // Shortens a three-digit exponent that starts with 0: E+003 becomes E+03. With two digits this
    // position holds the sign and nothing is removed.
    if (s.size() >= 3 && s[s.size() - 3] == u'0') s.erase(s.size() - 3, 1);
    if (n == 0) {
      std::u16string noPoint;
      for (OdChar c : s)
        if (c != u'.') noPoint += c;
      s = noPoint;
    }
    t += s;
  } else if (style == kDecimal) {
    n = clampPrecision(v, n);
    const OdString s = formatDecimal(v, n, flags, separator);
    // Returns the text without t, so -0.001 at two decimals does not come out as a negative zero.
    if (isZeroAtPrecision(v, n)) return s;
    t += s.c_str();
  } else if (style == kEngineering) {
    const double scale = std::pow(10.0, n);
    // Rounded before the feet are taken out: 11.999 at two decimals becomes 12, giving 1'-0.00"
    // instead of twelve inches behind zero feet.
    const double g = std::floor(v * scale + 0.5) / scale;
    const OdInt64 feet = OdInt64(g / footLength);
    const double inches = g - double(feet) * footLength;
    n = clampPrecision(inches, n);
    bool feetWritten = false;
    if (feet > 0 || !(flags & kZeroFeet)) {
      appendNumber(t, feet);
      t += u'\'';
      feetWritten = true;
    }
    const bool zeroInches = isZeroAtPrecision(inches, n);
    // The sign is the first character of t at this point, and it is dropped when both parts show
    // as zero.
    if (negative && feet == 0 && zeroInches) t.erase(0, 1);
    if (zeroInches && (flags & kZeroInches) && feetWritten) return toOdString(t);
    const OdString s = formatDecimal(inches, n, flags, separator);
    if (unitMode == 0 && feetWritten) t += u'-';
    t += s.c_str();
    if (!s.isEmpty()) t += kInchMark;
  } else if (style == kArchitectural) {
    if (n > 30) n = 30;  // 2^n must stay a whole number of the fraction's integer type
    // The foot count is taken from v rounded to 1/12^n inch, never coarser than the 1/2^n steps of
    // the fraction. The rest can then be slightly negative, but splitFraction rounds it to 0: 11.6
    // at precision 0 gives 1 foot and a rest of -0.4, so 1'-0".
    const double q = std::pow(12.0, n);
    const double g = n <= 8 ? std::floor(v * q + 0.5) / q : v + 0.5 / q;
    OdInt64 feet = OdInt64(g / footLength);
    OdInt64 whole, numerator, denominator;
    splitFraction(v - double(feet) * footLength, n, whole, numerator, denominator);
    // The fraction rounding can still fill the foot. 11.8 at precision 1 leaves feet at 0 but
    // rounds to 12 inches, which becomes 1 foot and 0 inches.
    if (double(whole) >= footLength) {
      feet += 1;
      whole = 0;
    }
    return formatArchitectural(negative, feet, whole, numerator, denominator, flags, unitMode);
  } else {  // fractional
    if (n > 30) n = 30;
    OdInt64 whole, numerator, denominator;
    splitFraction(v, n, whole, numerator, denominator);
    // Returns before t is used, so a negative value that rounds to zero loses its sign.
    if (whole == 0 && numerator == 0) return OdString(u"0");
    if (whole != 0) appendNumber(t, whole);
    if (numerator != 0) {
      if (whole != 0) t += unitMode != 0 ? u'-' : u' ';
      appendNumber(t, numerator);
      t += u'/';
      appendNumber(t, denominator);
    }
  }
  return toOdString(t);
}

OdString OdUnitsFormatter::formatArea(double value, int units, int precision, int flags, int unitMode,
                                      OdChar separator)
{
  if (units == kEngineering || units == kArchitectural) {
    // The value is in square inches and is shown twice, the second time divided by 144. The
    // separator is passed as 0, so these two styles keep the point whatever the caller asked for.
    OdString inches = formatLinear(value, false, kDecimal, precision, flags, unitMode, 0);
    OdString feet = formatLinear(value / 144.0, false, kDecimal, precision, flags, unitMode, 0);
    OdString r = inches;
    r += u" sq. in. (";
    r += feet;
    r += u" sq. ft.)";
    return r;
  }
  return formatLinear(value, true, units, precision, flags, unitMode, separator);
}

// Resolution of degrees-minutes-seconds at a precision: whole degrees, minutes, seconds, then
// decimals of seconds.
static double dmsResolution(int n)
{
  if (n <= 0) return 1;
  if (n <= 2) return 60;
  if (n <= 4) return 3600;
  // Steps per degree: precision 5 gives 36000, which is tenths of a second.
  return 3600 * std::pow(10.0, n - 4);
}

// Rounds the whole angle to its smallest shown step first, then splits it, so 12.999 at precision
// 1 gives 13 degrees 0 minutes and not 12 degrees 60 minutes. 12.5042 at precision 4 becomes 45015
// steps of 1/3600, which is 12, 30 and 15.
void OdUnitsFormatter::splitDms(double a, int n, OdInt64& deg, OdInt64& minutes, double& seconds)
{
  if (!std::isfinite(a) || std::fabs(a) > 1e15) {  // no whole-number parts to give
    deg = minutes = 0;
    seconds = 0;
    return;
  }
  const double s = dmsResolution(n);
  const double c = std::floor(a * s + 0.5);
  const double d = std::floor(c / s);
  // The second rounding removes the floating-point error of c / s - d; without it 30 exact minutes
  // could floor to 29.
  const double e = std::floor(s * ((c / s - d) * 60) + 0.5);
  const double m = std::floor(e / s);
  deg = OdInt64(d);
  minutes = OdInt64(m);
  seconds = (e / s - m) * 60;
}

OdString OdUnitsFormatter::formatDms(double a, int n)
{
  OdInt64 deg, minutes;
  double seconds;
  splitDms(a, n, deg, minutes, seconds);
  std::u16string t;
  appendNumber(t, deg);
  t += u'd';
  // Precision 0 shows degrees, 1 and 2 add minutes, 3 and 4 whole seconds, and each further step
  // one decimal of seconds.
  if (n >= 1) {
    appendNumber(t, minutes);
    t += u'\'';
  }
  if (n >= 3) {
    t += fixedText(seconds, n >= 4 ? n - 4 : 0);
    t += kInchMark;
  }
  return toOdString(t);
}

OdString OdUnitsFormatter::formatAngle(double x, int units, int n, int flags, int unitMode, OdChar separator)
{
  if (!std::isfinite(x)) return OdString();
  // Reduced to a fraction of one turn. fmod keeps the sign, so a negative angle gets one turn
  // added: -90 degrees is shown as 270.
  double t = std::fmod(x / (2 * kPi), 1.0);
  if (t < 0) t += 1;
  if (n < 0) n = 0;
  const double a = t * 360;
  switch (units) {
    case kDegrees:
      return formatDecimal(a, clampPrecision(a, n), flags, separator);
    case kDegMinSec:
      return formatDms(a, n > 18 ? 18 : n);
    case kGrads: {
      const double g = t * 400;
      OdString r = formatDecimal(g, clampPrecision(g, n), flags, separator);
      r += u'g';
      return r;
    }
    case kRadians: {
      const double r = t * 2 * kPi;
      OdString s = formatDecimal(r, clampPrecision(r, n), flags, separator);
      s += u'r';
      return s;
    }
    case kSurveyors:
      break;
    default:
      return OdString();
  }
  if (n > 18) n = 18;
  const double s = dmsResolution(n);
  // Directions are compared after rounding, with half a step of tolerance, so an angle that would
  // print as exactly north or east takes the short form.
  const double b = std::floor(a * s + 0.5) / s;
  const double e = 0.5 / s;
  auto near = [&](double target) { return std::fabs(b - target) < e; };
  const OdChar* blank = unitMode == 0 ? u" " : u"";
  OdString r;
  if (near(180)) return OdString(n > 0 ? u"W" : u"S 90d W");
  // Rounding can lift an angle just below a full turn to 360, which is east again.
  if (near(0) || near(360)) return OdString(n > 0 ? u"E" : u"N 90d E");
  if (b < 180) {
    r = u"N";
    if (near(90)) {
      if (n == 0) r += u" 0d E";
      return r;
    }
    r += blank;
    // Bearings count from north or south towards east or west: 30 degrees is N 60d E and 120 is N
    // 30d W.
    r += formatDms(std::fabs(90 - b), n);
    r += blank;
    r += b < 90 ? u"E" : u"W";
    return r;
  }
  r = u"S";
  if (near(270)) {
    if (n == 0) r += u" 0d E";
    return r;
  }
  r += blank;
  // The southern half measures from 270: 200 degrees is S 70d W and 300 is S 30d E.
  r += formatDms(std::fabs(270 - b), n);
  r += blank;
  r += b < 270 ? u"W" : u"E";
  return r;
}

namespace {
// Reads unit texts; every deviation throws invalid input.
class UnitsParser
{
public:
  explicit UnitsParser(const OdString& text) : m_text(text), m_pos(0), m_len(text.getLength()) {}
  // Past the end this gives 0, which is no digit, sign or unit letter, so callers can test the
  // next character without checking for the end.
  OdChar peek(int ahead = 0) const { return m_pos + ahead < m_len ? m_text.getAt(m_pos + ahead) : OdChar(0); }
  bool atEnd() const { return m_pos >= m_len; }
  void skip() { ++m_pos; }
  bool accept(OdChar c)
  {
    // Moves on only when the character matches, so alternatives can be tried one after another.
    if (atEnd() || peek() != c) return false;
    ++m_pos;
    return true;
  }
  bool acceptEither(OdChar a, OdChar b) { return accept(a) || accept(b); }
  static bool isDigit(OdChar c) { return c >= u'0' && c <= u'9'; }
  [[noreturn]] static void fail() { throw OdError(eInvalidInput); }
  void expectEnd() const
  {
    if (!atEnd()) fail();
  }
  // One or more digits.
  double digits(bool* hadDecimals = nullptr)
  {
    if (!isDigit(peek())) fail();
    double v = 0;
    while (isDigit(peek())) {
      // Gathered in a double, so a long run of digits loses precision instead of overflowing an
      // integer.
      v = v * 10 + (peek() - u'0');
      skip();
    }
    if (hadDecimals) *hadDecimals = false;
    return v;
  }
  // Digits, or "." digits, or both, with an optional exponent.
  double number(bool exponentAllowed, bool* hadDecimals = nullptr)
  {
    double v = 0;
    bool any = false;
    if (peek() != u'.') {
      v = digits();
      any = true;
    }
    bool decimals = false;
    if (accept(u'.')) {
      double scale = 0.1;
      while (isDigit(peek())) {
        v += (peek() - u'0') * scale;
        scale /= 10;
        skip();
        any = true;
        decimals = true;
      }
    }
    // A lone point fails here, while 5. and .5 both pass.
    if (!any) fail();
    if (hadDecimals) *hadDecimals = decimals;
    if (exponentAllowed && (peek() == u'e' || peek() == u'E')) {
      skip();
      accept(u'+');
      bool negative = accept(u'-');
      // An exponent letter that ends the text is accepted and changes nothing: 5E reads as 5.
      if (atEnd()) return v;
      double e = digits();
      v *= std::pow(10.0, negative ? -e : e);
    }
    return v;
  }
  // numerator "/" denominator with the checks of an inch fraction.
  double fraction()
  {
    const double num = digits();
    if (!accept(u'/')) fail();
    const double den = digits();
    // Only a proper fraction passes: 3/4 does, 4/4 and 3/0 do not.
    if (!(den > 1e-10) || !(den > num) || num < 0) fail();
    return num / den;
  }
  // Degrees with optional minutes and seconds: 12d30'15".
  double dms()
  {
    bool negative = false;
    if (accept(u'-')) negative = true;
    else accept(u'+');
    double v = number(false);
    // The letter is consumed even when no digit follows, so 12d is complete. Once a second number
    // starts, it must end in a minute or second mark, and 12d30 fails.
    if (acceptEither(u'd', u'D') && isDigit(peek())) {
      const double next = number(false);
      if (accept(u'\'')) {
        v += next / 60;
        if (isDigit(peek()) || peek() == u'.') {
          const double sec = number(false);
          if (!accept(kInchMark)) fail();
          v += sec / 3600;
        }
      } else if (accept(kInchMark)) {
        // Minutes may be left out: 12d30" is 12 + 30/3600.
        v += next / 3600;
      } else {
        fail();
      }
    }
    return negative ? -v : v;
  }

private:
  // Held by reference, so the text must outlive the parser.
  const OdString& m_text;
  int m_pos;
  int m_len;
};
}  // namespace

// Returns inches. The first number's meaning depends on what follows it: 3-1/2 is 3.5, 1.5' is 18,
// 3/4 is 0.75 and 5'-3 1/2" is 5 * 12 + 3.5 = 63.5. The sign is kept aside and applied to the
// complete sum, so -5'-3" is -63 and the inner dash is only a separator.
double OdUnitsFormatter::unformatLinear(const OdString& text)
{
  UnitsParser p(text);
  while (p.peek() == u' ') p.skip();
  const bool negative = p.peek() == u'-';
  if (!p.accept(u'-')) p.accept(u'+');
  const double number = p.number(true);
  double result = number;
  if (p.atEnd()) {
  } else if (p.accept(kInchMark)) {
  } else if (p.peek() == u' ' || p.peek() == u'-') {
    p.skip();
    result = number + p.fraction();
    p.accept(kInchMark);
  } else if (p.accept(u'\'')) {
    if (p.atEnd()) {
      result = number * 12;
    } else {
      // With inches behind them the feet must be whole: 1.5'3" is refused.
      if (std::fabs(number - std::floor(number + 0.5)) > 1e-10) UnitsParser::fail();
      if (!p.accept(u' ')) p.accept(u'-');
      bool decimals = false;
      double inches = p.number(false, &decimals);
      double part = 0;
      if (p.peek() == u' ' || p.peek() == u'-') {
        p.skip();
        part = p.fraction();
      } else if (!decimals && p.accept(u'/')) {
        const double den = p.digits();
        if (!(den > 1e-10) || !(den > inches)) UnitsParser::fail();
        part = inches / den;
        inches = 0;
      }
      // Twelve or more inches behind feet are refused, so 5'12" fails.
      if (inches + part >= 12) UnitsParser::fail();
      p.accept(kInchMark);
      result = std::floor(number + 0.5) * 12 + inches + part;
    }
  } else if (p.accept(u'/')) {
    if (std::fabs(number - std::floor(number + 0.5)) > 1e-10 || number < 0) UnitsParser::fail();
    const double den = p.digits();
    if (!(den > 1e-10)) UnitsParser::fail();
    p.accept(kInchMark);
    result = number / den;
  } else {
    UnitsParser::fail();
  }
  p.expectEnd();
  return negative ? -result : result;
}

double OdUnitsFormatter::unformatAngle(const OdString& text)
{
  UnitsParser p(text);
  bool negative = false;
  for (;;) {
    if (p.accept(u' ') || p.accept(u'+')) continue;
    if (p.accept(u'-')) {
      // Each minus flips the sign, so two of them cancel out.
      negative = !negative;
      continue;
    }
    break;
  }
  double degrees = 0;
  const OdChar c = p.peek();
  // Reverses the bearings of formatAngle: N 60d E is 90 - 60 = 30 degrees and S 70d W is 270 - 70
  // = 200. The offset may not exceed 90, and a closing E or W is required.
  auto bearing = [&](double base, bool eastAdds) {
    p.accept(u' ');
    const double x = std::fabs(p.dms());
    if (x > 90) UnitsParser::fail();
    p.accept(u' ');
    if (p.acceptEither(u'E', u'e')) return eastAdds ? base + x : base - x;
    if (p.acceptEither(u'W', u'w')) return eastAdds ? base - x : base + x;
    UnitsParser::fail();
  };
  if (c == u'E' || c == u'e' || c == u'W' || c == u'w') {
    p.skip();
    p.expectEnd();
    degrees = (c == u'E' || c == u'e') ? 0 : 180;
  } else if (c == u'N' || c == u'n' || c == u'S' || c == u's') {
    p.skip();
    const bool north = c == u'N' || c == u'n';
    // A single N or S is the axis itself, 90 or 270 degrees.
    if (p.atEnd()) degrees = north ? 90 : 270;
    else degrees = north ? bearing(90, false) : bearing(270, true);
    p.expectEnd();
  } else {
    const double x = p.dms();
    // Without a suffix the number is in degrees; 50g is 50 * pi / 200, a quarter of pi. dms() has
    // already taken a d that directly follows the number, so the last branch serves texts such as
    // 45 d.
    p.accept(u' ');
    double radians = x * kPi / 180;
    if (p.acceptEither(u'g', u'G')) radians = x * kPi / 200;
    else if (p.acceptEither(u'r', u'R')) radians = x;
    else p.acceptEither(u'd', u'D');
    p.expectEnd();
    return negative ? -radians : radians;
  }
  const double radians = degrees * kPi / 180;
  return negative ? -radians : radians;
}

double OdUnitsFormatter::unformatAngleNormalized(const OdString& text)
{
  const double x = unformatAngle(text);
  double r = std::fmod(x / (2 * kPi), 1.0) * 2 * kPi;
  // fmod keeps the sign, so a negative remainder is moved up by one turn: -90 degrees becomes 3/2
  // pi.
  if (r < 0) r += 2 * kPi;
  return r;
}

int OdUnitsFormatter::unformatInt(const OdString& text, int lowest, int highest)
{
  const int n = text.getLength();
  if (n == 0) UnitsParser::fail();
  int i = 0;
  while (i < n && (text.getAt(i) == u'+' || text.getAt(i) == u'-')) ++i;
  if (i == n) UnitsParser::fail();
  for (int k = i; k < n; ++k)
    if (!UnitsParser::isDigit(text.getAt(k))) UnitsParser::fail();
  // As a 32-bit wide string-to-long conversion: one sign, digits, clamped to the 32-bit range.
  OdInt64 value = 0;
  // With two or more leading signs no digits are converted and the value stays 0, which then still
  // has to lie within the limits.
  if (i <= 1) {
    for (int k = i; k < n; ++k) {
      value = value * 10 + (text.getAt(k) - u'0');
      // Capping inside the loop keeps a long text from overflowing the 64-bit value. The cap is
      // one above the positive maximum so that -2147483648 can still be reached; a positive
      // 99999999999 ends as 2147483647.
      if (value > 2147483648LL) value = 2147483648LL;
    }
    if (i == 1 && text.getAt(0) == u'-') value = -value;
    if (value > 2147483647LL) value = 2147483647LL;
  }
  if (value < lowest || value > highest) UnitsParser::fail();
  return int(value);
}
