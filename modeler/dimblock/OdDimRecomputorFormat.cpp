// OdDimRecomputor: the measurement text: the user text's placeholders, primary and alternate
// values, tolerances and limits, and the unit formats of one number.
#include <clocale>
#include <cmath>
#include <mutex>
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "modeler/dimblock/OdDimBlockMath.h"
#include "modeler/dimblock/OdDimRecomputor.h"
#include "runtime/OdNumberText.h"

using dimblock::nonZero;

namespace {
// Builds the text that shows a measurement, as a string with MText codes in it.
// formatDimensionText reads the dimension variables, takes the user's text or the computed values,
// and calls formatMeasurement for the primary value and again for the alternate one when it is
// wanted. formatMeasurement puts limits or deviations and the template around numbers from
// formatValue, which picks a formatter by unit code. The formatters are static and work from their
// arguments alone. The one state they share with the rest of the process is the numeric locale,
// which the desktop format switches briefly under a lock.
const OdChar* const kInch = OD_T("\"");

// Serializes the locale switch in desktopNumber; setlocale acts on the whole process, not on one
// thread.
std::mutex s_localeLock;

// Halves go up.
double roundOffUp(double value, double roundOff)
{
  // A roundoff of practically zero means no rounding, and the test also keeps the division from
  // blowing up.
  if (std::fabs(roundOff) > 1e-10) value = roundOff * std::floor(value / roundOff + 0.5);
  return value;
}

OdString fixed(double value, int precision) { return odFormatDouble(value, 'f', precision < 0 ? 0 : precision, 0); }

OdString withInch(const OdString& text) { return text + kInch; }
}  // namespace

// Rounds in two passes: to a multiple of the roundoff, then to the decimal step of the precision.
// With roundoff 0.25, 0.125 is an exact half and drops to 0. With roundoff 0 and precision 2 the
// same 0.125 gives q just above 12.5 and rises to 0.13, while -0.125 becomes -0.12, because halves
// move towards plus infinity.
double OdDimRecomputor::roundValue(double value, double roundOff, int precision)
{
  const double r = std::fabs(roundOff);
  if (r > 1e-10) {
    // The small shift makes an exact half round down here.
    const double q = (value - 1e-11) / r;
    const double whole = std::floor(q);
    value = r * (whole + (q - whole >= 0.5 ? 1.0 : 0.0));
  }
  // A negative precision rounds to the left of the decimal point: -1 makes the step 10.
  const double step = precision >= 0 ? std::pow(0.1, precision) : std::pow(10.0, -precision);
  // A step no coarser than the roundoff is skipped, so a multiple of the roundoff is not moved off
  // its grid.
  if (step > r) {
    // And an exact half round up here.
    const double q = (value + 1e-10) / step;
    const double whole = std::floor(q);
    value = step * (whole + (q - whole >= 0.5 ? 1.0 : 0.0));
  }
  return value;
}

void OdDimRecomputor::formatDecimal(OdString& result, bool suppressLeading, bool suppressTrailing, int precision,
                                    double value, double roundOff, OdChar separator)
{
  // The value is rounded before it is printed, so that the tie rule of roundValue decides the last
  // digit and not that of the print routine.
  OdString text = fixed(roundValue(value, roundOff, precision), precision);
  if (suppressLeading) {
    int i = 0;
    while (i < text.getLength() && text[i] == '0') ++i;
    text = text.mid(i);
  }
  // Trailing zeros go only behind a decimal point; without the precision test 100 at precision 0
  // would shrink to 1.
  if (suppressTrailing && precision > 0 && text.find('.') >= 0) {
    int n = text.getLength();
    while (n > 0 && text[n - 1] == '0') --n;
    if (n > 0 && text[n - 1] == '.') --n;
    text = text.left(n);
  }
  // Suppressing both ends can eat the whole number: 0.00 becomes .00, then a lone point, then
  // nothing, so a single zero is put back.
  if (text.isEmpty()) text = OD_T("0");
  // The separator goes in last because the trimming above looks for '.'; zero keeps the point.
  if (separator != 0) text.replace('.', separator);
  result = text;
}

