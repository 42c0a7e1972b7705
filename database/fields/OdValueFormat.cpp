// OdValue formatting: the datum as display text under the two-letter format codes.
#include "database/fields/OdValue.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/fields/OdValueImpl.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/time/OdDbDateTime.h"
#include "runtime/units/OdUnitsFormatter.h"

namespace
{
// The number directly after the code, or the default when the code is absent or bare.
int option(const OdString& format, const char16_t* code, int defaultValue)
{
  const int at = format.find(code);
  if (at < 0) return defaultValue;
  const OdChar* p = format.c_str() + at + 3;
  if (!(*p >= u'0' && *p <= u'9') && *p != u'-') return defaultValue;
  bool negative = *p == u'-';
  if (negative) ++p;
  if (!(*p >= u'0' && *p <= u'9')) return defaultValue;
  long value = 0;
  for (; *p >= u'0' && *p <= u'9' && value < 100000000; ++p) value = value * 10 + (*p - u'0');
  return int(negative ? -value : value);
}

bool has(const OdString& format, const char16_t* code) { return format.find(code) >= 0; }

// The standard library's print of one number under a format of the user's, made safe: the
// format may hold one conversion of the expected kind, other percent signs are doubled.
std::string printOne(const OdString& format, double real, long integer, bool isReal)
{
  const std::string narrow(OdAnsiString(format, 0).c_str());
  std::string safe;
  bool used = false;
  for (size_t i = 0; i < narrow.size(); ++i) {
    if (narrow[i] != '%') {
      safe += narrow[i];
      continue;
    }
    size_t j = i + 1;
    while (j < narrow.size() && std::strchr("-+ #0123456789.", narrow[j])) ++j;
    while (j < narrow.size() && std::strchr("hlLqjzt", narrow[j])) ++j;
    const char conversion = j < narrow.size() ? narrow[j] : 0;
    const bool realConversion = conversion && std::strchr("fFeEgGaA", conversion);
    const bool intConversion = conversion && std::strchr("diouxX", conversion);
    if (!used && (realConversion || intConversion)) {
      std::string spec = narrow.substr(i, j - i);
      std::string flags;
      for (char c : spec)
        if (!std::strchr("hlLqjzt", c)) flags += c;
      safe += flags + (realConversion ? std::string(1, conversion) : std::string("l") + conversion);
      used = true;
      i = j;
      // Which argument it gets follows the conversion: a real one prints the real.
      if (realConversion != isReal) {
        if (realConversion) real = double(integer);
        else integer = long(real);
      }
      isReal = realConversion;
    } else {
      safe += "%%";
    }
  }
  char buffer[256];
  if (!used) std::snprintf(buffer, sizeof buffer, "%s", "");
  if (used && isReal) std::snprintf(buffer, sizeof buffer, safe.c_str(), real);
  else if (used) std::snprintf(buffer, sizeof buffer, safe.c_str(), integer);
  std::string text = used ? std::string(buffer) : std::string();
  if (!used) {
    // No conversion at all: the format's text as it stands.
    char plain[256];
    std::snprintf(plain, sizeof plain, safe.c_str());
    text = plain;
  }
  return text;
}

OdString fromNarrow(const std::string& text) { return OdString(text.c_str(), int(text.size()), 45); }

OdString textCase(const OdString& text, const OdString& format)
{
  if (text.isEmpty() || !has(format, u"%tc")) return text;
  std::u16string s(text.c_str(), size_t(text.getLength()));
  switch (option(format, u"%tc", 0)) {
  case 1: for (char16_t& c : s) c = char16_t(std::towupper(wint_t(c))); break;
  case 2: for (char16_t& c : s) c = char16_t(std::towlower(wint_t(c))); break;
  case 3: s[0] = char16_t(std::towupper(wint_t(s[0]))); break;
  case 4:
    for (size_t i = 0; i < s.size(); ++i)
      if (i == 0 || s[i - 1] == u' ') s[i] = char16_t(std::towupper(wint_t(s[i])));
    break;
  default: break;
  }
  return OdString(s.c_str(), int(s.size()));
}

OdString fileNamePart(OdString text, int bits)
{
  if (!(bits & 4) && text.getLength() >= 4) text = text.left(text.getLength() - 4);
  const int slash = std::max(text.reverseFind(u'\\'), text.reverseFind(u'/'));
  if (slash < 0) return text;
  if (!(bits & 2)) return text.left(slash);
  if (!(bits & 1)) return text.mid(slash + 1);
  return text;
}

// The text between "%ps[" and "," and between that and "]".
void prefixSuffix(const OdString& format, OdString& prefix, OdString& suffix)
{
  const int at = format.find(u"%ps[");
  if (at < 0) return;
  const int comma = format.find(u',', at + 4);
  if (comma < 0) return;
  const int close = format.find(u']', comma + 1);
  if (close < 0) return;
  prefix = format.mid(at + 4, comma - at - 4);
  suffix = format.mid(comma + 1, close - comma - 1);
}

double conversionFactor(const OdString& format)
{
  switch (option(format, u"%ct", 1)) {
  case 2: return 12.0;
  case 3: return 1.0 / 12.0;
  case 4: return 1.0 / 144.0;
  case 8:
  case 9: {
    const int at = format.find(u"%ct");
    const int open = format.find(u'[', at);
    if (open != at + 4) return 1.0;
    return std::atof(OdAnsiString(format.mid(open + 1), 0).c_str());
  }
  default: return 1.0;
  }
}

// The full-precision form that an expression reads back.
OdString maximumPrecision(double value)
{
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, std::fabs(value) >= 1e15 ? "%.15E" : "%.15f", value);
  std::string text = buffer;
  const size_t limit = value < 0 ? 18 : 17;
  if (text.find('E') == std::string::npos && text.size() > limit) text.resize(limit);
  return fromNarrow(text);
}

