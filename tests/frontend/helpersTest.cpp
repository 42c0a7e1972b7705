// Tests of the front end's small routines.
#include "frontend/helpers.h"
#include "tests/frontend/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>

namespace
{
class Folder : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  void TearDown() override
  {
    profile_select_file("");
    profile_select_section("Settings");
  }
  TempFolder folder{"fehelp"};
  const std::string& dir = folder.path;
};
}  // namespace

TEST(TrimBlanks, TrailingThenLeading)
{
  struct Case
  {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"   ", ""}, {"  a b  ", "a b"}, {"abc", "abc"}, {"\tx ", "\tx"}};
  for (const Case& c : cases) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", c.in);
    trim_blanks(buffer);
    EXPECT_STREQ(c.out, buffer) << "[" << c.in << "]";
  }
  trim_blanks(nullptr);
}

TEST(Paths, FolderBaseAndExtension)
{
  EXPECT_EQ("a/b/", folder_of_path("a/b/c.dwg"));
  EXPECT_EQ("a\\", folder_of_path("a\\c.dwg"));
  EXPECT_EQ("", folder_of_path("c.dwg"));
  EXPECT_EQ("a/", add_trailing_backslash("a"));
  EXPECT_EQ("a/", add_trailing_backslash("a/"));
  EXPECT_EQ("a\\", add_trailing_backslash("a\\"));
  EXPECT_EQ("", add_trailing_backslash(""));
  std::string folder, base, ext;
  split_path("/x/y.z/name.tar.dwg", folder, base, ext);
  EXPECT_EQ("/x/y.z/", folder);
  EXPECT_EQ("name.tar", base);
  EXPECT_EQ(".dwg", ext);
  split_path("noext", folder, base, ext);
  EXPECT_EQ("", folder);
  EXPECT_EQ("noext", base);
  EXPECT_EQ("", ext);
}

