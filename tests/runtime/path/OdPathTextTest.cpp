// Path text helpers: normalising dot segments and relative folder paths.
#include <gtest/gtest.h>

#include <string>

#include "runtime/path/OdPathText.h"

// Makes an owned standard string, so that EXPECT_EQ compares the characters and not two pointers.
static std::u16string text(const OdString& s)
{
  return std::u16string(s.c_str());
}

TEST(OdPathText, NormalizeRemovesDotSegments)
{
  // The path is changed in place, and out is its text afterwards even when ok is false. A failure
  // can leave a partly reduced path: in C:\a\..\..\b the first pair goes, then the second .. has
  // no folder left to remove, which leaves C:\..\b.
  struct Case { const char16_t* in; bool ok; const char16_t* out; };
  const Case cases[] = {
      {u"C:\\a\\.\\b", true, u"C:\\a\\b"},
      {u"C:\\a\\b\\..\\c", true, u"C:\\a\\c"},
      {u"C:\\a\\b\\c\\..\\..\\d", true, u"C:\\a\\d"},
      {u"C:\\a\\.\\.\\b", true, u"C:\\a\\b"},
      {u"a\\..\\b", false, u"a\\..\\b"},
      {u"C:\\a\\..\\..\\b", false, u"C:\\..\\b"},
      {u"", true, u""},
      {u"C:\\a..\\b", true, u"C:\\a..\\b"},
  };
  for (const Case& c : cases) {
    OdString p(c.in);
    SCOPED_TRACE(std::string(p.ansiChars()));
    EXPECT_EQ(c.ok, odNormalizePath(p));
    EXPECT_EQ(std::u16string(c.out), text(p));
  }
}

TEST(OdPathText, RelativePath)
{
  struct Case { const char16_t* base; const char16_t* target; bool ok; const char16_t* out; };
  const Case cases[] = {
      {u"C:\\a\\b\\", u"C:\\a\\x\\y", true, u"..\\x\\y\\"},
      {u"C:\\a\\", u"C:\\a\\x\\", true, u".\\x\\"},
      {u"C:\\a\\b\\c\\", u"C:\\a\\y.dwg", true, u"..\\..\\y.dwg\\"},
      {u"C:\\a\\b\\", u"C:\\A\\b\\x", true, u"..\\..\\A\\b\\x\\"},  // case counts
      {u"C:\\a\\", u"C:\\a\\", true, u".\\"},
      {u"C:\\x\\", u"D:\\x\\", false, u"unchanged"},
      {u"", u"C:\\x", false, u"unchanged"},
      {u"C:\\x\\", u"", false, u"unchanged"},
  };
  for (const Case& c : cases) {
    OdString r(u"unchanged");
    SCOPED_TRACE(std::string(OdString(c.base).ansiChars()) + " -> " + OdString(c.target).ansiChars());
    EXPECT_EQ(c.ok, odRelativePath(OdString(c.base), OdString(c.target), r));
    EXPECT_EQ(std::u16string(c.out), text(r));
  }
}

TEST(OdPathText, RelativePathLeadsBackToTheTarget)
{
  // Base folder + relative path, normalised, is the target folder.
  const char16_t* targets[] = {u"C:\\a\\x\\y\\", u"C:\\a\\b\\c\\d\\", u"C:\\q\\", u"C:\\a\\b\\"};
  const OdString base(u"C:\\a\\b\\");
  for (const char16_t* t : targets) {
    OdString r;
    ASSERT_TRUE(odRelativePath(base, OdString(t), r));
    OdString joined = base + r;
    ASSERT_TRUE(odNormalizePath(joined));
    EXPECT_EQ(std::u16string(t), text(joined));
  }
}

TEST(OdPathText, FileNameAndBase)
{
  // The name starts after the last slash, backslash or drive colon, and the base ends before the
  // last dot of the name. So file.v2.shx gives file.v2, while .hidden has its only dot in front
  // and gives an empty base.
  struct Case
  {
    const OdChar* path;
    const OdChar* name;
    const OdChar* base;
  };
  const Case cases[] = {
      {u"C:\\fonts\\txt.shx", u"txt.shx", u"txt"}, {u"/usr/a.b/c", u"c", u"c"},
      {u"d:file.v2.shx", u"file.v2.shx", u"file.v2"}, {u"dir/", u"", u""},
      {u"", u"", u""},                             {u".hidden", u".hidden", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OdString(c.name), odPathFileName(OdString(c.path))) << c.name;
    EXPECT_EQ(OdString(c.base), odPathFileBase(OdString(c.path))) << c.name;
  }
}
