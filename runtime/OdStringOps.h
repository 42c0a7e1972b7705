// Search and measure helpers shared by the wide and the narrow kit strings; they
// work on a counted run of characters of either width.
#pragma once
#include <cstring>

namespace odstr
{
template <class C>
inline int length(const C* text)
{
  if (!text) return 0;
  int n = 0;
  while (text[n]) ++n;
  return n;
}

template <class C>
inline bool contains(const C* set, C c)
{
  if (!set) return false;
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

// Ordinal comparison by unsigned code units: -1, 0 or 1.
// The equal units in front are passed over eight bytes at a time.
template <class C, class U>
inline int compare(const C* a, int na, const C* b, int nb)
{
  int n = na < nb ? na : nb;
  int i = 0;
  const int kStep = int(8 / sizeof(C));
  for (; i + kStep <= n; i += kStep) {
    unsigned long long x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  for (; i < n; ++i) {
    U x = U(a[i]), y = U(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Index of c at or after start, or -1. A negative start counts as 0.
template <class C>
inline int find(const C* text, int n, C c, int start)
{
  if (start < 0) start = 0;
  for (int i = start; i < n; ++i)
    if (text[i] == c) return i;
  return -1;
}

template <class C>
inline int findSub(const C* text, int n, const C* sub, int start)
{
  int m = length(sub);
  if (start < 0) start = 0;
  if (start > n || m == 0) return m == 0 && start <= n ? start : -1;
  for (int i = start; i + m <= n; ++i) {
    int k = 0;
    while (k < m && text[i + k] == sub[k]) ++k;
    if (k == m) return i;
  }
  return -1;
}

template <class C>
inline int reverseFind(const C* text, int n, C c)
{
  for (int i = n - 1; i >= 0; --i)
    if (text[i] == c) return i;
  return -1;
}

template <class C>
inline int findOneOf(const C* text, int n, const C* set)
{
  for (int i = 0; i < n; ++i)
    if (contains(set, text[i])) return i;
  return -1;
}

// Length of the leading run whose characters are (inSet) or are not in the set.
template <class C>
inline int span(const C* text, int n, const C* set, bool inSet)
{
  int i = 0;
  while (i < n && contains(set, text[i]) == inSet) ++i;
  return i;
}

// Number of characters to keep after trimming the trailing run that matches.
template <class C, class Pred>
inline int keepRight(const C* text, int n, Pred matches)
{
  while (n > 0 && matches(text[n - 1])) --n;
  return n;
}

// Number of characters to drop at the front.
template <class C, class Pred>
inline int dropLeft(const C* text, int n, Pred matches)
{
  int i = 0;
  while (i < n && matches(text[i])) ++i;
  return i;
}

// Occurrences of a non-empty sub in text, searching each zero-ended segment too.
template <class C>
inline int countSub(const C* text, int n, const C* sub, int m)
{
  int count = 0;
  for (int i = 0; i + m <= n;) {
    int k = 0;
    while (k < m && text[i + k] == sub[k]) ++k;
    if (k == m) {
      ++count;
      i += m;
    } else {
      ++i;
    }
  }
  return count;
}
}  // namespace odstr
