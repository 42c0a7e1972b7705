// Number text of the kit: the e, f and g layouts over the shared digit generator.
#include "runtime/OdNumberText.h"

#include <cstring>

#include "platform/text/double_digits.h"
#include "runtime/OdString.h"

using platform::DecimalDigits;

// Turns doubles into e, f or g text and text back into doubles. For e and g, the shared generator
// delivers rounded digits and the place of the decimal point, and a layout function sets sign,
// point, padding zeros and exponent; the f text is written by the platform routine directly. The
// wide and narrow formatters convert or copy that same text. Reading skips leading blanks and
// leaves the number to the platform parser. Exponents are padded to three digits, so 5 gives +005,
// and longer ones are not cut.
static void appendExponent(std::string& s, char letter, int exponent)
{
  s.push_back(letter);
  s.push_back(exponent < 0 ? '-' : '+');
  unsigned v = unsigned(exponent < 0 ? -exponent : exponent);
  std::string d = std::to_string(v);
  while (d.size() < 3) d.insert(d.begin(), '0');
  s += d;
}

static std::string exponentLayout(const DecimalDigits& d, int n, char letter)
{
  std::string s = d.negative ? "-" : "";
  if (d.special) return s + d.digits;
  const int k = int(d.digits.size());
  s.push_back(d.digits[0]);
  s.push_back('.');
  // Zeros stand in where the generator gave fewer digits: digits 125 with point 3 and n = 4 give
  // 1.2500e+002.
  for (int i = 1; i <= n; ++i) s.push_back(i < k ? d.digits[i] : '0');
  appendExponent(s, letter, d.point - 1);
  return s;
}

static std::string generalLayout(const DecimalDigits& d, int n, char letter, int z)
{
  if (d.special) return d.digits;
  std::string s = d.negative ? "-" : "";
  const int k = int(d.digits.size());
  const int p = d.point;
  // p counts the digits before the decimal point. With n = 6, 123456 (p = 6) stays plain and
  // 1234567 (p = 7) takes the exponent form; 0.0001 (p = -3) stays plain and 0.00001 (p = -4) does
  // not.
  if (p < -3 || p > n) {
    s.push_back(d.digits[0]);
    if (k == 1) {
      if (z == 1) {
        s.push_back('.');
        if (n > 1) s.append(size_t(n - 1), '0');
      } else if (z == 2) {
        s += ".0";
      }
    } else {
      s.push_back('.');
      int written = 0;
      for (int i = 1; i < k && written < n - 1; ++i, ++written) s.push_back(d.digits[i]);
      if (z == 1 && written < n - 1) s.append(size_t(n - 1 - written), '0');
    }
    appendExponent(s, letter, p - 1);
    return s;
  }
  if (p <= 0) {
    s += "0.";
    s.append(size_t(-p), '0');
    int written = 0;
    for (int i = 0; i < k && written < n; ++i, ++written) s.push_back(d.digits[i]);
    if (z == 1 && written < n) s.append(size_t(n - written), '0');
    return s;
  }
  // The digits may end before the point does: the single digit 5 with p = 3 needs two zeros to
  // read 500.
  int integer = k < p ? k : p;
  s.append(d.digits, 0, size_t(integer));
  s.append(size_t(p - integer), '0');
  if (k > p) {
    s.push_back('.');
    for (int i = p; i < k && i < n; ++i) s.push_back(d.digits[i]);
  } else if (z == 1) {
    s.push_back('.');
    if (n > p) s.append(size_t(n - p), '0');
  } else if (z == 2) {
    s += ".0";
  } else if (z > 2) {
    s.push_back('.');
  }
  return s;
}

std::string odFormatDoubleText(double value, char letter, int precision, int zeroMode)
{
  if (precision < 0) precision = 0;
  // Places past the last exact digit are zeros: the layouts pad them.
  const int kMaxPlaces = 2000;
  if (precision > kMaxPlaces) precision = kMaxPlaces;
  DecimalDigits d;
  switch (letter) {
    case 'e':
    case 'E':
      // One digit stands before the point and precision digits after it, hence one significant
      // digit more than the precision.
      platform::digitsSignificant(value, precision + 1, d);
      return exponentLayout(d, precision, letter);
    case 'f': {
      std::string text(size_t(precision) + platform::kFixedTextRoom, '\0');
      text.resize(platform::fixedShortestText(value, precision, &text[0]));
      return text;
    }
    default:
      platform::digitsSignificant(value, precision, d);
      return generalLayout(d, precision, letter == 'G' ? 'E' : 'e', zeroMode);
  }
}

OdString odFormatDouble(double value, char letter, int precision, int zeroMode)
{
  std::string text = odFormatDoubleText(value, letter, precision, zeroMode);
  std::u16string wide(text.begin(), text.end());  // the text is ASCII
  return OdString(wide.c_str(), int(wide.size()));
}

size_t odFormatDouble(double value, char letter, int precision, int zeroMode, char* buffer, size_t capacity)
{
  std::string text = odFormatDoubleText(value, letter, precision, zeroMode);
  if (buffer && capacity > 0) {
    // One byte is kept for the closing zero, so a text of 5 characters in a capacity of 5 is cut
    // to 4.
    size_t n = text.size() < capacity ? text.size() : capacity - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
  }
  return text.size();
}

static bool isLeadingBlank(unsigned c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static bool isNumberChar(unsigned c)
{
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

double odStringToDouble(const char* text)
{
  if (!text) return 0.0;
  while (isLeadingBlank(static_cast<unsigned char>(*text))) ++text;
  // The reading stops at the first character that is no part of a number, the closing zero
  // at the latest.
  return platform::parseDecimal(text, std::strlen(text), nullptr);
}

double odStringToDouble(const OdChar* text)
{
  if (!text) return 0.0;
  while (isLeadingBlank(*text)) ++text;
  std::string narrow;
  // isNumberChar lets only ASCII through, so the cast to char loses nothing; the parser decides
  // how much of the run is a number.
  for (; isNumberChar(*text); ++text) narrow.push_back(char(*text));
  return platform::parseDecimal(narrow.data(), narrow.size(), nullptr);
}

double odStringToDouble(const OdString& text)
{
  return odStringToDouble(text.c_str());
}
