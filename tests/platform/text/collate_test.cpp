// Tests of the case mapping and the case-insensitive word-sort collation.
#include <gtest/gtest.h>
#include <string>
#include "platform/text/case_map.h"
#include "platform/text/collate.h"

namespace
{
// Checks the case-insensitive collation, the case mapping under it and the sort keys kept as a
// quick first comparison. cmp hands whole strings to compareNoCase with explicit lengths, and the
// collation tests go through it. One table fixes the order of chosen pairs, and a second test
// demands exact equality for texts that differ only in case. The last test runs a list of texts
// against itself and holds the keys to the answer of the full comparison.
int cmp(const std::u16string& a, const std::u16string& b)
{
  return platform::compareNoCase(a.data(), int(a.size()), b.data(), int(b.size()));
}

// A pair in which `lower` must sort strictly before `higher`; `name` labels the failure trace.
struct OrderCase
{
  const char* name;
  std::u16string lower;
  std::u16string higher;
};

TEST(Collate, OrdersLikeTheWordSort)
{
  const OrderCase cases[] = {
      {"underscore before letters", u"ACAD_GROUP", u"ACDBVARIABLE"},
      {"punctuation before digits", u"A_1", u"A1"},
      {"digits before letters", u"A1", u"AA"},
      {"blank before underscore", u"A B", u"A_B"},
      {"prefix first", u"ABC", u"ABCD"},
      {"letters folded for case", u"apple", u"Banana"},
      {"accent after plain letter", u"resume", u"r\u00E9sum\u00E9"},
      {"accent only breaks ties", u"r\u00E9sum\u00E9", u"resumes"},
      {"hyphen ignored first", u"coop", u"co-opt"},
      {"hyphen tie-break", u"coop", u"co-op"},
      {"latin before greek", u"zeta", u"\u03B1"},
      {"symbols in their own order", u"A~", u"A+"},
      {"last symbol before digits", u"A>", u"A0"},
      {"control character ignored first", u"AB", u"A\tC"},
      {"delete ignored first", u"AB", u"A\u007FC"},
      {"soft hyphen ignored first", u"coop", u"co\u00ADopt"},
      {"ASCII symbols before other symbols", u"A>", u"A\u00A7"},
      {"ignored unit after a common run", u"ABC-D", u"ABCE"},
      {"accent after a common run", u"ABCe", u"ABC\u00E9"},
      {"case after a common run breaks no tie", u"ABCd", u"abcE"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both directions are checked, and the result must be exactly -1 or 1, not just of the right
    // sign.
    EXPECT_EQ(-1, cmp(c.lower, c.higher));
    EXPECT_EQ(1, cmp(c.higher, c.lower));
  }
}

TEST(Collate, CaseIsIgnoredCompletely)
{
  EXPECT_EQ(0, cmp(u"ClassDictionary", u"classdictionary"));
  EXPECT_EQ(0, cmp(u"\u00C9t\u00C9", u"\u00E9t\u00E9"));
  EXPECT_EQ(0, cmp(u"", u""));
  EXPECT_EQ(-1, cmp(u"", u"a"));
}

TEST(CaseMap, MapsSingleUnits)
{
  EXPECT_EQ(u'A', platform::toUpper(u'a'));
  EXPECT_EQ(char16_t(0xC9), platform::toUpper(char16_t(0xE9)));
  EXPECT_EQ(char16_t(0x391), platform::toUpper(char16_t(0x3B1)));
  EXPECT_EQ(char16_t(0x3B1), platform::toLower(char16_t(0x391)));
  EXPECT_EQ(u'1', platform::toUpper(u'1'));
  // A lone surrogate has no case and comes back unchanged.
  EXPECT_EQ(char16_t(0xD800), platform::toUpper(char16_t(0xD800)));
}
}  // namespace

// Where two sort keys decide, they decide as the collation does; and they decide most pairs of
// names that differ early (the point of keeping them).
TEST(Collate, SortKeysAgreeWithTheCollation)
{
  // The list mixes texts equal but for case, texts with units the collation ignores at first, and
  // texts that differ only after a common start of eight letters.
  const std::u16string texts[] = {u"",
                                  u"A",
                                  u"a",
                                  u"AcDbLine",
                                  u"AcDbLayout",
                                  u"ACDBLINE",
                                  u"AcDb3dSolid",
                                  u"AcDb_Thing",
                                  u"AcDb Thing",
                                  u"Ac-DbLine",
                                  u"Ac'DbLine",
                                  u"AcDbLineX",
                                  u"AcDbLine\u0001",
                                  u"ABCDEFGH",
                                  u"abcdefgh1",
                                  u"ABCDEFGHI",
                                  u"ABCDEFGH-",
                                  u"1",
                                  u"9z",
                                  u"_",
                                  u"~",
                                  u"r\u00E9sum\u00E9",
                                  u"resume",
                                  u"re\u00ADsume",
                                  u"\u4E2D\u6587",
                                  u"Z\u00E9",
                                  u"ze",
                                  u"zf",
                                  u"$DIMSTYLE",
                                  u"DIMSTYLE",
                                  u"x+y",
                                  u"x<y",
                                  u"x=y",
                                  u"x>y",
                                  u"x{y",
                                  u"x}y"};
  int decided = 0, pairs = 0;
  for (const std::u16string& a : texts)
    for (const std::u16string& b : texts) {
      ++pairs;
      const int order = platform::compareSortKeysNoCase(platform::sortKeyNoCase(a.data(), int(a.size())),
                                                        platform::sortKeyNoCase(b.data(), int(b.size())));
      // Zero from the keys means undecided, not equal, so such a pair says nothing about the full
      // order.
      if (order == 0) continue;
      ++decided;
      const int full = cmp(a, b);
      EXPECT_EQ(full < 0 ? -1 : (full > 0 ? 1 : 0), order)
          << std::string(a.begin(), a.end()) << " / " << std::string(b.begin(), b.end());
    }
  // 36 texts give 1296 ordered pairs, so more than 972 must be decided. The 36 pairs of a text
  // with itself cannot be, as a nonzero order would contradict the full result of 0.
  EXPECT_GT(decided, pairs * 3 / 4);
}
