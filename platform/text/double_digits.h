// Correctly rounded decimal digits of doubles and the reverse, shared by the printf-style
// formatter and the kit's number text.
#pragma once
#include <string>

namespace platform
{
// A double as a decimal digit string d1 d2 ... dk and a point position p: the value is
// 0.d1d2...dk times ten to the p. Trailing zeros are never kept. Zero is "0" with p = 1;
// a fixed-layout value that rounds to nothing has no digits and p = -decimals.
// Infinity and NaN have the digits "Infinity" and "NaN" and p = kSpecialPoint.
struct DecimalDigits
{
  std::string digits;
  int point = 0;
  bool negative = false;  // the sign bit, so negative zero counts
  bool special = false;   // infinity or NaN
};

const int kSpecialPoint = 9999;

// n significant digits (n below 1 counts as 1), rounded on the exact binary value with
// ties to an even digit.
void digitsSignificant(double value, int n, DecimalDigits& out);

// The digits up to n places after the point (n below 0 counts as 0), rounded exactly.
void digitsFixed(double value, int n, DecimalDigits& out);

// As digitsFixed, but when the shortest digit string that reads back as the same double
// needs no more than n places, that one is used.
void digitsFixedShortest(double value, int n, DecimalDigits& out);

// The shortest digit string that reads back as the same double.
void digitsShortest(double value, DecimalDigits& out);

// Room fixedShortestText needs beyond the places: a sign, 309 integer digits and the point.
const int kFixedTextRoom = 320;

// Writes the fixed layout of the digitsFixedShortest digits: a "-" for the sign bit, the
// integer digits, and for n above 0 a point with exactly n places ("Infinity" and "NaN"
// for those). out must hold n + kFixedTextRoom characters; no terminating zero is
// written. Returns the length. Allocates nothing.
size_t fixedShortestText(double value, int n, char* out);

// Reads a decimal number at text: optional sign, digits, optional "." with digits and an
// optional exponent ("e" or "E", optional sign, digits). No blanks are skipped and no
// inf, nan or hexadecimal forms are read. Correctly rounded; overflow gives an infinity,
// underflow zero. *used receives the number of characters that form the number (0 when
// there is none, and the result is then 0).
double parseDecimal(const char* text, size_t length, size_t* used);
}  // namespace platform