// The roundoff acts on the value itself, and the precision then limits the mantissa's digits: 1234
// with roundoff 100 and precision 2 is shown as 1.20E+03.
void OdDimRecomputor::formatScientific(OdString& result, int precision, double value, double roundOff)
{
  OdString text = odFormatDouble(roundOffUp(value, roundOff), 'E', precision < 0 ? 0 : precision, 0);
  // A three-digit exponent (E+001) is shown with two digits.
  const int n = text.getLength();
  if (n >= 3) text = text.left(n - 3) + text.right(2);
  result = text;
}

// Splits the value into a whole part and a reduced fraction over 2 to the power of the precision.
// 2.74 at precision 2 becomes 11 quarters, so whole 2, numerator 3, denominator 4. The whole part
// alone carries the sign, so a caller must handle -1/2 itself, where the whole part is 0.
void OdDimRecomputor::splitFraction(double value, int& whole, int& numerator, int& denominator, int precision)
{
  int den = 1;
  // The cap of 30 keeps the denominator within a 32-bit int.
  for (int i = 0; i < precision && i < 30; ++i) den *= 2;
  // Rounding comes before the split so that it can carry: 1.99 at precision 2 becomes 8/4, hence
  // whole 2 and no fraction.
  const double a = std::floor(std::fabs(value) * den + 0.5) / den;
  double w = std::floor(a);
  int num = int(std::floor((a - w) * den + 0.5));
  if (num >= den) {
    w += 1;
    num -= den;
  }
  // Reduces 4/8 to 1/2. A zero numerator must stay out, as it would halve forever; the denominator
  // is then left unreduced, which is why callers test the numerator first.
  while (num != 0 && num % 2 == 0) {
    num /= 2;
    den /= 2;
  }
  whole = int(w);
  if (value < 0) whole = -whole;
  numerator = num;
  denominator = den;
}

void OdDimRecomputor::formatFraction(OdString& result, int precision, double value, double roundOff,
                                     int fractionFormat, bool slashed, bool unstacked, double factor)
{
  value = roundOffUp(value, roundOff);
  int whole, num, den;
  splitFraction(value, whole, num, den, precision);
  // A negative value below one shows its sign before the fraction.
  const OdString sign = value < 0 && whole == 0 && num != 0 ? OdString(OD_T("-")) : OdString();
  OdString text;
  if (num == 0) {
    text.format(OD_T("%i"), whole);
  } else if (slashed) {
    if (whole != 0)
      text.format(OD_T("%i %i\\/%i"), whole, num, den);
    else
      text.format(OD_T("%i\\/%i"), num, den);
  } else if (!unstacked && (fractionFormat == 0 || fractionFormat == 1)) {
    const OdChar* bar = fractionFormat == 0 ? OD_T("/") : OD_T("#");
    OdString stack;
    stack.format(OD_T("{\\H%.6lfx;\\S%i%ls%i;}"), factor, num, bar, den);
    if (whole != 0) {
      text.format(OD_T("%i"), whole);
      text += stack;
    } else {
      text = stack;
    }
  } else if (!unstacked && fractionFormat != 2) {
    text.empty();
  } else if (whole != 0) {
    text.format(OD_T("%i %i/%i"), whole, num, den);
  } else {
    text.format(OD_T("%i/%i"), num, den);
  }
  result = sign + text;
}

// Takes the value in inches: 51.25 at precision 2 splits into 51 and 1/4, then into 4 feet and 3
// inches. The inch part is made first, because the join below depends on whether it came out
// empty.
void OdDimRecomputor::formatArchitectural(OdString& result, int precision, double value, double roundOff,
                                          int fractionFormat, bool slashed, bool unstacked, bool suppressZeroFeet,
                                          bool suppressZeroInches, double factor)
{
  value = roundOffUp(value, roundOff);
  int whole, num, den;
  splitFraction(value, whole, num, den, precision);
  const int inches = whole % 12, feet = whole / 12;
  // Zero inches before a fraction go only where no feet are shown (1/4", but 4'-0 1/4").
  const bool bareFraction = suppressZeroFeet && feet == 0 && inches == 0;
  OdString inchPart;
  if (num == 0) {
    if (!(inches == 0 && suppressZeroInches)) inchPart.format(OD_T("%i"), inches);
    if (!inchPart.isEmpty()) inchPart = withInch(inchPart);
  } else if (slashed) {
    inchPart.format(OD_T("%i %i\\/%i"), inches, num, den);
    inchPart = withInch(inchPart);
  } else if (unstacked) {
    inchPart.format(OD_T("%i %i/%i"), inches, num, den);
    inchPart = withInch(inchPart);
  } else if (fractionFormat == 0 || fractionFormat == 1) {
    const OdChar* bar = fractionFormat == 0 ? OD_T("/") : OD_T("#");
    OdString stack;
    stack.format(OD_T("{\\H%.6lfx;\\S%i%ls%i;}"), factor, num, bar, den);
    if (bareFraction)
      inchPart = stack;
    else
      inchPart.format(OD_T("%i"), inches), inchPart += stack;
    inchPart = withInch(inchPart);
  } else {
    if (bareFraction)
      inchPart.format(OD_T("%i/%i"), num, den);
    else
      inchPart.format(OD_T("%i %i/%i"), inches, num, den);
    inchPart = withInch(inchPart);
  }
  OdString text;
  if (feet != 0 || !suppressZeroFeet) {
    text.format(OD_T("%i'"), feet);
    if (!inchPart.isEmpty() || !suppressZeroFeet) text += OD_T("-") + inchPart;
  } else {
    text = inchPart;
  }
  // With feet and inches both suppressed a zero leaves no text, so the slashed and unstacked
  // forms, which the tolerances use, get 0" instead.
  if ((slashed || unstacked) && text.isEmpty()) text = withInch(OD_T("0"));
  result = text;
}