namespace
{
TEST_F(Folder, WritableProbeDeleteAndTemporaryFolder)
{
  EXPECT_EQ(1, is_folder_writable(dir));
  EXPECT_EQ(1, is_folder_writable(dir.substr(0, dir.size() - 1)));
  EXPECT_FALSE(file_exists(dir + "MAPWR.CAD"));
  EXPECT_EQ(0, is_folder_writable(dir + "missing"));
  EXPECT_FALSE(file_exists(dir));
  EXPECT_FALSE(file_exists(dir + "missing"));

  std::string sub = dir + "sub";
  mkdir(sub.c_str(), 0700);
  std::ofstream(sub + "/a.txt") << "a";
  std::ofstream(sub + "/noext") << "b";
  EXPECT_TRUE(file_exists(sub + "/a.txt"));
  EXPECT_EQ(0, delete_folder(sub));
  EXPECT_NE(0, access(sub.c_str(), F_OK));
  EXPECT_NE(0, delete_folder(sub));  // gone: the system's error
  EXPECT_EQ(0, delete_folder("/a"));  // too short: nothing

  // "TmpDir" of the current section, when it can be written; else the system's folder.
  std::ofstream(dir + "s.ini") << "[Glyphwright]\nTmpDir=" << dir << "tmp\n[Settings]\nTmpDir=\n";
  profile_select_file(dir + "s.ini");
  profile_select_section("Glyphwright");
  EXPECT_EQ("Glyphwright", profile_current_section());
  std::string system = get_temp_folder();
  EXPECT_NE(dir + "tmp/", system);  // the folder does not exist yet
  mkdir((dir + "tmp").c_str(), 0700);
  EXPECT_EQ(dir + "tmp/", get_temp_folder());
  profile_select_section("Settings");
  EXPECT_EQ(system, get_temp_folder());
  EXPECT_EQ('/', system.back());
}

TEST_F(Folder, ProfileAccess)
{
  profile_select_file(dir + "p.ini");
  profile_select_section("Conv");
  char text[260];
  EXPECT_EQ(3, profile_read_text("Missing", "def", text));
  EXPECT_STREQ("def", text);
  EXPECT_EQ(1, profile_write_key("Name", "value"));
  EXPECT_EQ(1, profile_write_key("Count", "42"));
  profile_flush();
  EXPECT_EQ(5, profile_read_text("Name", "def", text));
  EXPECT_STREQ("value", text);
  EXPECT_EQ(42, profile_read_int("Count", 7));
  EXPECT_EQ(1, profile_write_key("Name", ""));
  EXPECT_EQ(3, profile_read_text("Name", "def", text));  // empty: the default
  EXPECT_EQ(1, profile_delete_key("Count"));
  EXPECT_EQ(7, profile_read_int("Count", 7));
  std::string big(400, 'v');
  EXPECT_EQ(1, profile_write_key("Big", big.c_str()));
  EXPECT_EQ(259, profile_read_text("Big", "", text));
}

TEST(TextTransform, ScaleThenRotateThenMove)
{
  TextTransform t = build_text_transform(2.0, 3.0, 4.0, 10.0, 20.0, 30.0, M_PI / 2);
  double p[3] = {1.0, 1.0, 1.0};
  transform_point(t, p);
  // (2, 3, 4) turned a quarter: (-3, 2, 4), then moved.
  EXPECT_NEAR(7.0, p[0], 1e-12);
  EXPECT_NEAR(22.0, p[1], 1e-12);
  EXPECT_NEAR(34.0, p[2], 1e-12);
}

TEST(ArcFromBulge, SemicirclesQuarterAndNothing)
{
  struct Case
  {
    double start[2], end[2], bulge;
    double centre[2], radius, startAngle, endAngle;
  } cases[] = {
      {{0, 0}, {2, 0}, 1.0, {1, 0}, 1.0, M_PI, 0.0},           // counter-clockwise, below the chord
      {{0, 0}, {2, 0}, -1.0, {1, 0}, 1.0, 0.0, M_PI},          // clockwise, above it
      {{1, 0}, {0, 1}, std::tan(M_PI / 8), {0, 0}, 1.0, 0.0, M_PI / 2},  // a quarter
  };
  for (const Case& c : cases) {
    double centre[2], radius, a0, a1;
    ASSERT_TRUE(arc_from_bulge(c.start, c.end, c.bulge, centre, radius, a0, a1));
    EXPECT_NEAR(c.centre[0], centre[0], 1e-12);
    EXPECT_NEAR(c.centre[1], centre[1], 1e-12);
    EXPECT_NEAR(c.radius, radius, 1e-12);
    EXPECT_NEAR(std::cos(c.startAngle), std::cos(a0), 1e-12);
    EXPECT_NEAR(std::sin(c.startAngle), std::sin(a0), 1e-12);
    EXPECT_NEAR(std::cos(c.endAngle), std::cos(a1), 1e-12);
    EXPECT_NEAR(std::sin(c.endAngle), std::sin(a1), 1e-12);
  }
  double p[2] = {1, 1}, centre[2], radius, a0, a1;
  EXPECT_FALSE(arc_from_bulge(p, p, 1.0, centre, radius, a0, a1));
  double q[2] = {2, 2};
  EXPECT_FALSE(arc_from_bulge(p, q, 0.0, centre, radius, a0, a1));
}

TEST(UnicodeEscape, FourHexDigitsAfterUPlus)
{
  struct Case
  {
    const char* text;
    unsigned value;
  } cases[] = {{"\\U+0041", 0x41}, {"\\u+00e9rest", 0xE9}, {"\\U+FFFF", 0xFFFF}, {"\\U+00G1", 0},
               {"\\U+12", 0},      {"U+0041", 0},        {"\\U0041", 0},       {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(c.value, decode_unicode_escape(c.text)) << c.text;
  EXPECT_EQ(0u, decode_unicode_escape(nullptr));
}

}  // namespace
