// Wildcard matching of names.
#include "database/objects/OdDbWildcardMatch.h"
#include <cwctype>

namespace {
class WildcardMatcher
{
public:
  WildcardMatcher(const OdString& pattern, bool ignoreCase) : m_pattern(pattern), m_ignoreCase(ignoreCase) {}

  bool match(const OdString& text) const
  {
    const OdChar* p = m_pattern.c_str();
    const int n = m_pattern.getLength();
    const OdChar* t = text.c_str();
    const int tn = text.getLength();
    bool hasComma = false;
    for (int i = 0; i < n; ++i)
      if (p[i] == ',') hasComma = true;
    if (!hasComma) return alternative(t, tn, p, n);
    // Split at every comma not directly behind a backquote.
    int start = 0;
    for (int i = 0; i <= n; ++i) {
      if (i < n && (p[i] != ',' || (i > 0 && p[i - 1] == '`'))) continue;
      if (alternative(t, tn, p + start, i - start)) return true;
      start = i + 1;
    }
    return false;
  }

private:
  OdChar fold(OdChar c) const
  {
    return m_ignoreCase ? OdChar(std::towlower(wint_t(c))) : c;
  }
  bool same(OdChar a, OdChar b) const { return fold(a) == fold(b); }
  static bool isSpecial(OdChar c)
  {
    if (c > 128) return false;
    switch (c) {
    case '*': case '?': case '.': case '#': case '@': case '`': case '[': case '~': return true;
    default: return false;
    }
  }
  static bool hasSpecial(const OdChar* p, int n)
  {
    for (int i = 0; i < n; ++i)
      if (isSpecial(p[i])) return true;
    return false;
  }

  bool alternative(const OdChar* t, int tn, const OdChar* p, int pn) const
  {
    if (pn > 0 && p[0] == '~') return !pattern(t, tn, p + 1, pn - 1);
    return pattern(t, tn, p, pn);
  }

  // One alternative against the whole text.
  bool pattern(const OdChar* t, int tn, const OdChar* p, int pn) const
  {
    if (!hasSpecial(p, pn)) {
      if (tn != pn) return false;
      for (int i = 0; i < pn; ++i)
        if (!same(t[i], p[i])) return false;
      return true;
    }
    int pi = 0, ti = 0;
    // The literal run before the first special character.
    while (pi < pn && !isSpecial(p[pi])) {
      if (ti >= tn || !same(t[ti], p[pi])) return false;
      ++pi, ++ti;
    }
    while (pi < pn && ti < tn) {
      if (!element(t, tn, ti, p, pn, pi)) return false;
    }
    while (pi < pn && p[pi] == '*') ++pi;
    if (pi < pn) return false;
    return ti == tn;
  }

  // Matches one pattern element at pi against the text at ti and moves both past it.
  bool element(const OdChar* t, int tn, int& ti, const OdChar* p, int pn, int& pi) const
  {
    const OdChar c = p[pi];
    const OdChar x = t[ti];
    switch (c) {
    case '#': ++pi, ++ti; return std::iswdigit(wint_t(x)) != 0;
    case '@': ++pi, ++ti; return std::iswalpha(wint_t(x)) != 0;
    case '.': ++pi, ++ti; return !std::iswalnum(wint_t(x));
    case '?': ++pi, ++ti; return true;
    case '`':
      ++pi;
      ++ti;
      if (pi >= pn) return same(x, '`');
      return same(x, p[pi++]);
    case '[': ++ti; return charClass(x, p, pn, pi);
    case '*': {
      ++pi;
      if (pi >= pn) {
        ti = tn;
        return true;
      }
      const OdChar* rest = p + pi;
      const int restN = pn - pi;
      pi = pn;
      if (hasSpecial(rest, restN)) {
        for (int from = ti; from <= tn; ++from) {
          if (pattern(t + from, tn - from, rest, restN)) {
            ti = tn;
            return true;
          }
        }
        return false;
      }
      // A literal tail: the text must end with it.
      if (tn - ti < restN) return false;
      for (int i = 0; i < restN; ++i)
        if (!same(t[tn - restN + i], rest[i])) return false;
      ti = tn;
      return true;
    }
    default: ++pi, ++ti; return same(x, c);
    }
  }

  // A "[...]" class against one character; pi stands on the "[" and moves past the "]".
  bool charClass(OdChar x, const OdChar* p, int pn, int& pi) const
  {
    int first = pi + 1;
    bool negate = false;
    while (first < pn && p[first] == '~') negate = true, ++first;
    int close = first;
    while (close < pn && p[close] != ']') ++close;
    if (close >= pn) {
      pi = pn;
      return false;
    }
    const OdChar fx = fold(x);
    bool found = false;
    for (int j = first; j < close; ++j) {
      // A hyphen between two members is a range; first or last in the class it is a member.
      if (j + 2 < close && p[j + 1] == '-') {
        if (fx >= fold(p[j]) && fx <= fold(p[j + 2])) found = true;
        j += 2;
      } else if (fold(p[j]) == fx) {
        found = true;
      }
    }
    pi = close + 1;
    return found != negate;
  }

  OdString m_pattern;
  bool m_ignoreCase;
};
}  // namespace

bool matchWildcardIgnoreCase(const OdString& text, const OdString& pattern)
{
  return WildcardMatcher(pattern, true).match(text);
}

bool matchWildcard(const OdString& text, const OdString& pattern)
{
  return WildcardMatcher(pattern, false).match(text);
}

bool odDbMatchWildcard(const OdString& name, const OdString& pattern) { return matchWildcardIgnoreCase(name, pattern); }
