// Installed TrueType fonts by face name.
#include <gtest/gtest.h>

#include "platform/fonts/FontFiles.h"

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
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", file)) GTEST_SKIP() << "DejaVu Sans not installed";
  EXPECT_NE(std::u16string::npos, file.find(u"DejaVu"));
  std::u16string lower;
  EXPECT_TRUE(platform::findTrueTypeFontFile(u"dejavu sans", lower));  // face names ignore case
}

TEST(FontFiles, RepeatedLookupsGiveTheFirstAnswer)
{
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::u16string file = u"stale";
    EXPECT_FALSE(platform::findTrueTypeFontFile(u"No Such Face 8f2c", file));
    EXPECT_TRUE(file.empty());
  }
  std::u16string first, again;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", first)) GTEST_SKIP() << "DejaVu Sans not installed";
  ASSERT_TRUE(platform::findTrueTypeFontFile(u"DejaVu Sans", again));
  EXPECT_EQ(first, again);
}
