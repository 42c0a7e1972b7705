// Case mapping of single UTF-16 code units, independent of the process locale
// (no Turkish rules; surrogates and unmapped units stay as they are).
#pragma once

namespace platform
{
char16_t toUpper(char16_t c);
char16_t toLower(char16_t c);
}  // namespace platform
