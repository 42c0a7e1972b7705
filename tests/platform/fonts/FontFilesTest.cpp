// Installed TrueType fonts by face name.
#include <gtest/gtest.h>

#include "platform/fonts/FontFiles.h"

// Looks up installed fonts by face name, file name, substitute family and generic family, and
// checks the answers against each other. Results depend on the machine, so a test that needs a
// certain font probes for it first and skips when it is missing; the checks before the probe run
// everywhere. Output strings often start as "stale" to show that a failed look-up empties them.
TEST(FontFiles, UnknownFaceGivesNothing)
{
  std::u16string file = u"stale";
  EXPECT_FALSE(platform::findTrueTypeFontFile(u"No Such Face 8f2c", file));
  EXPECT_TRUE(file.empty());
  EXPECT_FALSE(platform::findTrueTypeFontFile(u"", file));
  EXPECT_FALSE(platform::findTrueTypeFontFile(nullptr, file));
}

TEST(FontFiles, InstalledFaceGivesItsFile)
{
  std::u16string file;
  // GTEST_SKIP leaves the test, so the lines below can rely on file holding a path.
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", file)) GTEST_SKIP() << "DejaVu Sans not installed";
  EXPECT_NE(std::u16string::npos, file.find(u"DejaVu"));
  std::u16string lower;
  EXPECT_TRUE(platform::findTrueTypeFontFile(u"dejavu sans", lower));  // face names ignore case
}

TEST(FontFiles, RepeatedLookupsGiveTheFirstAnswer)
{
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Set anew in each round, so the second failure, for a name already asked for, must empty the
    // string too.
    std::u16string file = u"stale";
    EXPECT_FALSE(platform::findTrueTypeFontFile(u"No Such Face 8f2c", file));
    EXPECT_TRUE(file.empty());
  }
  std::u16string first, again;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", first)) GTEST_SKIP() << "DejaVu Sans not installed";
  ASSERT_TRUE(platform::findTrueTypeFontFile(u"DejaVu Sans", again));
  EXPECT_EQ(first, again);
}

TEST(FontFiles, InstalledFilesAreFoundByTheirNameInAnyCase)
{
  std::u16string file = u"stale";
  EXPECT_FALSE(platform::findInstalledFontFileNamed(u"NoSuchFont8f2c.ttf", file));
  EXPECT_TRUE(file.empty());
  EXPECT_FALSE(platform::findInstalledFontFileNamed(u"", file));
  EXPECT_FALSE(platform::findInstalledFontFileNamed(nullptr, file));
  std::u16string byFace;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", byFace)) GTEST_SKIP() << "DejaVu Sans not installed";
  // Keeps what follows the last slash: "/a/b.ttf" gives "b.ttf". Without a slash, npos + 1 wraps
  // to 0 and the whole string stays.
  const std::u16string name = byFace.substr(byFace.rfind(u'/') + 1);
  ASSERT_TRUE(platform::findInstalledFontFileNamed(name.c_str(), file)) << "the file of DejaVu Sans";
  EXPECT_EQ(byFace, file);
  std::u16string lower = name;
  // Lowers ASCII letters only, by adding 32: 'D' (68) becomes 'd' (100).
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  EXPECT_TRUE(platform::findInstalledFontFileNamed(lower.c_str(), file));
  EXPECT_EQ(byFace, file);
  EXPECT_FALSE(platform::findInstalledFontFileNamed((u"x/" + name).c_str(), file)) << "a name, not a path";
}

// A face that is not installed takes the face the configuration's alias rules name for it, never
// a default family.
TEST(FontFiles, SubstituteFamiliesComeFromTheAliasRulesOnly)
{
  std::u16string family = u"stale";
  EXPECT_FALSE(platform::findSubstituteFontFamily(u"No Such Face 8f2c", family));
  EXPECT_TRUE(family.empty());
  EXPECT_FALSE(platform::findSubstituteFontFamily(u"", family));
  std::u16string file;
  // The alias can be seen only while Arial itself is absent and its substitute is present. Once
  // Arial is found, the second look-up is not made.
  if (platform::findTrueTypeFontFile(u"Arial", file) || !platform::findTrueTypeFontFile(u"Liberation Sans", file))
    GTEST_SKIP() << "Arial is installed or Liberation Sans is not";
  ASSERT_TRUE(platform::findSubstituteFontFamily(u"Arial", family));
  EXPECT_EQ(u"Liberation Sans", family);
  EXPECT_TRUE(platform::findSubstituteFontFamily(u"arial", family)) << "face names ignore case";
  // Cleared so that the next check cannot pass on the value left by the calls above.
  family.clear();
  ASSERT_TRUE(platform::findSubstituteFontFamily(u"Arial", family)) << "the kept answer";
  EXPECT_EQ(u"Liberation Sans", family);
}

// A generic family takes the font the configuration chooses for it; with a language, only a
// font that covers that language (fontconfig's best font for a language no font covers is no
// answer).
TEST(FontFiles, GenericFamiliesGiveTheChosenFontForTheirLanguage)
{
  std::u16string file = u"stale";
  EXPECT_FALSE(platform::findGenericFontFile("", nullptr, file));
  EXPECT_TRUE(file.empty());
  EXPECT_FALSE(platform::findGenericFontFile(nullptr, "zh-cn", file));
  std::u16string sans;
  if (!platform::findGenericFontFile("sans-serif", nullptr, sans)) GTEST_SKIP() << "no font for sans-serif installed";
  std::u16string name = sans.substr(sans.rfind(u'/') + 1), found;
  // The path came from the generic look-up; finding its bare name among the installed files ties
  // the two look-ups together.
  EXPECT_TRUE(platform::findInstalledFontFileNamed(name.c_str(), found)) << "an installed file";
  EXPECT_FALSE(platform::findGenericFontFile("sans-serif", "qqq", file)) << "a language no font covers";
  EXPECT_TRUE(file.empty());
  std::u16string chinese, again;
  if (!platform::findGenericFontFile("sans-serif", "zh-cn", chinese)) GTEST_SKIP() << "no font for Chinese installed";
  // The two calls differ only in the language, so different files show that the language took part
  // in the choice.
  EXPECT_NE(sans, chinese) << "the configuration's sans-serif font here covers no Chinese";
  ASSERT_TRUE(platform::findGenericFontFile("sans-serif", "zh-cn", again)) << "the kept answer";
  EXPECT_EQ(chinese, again);
}
