#include <gtest/gtest.h>
#include <string>
#include "database/core/host/OdDbReleaseCodes.h"

TEST(DbReleaseCodes, VersionStringsReadAndWrite)
{
  struct Case { const char* text; OdInt32 code; };
  const Case reads[] = {{"AC1009", 16}, {"AC1012", 19}, {"AC1014", 21}, {"AC1015", 23}, {"AC1500", 22},
                        {"AC402b", 25}, {"AC1018", 25}, {"AC701a", 26}, {"AC1021", 27}, {"AC1024", 29},
                        {"AC1.2", 0},   {"AC1.40", 0},  {"AC1.50", 0},  {"AC2.10", 5},  {"AC2.22", 7},
                        {"AC1001", 8},  {"AC1006", 13}, {"AC1008", 15}, {"ac1015", 32766}, {"AC1027", 32766},
                        {"AC1032", 32766}, {"", 32766}, {"AC101", 32766}};
  for (const Case& c : reads) EXPECT_EQ(c.code, odDbReleaseCode(c.text)) << c.text;
  EXPECT_EQ(32766, odDbReleaseCode(nullptr));

  EXPECT_STREQ("AC1018", odDbReleaseName(24));
  EXPECT_STREQ("AC1018", odDbReleaseName(25));
  for (OdInt32 none : {0, 1, 4, 5, 8, 12, 17, 18, 28, 30, 32766, -1}) EXPECT_STREQ("", odDbReleaseName(none)) << none;
  // Every written name reads back as its code, except the early 2004 form.
  for (OdInt32 code = 0; code <= 29; ++code) {
    std::string name = odDbReleaseName(code);
    if (name.empty() || code == 24) continue;
    EXPECT_EQ(code, odDbReleaseCode(name.c_str())) << name;
  }
}
