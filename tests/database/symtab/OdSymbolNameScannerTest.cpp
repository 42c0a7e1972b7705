// Symbol name scanning: walking a name, copies and searches over the whole name, the suffix
// truncation, the restricted name of older formats, the length limit, and the locale guard.
#include <gtest/gtest.h>
#include <clocale>
#include <string>
#include <thread>
#include "database/symtab/OdSymbolNameScanner.h"
#include "runtime/OdError.h"

namespace
{
// Most cases use code page 1252; a case passes another page where the result depends on it.
OdString restricted(const OdString& name, OdCodePageId codePage = kCpAnsi1252)
{
  OdSymbolNameScanner scanner(name, codePage);
  return scanner.restrictedName();
}
}  // namespace

TEST(SymbolNameScanner, EmptyName)
{
  const OdString name;
  OdSymbolNameScanner scanner(name, kCpAnsi1252);
  EXPECT_EQ(0, scanner.length());
  EXPECT_EQ(0, scanner.current());
  EXPECT_EQ(-1, scanner.find(u'a'));
  EXPECT_TRUE(scanner.restrictedName().isEmpty());
  EXPECT_TRUE(scanner.upperCased().isEmpty());
}

TEST(SymbolNameScanner, WalksTheName)
{
  const OdString name(OD_T("ab"));
  OdSymbolNameScanner scanner(name, kCpAnsi1252);
  EXPECT_EQ(u'a', scanner.current());
  EXPECT_EQ(u'a', scanner.current());  // no move
  EXPECT_EQ(u'b', scanner.next());
  EXPECT_EQ(0, scanner.next());
  // A further step past the end stays there and gives 0 again.
  EXPECT_EQ(0, scanner.next());
  EXPECT_EQ(0, scanner.current());  // the end: fetched, nothing current
  scanner.rewind();
  EXPECT_EQ(u'a', scanner.next());  // next before current fetches the first
  bool representable = false;
  EXPECT_EQ(u'b', scanner.nextRepresentable(representable));
  EXPECT_TRUE(representable);
  representable = true;
  EXPECT_EQ(0, scanner.nextRepresentable(representable));
  EXPECT_TRUE(representable);  // untouched at the end
}

TEST(SymbolNameScanner, CopiesAndSearchesCoverTheWholeName)
{
  const OdString name(OD_T("Xref|Layer"));
  OdSymbolNameScanner scanner(name, kCpAnsi1252);
  // Two steps move the position off the start. The searches and copies below still count from the
  // first character, so '|' is found at 4 whatever the position.
  scanner.next();
  scanner.next();
  EXPECT_EQ(4, scanner.find(u'|'));
  EXPECT_EQ(-1, scanner.find(u'#'));
  // The name holds '|' at 4 and 'y' at 7; the lower index is the result.
  EXPECT_EQ(4, scanner.findOneOf(OD_T("#|y")));
  EXPECT_EQ(-1, scanner.findOneOf(OD_T("#")));
  EXPECT_EQ(OdString(OD_T("Xref")), scanner.left(4));
  // Counts outside the name are clamped: a negative one gives the empty string, and 99 for a name
  // of 10 characters gives all of it.
  EXPECT_EQ(OdString(), scanner.left(-2));
  EXPECT_EQ(name, scanner.left(10));
  EXPECT_EQ(name, scanner.right(99));
  EXPECT_EQ(OdString(OD_T("Layer")), scanner.right(5));
  EXPECT_EQ(OdString(OD_T("Xref$Layer")), scanner.replaced(u'|', u'$'));
  EXPECT_EQ(OdString(OD_T("Xref|Layer_1")), scanner.appended(OD_T("_1")));
  EXPECT_EQ(OdString(OD_T("Xref|Layer")), name);  // never changed
  EXPECT_EQ(OdString(OD_T("XREF|LAYER")), scanner.upperCased());
}