// The desktop's number form: its decimal point, and its thousands separator between groups of
// three integer digits.
static OdString desktopNumber(double value, int precision, double roundOff, int zeros)
{
  std::lock_guard<std::mutex> lock(s_localeLock);
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because the next setlocale call may invalidate the returned pointer.
  const std::string saved = current ? current : "C";
  std::setlocale(LC_NUMERIC, "");
  const lconv* conv = std::localeconv();
  // Both separators are copied out before the locale is restored, since the localeconv data may
  // change with it.
  const OdChar point = conv && conv->decimal_point && *conv->decimal_point ? OdChar(*conv->decimal_point) : OdChar('.');
  const OdChar thousands = conv && conv->thousands_sep ? OdChar(*conv->thousands_sep) : OdChar(0);
  std::setlocale(LC_NUMERIC, saved.c_str());
  OdString text;
  OdDimRecomputor::formatDecimal(text, (zeros & 4) != 0, (zeros & 8) != 0, precision, value, roundOff, point);
  if (thousands == 0) return text;
  int at = text.find(point);
  if (at < 0) at = text.getLength();
  const int start = text.getLength() > 0 && text[0] == '-' ? 1 : 0;
  const int digits = at - start;
  if (digits <= 3) return text;
  OdString grouped = text.left(start);
  // The first group takes the digits left over from threes: 1234567 has 7 digits, so first is 1
  // and separators fall before digits 1 and 4, giving 1,234,567. The test for i keeps one from
  // leading the number when the count divides evenly.
  const int first = digits % 3;
  for (int i = 0; i < digits; ++i) {
    if (i != 0 && (i - first) % 3 == 0) grouped += thousands;
    grouped += text[start + i];
  }
  return grouped + text.mid(at);
}

// The bits of zeros are read by unit: 4 and 8 suppress leading and trailing zeros of decimals, and
// the low two bits choose which zero feet and zero inches are shown.
void OdDimRecomputor::formatValue(OdString& result, double value, int unit, int precision, double roundOff,
                                  int zeros, OdChar separator, int fractionFormat, bool slashed, bool unstacked,
                                  double factor) const
{
  result.empty();
  switch (unit) {
  case 1: formatScientific(result, precision, value, roundOff); break;
  case 2: formatDecimal(result, (zeros & 4) != 0, (zeros & 8) != 0, precision, value, roundOff, separator); break;
  case 3: {
    // Rounded before the split into feet, so that 11.999 at precision 2 becomes one foot and not
    // 12.00 inches. The inches are then formatted with no roundoff, as it has been applied
    // already.
    const double w = roundValue(value, roundOff, precision);
    const int feet = int(std::floor(w / 12));
    OdString inches;
    formatDecimal(inches, (zeros & 4) != 0, (zeros & 8) != 0, precision, std::fmod(w, 12.0), 0.0, '.');
    const int fi = zeros & 3;
    if (feet == 0 && (fi == 0 || fi == 3))
      result = withInch(inches);
    else if (nonZero(std::fmod(w, 12.0)) || fi == 1 || fi == 3)
      result.format(OD_T("%i'-%ls"), feet, inches.c_str()), result = withInch(result);
    else
      result.format(OD_T("%i'"), feet);
    break;
  }
  case 4: {
    const int fi = zeros & 3;
    formatArchitectural(result, precision, value, roundOff, fractionFormat, slashed, unstacked, fi == 0 || fi == 3,
                        fi == 0 || fi == 2, factor);
    break;
  }
  case 5: formatFraction(result, precision, value, roundOff, fractionFormat, slashed, unstacked, factor); break;
  case 7: formatFraction(result, precision, value, roundOff, 2, slashed, unstacked, factor); break;
  case 6: result = desktopNumber(value, precision, roundOff, zeros); break;
  default: break;
  }
}

