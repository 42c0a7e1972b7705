// The printf-style formatter of the kit, with the home platform's rules, for narrow and
// 16-bit text. Used for every formatted text that may reach a file or a user.
//
// Conversions: d i u o x X c C s S e E f F g G a A p %; flags - + blank # 0; width and
// precision as numbers or "*"; sizes hh h l ll L w j z t I I32 I64. The rules that differ
// from C99:
// - In a wide format %s and %ls take wide (char16_t) text and %hs and %S narrow text; %c
//   takes a wide character and %hc and %C a narrow one. In a narrow format %s and %hs take
//   narrow text and %ls, %ws and %S wide text; %c takes a narrow and %lc and %C a wide one.
//   Narrow text is UTF-8 on this host; it is converted when it meets the other width.
// - %ld, %lu, %lx take 32-bit values (long is 32 bits on the home platform); %lld and %I64d
//   take 64-bit values; %I and %z take pointer-sized ones.
// - %e, %E and %g in exponent form write at least three exponent digits (1.5e+000).
// - %p writes the pointer as upper-case hexadecimal digits, 16 of them, without "0x".
// - Infinities and NaNs write inf and nan (INF, NAN for the upper-case letters).
// - %n writes nothing (its argument is taken and ignored); an unknown conversion is copied
//   to the output as it stands.
// A null string argument writes "(null)". Double digits are correctly rounded, ties to even.
#pragma once
#include <cstdarg>
#include <string>

namespace platform
{
std::u16string vformatWide(const char16_t* format, va_list args);
std::string vformatNarrow(const char* format, va_list args);

std::u16string formatWide(const char16_t* format, ...);
std::string formatNarrow(const char* format, ...);
}  // namespace platform