TEST(SymbolNameScanner, TruncatedWithSuffix)
{
  const OdString a(OD_T("ABCDEFGH")), b(OD_T("AB")), c(OD_T("ABC"));
  // The suffix takes the place of the tail, so the length stays: of 8 characters the first 6 are
  // kept and "12" fills the last two.
  EXPECT_EQ(OdString(OD_T("ABCDEF12")), OdSymbolNameScanner(a, kCpAnsi1252).truncatedWithSuffix(OD_T("12")));
  // A suffix longer than the name is still used whole, so the result grows from 2 characters to 3.
  EXPECT_EQ(OdString(OD_T("123")), OdSymbolNameScanner(b, kCpAnsi1252).truncatedWithSuffix(OD_T("123")));
  EXPECT_EQ(OdString(OD_T("XYZ")), OdSymbolNameScanner(c, kCpAnsi1252).truncatedWithSuffix(OD_T("XYZ")));
}

TEST(SymbolNameScanner, RestrictedName)
{
  EXPECT_EQ(OdString(OD_T("MY_LAYER")), restricted(OD_T("my layer")));
  EXPECT_EQ(OdString(OD_T("XREF|LAYER-1$")), restricted(OD_T("Xref|Layer-1$")));
  EXPECT_EQ(OdString(OD_T("*MODEL_SPACE")), restricted(OD_T("*Model_Space")));
  // An asterisk survives only as the first character. Here it comes second and turns into "_", and
  // in "**a" below only the first one is kept.
  EXPECT_EQ(OdString(OD_T("A_B")), restricted(OD_T("a*b")));
  EXPECT_EQ(OdString(OD_T("*_A")), restricted(OD_T("**a")));
  // A letter that the code page represents is kept (upper-cased); one it cannot becomes "_".
  EXPECT_EQ(OdString(u"CAF\u00C9"), restricted(u"caf\u00E9"));
  // Code page 1252 has no Cyrillic letters, so each of the two becomes one underscore. Under 1251
  // both are kept, and upper-casing turns 0x0436 into 0x0416, which makes them equal.
  EXPECT_EQ(OdString(OD_T("__")), restricted(u"\u0416\u0436"));
  EXPECT_EQ(OdString(u"\u0416\u0416"), restricted(u"\u0416\u0436", kCpAnsi1251));
  EXPECT_TRUE(OdSymbolNameScanner::isValidNameChar(u'|'));
  EXPECT_FALSE(OdSymbolNameScanner::isValidNameChar(u' '));
}

TEST(SymbolNameScanner, LengthLimit)
{
  // The longest accepted name has 65534 characters; one more makes init throw.
  const OdString accepted(u'a', 65534);
  OdSymbolNameScanner scanner(accepted, kCpAnsi1252);
  const OdString refused(u'a', 65535);
  try {
    scanner.init(refused, kCpAnsi1252);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
}

TEST(ScopedLocale, LeavesTheLocaleAloneWithoutACodePageAndReleasesTheLock)
{
  // The result is copied into a string because a later setlocale call may overwrite the storage it
  // points to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  {
    OdScopedLocale guard(LC_ALL, 0);
    // The same thread takes the lock a second time here; a lock that is not recursive would block
    // at this point.
    OdScopedLocale nested(LC_ALL, 0);  // re-entrant
    EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr));
  }
  {
    // The same name (ignoring case) changes and restores nothing; a refused one keeps the locale.
    OdScopedLocale same(LC_NUMERIC, OdString(std::setlocale(LC_NUMERIC, nullptr), kCpAnsi1252));
    OdScopedLocale refused(LC_ALL, OdString(OD_T("no such locale")));
    EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr));
  }
  EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr));
  bool entered = false;
  // Another thread can enter the guard only when the ones above have let go of the lock. If one
  // were still held, join would hang instead of the check failing.
  std::thread other([&] {
    OdScopedLocale guard(LC_ALL, 0);
    entered = true;
  });
  // The join also orders the threads, so the plain bool can be read afterwards without a race.
  other.join();
  EXPECT_TRUE(entered);
}
