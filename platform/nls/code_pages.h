// Conversions between Windows code pages and UTF-16, as the home platform's national
// language functions give them: one character or one byte sequence at a time.
// Code page 0 and 3 stand for the ANSI code page, 1 for the OEM code page and 2 for the
// Macintosh code page. ANSI is 1252 and OEM 437 unless a setting changes them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform
{
int nlsAnsiCodePage();
int nlsOemCodePage();
// Settings: a code page that is not valid is refused (returns false, nothing changes).
bool nlsSetAnsiCodePage(int codePage);
bool nlsSetOemCodePage(int codePage);

// The real code page for the symbolic ones (0 to 3); others unchanged.
int nlsResolveCodePage(int codePage);

// True when the code page (after resolving) can be converted here.
bool nlsIsValidCodePage(int codePage);

// True when byte starts a two-byte character in the code page (after resolving).
bool nlsIsLeadByte(int codePage, std::uint8_t byte);

// Converts one 16-bit character into at most two bytes (lead byte first). Returns the
// byte count, 0 when the code page is not valid. A character that the code page cannot
// hold writes the code page's default character "?" and sets *usedDefault.
int nlsWideToBytes(int codePage, char16_t character, std::uint8_t bytes[2], bool* usedDefault);

// Converts one character of one or two bytes. Returns false when the code page is not
// valid or the bytes are not a character of it.
bool nlsBytesToWide(int codePage, const std::uint8_t* bytes, std::size_t count, char16_t* character);
}  // namespace platform
