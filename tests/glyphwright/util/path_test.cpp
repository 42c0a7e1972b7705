// Path and file-name helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "glyphwright/util/gw_path.h"
#include "tests/glyphwright/util/temp_folder.h"

namespace {

struct ext_case {
  const char* path;
  const char* ext;
  const char* expected;
};

TEST(GwPath, ChangeExtTable)
{
  const ext_case cases[] = {
      {"C:\\fonts\\roman.shx", "dxf", "C:\\fonts\\roman.dxf"},
      {"C:\\fonts\\roman.shx", ".dxf", "C:\\fonts\\roman.dxf"},
      {"C:\\fonts\\roman.shx", "", "C:\\fonts\\roman"},
      {"C:\\fonts\\roman", "dxf", "C:\\fonts\\roman.dxf"},
      {"noext", "txt", "noext.txt"},
      {"dir.old\\name", "txt", "dir.txt"},
      {"a.longext", "b", "a.b"},
      {"x.ab", "", "x"},
      {"plain", "", "plain"},
  };
  for (const ext_case& c : cases) {
    char path[260];
    std::strcpy(path, c.path);
    change_ext(path, c.ext);
    EXPECT_STREQ(path, c.expected) << c.path << " + " << c.ext;
  }
}

TEST(GwPath, WideTwinAgreesWithNarrow)
{
  gw_wchar path[260];
  const char16_t src[] = u"C:\\fonts\\roman.shx";
  std::memcpy(path, src, sizeof src);
  change_ext_w(path, u".dxf");
  EXPECT_EQ(std::u16string(path), u"C:\\fonts\\roman.dxf");
  EXPECT_EQ(has_ext_w(u"x.DXF", u"dxf"), 1);
  gw_wchar out[260];
  get_file_title_w(u"a/b\\c.d.e", out);
  EXPECT_EQ(std::u16string(out), u"c.d");
}

TEST(GwPath, HasExtTable)
{
  struct {
    const char* path;
    const char* ext;
    int expected;
  } cases[] = {{"x.DXF", "dxf", 1}, {"x.DXF", ".dxf", 1}, {"x", "", 1},      {"x.", "", 0},
               {"x.dxf", "dwg", 0}, {"x", "dxf", 0},      {"a.b\\c", "", 1}, {"x.dxf", "", 0}};
  for (const auto& c : cases) EXPECT_EQ(has_ext(c.path, c.ext), c.expected) << c.path << " " << c.ext;
}

TEST(GwPath, SplittingTable)
{
  struct {
    const char* path;
    const char* ext;
    const char* name;
    const char* title;
  } cases[] = {
      {"C:\\fonts\\roman.shx", ".shx", "roman.shx", "roman"},
      {"/usr/share/a.b.c", ".c", "a.b.c", "a.b"},
      {"dir.d/noext", "", "noext", "noext"},
      {"C:name.txt", ".txt", "name.txt", "name"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    char out[260];
    get_ext(c.path, out);
    EXPECT_STREQ(out, c.ext) << c.path;
    get_file_name(c.path, out);
    EXPECT_STREQ(out, c.name) << c.path;
    get_file_title(c.path, out);
    EXPECT_STREQ(out, c.title) << c.path;
    EXPECT_EQ(ext_length(c.path), int(std::strlen(c.ext)));
  }
  char out[256];
  file_name_extension("C:\\a\\b.SHX", out);
  EXPECT_STREQ(out, ".SHX");
  path_base_name("C:\\a\\b.SHX", out);
  EXPECT_STREQ(out, "b");
}

TEST(GwPath, SlashesAreNeverDoubledOrOverStripped)
{
  struct {
    const char* in;
    const char* added;
    const char* stripped;
  } cases[] = {{"C:\\a", "C:\\a\\", "C:\\a"}, {"C:\\a\\", "C:\\a\\", "C:\\a"}, {"/a/", "/a/", "/a"},
               {"a\\\\", "a\\\\", "a\\"},     {"", "", ""}};
  for (const auto& c : cases) {
    char p[260];
    std::strcpy(p, c.in);
    add_slash(p);
    EXPECT_STREQ(p, c.added);
    std::strcpy(p, c.in);
    strip_slash(p);
    EXPECT_STREQ(p, c.stripped);
  }
}

TEST(GwPath, ResolvePathTable)
{
  struct {
    const char* base;
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\a\\b.txt", "..\\c.txt", "C:\\c.txt"},
      {"C:\\a\\b.txt", "\\d.txt", "C:\\d.txt"},
      {"C:\\a\\b.txt", "D:\\e.txt", "D:\\e.txt"},
      {"C:\\a\\b\\x.txt", ".\\c\\..\\f.txt", "C:\\a\\b\\f.txt"},
      {"C:\\a\\b.txt", "..\\..\\..\\g.txt", "C:\\g.txt"},
      {"/srv/a/b.txt", "../c.txt", "/srv/c.txt"},
      {"C:\\a\\b.txt", "\\\\server\\share\\h", "\\\\server\\share\\h"},
  };
  for (const auto& c : cases) {
    char out[260];
    resolve_path(c.base, c.path, out);
    EXPECT_STREQ(out, c.expected) << c.base << " " << c.path;
  }
}

TEST(GwPath, ReplaceAndCombine)
{
  char p[260];
  std::strcpy(p, "C:\\a\\b.txt");
  replace_file_name(p, "z.dat");
  EXPECT_STREQ(p, "C:\\a\\z.dat");
  std::strcpy(p, "bare.txt");
  replace_file_name(p, "z.dat");
  EXPECT_STREQ(p, "z.dat");
  std::strcpy(p, "C:\\a\\b.txt");
  replace_title(p, "new");
  EXPECT_STREQ(p, "C:\\a\\new.txt");
  combine_path("C:\\x\\y.shx", "D:\\q\\r.dxf", p);
  EXPECT_STREQ(p, "C:\\x\\r.dxf");
  std::strcpy(p, "f");
  default_ext(p, ".shp");
  EXPECT_STREQ(p, "f.shp");
  default_ext(p, ".shx");
  EXPECT_STREQ(p, "f.shp");
  std::strcpy(p, "x.dat");
  resolve_against(p, "C:\\base\\file.txt");
  EXPECT_STREQ(p, "C:\\base\\x.dat");
  std::strcpy(p, "\\x.dat");
  resolve_against(p, "C:\\base\\file.txt");
  EXPECT_STREQ(p, "C:\\x.dat");
}

TEST(GwPath, AbsoluteTests)
{
  EXPECT_EQ(is_absolute("C:\\x"), 1);
  EXPECT_EQ(is_absolute("\\\\srv\\x"), 1);
  EXPECT_EQ(is_absolute("/x"), 1);
  EXPECT_EQ(is_absolute("x\\y"), 0);
  EXPECT_EQ(is_absolute(""), 0);
  EXPECT_EQ(has_drive("c:x"), 1);
  EXPECT_EQ(has_drive("x"), 0);
}

TEST(GwPath, FolderOfExistingFolderGetsSeparator)
{
  TempFolder t;
  char out[260];
  get_folder(t.path().c_str(), out);
  EXPECT_EQ(std::string(out), t.path() + "\\");
  get_folder("bare.txt", out);
  EXPECT_STREQ(out, "");
  get_folder("C:\\not\\there\\x.shx", out);
  EXPECT_STREQ(out, "C:\\not\\there\\");
}

TEST(GwPath, MakeFullPathOfDotIsCurrentFolder)
{
  char cwd[1024];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  char p[260] = ".";
  EXPECT_EQ(make_full_path(p), 0);
  EXPECT_EQ(std::string(p), std::string(cwd) + "/");
  std::strcpy(p, "D:sub");
  EXPECT_EQ(make_full_path(p), 0);
  EXPECT_EQ(std::string(p), std::string(cwd) + "/sub");
  std::strcpy(p, "C:\\kept");
  make_full_path(p);
  EXPECT_STREQ(p, "C:\\kept");
}

TEST(GwPath, NumberedNameTakesFirstFreeNumber)
{
  TempFolder t;
  std::string base = t.path() + "/glyph";
  char p[260];
  std::strcpy(p, base.c_str());
  EXPECT_EQ(numbered_name(p, "dxf"), 1);
  EXPECT_EQ(std::string(p), base + "001.dxf");
  write_file(base + "001.dxf", "x");
  std::strcpy(p, base.c_str());
  EXPECT_EQ(numbered_name(p, "dxf"), 1);
  EXPECT_EQ(std::string(p), base + "002.dxf");
  for (int i = 1; i <= 999; ++i) {
    char n[300];
    std::snprintf(n, sizeof n, "%s%03d.dxf", base.c_str(), i);
    write_file(n, "");
  }
  std::strcpy(p, base.c_str());
  EXPECT_EQ(numbered_name(p, "dxf"), 0);
  EXPECT_EQ(std::string(p), base + ".dxf");
}

TEST(GwPath, OverlongInputsStayWithinBuffers)
{
  std::string longpath(400, 'a');
  longpath += ".shx";
  char out[260];
  get_file_name(longpath.c_str(), out);
  EXPECT_LT(std::strlen(out), 260u);
  char p[260];
  std::string near(255, 'b');
  std::strcpy(p, near.c_str());
  change_ext(p, "dxfdxfdxf");
  EXPECT_LT(std::strlen(p), 260u);
  default_ext(p, ".abcdefgh");
  EXPECT_LT(std::strlen(p), 260u);
}

TEST(GwPath, FindBesideAndDefFile)
{
  TempFolder t;
  write_file(t.file("f.def"), "x");
  std::string base = t.file("doc.dxf");
  char out[260];
  EXPECT_EQ(find_beside(base.c_str(), "C:\\elsewhere\\f.def", out), 1);
  EXPECT_EQ(std::string(out), t.file("f.def"));
  EXPECT_EQ(find_beside(base.c_str(), "missing.def", out), 0);
  char p[260] = "C:\\nowhere\\f.shx";
  EXPECT_EQ(find_def_file(p, t.path().c_str()), 1);
  EXPECT_EQ(std::string(p), t.path() + "\\f.def");
}

}  // namespace
