// Number text of the kit: doubles to text in the e, f and g layouts and text to doubles.
// The digits and the three-digit exponent (1e+005) are part of the file formats that
// print with these routines.
#pragma once
#include <cstddef>
#include <string>

#include "platform/PlatformTypes.h"

class OdString;

// Formats value with the conversion letter 'e', 'E' (exponent layout), 'f' (fixed) or
// 'g', 'G' (general, zero mode zeroMode: 1 pads with zeros to the precision, 2 keeps
// ".0", 0 drops trailing zeros). Any other letter gives the general layout. Digits are
// correctly rounded on the exact binary value, ties to an even digit. Infinity and NaN
// give "Infinity" and "NaN" (with a "-" for a negative value in the e and f layouts).
std::string odFormatDoubleText(double value, char letter, int precision, int zeroMode);

// The wide form.
OdString odFormatDouble(double value, char letter, int precision, int zeroMode);

// The narrow form: writes the text and a terminating zero into buffer, cut to fit
// capacity (capacity 0 writes nothing). Returns the length of the whole text, so a
// result of capacity or more means the text was cut.
size_t odFormatDouble(double value, char letter, int precision, int zeroMode, char* buffer, size_t capacity);

// Reads a double: leading tab, line feed, vertical tab, form feed, carriage return and
// blanks are skipped, then an optional sign, digits, an optional "." with digits and an
// optional exponent. Reading stops at the first character that does not fit; a text
// without a number gives 0 (inf, nan and hexadecimal forms are not read). Correctly
// rounded; a null text gives 0.
double odStringToDouble(const char* text);
double odStringToDouble(const OdChar* text);
double odStringToDouble(const OdString& text);