void OdDimRecomputor::formatMeasurement(OdString& result, bool limits, bool tolerance, double value, int unit,
                                        double lower, double upper, int tolZeros, double dimtfac, int tolPrecision,
                                        double roundOff, OdChar separator, int fractionFormat, double h, int zeros,
                                        int precision, const OdString& templ) const
{
  const bool scaledTolerance = std::fabs(dimtfac - 1.0) > 1e-10;
  if (limits) {
    OdString hi, lo;
    formatValue(hi, value + upper, unit, tolPrecision, roundOff, tolZeros, separator, fractionFormat, true, false, 1.0);
    formatValue(lo, value - lower, unit, tolPrecision, roundOff, tolZeros, separator, fractionFormat, true, false, 1.0);
    if (m_bDimtaln) {
      result = OD_T("\\S") + hi + OD_T("~") + OdString(separator ? separator : OdChar('.'), 1) + lo + OD_T(";");
    } else {
      result.format(OD_T("\\S%ls^%ls;"), hi.c_str(), lo.c_str());
    }
    // The height here is absolute, dimtfac times the text height, in contrast to the relative one
    // of stacked fractions.
    if (scaledTolerance) {
      OdString wrapped;
      wrapped.format(OD_T("{\\H%.6lf;%ls}"), dimtfac * h, result.c_str());
      result = wrapped;
    }
  } else {
    formatValue(result, value, unit, precision, roundOff, zeros, separator, fractionFormat, false, false, dimtfac);
    if (tolerance) {
      OdString part;
      // Equal deviations collapse into one plus-minus value, written in line and so unstacked.
      if (std::fabs(lower - upper) < 1e-14) {
        OdString v;
        // Deviations get no roundoff; one of 0.25 would turn a tolerance of 0.05 into 0.
        formatValue(v, lower, unit, tolPrecision, 0.0, tolZeros, separator, fractionFormat, false, true, 1.0);
        part = OD_T("%%p") + v;
      } else {
        const bool metric = m_pDb && m_pDb->getMEASUREMENT() != 0;
        auto sign = [metric](double deviation, bool isUpper) -> OdString {
          if (metric && std::fabs(deviation) <= 1e-11) return OD_T(" ");
          // The lower deviation is subtracted, so a positive one shows a minus and a negative one
          // a plus; the numbers themselves are formatted from absolute values. In a metric drawing
          // a zero deviation gets a blank instead of a sign.
          const bool plus = isUpper ? deviation >= 0 : deviation < 0;
          return plus ? OD_T("+") : OD_T("-");
        };
        OdString hi, lo;
        formatValue(hi, std::fabs(upper), unit, tolPrecision, 0.0, tolZeros, separator, fractionFormat, true, false, 1.0);
        formatValue(lo, std::fabs(lower), unit, tolPrecision, 0.0, tolZeros, separator, fractionFormat, true, false, 1.0);
        const OdString middle =
            m_bDimtaln ? OD_T("~") + OdString(separator ? separator : OdChar('.'), 1) : OdString(OD_T("^"));
        part = OD_T("\\S") + sign(upper, true) + hi + middle + sign(lower, false) + lo + OD_T(";");
      }
      if (scaledTolerance) {
        OdString wrapped;
        wrapped.format(OD_T("{\\H%.6lf;%ls}"), dimtfac * h, part.c_str());
        part = wrapped;
      }
      result += part;
    }
  }
  // A "[]" in the template takes precedence over "<>". Without either, the template is a suffix:
  // 25 with " mm" becomes 25 mm.
  int at = templ.find(OD_T("<>"));
  const int alt = templ.find(OD_T("[]"));
  if (alt >= 0) at = alt;
  if (at >= 0)
    result = templ.left(at) + result + templ.mid(at + 2);
  else
    result += templ;
}