OdString distance(double value, const OdString& format, int options)
{
  const bool expression = (options & OdValue::kForExpression) != 0;
  int units = option(format, u"%lu", 2);
  int zeros = option(format, u"%zs", 0);
  int precision = (options & OdValue::kUseMaximumPrecision) ? 16 : option(format, u"%pr", 4);
  OdChar separator = OdChar(option(format, u"%ds", 46));
  if (!expression) value *= conversionFactor(format);
  OdString prefix, suffix;
  if (has(format, u"%qf1 SQ. FT.")) suffix = OdString(u" SQ. FT.");
  else if (!expression) prefixSuffix(format, prefix, suffix);
  if (expression) {
    if (units == 3 || units == 4) zeros = 11, precision = 15;
    else if (units == 5) units = 2, zeros = 0, precision = 16;
    else zeros = 0, precision = 16;
    separator = u'.';
  }
  OdString number;
  try {
    number = expression && units == 2 ? maximumPrecision(value)
                                      : OdUnitsFormatter::formatLinear(value, units, precision, zeros, 0, separator);
  } catch (const OdError&) {
  }
  return expression ? number : prefix + number + suffix;
}

OdString angle(double value, const OdString& format, int options)
{
  const int units = option(format, u"%au", 2);
  const int precision = (options & OdValue::kUseMaximumPrecision) ? 16 : option(format, u"%pr", 0);
  const int zeros = option(format, u"%zs", 0);
  const OdChar separator = OdChar(option(format, u"%ds", 46));
  OdString prefix, suffix;
  if (!(options & OdValue::kForExpression)) prefixSuffix(format, prefix, suffix);
  return prefix + OdUnitsFormatter::formatAngle(value, units, precision, zeros, 0, separator) + suffix;
}

OdString point(const double* xyz, const OdString& format, int options)
{
  const bool expression = (options & OdValue::kForExpression) != 0;
  const int shown = expression ? 7 : option(format, u"%pt", 7);
  const OdChar listSeparator = expression ? u',' : OdChar(option(format, u"%ls", 44));
  OdString coordinateFormat = format;
  OdString text = expression ? OdString(u"[") : OdString();
  bool first = true;
  for (int i = 0; i < 3; ++i) {
    if (!(shown & (1 << i))) continue;
    if (!first && listSeparator) text += OdString(listSeparator, 1) + OdString(u" ");
    first = false;
    OdString number;
    if (expression) number = maximumPrecision(xyz[i]);
    else {
      const int units = option(format, u"%lu", 2);
      const int precision = (options & OdValue::kUseMaximumPrecision) ? 16 : option(format, u"%pr", 4);
      try {
        number = OdUnitsFormatter::formatLinear(xyz[i], units, precision, option(format, u"%zs", 0), 0,
                                                OdChar(option(format, u"%ds", 46)));
      } catch (const OdError&) {
      }
    }
    text += number;
  }
  if (expression) text += OdString(u"]");
  return text;
}

OdString lineweight(long weight, OdString format)
{
  if (weight == -3) return OdString(u"Default");
  if (weight == -2) return OdString(u"ByBlock");
  if (weight == -1) return OdString(u"ByLayer");
  if (weight < 0) return OdString();
  int codes = 0, unit = 0;
  for (int at = format.find(u"%lw"); at >= 0; at = format.find(u"%lw")) {
    ++codes;
    if (at + 3 < format.getLength()) unit = format[at + 3] - u'0';
    format = format.left(at) + format.mid(at + 4);
  }
  format.remove(u'\\');
  if (codes > 6) return OdString(u"0.00");
  double value = double(weight);
  if (unit == 1) value /= 100.0;
  if (unit == 2) value = value / 25.4 / 100.0;
  return fromNarrow(printOne(format, value, 0, true));
}

