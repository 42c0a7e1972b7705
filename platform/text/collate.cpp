// Word-sort collation with case ignored, written as a weight table.
#include "platform/text/collate.h"
#include "platform/text/case_map.h"
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace
{
// Punctuation and symbols of ASCII in the home platform's sort order.
constexpr char kSymbolOrder[] = " !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

// Base letters of U+00C0..U+00FF and U+0100..U+017F; 0 = not a letter, '~' sorts
// after z.
const char kLatin1Base[] = "aaaaaaaceeeeiiiidnooooo\0ouuuuy~saaaaaaaceeeeiiiidnooooo\0ouuuuy~y";
const char kLatinExtABase[] =
    "aaaaaacccccccc" "dddd" "eeeeeeeeee" "gggggggg" "hhhh" "iiiiiiiiiiii" "jj" "kkk" "llllllllll"
    "nnnnnnnnn" "oooooooo" "rrrrrr" "ssssssss" "tttttt" "uuuuuuuuuuuu" "ww" "yyy" "zzzzzz" "s";
static_assert(sizeof(kLatin1Base) == 65, "64 entries");
static_assert(sizeof(kLatinExtABase) == 129, "128 entries");

locale_t ctypeLocale()
{
  static locale_t s_locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
  }();
  return s_locale;
}

struct Weight
{
  unsigned primary;    // 0 = ignored in the first pass
  unsigned secondary;  // accent: the folded letter as written
};

// The weight of an ASCII unit; ASCII makes up nearly every key the kit compares.
constexpr Weight weighAscii(char16_t c)
{
  if (c == '-' || c == '\'' || c < 0x20 || c == 0x7F) return {0, 0};
  if (c >= '0' && c <= '9') return {0x30000u + unsigned(c - '0'), 0};
  if (c >= 'A' && c <= 'Z') c = char16_t(c + 32);
  if (c >= 'a' && c <= 'z') return {0x40000u + unsigned(c - 'a') * 2, c};
  for (unsigned i = 0; kSymbolOrder[i]; ++i)
    if (char16_t(kSymbolOrder[i]) == c) return {0x1000u + i, 0};
  return {0x1FFFu, 0};
}

struct AsciiWeights
{
  Weight w[0x80];
};

constexpr AsciiWeights asciiWeights()
{
  AsciiWeights t{};
  for (unsigned c = 0; c < 0x80; ++c) t.w[c] = weighAscii(char16_t(c));
  return t;
}

// Built by the compiler: a lookup per unit instead of a scan of the symbol order.
constexpr AsciiWeights kAsciiWeights = asciiWeights();

Weight weigh(char16_t c)
{
  if (c < 0x80) return kAsciiWeights.w[c];
  if (c == 0xAD) return {0, 0};
  char base = 0;
  if (c >= 0xC0 && c <= 0xFF) base = kLatin1Base[c - 0xC0];
  else if (c >= 0x100 && c <= 0x17F) base = kLatinExtABase[c - 0x100];
  char16_t folded = platform::toLower(c);
  if (base == '~') return {0x40000u + 26 * 2, folded};
  if (base) return {0x40000u + unsigned(base - 'a') * 2, folded};
  locale_t l = ctypeLocale();
  if (iswalpha_l(wint_t(c), l)) return {0x50000u + folded, folded};
  if (iswdigit_l(wint_t(c), l)) return {0x30000u + 10 + c, 0};
  return {0x2000u + c, 0};
}

// The rank of each ASCII unit's base weight among all of them, from 1; 0 for an ignored unit.
struct AsciiRanks
{
  unsigned char r[0x80];
};

constexpr AsciiRanks asciiRanks()
{
  AsciiRanks t{};
  for (unsigned c = 0; c < 0x80; ++c) {
    const unsigned w = kAsciiWeights.w[c].primary;
    if (w == 0) continue;
    unsigned rank = 1;  // one more for each distinct weight below w: capitals weigh as small letters
    for (unsigned other = 0; other < 0x80; ++other) {
      const unsigned v = kAsciiWeights.w[other].primary;
      if (v != 0 && v < w && !(other >= 'A' && other <= 'Z')) ++rank;
    }
    t.r[c] = (unsigned char)rank;
  }
  return t;
}

constexpr AsciiRanks kAsciiRanks = asciiRanks();
constexpr unsigned kUndecided = 0xFF;  // the byte of a unit outside ASCII
static_assert(kAsciiRanks.r['z'] < kUndecided, "ranks fit below the undecided byte");

// Compares the weights selected by pass over both runs, skipping ignored units.
int comparePass(const char16_t* a, int na, const char16_t* b, int nb, bool accents, int start = 0)
{
  int i = start, j = start;
  for (;;) {
    while (i < na && weigh(a[i]).primary == 0) ++i;
    while (j < nb && weigh(b[j]).primary == 0) ++j;
    if (i >= na || j >= nb) return (i >= na) == (j >= nb) ? 0 : (i >= na ? -1 : 1);
    Weight x = weigh(a[i]), y = weigh(b[j]);
    unsigned wx = accents ? x.secondary : x.primary;
    unsigned wy = accents ? y.secondary : y.primary;
    if (wx != wy) return wx < wy ? -1 : 1;
    ++i;
    ++j;
  }
}
}  // namespace

namespace platform
{
int compareNoCase(const char16_t* a, int na, const char16_t* b, int nb)
{
  // Equal runs are equal under the collation too; lookups by name mostly end on one.
  if (na == nb && (na == 0 || std::memcmp(a, b, sizeof(char16_t) * size_t(na)) == 0)) return 0;
  // Over a common run of ASCII units that no pass ignores, equal base weights mean equal folded
  // letters, so the first pass is decided at the first unit whose weights differ.
  const int n = na < nb ? na : nb;
  int same = 0;
  for (; same < n && a[same] < 0x80 && b[same] < 0x80; ++same) {
    const unsigned x = kAsciiWeights.w[a[same]].primary, y = kAsciiWeights.w[b[same]].primary;
    if (x == 0 || y == 0) break;
    if (x != y) return x < y ? -1 : 1;
  }
  if (int r = comparePass(a, na, b, nb, false, same)) return r;
  if (int r = comparePass(a, na, b, nb, true)) return r;
  // Tie-break on the ignored characters.
  int ia = 0, ib = 0;
  for (int i = 0; i < na; ++i) ia += weigh(a[i]).primary == 0;
  for (int i = 0; i < nb; ++i) ib += weigh(b[i]).primary == 0;
  if (ia != ib) return ia < ib ? -1 : 1;
  for (int i = 0; i < n; ++i) {
    char16_t x = platform::toLower(a[i]), y = platform::toLower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

uint64_t sortKeyNoCase(const char16_t* text, int length)
{
  uint64_t key = 0;
  int shift = 56;
  for (int i = 0; i < length && shift >= 0; ++i) {
    const char16_t c = text[i];
    if (c >= 0x80) return key | uint64_t(kUndecided) << shift;
    const unsigned rank = kAsciiRanks.r[c];
    if (rank == 0) continue;  // ignored by the first pass
    key |= uint64_t(rank) << shift;
    shift -= 8;
  }
  return key;
}

int compareSortKeysNoCase(uint64_t a, uint64_t b)
{
  if (a == b) return 0;
  // The first byte that differs; the bytes before it are the same in both.
  const int shift = (63 - __builtin_clzll(a ^ b)) & ~7;
  const unsigned x = unsigned(a >> shift) & 0xFF, y = unsigned(b >> shift) & 0xFF;
  if (x == kUndecided || y == kUndecided) return 0;
  return x < y ? -1 : 1;
}
}  // namespace platform
