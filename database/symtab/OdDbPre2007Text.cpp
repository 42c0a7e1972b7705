// Decoding the escapes of pre-2007 texts.
#include "database/symtab/OdDbPre2007Text.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"

namespace
{
int hexDigit(OdChar c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// count hexadecimal digits of text at i, or -1.
int hexAt(const OdString& text, int i, int count)
{
  if (i + count > text.getLength()) return -1;
  int v = 0;
  for (int k = 0; k < count; ++k) {
    const int d = hexDigit(text.getAt(i + k));
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// The code page of a "\M+n" escape's digit; 0 for another digit.
OdCodePageId escapeCodePage(OdChar digit)
{
  switch (digit) {
  case '1': return kCpAnsi932;
  case '2': return kCpAnsi950;
  case '3': return kCpAnsi949;
  case '4': return kCpAnsi1361;
  case '5': return kCpAnsi936;
  default: return OdCodePageId(0);
  }
}
}  // namespace

OdChar odDbNextTextCharacter(const OdString& text, int& i)
{
  const OdChar c = text.getAt(i);
  if (c == '\\' && i + 1 < text.getLength()) {
    const OdChar kind = text.getAt(i + 1);
    if ((kind == 'U' || kind == 'u') && i + 2 < text.getLength() && text.getAt(i + 2) == '+') {
      const int code = hexAt(text, i + 3, 4);
      if (code >= 0) {
        i += 7;
        return OdChar(code);
      }
    } else if ((kind == 'M' || kind == 'm') && i + 3 < text.getLength() && text.getAt(i + 2) == '+') {
      const int code = hexAt(text, i + 4, 4);
      const OdCodePageId page = escapeCodePage(text.getAt(i + 3));
      OdChar decoded = 0;
      if (code >= 0 && page != OdCodePageId(0) &&
          OdCodePageMapper::toUnicodeChar(OdUInt16(code), page, decoded) == eOk) {
        i += 8;
        return decoded;
      }
    }
  }
  ++i;
  return c;
}

OdString odDbDecodePre2007Text(const OdString& text, OdDbDatabase*, const OdDbObjectId&)
{
  if (text.find(OdChar('\\')) < 0) return text;
  OdString decoded;
  for (int i = 0; i < text.getLength();) {
    const OdChar one[2] = {odDbNextTextCharacter(text, i), 0};
    decoded += one;
  }
  return decoded;
}
