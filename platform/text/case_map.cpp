// Case mapping through a private C.UTF-8 locale handle, so the process locale
// (never changed by the kit) does not matter.
#include "platform/text/case_map.h"
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

static locale_t caseLocale()
{
  static locale_t s_locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
  }();
  return s_locale;
}

namespace platform
{
char16_t toUpper(char16_t c)
{
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  wint_t u = towupper_l(wint_t(c), caseLocale());
  return u <= 0xFFFF ? char16_t(u) : c;
}

char16_t toLower(char16_t c)
{
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  wint_t u = towlower_l(wint_t(c), caseLocale());
  return u <= 0xFFFF ? char16_t(u) : c;
}
}  // namespace platform
