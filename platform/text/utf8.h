// UTF-8 and UTF-16 conversion for text that faces the operating system.
#pragma once
#include <cstddef>
#include <string>

namespace platform
{
// Appends the UTF-16 form of length bytes; surrogate pairs are made for characters past
// U+FFFF, and every malformed or truncated sequence becomes U+FFFD.
void utf8ToUtf16(const char* text, size_t length, std::u16string& out);

// Appends the UTF-8 form of length units; surrogate pairs are combined, and a lone
// surrogate becomes U+FFFD.
void utf16ToUtf8(const char16_t* text, size_t length, std::string& out);
}  // namespace platform