void OdDimRecomputor::formatDimensionText(OdString& result, const OdDbDimStyleTableRecord* record) const
{
  bool tolerance = dimtol(record), limits = dimlim(record);
  // When both are switched on, the tolerance wins over the limits.
  if (tolerance && limits) limits = false;
  const double tm = dimtm(record), tp = dimtp(record), tfac = dimtfac(record);
  const OdChar sep = OdChar(dimdsep(record));
  const int frac = dimfrac(record);
  const int dec = dimdec(record) < 0 ? 0 : dimdec(record);
  const double h = dimtxt(record);
  // User text without "<>" is taken as it stands; empty text means the computed one.
  if (!m_dimText.isEmpty() && m_dimText.find(OD_T("<>")) < 0) {
    result = m_dimText;
  } else {
    double v = m_dMeasurement;
    OdString templ = dimpost(record);
    const double mzf = dimmzf(record);
    // For a positive factor this holds when the value is below one unit: 0.75 with factor 100 and
    // suffix cm is shown as 75cm. The template keeps what precedes its "<>" and trades its own
    // suffix for this one.
    if (!dimmzs(record).isEmpty() && mzf * v < mzf) {
      v = mzf * v;
      const int at = templ.find(OD_T("<>"));
      templ = (at >= 0 ? templ.left(at) : OdString()) + OD_T("<>") + dimmzs(record);
    }
    OdString primary;
    formatMeasurement(primary, limits, tolerance, v, dimlunit(record), tm, tp, dimtzin(record), tfac, dimtdec(record),
                      dimrnd(record), sep, frac, h, dimzin(record), dec, templ);
    OdString alternate;
    const bool altPlaceholder = m_dimText.find(OD_T("[]")) >= 0;
    if (dimalt(record) || altPlaceholder) {
      int unit = dimaltu(record), altFrac = 2;
      // Translates the alternate unit codes into those of formatValue. Codes 6 and 7 are the
      // architectural and fractional formats with an inline fraction, hence altFrac stays 2; code
      // 8 becomes the desktop format, as does 2 when the primary unit is the desktop one.
      switch (unit) {
      case 2: unit = dimlunit(record) == 6 ? 6 : 2; break;
      case 4:
      case 5: altFrac = frac; break;
      case 6: unit = 4; break;
      case 7: unit = 5; break;
      case 8: unit = 6; break;
      default: break;
      }
      const double f = dimaltf(record);
      OdString text;
      // Starts from the plain measurement, not from the value scaled for sub-units above, and
      // scales the deviations by the same factor: 1 with 0.05 at 25.4 gives 25.4 with 1.27.
      formatMeasurement(text, limits, tolerance, f * m_dMeasurement, unit, f * tm, f * tp, dimalttz(record), tfac,
                        dimalttd(record), dimaltrnd(record), sep, altFrac, h, dimaltz(record), dimaltd(record),
                        dimapost(record));
      OdString open = OD_T("["), close = OD_T("]");
      // Stacked limits or deviations are taller than one line, so the brackets grow with them:
      // text height 2.5 and tolerance factor 1 give brackets of height 6.
      if (limits || (tolerance && std::fabs(tm - tp) > 1e-10)) {
        open.format(OD_T("{\\o\\l\\H%.6lf;[}"), h * 2.4 * tfac);
        close.format(OD_T("{\\o\\l\\H%.6lf;]}"), h * 2.4 * tfac);
      }
      alternate = OD_T(" ") + open + text + close;
      // Without a "[]" of its own the alternate joins the primary, so both land where "<>" stands
      // in the user's text.
      if (!altPlaceholder) primary += alternate;
    }
    const int at = m_dimText.find(OD_T("<>"));
    result = at >= 0 ? m_dimText.left(at) + primary + m_dimText.mid(at + 2) : primary;
    if (altPlaceholder) result.replace(OD_T("[]"), alternate.c_str());
  }
  if (dimtolj(record) != 0) {
    OdString prefix;
    // The alignment code must lead the string to act on the whole of it, user text included.
    prefix.format(OD_T("\\A%i;"), int(dimtolj(record)));
    result = prefix + result;
  }
  if (dimTypeCode() != 0 && dimTypeCode() != 1) breakFirstX(result);
}
