// Tests of OdString: sharing, copy on write, the narrow form and the text operations.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdString.h"

namespace
{
TEST(OdString, EmptyFormsShareTheStaticRecord)
{
  OdString a, b(static_cast<const OdChar*>(nullptr)), c(OD_T("")), d(OD_T("xyz"), 0), e(OdChar('x'), 0);
  for (const OdString* s : {&a, &b, &c, &d, &e}) {
    EXPECT_TRUE(s->isSharedEmpty());
    EXPECT_TRUE(s->isEmpty());
    EXPECT_EQ(0, s->getLength());
    EXPECT_STREQ("", s->ansiChars());
  }
  OdString copy = a;
  EXPECT_TRUE(copy.isSharedEmpty());
  EXPECT_EQ(-1, copy.refCount());
}

TEST(OdString, CopiesShareUntilTheFirstWrite)
{
  OdString a(OD_T("hello"));
  OdString b = a;
  EXPECT_EQ(2, a.refCount());
  EXPECT_EQ(a.c_str(), b.c_str());
  b.setAt(0, OdChar('j'));
  EXPECT_EQ(OdString(OD_T("hello")), a);
  EXPECT_EQ(OdString(OD_T("jello")), b);
  EXPECT_EQ(1, a.refCount());
  OdString whole = a.mid(0, 5);
  EXPECT_EQ(a.c_str(), whole.c_str());  // the whole string shares the record
}

TEST(OdString, LockedBufferIsCopiedNotShared)
{
  OdString a(OD_T("abc"));
  OdChar* buffer = a.lockBuffer();
  OdString b = a;
  EXPECT_NE(buffer, b.c_str());
  EXPECT_EQ(OdString(OD_T("abc")), b);
  a.unlockBuffer();
  OdString c = a;
  EXPECT_EQ(a.c_str(), c.c_str());
}

TEST(OdString, NarrowTextIsKeptAndWidenedOnDemand)
{
  const char utf8[] = "caf\xC3\xA9";
  OdString s(utf8, 45);
  EXPECT_STREQ(utf8, s.ansiChars());  // the bytes it was built from, unconverted
  EXPECT_EQ(4, s.getLength());
  EXPECT_EQ(OdChar(0xE9), s.getAt(3));
  EXPECT_STREQ(utf8, s.ansiChars());  // still cached after widening
  s += OD_T("!");                      // the first write drops the narrow form
  EXPECT_STREQ("caf\xC3\xA9!", s.ansiChars());
  EXPECT_EQ(6, s.getAnsiLength());

  OdString fromAnsi{OdAnsiString("plain")};
  EXPECT_EQ(OdString(OD_T("plain")), fromAnsi);
  OdString emptyNarrow("", 30);
  EXPECT_TRUE(emptyNarrow.isEmpty());
}

TEST(OdString, AnsiFromStringReusesCachedNarrowForm)
{
  OdString s("C:\\d", 30);  // a backslash keeps the narrow form
  OdAnsiString n0(s, 0);     // code page 0: whatever the cached code page
  EXPECT_EQ(s.ansiChars(), n0.c_str());
  OdAnsiString n30(s, 30);
  EXPECT_EQ(s.ansiChars(), n30.c_str());
  EXPECT_EQ(30, n30.codepage());
  OdAnsiString other(s, 31);  // another code page converts
  EXPECT_NE(s.ansiChars(), other.c_str());
  EXPECT_STREQ("C:\\d", other.c_str());
  EXPECT_EQ(31, other.codepage());
}

// Printable ASCII without a backslash is held in its wide form only, and its narrow form,
// made when asked, is the bytes it was built from; other text keeps the narrow form it came in.
TEST(OdString, PrintableAsciiIsHeldWideAndGivesItsBytesBack)
{
  const struct
  {
    const char* name;
    const char* bytes;
    bool heldWide;
  } cases[] = {
      {"printable ASCII", "Layer 12 (x) ~{}", true},
      {"a backslash may begin a code escape", "C:\\d\\U+0041", false},
      {"a control character", "a\tb", false},
      {"bytes above ASCII", "caf\xC3\xA9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OdString s(c.bytes, 30);
    const OdAnsiString first(s, 30), second(s, 30);
    EXPECT_STREQ(c.bytes, first.c_str());
    EXPECT_STREQ(c.bytes, s.ansiChars());
    // A held narrow form is shared by every narrow copy; one made on demand is new each time.
    EXPECT_EQ(!c.heldWide, first.c_str() == second.c_str());
    if (c.heldWide) {
      EXPECT_EQ(int(std::strlen(c.bytes)), s.getLength());
    }
  }
}

TEST(OdString, CompareIsOrdinalAndCompareNoCaseIgnoresCase)
{
  OdString s(OD_T("Abc"));
  EXPECT_EQ(0, s.compare(OD_T("Abc")));
  EXPECT_EQ(-1, s.compare(OD_T("abc")));
  EXPECT_EQ(1, s.compare(OD_T("Ab")));
  EXPECT_EQ(1, OdString(OD_T("\xFF00")).compare(OD_T("a")));  // unsigned units
  EXPECT_EQ(0, s.compareNoCase(OD_T("aBC")));
  EXPECT_EQ(-1, s.compareNoCase(OD_T("abd")));
  EXPECT_TRUE(s != OdString(OD_T("abc")));
}

// The equal units in front are passed over several at a time: a difference at each place of
// texts up to 20 long, of a low or a high unit, orders them by that unit, and a text that is
// the other's beginning orders first.
TEST(OdString, CompareFindsTheFirstDifferenceAtEveryPlace)
{
  const std::u16string base = u"AcDbBlockTableRecord";
  for (size_t length = 1; length <= base.size(); ++length)
    for (size_t at = 0; at < length; ++at)
      for (const char16_t unit : {u'\x01', u'\xFF00'}) {
        SCOPED_TRACE(testing::Message() << "length " << length << ", at " << at << ", unit " << int(unit));
        const std::u16string a = base.substr(0, length);
        std::u16string b = a;
        b[at] = unit;
        const int order = unit < a[at] ? 1 : -1;
        EXPECT_EQ(order, OdString(a.c_str()).compare(OdString(b.c_str())));
        EXPECT_EQ(-order, OdString(b.c_str()).compare(OdString(a.c_str())));
        EXPECT_EQ(order, OdString(a.c_str()).compare(b.c_str()));
        EXPECT_EQ(-1, OdString(a.substr(0, at).c_str()).compare(OdString(a.c_str())));
        EXPECT_EQ(0, OdString(a.c_str()).compare(OdString(a.c_str())));
      }
}

struct FindCase
{
  const char* name;
  int result;
  int expected;
};

TEST(OdString, SearchAndExtractClampTheirArguments)
{
  OdString s(OD_T("abcabc"));
  const FindCase cases[] = {
      {"first char", s.find(OdChar('b')), 1},
      {"char from start", s.find(OdChar('b'), 2), 4},
      {"negative start counts as 0", s.find(OdChar('a'), -5), 0},
      {"start at length", s.find(OdChar('a'), 6), -1},
      {"substring", s.find(OD_T("ca")), 2},
      {"substring from", s.findFrom(OD_T("abc"), 1), 3},
      {"substring past end", s.findFrom(OD_T("a"), 7), -1},
      {"reverse", s.reverseFind(OdChar('a')), 3},
      {"one of", s.findOneOf(OD_T("xc")), 2},
      {"empty string", OdString().find(OdChar('a')), -1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, c.result);
  }
  EXPECT_EQ(OdString(OD_T("bca")), s.mid(1, 3));
  EXPECT_EQ(OdString(OD_T("abc")), s.mid(-2, 3));
  EXPECT_TRUE(s.mid(6).isEmpty());
  EXPECT_TRUE(s.mid(9, 2).isEmpty());
  EXPECT_EQ(OdString(OD_T("bc")), s.mid(4, 100));
  EXPECT_EQ(OdString(OD_T("ab")), s.left(2));
  EXPECT_EQ(s, s.right(10));
  EXPECT_TRUE(s.left(-1).isEmpty());
  EXPECT_EQ(OdString(OD_T("ab")), s.spanIncluding(OD_T("ba")));
  EXPECT_EQ(OdString(OD_T("ab")), s.spanExcluding(OD_T("c")));
}

TEST(OdString, EditingOperations)
{
  OdString s(OD_T("bc"));
  EXPECT_EQ(3, s.insert(-4, OdChar('a')));
  EXPECT_EQ(5, s.insert(99, OD_T("de")));
  EXPECT_EQ(OdString(OD_T("abcde")), s);
  EXPECT_EQ(5, s.insert(2, static_cast<const OdChar*>(nullptr)));
  EXPECT_EQ(3, s.deleteChars(3, 50));
  EXPECT_EQ(OdString(OD_T("abc")), s);
  EXPECT_EQ(3, s.deleteChars(5, 1));
  EXPECT_EQ(0, s.replace(OdChar('a'), OdChar('a')));
  OdString t(OD_T("a-b-c"));
  EXPECT_EQ(2, t.replace(OD_T("-"), OD_T("--")));
  EXPECT_EQ(OdString(OD_T("a--b--c")), t);
  EXPECT_EQ(2, t.replace(OD_T("--"), nullptr));
  EXPECT_EQ(OdString(OD_T("abc")), t);
  EXPECT_EQ(0, t.replace(OD_T("zz"), OD_T("y")));
  EXPECT_EQ(1, t.remove(OdChar('b')));
  EXPECT_EQ(OdString(OD_T("CA")), t.makeUpper().makeReverse());
  OdString accented(OD_T("\x00C9\x0391z"));  // E acute, capital alpha
  EXPECT_EQ(OdString(OD_T("\x00E9\x03B1z")), OdString(accented).makeLower());
  EXPECT_EQ(OdString(OD_T("\x00C9\x0391Z")), OdString(accented).makeLower().makeUpper());
}

TEST(OdString, TrimRemovesOnlyWhatItIsAskedTo)
{
  OdString s(OD_T("  x \t  "));
  EXPECT_EQ(OdString(OD_T("  x \t")), OdString(s).trimRight());  // keeps the trailing tab
  EXPECT_EQ(OdString(OD_T("x \t  ")), OdString(s).trimLeft());
  EXPECT_EQ(OdString(OD_T("  x")), OdString(s).trimRight(OD_T(" \t")));
  EXPECT_EQ(s, OdString(s).trimRight(OD_T("")));
  EXPECT_EQ(OdString(OD_T("ab")), OdString(OD_T("abxx")).trimRight(OdChar('x')));
}

TEST(OdString, ConcatenationAndAppend)
{
  OdString a(OD_T("ab"));
  EXPECT_EQ(OdString(OD_T("abcd")), a + OD_T("cd"));
  EXPECT_EQ(OdString(OD_T("xab")), OdChar('x') + a);
  EXPECT_EQ(a, a + static_cast<const OdChar*>(nullptr));
  OdString b = a;
  b += b;  // appending itself
  EXPECT_EQ(OdString(OD_T("abab")), b);
  b += OdChar(0);
  EXPECT_EQ(4, b.getLength());
  b += "z";
  EXPECT_EQ(OdString(OD_T("ababz")), b);
  EXPECT_EQ(OdString(OD_T("ab")), a);
}

TEST(OdString, BufferOperations)
{
  OdString s(OD_T("abc"));
  OdChar* p = s.getBuffer(10);
  p[3] = 'd';
  p[4] = 0;
  EXPECT_EQ(4, s.releaseBuffer());
  EXPECT_EQ(OdString(OD_T("abcd")), s);
  s.freeExtra();
  EXPECT_EQ(OdString(OD_T("abcd")), s);
  OdChar* q = s.getBufferSetLength(2);
  EXPECT_EQ(0, q[2]);
  EXPECT_EQ(OdString(OD_T("ab")), s);
  s.empty();
  EXPECT_TRUE(s.isSharedEmpty());
}

// Text held in its record's block and text widened from a narrow record into a buffer of its
// own both go through growth, sharing and release (the sanitizer build checks every free).
TEST(OdString, RecordsOfBothKindsGrowShareAndGo)
{
  OdString wide(OD_T("wide text"));
  OdString narrow("narrow text", 0);
  for (OdString* s : {&wide, &narrow}) {
    OdString shared = *s;
    EXPECT_EQ(shared, *s);
    s->getBuffer(200);
    s->releaseBuffer();
    *s += OD_T(" and more");
    EXPECT_NE(shared, *s);
    EXPECT_EQ(shared.getLength() + 9, s->getLength());
    s->freeExtra();
    OdString later = *s;
    s->empty();
    EXPECT_TRUE(s->isSharedEmpty());
    EXPECT_EQ(shared.getLength() + 9, later.getLength());
  }
  EXPECT_EQ(OdString(OD_T("narrow text")), OdString("narrow text", 0));
}

// A string built by appending grows geometrically: each append to a full record makes room
// for more than the one character, so that 100,000 appends copy the text a few dozen times
// instead of once per append (quadratic in the length).
TEST(OdString, AppendingGrowsTheRecordGeometrically)
{
  for (OdString s : {OdString(OD_T("w")), OdString("n", 0)}) {
    int moves = 0;
    const OdChar* last = s.c_str();
    for (int i = 0; i < 100000; ++i) {
      s += OdChar('a' + i % 26);
      if (s.c_str() != last) ++moves;
      last = s.c_str();
    }
    EXPECT_EQ(100001, s.getLength());
    EXPECT_EQ(OdChar('a' + 99999 % 26), s[100000]);
    EXPECT_EQ(0, s.c_str()[100001]);
    EXPECT_LT(moves, 64);
    s += OD_T("tail");
    EXPECT_EQ(OdString(OD_T("tail")), s.right(4));
  }
}

TEST(OdString, AReserveBeyondTheLargestLengthFailsBeforeAllocating)
{
  OdString s(OD_T("x"));
  try {
    s.getBuffer(0x3FFFFFF0);
    ADD_FAILURE() << "a record of 2 GB was made";
  } catch (const OdError& e) {
    EXPECT_EQ(eOutOfMemory, e.code());
  }
  EXPECT_EQ(OdString(OD_T("x")), s);
}

TEST(OdString, EqualityWithZeroEndedText)
{
  const OdChar withZero[] = {u'a', 0, u'b'};
  const OdString zeroInside(withZero, 3);
  struct Case
  {
    OdString text;
    const OdChar* other;
    bool equal;
  } cases[] = {
      {OdString(OD_T("AcDbLine")), OD_T("AcDbLine"), true},
      {OdString(OD_T("AcDbLine")), OD_T("AcDbLin"), false},
      {OdString(OD_T("AcDbLine")), OD_T("AcDbLines"), false},
      {OdString(OD_T("AcDbLine")), OD_T("acdbline"), false},
      {OdString(), OD_T(""), true},
      {OdString(), nullptr, true},
      {OdString(OD_T("x")), nullptr, false},
      {zeroInside, OD_T("a"), false},
      {OdString("narrow", 0), OD_T("narrow"), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.equal, c.text == c.other) << c.text.ansiChars();
    EXPECT_EQ(!c.equal, c.text != c.other) << c.text.ansiChars();
    EXPECT_EQ(c.equal, c.other == c.text) << c.text.ansiChars();
    EXPECT_EQ(!c.equal, c.other != c.text) << c.text.ansiChars();
  }
}

TEST(OdString, BadIndexesGiveInvalidIndex)
{
  OdString s(OD_T("ab"));
  EXPECT_THROW(s.getAt(2), OdError_InvalidIndex);
  EXPECT_THROW(s.setAt(-1, OdChar('x')), OdError_InvalidIndex);
  EXPECT_THROW(OdString().setAt(0, OdChar('x')), OdError_InvalidIndex);
}

TEST(OdString, AssignmentForms)
{
  OdString s;
  s = OD_T("wide");
  EXPECT_EQ(OdString(OD_T("wide")), s);
  s = "narrow";
  EXPECT_EQ(OdString(OD_T("narrow")), s);
  s = OdChar('c');
  EXPECT_EQ(OdString(OD_T("c")), s);
  s = s.c_str();  // its own text
  EXPECT_EQ(OdString(OD_T("c")), s);
  s = static_cast<const OdChar*>(nullptr);
  EXPECT_TRUE(s.isSharedEmpty());
}
}  // namespace

namespace
{
TEST(OdString, FormatTakesWideAndNarrowText)
{
  OdString s;
  s.format(OD_T("%s|%hs|%d|%c"), OD_T("wide"), "narrow", 42, OdChar('x'));
  EXPECT_EQ(OdString(OD_T("wide|narrow|42|x")), s);
  OdString copy = s;
  copy.format(OD_T("%ls"), OD_T(""));
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(OdString(OD_T("wide|narrow|42|x")), s);  // formatting one copy leaves the other
  OdAnsiString n;
  n.format("%s=%d", "k", -7);
  EXPECT_STREQ("k=-7", n.c_str());
}
}  // namespace
