// Code page ids of the kit: the code pages that drawings and big fonts use, and the
// plain conversions of narrow text in a code page to and from UTF-16.
#pragma once
#include <string>

#include "platform/PlatformTypes.h"

class OdString;

// Code page ids; the enumerators follow the code page name table.
enum OdCodePageId : OdInt32
{
  kCpUndefined = 0,
  kCpAscii = 1,
  kCpIso8859_1 = 2,
  kCpIso8859_2 = 3,
  kCpIso8859_3 = 4,
  kCpIso8859_4 = 5,
  kCpIso8859_5 = 6,
  kCpIso8859_6 = 7,
  kCpIso8859_7 = 8,
  kCpIso8859_8 = 9,
  kCpIso8859_9 = 10,
  kCpDos437 = 11,
  kCpDos850 = 12,
  kCpDos852 = 13,
  kCpDos855 = 14,
  kCpDos857 = 15,
  kCpDos860 = 16,
  kCpDos861 = 17,
  kCpDos863 = 18,
  kCpDos864 = 19,
  kCpDos865 = 20,
  kCpDos869 = 21,
  kCpDos932 = 22,
  kCpMacRoman = 23,
  kCpBig5 = 24,
  kCpKsc5601 = 25,
  kCpJohab = 26,
  kCpDos866 = 27,
  kCpAnsi1250 = 28,
  kCpAnsi1251 = 29,
  kCpAnsi1252 = 30,
  kCpGb2312 = 31,
  kCpAnsi1253 = 32,
  kCpAnsi1254 = 33,
  kCpAnsi1255 = 34,
  kCpAnsi1256 = 35,
  kCpAnsi1257 = 36,
  kCpAnsi874 = 37,
  kCpAnsi932 = 38,
  kCpAnsi936 = 39,
  kCpAnsi949 = 40,
  kCpAnsi950 = 41,
  kCpAnsi1361 = 42,
  kCpAnsi1200 = 43,
  kCpAnsi1258 = 44,
  kCpCnt = 45,  // the platform's current ANSI code page; no descriptor of its own
};

// The id that stands for an alias in conversions: 22 -> 38, 24 -> 41, 25 -> 40, 26 -> 42,
// 31 -> 39; every other id unchanged.
OdCodePageId odAnsiCodePage(OdCodePageId id);

// True for 22, 24, 25, 26, 31 and 38 to 42.
bool odIsDoubleByteCodePage(OdCodePageId id);

// The escape digit of a double-byte id ('1' Japanese, '2' traditional Chinese, '3' Korean,
// '4' Johab, '5' simplified Chinese), '0' for every other id.
OdChar odMifDigit(OdCodePageId id);

// The code page name table's entry for ids 0 to 45 ("ansi_1252" for 30, "cnt" for 45);
// null for any other id.
const OdChar* odCodePageNameText(OdCodePageId id);

// Sets name to the code page name table's entry for ids 0 to 45; OdError code 5
// ("Invalid input") for any other id.
void odCodePageName(OdString& name, OdCodePageId id);

// The id whose name table entry equals the text after lower-casing it, searched from 45
// down to 0; 0 when none matches or text is null.
OdCodePageId odCodePageFromName(const OdChar* text);

// Narrow text of a code page to UTF-16 and back, for the kit strings' narrow copies. The
// code page mapper's rules apply (\U+XXXX and \M+nXXXX escapes for characters that the
// code page cannot hold); length counts bytes or units, and a zero ends the text early.
// The result is appended to out. Their signatures fit odSetTextCodec.
void odCodePageNarrowToWide(const char* text, int length, int codepage, std::u16string& out);
void odCodePageWideToNarrow(const OdChar* text, int length, int codepage, std::string& out);
