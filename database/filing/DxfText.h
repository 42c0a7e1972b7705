// Text of DXF string values: narrow bytes in a code page (file versions below 26) or
// UTF-8, and the caret escapes of the text format. Internal to the DXF filers.
#pragma once
#include <string>
#include "runtime/OdString.h"

// Appends the UTF-8 bytes of one code point.
void dxfAppendUtf8(std::string& out, OdUInt32 codePoint);
// utf8 selects UTF-8; otherwise the kit's conversion in codePage.
std::string dxfTextToBytes(const OdString& text, bool utf8, int codePage);
OdString dxfBytesToText(const char* bytes, size_t length, bool utf8, int codePage);
// Whether the bytes read as text are their own code units, one character a byte: ASCII in
// UTF-8; in a code page, ASCII without a zero or a backslash (which may start an escape).
bool dxfBytesAreOwnText(const char* bytes, size_t length, bool utf8);
// The same into out, whose buffer is written over when no other string shares it.
void dxfBytesToText(OdString& out, const char* bytes, size_t length, bool utf8, int codePage);

// Every byte below 32 becomes "^" and the byte + 64; "^" becomes "^ ". In a double-byte
// code page the byte after a lead byte is copied unchanged.
std::string dxfCaretEscape(const std::string& bytes, bool doubleByte);
// "^ " gives "^"; "^" and c give c - 64; a final "^" stays.
OdString dxfDecodeCarets(const OdString& text);
