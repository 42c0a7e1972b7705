// Wildcard matching of names: alternatives, negation, the element kinds and both case forms.
#include <gtest/gtest.h>
#include "database/objects/OdDbWildcardMatch.h"

namespace {
// Each row names the pattern before the text, the reverse of the argument order of matchWildcard,
// so the loop below swaps the two.
struct Case
{
  const char16_t* pattern;
  const char16_t* text;
  bool matches;
};
}  // namespace

TEST(OdDbWildcardMatch, PatternElementsAndAlternatives)
{
  // A backquote makes the next character literal, so "A`,B" is one pattern matching "A,B", not two
  // alternatives. A hyphen at either end of a set is literal too, and an unclosed set such as
  // "[AB" does not match "A". In ",A" the first alternative is empty, which is why the empty text
  // matches.
  const Case cases[] = {
      {u"A*", u"ABC", true},      {u"*C", u"ABC", true},       {u"*C", u"AB", false},
      {u"*B*", u"ABC", true},     {u"~A*", u"BCD", true},      {u"~A*", u"ABC", false},
      {u"A,B", u"B", true},       {u"A,B", u"C", false},       {u"A`,B", u"A,B", true},
      {u"A`,B", u"A", false},     {u"A`,B", u"B", false},      {u"#@.", u"1x-", true},
      {u"#@.", u"1x2", false},    {u"[A-C]1", u"B1", true},    {u"[~A-C]1", u"D1", true},
      {u"[~A-C]1", u"B1", false}, {u"[-A]", u"-", true},       {u"[A-]", u"-", true},
      {u"[AB", u"A", false},      {u"*ABCD", u"CD", false},    {u"", u"", true},
      {u"***", u"", true},        {u"*", u"anything", true},   {u"A?C", u"ABC", true},
      {u"A?C", u"AC", false},     {u"`*", u"*", true},         {u"`*", u"x", false},
      {u"AB*CD*EF", u"ABxxCDyyEF", true}, {u"AB*CD*EF", u"ABxxCDyyE", false},
      {u",A", u"", true},         {u"ABC", u"ABCD", false},    {u"A*[0-9]", u"Ax7", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.matches, matchWildcard(OdString(c.text), OdString(c.pattern)))
        << OdString(c.pattern).ansiChars() << " ~ " << OdString(c.text).ansiChars();
}

TEST(OdDbWildcardMatch, LetterCase)
{
  EXPECT_TRUE(matchWildcardIgnoreCase(OD_T("ABC"), OD_T("abc")));
  EXPECT_FALSE(matchWildcard(OD_T("ABC"), OD_T("abc")));
  // Ignoring case applies to ranges as well: "b" falls within A-C.
  EXPECT_TRUE(matchWildcardIgnoreCase(OD_T("b1"), OD_T("[A-C]1")));
  EXPECT_TRUE(matchWildcardIgnoreCase(OD_T("StandardX"), OD_T("standard*")));
  // This form also ignores case, unlike matchWildcard above.
  EXPECT_TRUE(odDbMatchWildcard(OD_T("Standard"), OD_T("STANDARD")));
}
