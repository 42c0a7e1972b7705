// Recognising and writing the two escapes of drawing texts: \U+XXXX (a Unicode value) and
// \M+nXXXX (a double-byte code of the code page named by the digit n). The tests stop at
// the first unit that does not fit, so a text that ends inside an escape is never read
// past its terminating zero.
#pragma once
#include "platform/PlatformTypes.h"

bool odIsHexDigit(OdChar c);
bool odIsHexDigit(char c);
int odHexDigitValue(OdChar c);  // 0 for a non-digit
int odHexDigitValue(char c);
// Whether each of the count units is a hex digit (decimal digit when decimal is set).
bool odAreDigits(const OdChar* text, int count, bool decimal);

bool isUnicodeEscape(const OdChar* text);
bool isMultibyteEscape(const OdChar* text);  // digit 0 to 5
bool parseUnicodeEscape(const OdChar* text, OdUInt16& code);

// The code page of a multibyte-escape digit ('1' ansi_932 ... '5' ansi_936), 0 for any
// other character.
OdInt32 odCodePageOfEscapeDigit(OdChar digit);

// Write 7 and 8 bytes without a terminator and return that count; 0 when size is smaller.
OdInt32 formatUnicodeEscape(OdUInt16 code, char* buffer, OdInt32 size);
OdInt32 formatMultibyteEscape(OdUInt16 code, OdInt32 codePage, char* buffer, OdInt32 size);