bool formatDatum(const OdValue& value, const OdString& format, int options, OdString& out)
{
  switch (value.dataType()) {
  case OdValue::kLong: {
    OdInt32 n = 0;
    value.get(n);
    if (has(format, u"%by")) {
      const int bytes = option(format, u"%by", 0);
      const OdString rest = format.left(std::max(0, format.getLength() - 4));
      if (bytes == 1) out += fromNarrow(printOne(rest, 0, n, false));
      else if (bytes == 2) out += fromNarrow(printOne(rest, n / 1024.0, 0, true));
      else if (bytes == 3) out += fromNarrow(printOne(rest, n / 1048576.0, 0, true));
    } else if (has(format, u"%bl")) {
      static const char16_t* const kWords[][2] = {
          {u"True", u"False"}, {u"Yes", u"No"}, {u"On", u"Off"}, {u"Enabled", u"Disabled"}};
      const int kind = option(format, u"%bl", 0);
      const OdString word = kind >= 1 && kind <= 4 ? OdString(kWords[kind - 1][n ? 0 : 1]) : OdString(n ? u"1" : u"0");
      out += textCase(word, format.left(std::max(0, format.getLength() - 4)));
    } else if (has(format, u"%lw")) {
      out += lineweight(n, format);
    } else if (!has(format, u"%ds") && has(format, u"%")) {
      out += fromNarrow(printOne(format, 0, n, false));
    } else {
      out += fromNarrow(printOne(OdString(u"%d"), 0, n, false));
    }
    return true;
  }
  case OdValue::kDouble: {
    double x = 0;
    value.get(x);
    if (has(format, u"%lu") || (options & OdValue::kForExpression)) out += distance(x, format, options);
    else if (has(format, u"%au")) out += angle(x, format, options);
    else if (format.isEmpty() || has(format, u"q")) out += fromNarrow(printOne(OdString(u"%g"), x, 0, true));
    else out += fromNarrow(printOne(format, x, 0, true));
    return true;
  }
  case OdValue::kString: {
    OdString text;
    value.get(text);
    if (has(format, u"%fn")) text = fileNamePart(text, option(format, u"%fn", 0));
    out += textCase(text, format);
    return true;
  }
  case OdValue::kDate: {
    OdInt64 seconds = 0;
    value.get(seconds);
    OdDbDateTime date;
    date.setPackedTime(seconds);
    OdString picture = format.isEmpty() ? OdString(u"%c") : format;
    if (!has(picture, u"%")) {
      // A date/time picture: the locale's date and time forms of its parts.
      const bool time = picture.findOneOf(u"hHmst") >= 0, day = picture.findOneOf(u"dMyg") >= 0;
      picture = day && time ? OdString(u"%x %X") : time ? OdString(u"%X") : OdString(u"%x");
    }
    OdString text;
    date.strftime(picture, text);
    out += text;
    return true;
  }
  case OdValue::kPoint: {
    double xyz[3] = {0, 0, 0};
    value.get(xyz[0], xyz[1]);
    out += point(xyz, format, options);
    return true;
  }
  case OdValue::k3dPoint: {
    double xyz[3] = {0, 0, 0};
    value.get(xyz[0], xyz[1], xyz[2]);
    out += point(xyz, format, options);
    return true;
  }
  case OdValue::kObjectId: {
    OdDbObjectId id;
    value.get(id);
    OdString text;
    text.format(u"%llX", static_cast<unsigned long long>(OdUInt64(id.getHandle())));
    out += text;
    return true;
  }
  default: return false;
  }
}
}  // namespace

bool OdValue::format(const OdString& format, OdString& out) const { return formatDatum(*this, format, 0, out); }

OdString OdValue::format(const OdString& format, int options) const
{
  OdString out;
  formatDatum(*this, format, options, out);
  return out;
}

OdString OdValue::format()
{
  m_pImpl->m_formattedValue.empty();
  formatDatum(*this, m_pImpl->m_format, 0, m_pImpl->m_formattedValue);
  return m_pImpl->m_formattedValue;
}

OdString OdValue::format(int options)
{
  OdValueImpl& d = *m_pImpl;
  d.m_formattedValue.empty();
  if (!(options & kForExpression) || !d.m_format.isEmpty() || d.m_dataType != kDouble) {
    formatDatum(*this, d.m_format, options, d.m_formattedValue);
  } else {
    double x = 0;
    get(x);
    d.m_formattedValue = d.m_unitType == kAngle ? OdUnitsFormatter::formatAngle(x, 0, 16, 8, 0, u'.')
                                                : distance(x, OdString(), options);
  }
  return d.m_formattedValue;
}
