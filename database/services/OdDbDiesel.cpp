// The DIESEL evaluator: the literal scan, the splitting of calls into their texts, the
// function table and the functions, and the service over a database.
#include "database/services/OdDbDiesel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/time/OdDbDateTime.h"
#include "runtime/units/OdUnitsFormatter.h"

namespace {
typedef std::u16string Text;
// The mark is appended after the limit has been passed, so room must remain for it: plain text
// stops at 237 characters, and 237 + 6 = 243 still fits a result of 255.
const char16_t kOverflow[] = u" $(++)";
const char16_t kParseFailure[] = u"$?";
const size_t kLimit = kDieselTextLimit;
// One character of the buffer is kept for the terminator, which leaves 255 of the 256.
const size_t kResultMax = kDieselBufferSize - 1;
// The name counts as an item too, so a call takes at most nine arguments; the tenth comma makes
// split give up.
const size_t kMaxItems = 10;
// EVAL fails once this many are running: the 32nd nested one still works, the 33rd ends in the
// failure mark.
const int kMaxEvalDepth = 32;
// Evaluations nest through arguments and EVAL only; the text limits keep both shallow, and
// this bound keeps the stack safe whatever the input.
const int kMaxNesting = 512;

// The EVAL depth, one for the process.
int s_evalDepth = 0;

// What a function reports to evaluate. On kFailed its result is thrown away and replaced by the
// wrong-arguments mark; on kMarked the result is kept because it already carries a mark. Both end
// the evaluation with status 1.
enum Outcome { kFailed = 0, kDone = 1, kMarked = 2 };  // kMarked: the result holds the error mark

Text upper(Text text)
{
  // Each UTF-16 unit is converted by itself under the current C locale, so the length of the text
  // does not change.
  for (char16_t& c : text) c = char16_t(std::towupper(wint_t(c)));
  return text;
}

Text lower(Text text)
{
  for (char16_t& c : text) c = char16_t(std::towlower(wint_t(c)));
  return text;
}

Text fromAscii(const char* text)
{
  Text out;
  // The cast keeps bytes from 0x80 up in the range 0x80 to 0xFF; a signed char would be widened to
  // 0xFF80 and above.
  for (; *text; ++text) out += char16_t(static_cast<unsigned char>(*text));
  return out;
}

std::string toAscii(const Text& text)
{
  std::string out;
  // A character outside ASCII becomes a question mark, and a number conversion stops there.
  for (char16_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}

Text toText(const OdString& text) { return Text(text.c_str(), size_t(text.getLength())); }
OdString toOdString(const Text& text) { return OdString(text.c_str(), int(text.size())); }

// A real as DIESEL prints it: fixed with 12 decimals, trailing zeros cut (never the digit
// after the point), then a final ".0" cut.
Text formatReal(double value)
{
  char buffer[kDieselBufferSize];
  std::snprintf(buffer, sizeof buffer, "%.12f", value);
  std::string text(buffer);
  if (text.find('E') == std::string::npos && text.find('.') != std::string::npos) {
    // The digit after the point survives the loop so that the last step can tell a whole number:
    // 2.5 goes from 2.500000000000 to 2.5, while 100 goes from 100.000000000000 to 100.0 and then
    // to 100. Zeros before the point are not touched.
    const size_t point = text.find('.');
    while (text.size() > point + 2 && text.back() == '0') text.pop_back();
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  }
  return fromAscii(text.c_str());
}

Text formatInt(long value)
{
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld", value);
  return fromAscii(buffer);
}

// Turns a text into its value by one scan that recurses through the functions. evaluate copies
// plain characters, has split cut a call into raw texts, evaluates the first as the name and hands
// the rest to the function unevaluated. The function calls back through text, real or integer for
// the arguments it needs, which is how IF and NTH leave the others alone. An error status travels
// back up, and each enclosing function turns it into its own failure.
class Evaluator
{
public:
  explicit Evaluator(OdDieselService* service) : m_service(service) {}
  // 0 complete, -1 the input ended inside quotes, 1 an error (its mark ends the output).
  int evaluate(const Text& in, Text& out);

  // Argument helpers for the functions.
  bool text(const Text& argument, Text& value) { return evaluate(argument, value) == 0; }
  // Both number helpers evaluate the argument first, so it may itself contain calls. They fail
  // when the resulting text does not begin with a number, which includes an empty text.
  bool real(const Text& argument, double& value);
  bool integer(const Text& argument, long& value);
  OdDieselService* service() const { return m_service; }
  // EVAL: the argument's text evaluated once more, EVAL depth raised meanwhile.
  Outcome evalAgain(const Text& argument, Text& result);

private:
  // The texts of the call whose "(" is at pos; false when it cannot be parsed. end is the
  // position after its ")".
  static bool split(const Text& in, size_t pos, std::vector<Text>& items, size_t& end);
  // Exactly one of real and integer is given, and the conversion must fit it: a double for real,
  // an int for integer.
  bool number(const Text& argument, const char* conversion, double* real, long* integer);

  // Not owned, and may be null; GETVAR and the unit functions test it before use.
  OdDieselService* m_service;
  // The number of evaluate calls of this object now on the stack.
  int m_nesting = 0;
};

// The arguments come without the name and are not yet evaluated. The function checks their number
// itself and leaves the answer in result.
typedef Outcome (*Function)(Evaluator& e, const std::vector<Text>& args, Text& result);

// ---- the functions ----------------------------------------------------------------------------

Outcome arithmetic(Evaluator& e, const std::vector<Text>& args, Text& result, char op)
{
  // This is the answer for a call without arguments: 0 for a sum or difference, 1 for a product or
  // quotient.
  double value = (op == '*' || op == '/') ? 1 : 0;
  for (size_t i = 0; i < args.size(); ++i) {
    double x = 0;
    if (!e.real(args[i], x)) return kFailed;
    // The first argument of a subtraction or division is the starting value, so $(-,10,3,2) runs
    // 10, 7, 5. With one argument it comes back unchanged: $(-,5) is 5, not -5.
    if (i == 0 && (op == '-' || op == '/')) value = x;
    else if (op == '+') value += x;
    else if (op == '-') value -= x;
    else if (op == '*') value *= x;
    else value /= x;
  }
  result = formatReal(value);
  return kDone;
}
Outcome fnAdd(Evaluator& e, const std::vector<Text>& a, Text& r) { return arithmetic(e, a, r, '+'); }
Outcome fnSub(Evaluator& e, const std::vector<Text>& a, Text& r) { return arithmetic(e, a, r, '-'); }
Outcome fnMul(Evaluator& e, const std::vector<Text>& a, Text& r) { return arithmetic(e, a, r, '*'); }
Outcome fnDiv(Evaluator& e, const std::vector<Text>& a, Text& r) { return arithmetic(e, a, r, '/'); }

// Compares two arguments as numbers and answers with the text 1 or 0, which IF can read back as
// its test.
Outcome compare(Evaluator& e, const std::vector<Text>& args, Text& result, int op)
{
  double x = 0, y = 0;
  if (args.size() != 2 || !e.real(args[0], x) || !e.real(args[1], y)) return kFailed;
  bool truth = false;
  switch (op) {
  // Numbers pass between calls as text with 12 decimals, so equality allows for a small
  // difference. The four order tests below compare exactly.
  case 0: truth = std::fabs(x - y) < 1e-10; break;
  case 1: truth = !(std::fabs(x - y) < 1e-10); break;
  case 2: truth = x < y; break;
  case 3: truth = x > y; break;
  case 4: truth = x <= y; break;
  default: truth = x >= y; break;
  }
  result = truth ? u"1" : u"0";
  return kDone;
}
Outcome fnEq(Evaluator& e, const std::vector<Text>& a, Text& r) { return compare(e, a, r, 0); }
Outcome fnNe(Evaluator& e, const std::vector<Text>& a, Text& r) { return compare(e, a, r, 1); }
Outcome fnLt(Evaluator& e, const std::vector<Text>& a, Text& r) { return compare(e, a, r, 2); }
Outcome fnGt(Evaluator& e, const std::vector<Text>& a, Text& r) { return compare(e, a, r, 3); }
Outcome fnLe(Evaluator& e, const std::vector<Text>& a, Text& r) { return compare(e, a, r, 4); }
Outcome fnGe(Evaluator& e, const std::vector<Text>& a, Text& r) { return compare(e, a, r, 5); }

Outcome bitwise(Evaluator& e, const std::vector<Text>& args, Text& result, char op)
{
  // The starting value is also the answer for a call without arguments: 1 for AND, 0 for OR and
  // XOR.
  long value = op == '&' ? 1 : 0;
  for (size_t i = 0; i < args.size(); ++i) {
    long x = 0;
    if (!e.integer(args[i], x)) return kFailed;
    // The first argument is taken whole, since masking it with the starting 1 would leave just its
    // lowest bit. $(AND,6,3) therefore goes from 6 to 6 & 3 = 2.
    if (op == '&') value = i == 0 ? x : (value & x);
    else if (op == '|') value |= x;
    else value ^= x;
  }
  result = formatInt(value);
  return kDone;
}
Outcome fnAnd(Evaluator& e, const std::vector<Text>& a, Text& r) { return bitwise(e, a, r, '&'); }
Outcome fnOr(Evaluator& e, const std::vector<Text>& a, Text& r) { return bitwise(e, a, r, '|'); }
Outcome fnXor(Evaluator& e, const std::vector<Text>& a, Text& r) { return bitwise(e, a, r, '^'); }

// EQ compares characters, not numbers, and letter case counts: 1 and 1.0 differ here, although the
// = function finds them equal.
Outcome fnStrEq(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  Text a, b;
  if (args.size() != 2 || !e.text(args[0], a) || !e.text(args[1], b)) return kFailed;
  result = a == b ? u"1" : u"0";
  return kDone;
}

Outcome fnEval(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  if (args.size() != 1) return kFailed;
  // The depth limit is kept in evalAgain; passing it shows as an ordinary argument failure.
  return e.evalAgain(args[0], result);
}

Outcome fnFix(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  double x = 0;
  if (args.size() != 1 || !e.real(args[0], x)) return kFailed;
  // The fraction is cut towards zero, so 2.7 gives 2 and -2.7 gives -2.
  result = formatInt(long(std::trunc(x)));
  return kDone;
}

Outcome fnIf(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  long test = 0;
  if (args.size() < 2 || args.size() > 3 || !e.integer(args[0], test)) return kFailed;
  // Just the chosen branch is evaluated, so an error in the other one does not show. A false test
  // without a third argument succeeds with an empty text.
  result.clear();
  if (test != 0) return e.text(args[1], result) ? kDone : kFailed;
  if (args.size() == 3) return e.text(args[2], result) ? kDone : kFailed;
  return kDone;
}

Outcome fnIndex(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  long index = 0;
  Text list;
  if (args.size() != 2 || !e.integer(args[0], index) || index < 0 || !e.text(args[1], list)) return kFailed;
  result.clear();
  // Items are counted from 0. For index 1 in a,b,c the loop moves start past the first comma to 2;
  // the next comma is at 3, and one character is taken: b. Such a list has to be quoted in the
  // call, or its commas would separate arguments.
  size_t start = 0;
  for (long i = 0; i < index; ++i) {
    const size_t comma = list.find(u',', start);
    // A list with too few items gives an empty text and no error.
    if (comma == Text::npos) return kDone;
    start = comma + 1;
  }
  const size_t comma = list.find(u',', start);
  result = list.substr(start, comma == Text::npos ? Text::npos : comma - start);
  return kDone;
}

Outcome fnNth(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  long index = 0;
  // Unlike INDEX, an index out of range is an error here. The size test comes first because
  // args.size() - 1 would wrap around for an empty list. Index 0 picks args[1].
  if (args.size() < 2 || !e.integer(args[0], index) || index < 0 || size_t(index) >= args.size() - 1) return kFailed;
  return e.text(args[size_t(index) + 1], result) ? kDone : kFailed;
}

Outcome fnStrFill(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  Text piece;
  long count = 0;
  if (args.size() != 2 || !e.text(args[0], piece) || !e.integer(args[1], count)) return kFailed;
  // A count of zero or below leaves the result empty.
  result.clear();
  for (long i = 0; i < count; ++i) {
    // The test runs before the piece is added, so the filled text stays at 235 characters or
    // fewer. Passing that drops what was built and leaves the mark alone.
    if (result.size() + piece.size() > kLimit - 1) {
      result = kOverflow;
      return kMarked;
    }
    result += piece;
  }
  return kDone;
}

Outcome fnStrLen(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  Text value;
  if (args.size() != 1 || !e.text(args[0], value)) return kFailed;
  // The length is counted in UTF-16 units, so a character stored as a surrogate pair counts as
  // two.
  result = formatInt(long(value.size()));
  return kDone;
}

Outcome fnSubStr(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  Text value;
  long start = 0, length = -1;
  if (args.size() < 2 || args.size() > 3 || !e.text(args[0], value) || !e.integer(args[1], start)) return kFailed;
  const bool toEnd = args.size() == 2;
  if (!toEnd && !e.integer(args[2], length)) return kFailed;
  result.clear();
  // Positions start at 1. A start outside the text or a length below 1 gives an empty text;
  // without this test substr would be handed a wrapped or too large position and could throw.
  if (start < 1 || size_t(start) > value.size() || (!toEnd && length <= 0)) return kDone;
  // For abcdef with start 2 and length 3 this takes three characters from offset 1: bcd. A length
  // beyond the end is cut by substr.
  result = value.substr(size_t(start - 1), toEnd ? Text::npos : size_t(length));
  return kDone;
}

Outcome fnUpper(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  Text value;
  if (args.size() != 1 || !e.text(args[0], value)) return kFailed;
  result = upper(value);
  return kDone;
}

// Whether the picture at pos starts with the code, letter case aside.
bool codeAt(const Text& picture, size_t pos, const char* code)
{
  // The picture alone is raised to upper case, so code must be given in upper case to match.
  for (size_t i = 0; code[i]; ++i) {
    if (pos + i >= picture.size()) return false;
    if (std::towupper(wint_t(picture[pos + i])) != wint_t(code[i])) return false;
  }
  return true;
}

Outcome fnEdTime(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  double date = 0;
  Text picture;
  if (args.size() != 2 || !e.real(args[0], date) || !e.text(args[1], picture)) return kFailed;
  OdDbDateTime stamp;
  // A date of zero, within the tolerance, stands for the current local time.
  if (std::fabs(date) < 1e-10) {
    stamp.getLocalTime();
  } else if (date > 0) {
    const double day = std::floor(date);
    // A larger day does not fit the 32-bit integer it is cast to below.
    if (day > 2147483647.0) return kFailed;
    // The whole part is the day and the fraction becomes milliseconds of that day: 2460000.5 gives
    // day 2460000 and 0.5 * 86400000 = 43200000.
    stamp.setJulianDate(OdInt32(day), OdInt32((date - day) * 86400000.0));
  }
  short month = 1, dayOfMonth = 1, year = 1990, hour = 0, minute = 0, second = 0, msec = 0;
  stamp.getDate(month, dayOfMonth, year);
  stamp.getTime(hour, minute, second, msec);
  // Month and weekday index the name tables, so a value outside their range falls back to the
  // first entry.
  const int monthIndex = month >= 1 && month <= 12 ? month - 1 : 0;
  const int weekDay = stamp.dayOfWeek() >= 0 && stamp.dayOfWeek() < 7 ? stamp.dayOfWeek() : 0;
  // A marker at the end of the picture also changes hours printed before it, so the whole picture
  // is searched before the scan starts.
  bool twelve = false;
  for (const char16_t* marker : {u"AM/PM", u"A/P", u"am/pm", u"a/p"})
    if (picture.find(marker) != Text::npos) twelve = true;
  // On the twelve-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
  const int shownHour = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
  result.clear();
  char buffer[32];
  size_t pos = 0;
  while (pos < picture.size()) {
    // Tested before each code or character. A result this long is over the limit in evaluate as
    // well, which then drops it and writes the overflow mark itself.
    if (result.size() > kLimit) {
      result += kOverflow;
      return kMarked;
    }
    // Moves on by the length of the code in the picture, not by the number of digits printed: D
    // advances by one even when it prints 25.
    const auto put = [&](const char* format, int value, size_t length) {
      std::snprintf(buffer, sizeof buffer, format, value);
      result += fromAscii(buffer);
      pos += length;
    };
    // The order of these tests matters, because a short code is the beginning of a longer one:
    // MONTH, MON and MO must come before M, and DDDD before DDD, DD and D. MM means minutes, while
    // MO and M mean the month.
    if (codeAt(picture, pos, "MONTH")) {
      result += fromAscii(kMonths[monthIndex]);
      pos += 5;
    } else if (codeAt(picture, pos, "MON")) {
      result += fromAscii(kMonths[monthIndex]).substr(0, 3);
      pos += 3;
    } else if (codeAt(picture, pos, "DDDD")) {
      result += fromAscii(kDays[weekDay]);
      pos += 4;
    } else if (codeAt(picture, pos, "DDD")) {
      result += fromAscii(kDays[weekDay]).substr(0, 3);
      pos += 3;
    } else if (codeAt(picture, pos, "AM/PM") || codeAt(picture, pos, "A/P")) {
      // The case of the marker's first letter decides the case of the printed one; the hour tested
      // is still the 24-hour one.
      const bool lowerCase = std::iswlower(wint_t(picture[pos])) != 0;
      const char16_t letter = hour < 12 ? u'A' : u'P';
      result += lowerCase ? char16_t(std::towlower(letter)) : letter;
      // In AM/PM the second character is the M, copied as the picture writes it; in A/P it is the
      // slash, and a single letter is printed.
      if (picture[pos + 1] != u'/') result += picture[pos + 1];
      pos += codeAt(picture, pos, "AM/PM") ? 5 : 3;
    } else if (codeAt(picture, pos, "YYYY")) {
      put("%02d", year, 4);
    } else if (codeAt(picture, pos, "DD")) {
      put("%02d", dayOfMonth, 2);
    } else if (codeAt(picture, pos, "HH")) {
      put("%02d", shownHour, 2);
    } else if (codeAt(picture, pos, "MM")) {
      put("%02d", minute, 2);
    } else if (codeAt(picture, pos, "MO")) {
      put("%02d", month, 2);
    } else if (codeAt(picture, pos, "SS")) {
      put("%02d", second, 2);
    } else if (codeAt(picture, pos, "YY")) {
      // The last two digits of the year, padded: 2005 prints as 05.
      put("%02d", year % 100, 2);
    } else if (codeAt(picture, pos, "D")) {
      put("%d", dayOfMonth, 1);
    } else if (codeAt(picture, pos, "H")) {
      put("%d", shownHour, 1);
    } else if (codeAt(picture, pos, "M")) {
      put("%d", month, 1);
    } else {
      // Text that matches no code goes through unchanged, one character at a time.
      result += picture[pos++];
    }
  }
  return kDone;
}

Outcome fnGetEnv(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  Text name;
  if (args.size() != 1 || !e.text(args[0], name)) return kFailed;
  // The pointer belongs to the environment and must not be freed; the value is copied into the
  // result before the function returns.
  const char* value = std::getenv(OdAnsiString(toOdString(name), 0).c_str());
  result.clear();
  // A variable that is not set gives an empty text, not an error.
  if (!value) return kDone;
  // The length is measured in bytes, before the conversion to UTF-16.
  if (std::string(value).size() > kLimit - 1) {
    result = kOverflow;
    return kMarked;
  }
  result = toText(OdString(OdAnsiString(value)));
  return kDone;
}

Outcome fnTime(Evaluator&, const std::vector<Text>& args, Text& result)
{
  // $(TIME,) fails as well, because the comma makes split deliver one empty argument.
  if (!args.empty()) return kFailed;
  OdDbDateTime now(OdDbDateTime::kInitUniversalTime);
  result = formatInt(long(now.packedTime()));
  return kDone;
}

Outcome fnGetVar(Evaluator& e, const std::vector<Text>& args, Text& result)
{
  Text name;
  if (args.size() != 1 || !e.text(args[0], name)) return kFailed;
  // Blanks and quotes of both kinds are cut from the two ends of the name, in whatever order they
  // come; those inside it stay.
  const auto strip = [](char16_t c) { return c == u' ' || c == u'"' || c == u'\''; };
  size_t first = 0, last = name.size();
  while (first < last && strip(name[first])) ++first;
  while (last > first && strip(name[last - 1])) --last;
  OdString value;
  // A missing service, an unknown variable and a variable without a value all end in the same
  // failure mark.
  if (!e.service() || !e.service()->getVariable(toOdString(upper(name.substr(first, last - first))), value))
    return kFailed;
  result = toText(value);
  return kDone;
}

// ANGTOS and RTOS: the value, then mode, precision and zero suppression over the defaults.
Outcome unitText(Evaluator& e, const std::vector<Text>& args, Text& result, bool angle)
{
  if (args.empty() || args.size() > 4) return kFailed;
  // These values hold when there is no service, or when its database is null and it leaves the
  // outputs alone.
  OdInt16 aunits = 0, auprec = 0, lunits = 2, luprec = 4, dimzin = 0, unitmode = 0;
  if (e.service()) e.service()->getUnitSettings(&aunits, &auprec, &lunits, &luprec, &dimzin, &unitmode);
  double value = 0;
  // Arguments 1 to 3 overwrite these slots in order, and the limit of four arguments keeps the
  // index inside the array. $(RTOS,2.5,2,3) sets mode 2 and precision 3 and keeps the drawing's
  // zero suppression.
  long options[3] = {angle ? aunits : lunits, angle ? auprec : luprec, dimzin};
  if (!e.real(args[0], value)) return kFailed;
  for (size_t i = 1; i < args.size(); ++i)
    if (!e.integer(args[i], options[i - 1])) return kFailed;
  // An error raised by the formatter becomes the failure mark, so it does not leave the evaluation
  // as an exception.
  try {
    const OdString text =
        angle ? OdUnitsFormatter::formatAngle(value, int(options[0]), int(options[1]), int(options[2]), unitmode)
              : OdUnitsFormatter::formatLinear(value, int(options[0]), int(options[1]), int(options[2]), unitmode);
    result = toText(text);
  } catch (const OdError&) {
    return kFailed;
  }
  return kDone;
}
Outcome fnAngToS(Evaluator& e, const std::vector<Text>& a, Text& r) { return unitText(e, a, r, true); }
Outcome fnRToS(Evaluator& e, const std::vector<Text>& a, Text& r) { return unitText(e, a, r, false); }

// One function under the name a call uses. The name is written in upper case, because evaluate
// raises the called name before lookup compares it exactly.
struct Entry
{
  const char16_t* name;
  Function function;
};
const Entry kFunctions[] = {
    {u"+", fnAdd},         {u"-", fnSub},         {u"*", fnMul},       {u"/", fnDiv},         {u"=", fnEq},
    {u"<", fnLt},          {u">", fnGt},          {u"!=", fnNe},       {u"<=", fnLe},         {u">=", fnGe},
    {u"AND", fnAnd},       {u"EQ", fnStrEq},      {u"EVAL", fnEval},   {u"FIX", fnFix},       {u"IF", fnIf},
    {u"INDEX", fnIndex},   {u"NTH", fnNth},       {u"OR", fnOr},       {u"STRFILL", fnStrFill}, {u"STRLEN", fnStrLen},
    {u"SUBSTR", fnSubStr}, {u"UPPER", fnUpper},   {u"XOR", fnXor},     {u"EDTIME", fnEdTime}, {u"GETENV", fnGetEnv},
    {u"TIME", fnTime},     {u"GETVAR", fnGetVar}, {u"ANGTOS", fnAngToS}, {u"RTOS", fnRToS},
};

// Null means an unknown name, for which evaluate writes a mark of its own.
Function lookup(const Text& name)
{
  for (const Entry& entry : kFunctions)
    if (name == entry.name) return entry.function;
  return nullptr;
}

// ---- the evaluator ----------------------------------------------------------------------------

bool Evaluator::split(const Text& in, size_t pos, std::vector<Text>& items, size_t& end)
{
  // Cuts at commas and the closing parenthesis outside nested parentheses: $(+,$(*,2,3),4) gives
  // the items +, $(*,2,3) and 4. The nested call stays raw text until its argument is evaluated.
  items.clear();
  Text item;
  size_t written = 0;
  int depth = 0;
  bool quoted = false;
  for (size_t i = pos + 1; i < in.size(); ++i) {
    const char16_t c = in[i];
    // One level of quotes is taken off here, inside nested calls too. A comma that must survive
    // needs the whole argument quoted and its inner quotes doubled: $(+,"$(STRLEN,""a,b"")",1)
    // passes on $(STRLEN,"a,b"), which is 3, and the sum is 4.
    if (quoted) {
      if (c != u'"') item += c;
      else if (i + 1 < in.size() && in[i + 1] == u'"') item += in[++i];
      else quoted = false;
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u')' && depth == 0) {
      items.push_back(item);
      end = i + 1;
      return true;
    } else if (c == u',' && depth == 0) {
      items.push_back(item);
      item.clear();
      if (items.size() >= kMaxItems) return false;
    } else {
      if (c == u'(') ++depth;
      if (c == u')') --depth;
      item += c;
    }
    // The limit covers the items together, so a call with long arguments counts as one that cannot
    // be parsed.
    written = item.size();
    for (const Text& done : items) written += done.size();
    if (written > kLimit) return false;
  }
  // The text ended before the closing parenthesis.
  return false;
}

int Evaluator::evaluate(const Text& in, Text& out)
{
  out.clear();
  if (m_nesting >= kMaxNesting) {
    out = kParseFailure;
    return 1;
  }
  // Lowers the count on each way out of evaluate, the early returns and exceptions included.
  struct Nest
  {
    int& n;
    explicit Nest(int& counter) : n(counter) { ++n; }
    ~Nest() { --n; }
  } nest(m_nesting);
  bool quoted = false;
  std::vector<Text> items;
  for (size_t i = 0; i < in.size();) {
    const char16_t c = in[i];
    // Inside quotes a call is copied as plain text. The quotes themselves are dropped, and a
    // doubled one gives a single quote character.
    if (quoted) {
      if (c != u'"') out += c;
      else if (i + 1 < in.size() && in[i + 1] == u'"') out += in[++i];
      else quoted = false;
      ++i;
    } else if (c == u'"') {
      quoted = true;
      ++i;
    } else if (c == u'$' && i + 1 < in.size() && in[i + 1] == u'(') {
      size_t end = 0;
      Text name;
      // A successful split delivers at least one item, so items[0] exists. The name is evaluated
      // too and may come from a call; an error in it counts as a parse failure.
      if (!split(in, i + 1, items, end) || evaluate(items[0], name) != 0) {
        out += kParseFailure;
        return 1;
      }
      name = upper(name);
      Text result;
      Outcome outcome = kFailed;
      if (Function function = lookup(name)) {
        const std::vector<Text> args(items.begin() + 1, items.end());
        outcome = function(*this, args, result);
        // The backslash keeps the two question marks and the parenthesis from being read as a
        // trigraph.
        if (outcome == kFailed) result = u" $(" + name + u",?\?) ";
      } else {
        result = u" $(" + name + u")?? ";
        outcome = kMarked;
      }
      if (result.size() > kResultMax) result.resize(kResultMax);
      if (out.size() + result.size() > kLimit) {
        out += kOverflow;
        return 1;
      }
      out += result;
      // The rest of the text is not evaluated after an error. Because status 1 also fails the
      // enclosing function, its mark replaces the inner one: $(+,$(FOO),1) ends as the mark of +,
      // not of FOO.
      if (outcome != kDone) return 1;
      i = end;
      continue;
    } else {
      out += c;
      ++i;
    }
    if (out.size() > kLimit) {
      out += kOverflow;
      return 0;
    }
  }
  // An open quote at the end gives -1, which the argument helpers treat as a failure just like 1.
  return quoted ? -1 : 0;
}

bool Evaluator::number(const Text& argument, const char* conversion, double* real, long* integer)
{
  Text value;
  if (!text(argument, value)) return false;
  size_t first = 0, last = value.size();
  while (first < last && value[first] == u' ') ++first;
  while (last > first && value[last - 1] == u' ') --last;
  const Text trimmed = lower(value.substr(first, last - first));
  // These words are tested after lowering, so TRUE and True count as well.
  if (trimmed == u"false" || trimmed == u"true") {
    if (real) *real = trimmed == u"true" ? 1 : 0;
    if (integer) *integer = trimmed == u"true" ? 1 : 0;
    return true;
  }
  const std::string narrow = toAscii(trimmed);
  // Characters after the number are ignored: 12abc reads as 12. An empty text makes sscanf return
  // EOF and fails.
  if (real) return std::sscanf(narrow.c_str(), conversion, real) == 1;
  // The integer conversion writes an int, which may be narrower than long, so it goes through this
  // variable. It also takes the C prefixes: 0x10 is 16 and 010 is 8.
  int read = 0;
  if (std::sscanf(narrow.c_str(), conversion, &read) != 1) return false;
  *integer = read;
  return true;
}

bool Evaluator::real(const Text& argument, double& value) { return number(argument, "%lf", &value, nullptr); }
bool Evaluator::integer(const Text& argument, long& value) { return number(argument, "%i", nullptr, &value); }

Outcome Evaluator::evalAgain(const Text& argument, Text& result)
{
  Text first;
  // The first pass runs at the present depth; the depth rises just for the second. With
  // $(EVAL,$(GETVAR,X)) the first pass fetches the text of X and the second carries out the calls
  // in it.
  if (s_evalDepth >= kMaxEvalDepth || !text(argument, first)) return kFailed;
  ++s_evalDepth;
  const int status = evaluate(first, result);
  --s_evalDepth;
  return status == 0 ? kDone : kFailed;
}

// A system variable's value as text: reals as DIESEL prints them, points as their
// coordinates joined by commas, integers in decimal, ids by their handle.
OdString valueText(const OdResBuf* value, OdDbDatabase* database)
{
  const int code = value->restype();
  if (code == 5005 || (code >= 0 && code <= 9) || (code >= 300 && code <= 309) || code == 1000)
    return value->getString();
  if (code == 5001 || code == 5004 || code == 5008 || (code >= 40 && code <= 59) || (code >= 140 && code <= 149))
    return toOdString(formatReal(value->getDouble()));
  if (code == 5002 || code == 5009 || (code >= 10 && code <= 18)) {
    const OdGePoint3d point = value->getPoint3d();
    Text text = formatReal(point.x) + u"," + formatReal(point.y);
    // Code 5002 gives two coordinates, the other point codes three: 1,2.5 against 1,2.5,0.
    if (code != 5002) text += u"," + formatReal(point.z);
    return toOdString(text);
  }
  if (code == 290) return value->getBool() ? OdString(u"1") : OdString(u"0");
  if (code == 280 || (code >= 280 && code <= 289)) return toOdString(formatInt(value->getInt8()));
  if (code == 5003 || (code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 279))
    return toOdString(formatInt(value->getInt16()));
  if (code == 5011) return toOdString(formatInt(value->getColor().colorIndex()));
  if (code == 330 || code == 5006 || (code >= 340 && code <= 369)) {
    OdString text;
    // Upper-case hexadecimal without leading zeros: 0x2F becomes 2F.
    text.format(u"%llX", static_cast<unsigned long long>(value->getHandle()));
    return text;
  }
  // Codes that match none of the ranges above are read as 32-bit integers.
  return toOdString(formatInt(long(value->getInt32())));
}
}  // namespace

OdDbDieselServiceImpl::OdDbDieselServiceImpl(OdDbDatabase* database) : m_pDatabase(database)
{
  // Paired with the release in the destructor; copying is deleted in the class, so the count stays
  // balanced.
  if (m_pDatabase) m_pDatabase->addRef();
}

OdDbDieselServiceImpl::~OdDbDieselServiceImpl()
{
  if (m_pDatabase) m_pDatabase->release();
}

bool OdDbDieselServiceImpl::getVariable(const OdString& name, OdString& value)
{
  if (!m_pDatabase) return false;
  OdSysVarInfoPtr info = odDbSysVarInfo(name);
  if (info.isNull() || !info->m_getter) return false;
  OdResBufPtr result;
  info->m_getter(result, m_pDatabase);
  if (result.isNull()) return false;
  // The converter may replace the value or clear it, hence the second null test after it. On each
  // false return the caller's value is left as it was.
  if (info->m_converter) info->m_converter(m_pDatabase, result, 0);
  if (result.isNull()) return false;
  value = valueText(result.get(), m_pDatabase);
  return true;
}

void OdDbDieselServiceImpl::getUnitSettings(OdInt16* aunits, OdInt16* auprec, OdInt16* lunits, OdInt16* luprec,
                                            OdInt16* dimzin, OdInt16* unitmode)
{
  // Without a database the outputs keep what the caller put there, which is how the defaults in
  // unitText survive.
  if (!m_pDatabase) return;
  if (aunits) *aunits = m_pDatabase->getAUNITS();
  if (auprec) *auprec = m_pDatabase->getAUPREC();
  if (lunits) *lunits = m_pDatabase->getLUNITS();
  if (luprec) *luprec = m_pDatabase->getLUPREC();
  if (dimzin) *dimzin = OdInt16(m_pDatabase->getDIMZIN());
  if (unitmode) *unitmode = m_pDatabase->getUNITMODE();
}

int evaluateDiesel(const OdString& text, OdString& result, OdDieselService* service)
{
  Evaluator evaluator(service);
  Text out;
  const int status = evaluator.evaluate(toText(text), out);
  if (out.size() > kResultMax) out.resize(kResultMax);
  result = toOdString(out);
  return status;
}

int evaluateDiesel(const OdChar* text, OdChar* result, OdDbDatabase* database)
{
  // Without a result buffer there is nowhere to write. A null text still leaves an empty,
  // terminated result before it returns 1.
  if (!result) return 1;
  result[0] = 0;
  if (!text) return 1;
  // Holds its reference to the database until the evaluation is over.
  OdDbDieselServiceImpl service(database);
  OdString out;
  const int status = evaluateDiesel(OdString(text), out, &service);
  const int length = out.getLength() < int(kResultMax) ? out.getLength() : int(kResultMax);
  for (int i = 0; i < length; ++i) result[i] = out[i];
  result[length] = 0;
  return status;
}
