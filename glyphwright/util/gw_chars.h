// Small character-generic helpers shared by the narrow and the UTF-16 twins of the library.
#pragma once
#include <cstddef>

namespace gw_chars {

template <class C> inline size_t len(const C* s)
{
  size_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}
template <class C> inline void copy(C* d, const C* s)
{
  size_t i = 0;
  if (s)
    for (; s[i]; ++i) d[i] = s[i];
  d[i] = 0;
}
// Copies at most capacity - 1 characters and always ends the text.
template <class C> inline void copy_n(C* d, const C* s, size_t capacity)
{
  if (capacity == 0) return;
  size_t i = 0;
  if (s)
    for (; s[i] && i + 1 < capacity; ++i) d[i] = s[i];
  d[i] = 0;
}
template <class C> inline void cat(C* d, const C* s)
{
  copy(d + len(d), s);
}
template <class C> inline void cat_n(C* d, const C* s, size_t capacity)
{
  size_t n = len(d);
  if (n < capacity) copy_n(d + n, s, capacity - n);
}
template <class C> inline C lower(C c)
{
  return (c >= 'A' && c <= 'Z') ? C(c + 32) : c;
}
template <class C> inline int cmp(const C* a, const C* b)
{
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (!*a) return 0;
  }
}
template <class C> inline int casecmp(const C* a, const C* b)
{
  for (;; ++a, ++b) {
    C x = lower(*a), y = lower(*b);
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}
template <class C> inline bool is_sep(C c)
{
  return c == '\\' || c == '/';
}
// Widens an ASCII literal into a buffer of C.
template <class C> inline void from_ascii(C* d, const char* s)
{
  size_t i = 0;
  for (; s[i]; ++i) d[i] = C((unsigned char)s[i]);
  d[i] = 0;
}

}  // namespace gw_chars
