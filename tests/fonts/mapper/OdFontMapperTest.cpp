/*
 * Checks how font map text of "from;to" lines turns into substitute font names, at three levels. A
 * table of cases drives separate mapper objects, then the process-wide mapper is loaded from
 * streams, and last the host function loads it from a file on demand. The process-wide mapper
 * outlives a single test, so the tests that use it release it before they start and again when
 * they end.
 */
#include "fonts/mapper/OdFontMapper.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "runtime/OdFlatMemStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/fonts/FontTestSupport.h"

namespace {
OdSmartPtr<OdFontMapper> mapperOf(const std::string& text)
{
  // A fresh mapper for each call keeps one case's entries out of the next. Empty text is passed as
  // a null pointer with length 0.
  OdSmartPtr<OdFontMapper> mapper = OdRxObjectImpl<OdFontMapper>::createObject();
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(
      text.empty() ? nullptr : const_cast<char*>(text.data()), OdUInt32(text.size()));
  mapper->loadFromStream(stream.get());
  return mapper;
}
}  // namespace

TEST(OdFontMapper, LooksUpAndSubstitutesByTheRules)
{
  ensureFontClasses();
  // With rules set the name goes through substitute, otherwise through the plain lookup, which
  // ignores case but keeps path and extension. Substitution can take a second step: "arial" gives
  // "simplex", which matches "simplex.shx" and ends as "romans.shx". The "times.ttf" case stops at
  // "arial.ttf" although that has an entry too. The map is a std::string so that one case can hold
  // a 0 byte inside its text.
  const struct
  {
    std::string map;
    const OdChar* name;
    bool rules;
    const OdChar* expected;
  } cases[] = {
      {"arial;simplex\r\n", OD_T("Arial"), true, OD_T("simplex")},
      {"arial;simplex\r\n", OD_T("ARIAL"), false, OD_T("simplex")},
      {"arial;simplex\r\nsimplex.shx;romans.shx\n", OD_T("arial"), true, OD_T("romans.shx")},
      {"romans.shx;txt.shx\n", OD_T("ROMANS.SHX"), true, OD_T("txt.shx")},
      {"romans;txt\n", OD_T("C:\\FONTS\\ROMANS_.SHX"), true, OD_T("txt")},
      {"romans;txt\n", OD_T("C:\\FONTS\\ROMANS_.SHX"), false, OD_T("")},
      {"romans.shx;isocp.shx\n", OD_T("romans"), true, OD_T("isocp.shx")},
      {"times.ttf;arial.ttf\narial.ttf;x.ttf\n", OD_T("times.ttf"), true, OD_T("arial.ttf")},
      {"a.shx;b.dat\n", OD_T("a.shx"), true, OD_T("b.dat")},
      {"foo;bar", OD_T("foo"), false, OD_T("bar")},
      {"foo;", OD_T("foo"), false, OD_T("")},
      {"a;b\nA;c\n", OD_T("a"), false, OD_T("b")},
      {";empty\n", OD_T(""), false, OD_T("empty")},
      {"no separator\n\n\rx;y;z\n", OD_T("x"), false, OD_T("yz")},
      {"no separator\n", OD_T("no separator"), false, OD_T("")},
      {" sp ; ace \n", OD_T(" SP "), false, OD_T(" ace ")},
      {"_;under\n", OD_T("_.SHX"), true, OD_T("under")},
      {"x.shx;x.shx\n", OD_T("x.shx"), true, OD_T("x.shx")},
      {"a;b\nb;a\n", OD_T("a"), true, nullptr},  // a cycle: any answer, but an answer
      {std::string("ab\0;c\n", 6), OD_T("ab"), false, OD_T("c")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    OdSmartPtr<OdFontMapper> mapper = mapperOf(c.map);
    EXPECT_TRUE(mapper->isLoaded());
    const OdString got = c.rules ? mapper->substitute(c.name) : mapper->lookup(c.name);
    // A null expectation marks the case where only returning at all matters; the call above has
    // already shown that.
    if (c.expected) {
      EXPECT_EQ(got, OdString(c.expected)) << got.ansiChars();
    }
  }
}

TEST(OdFontMapper, ProcessMapperIsEmptyUntilLoaded)
{
  ensureFontClasses();
  OdSmartPtr<OdFontMapper> unloaded = OdRxObjectImpl<OdFontMapper>::createObject();
  EXPECT_FALSE(unloaded->isLoaded());
  EXPECT_TRUE(unloaded->substitute(OD_T("arial")).isEmpty());

  // An earlier test may have left the shared mapper loaded, which would spoil the empty checks
  // below.
  odReleaseFontMapper();
  EXPECT_FALSE(odIsFontMapperLoaded());
  EXPECT_TRUE(odFontMapperSubstitute(OD_T("arial"), true).isEmpty());
  std::string first = "arial;simplex\n", second = "romans;txt\narial;other\n";
  OdFlatMemStreamPtr a = OdFlatMemStream::createNew(&first[0], OdUInt32(first.size()));
  OdFlatMemStreamPtr b = OdFlatMemStream::createNew(&second[0], OdUInt32(second.size()));
  odLoadFontMapper(a.get());
  odLoadFontMapper(b.get());  // more entries into the same mapper; the first arial stays
  EXPECT_TRUE(odIsFontMapperLoaded());
  // "other" here would mean that the second load had replaced the first entry; the next check
  // shows that the second map's new key did arrive.
  EXPECT_EQ(odFontMapperSubstitute(OD_T("Arial"), false), OdString(OD_T("simplex")));
  EXPECT_EQ(odFontMapperSubstitute(OD_T("romans.shx"), true), OdString(OD_T("txt")));
  odReleaseFontMapper();
  EXPECT_FALSE(odIsFontMapperLoaded());
}

TEST(OdFontMapper, HostLoadsItsFontMapFileOnFirstUse)
{
  ensureFontClasses();
  odReleaseFontMapper();
  const std::string path = ::testing::TempDir() + "odfontmapper_test.fmp";
  {
    // Binary mode keeps the mixed CR LF and LF line ends exactly as written.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("romans;txt\r\ngothic;simplex.shx\n", f);
    std::fclose(f);
  }
  auto kitPath = [](const std::string& text) {
    OdString out;
    // Going through unsigned char keeps path bytes above 0x7F from being sign-extended into wrong
    // wide characters.
    for (char ch : text) out += OdChar(static_cast<unsigned char>(ch));
    return out;
  };
  const OdString file = kitPath(path);
  // No file name, a missing file and font type 3 give empty answers and load nothing.
  EXPECT_TRUE(odHostMappedFontName(OdString(), OD_T("romans.shx"), 1).isEmpty());
  EXPECT_TRUE(odHostMappedFontName(kitPath(path + ".missing"), OD_T("romans.shx"), 1).isEmpty());
  EXPECT_FALSE(odIsFontMapperLoaded());
  // The file exists and maps this name, so the empty answer comes from the font type alone; the
  // same call with type 1 below succeeds.
  EXPECT_TRUE(odHostMappedFontName(file, OD_T("romans.shx"), 3).isEmpty());
  EXPECT_FALSE(odIsFontMapperLoaded());
  EXPECT_EQ(odHostMappedFontName(file, OD_T("romans.shx"), 1), OdString(OD_T("txt")));
  EXPECT_TRUE(odIsFontMapperLoaded());
  // An empty file name gave nothing earlier, but now the mapper is loaded and answers without a
  // file. The different case of "Gothic" still matches.
  EXPECT_EQ(odHostMappedFontName(OdString(), OD_T("Gothic"), 2), OdString(OD_T("simplex.shx")));
  // Releasing here keeps these entries from reaching later tests in the same process.
  odReleaseFontMapper();
  std::remove(path.c_str());
}
