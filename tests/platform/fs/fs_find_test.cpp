// Host file and folder operations: wildcard walks, copies, folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/fs/fs.h"

namespace {

// Runs the host file layer against real files in a scratch folder, covering wildcard matching,
// folder walks, copies, folder creation and removal, links and the process folders. Tests on the
// fixture get a fresh folder under /tmp and fill it through touch, so no test sees another's
// files. Paths are passed with either slash. The wildcard table and the process folder test need
// no scratch folder and run without the fixture.
class FsFind : public ::testing::Test {
 protected:
  void SetUp() override
  {
    char tmpl[] = "/tmp/fsfindXXXXXX";
    m_dir = mkdtemp(tmpl);
  }
  // rm takes a link itself and not its target, so the folder may hold links when a test ends.
  void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }
  void touch(const std::string& name, const std::string& data = "x")
  {
    FILE* f = std::fopen((m_dir + "/" + name).c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  std::string m_dir;
};

TEST(FsWildcard, WindowsMatchingTable)
{
  struct {
    const char* pattern;
    const char* name;
    int expected;
  } cases[] = {{"*.shx", "ROMANS.SHX", 1}, {"*.SHX", "romans.shx", 1}, {"*.*", "noext", 1}, {"*.*", "a.b", 1},
               {"r?mans.*", "Romans.shx", 1}, {"*.shx", "romans.shp", 0}, {"a*b", "ab", 1},  {"a*b", "acb", 1},
               {"a*b", "abc", 0},            {"???", "ab", 0},           {"x.*", "x", 1},   {"*", "", 1}};
  // The pattern must cover the whole name, so a*b takes ab and acb but not abc. A ".*" tail also
  // takes a name without a dot: x.* matches x.
  for (const auto& c : cases) EXPECT_EQ(fs_wildcard_match(c.pattern, c.name), c.expected) << c.pattern << " " << c.name;
}

TEST_F(FsFind, ResultsAreSortedWithoutCaseAndSkipDots)
{
  touch("b.shx");
  touch("A.SHX");
  touch("c.txt");
  std::vector<std::string> names;
  fs_find_data d;
  fs_find_handle h = fs_find_first((m_dir + "\\*.shx").c_str(), &d);
  ASSERT_NE(h, nullptr);
  // fs_find_first has already filled d with the first match, so the name is stored before
  // fs_find_next is asked for another.
  do names.push_back(d.name);
  while (fs_find_next(h, &d));
  fs_find_close(h);
  EXPECT_EQ(names, (std::vector<std::string>{"A.SHX", "b.shx"}));
  // No match and no such folder both give a null handle, which leaves nothing to close.
  EXPECT_EQ(fs_find_first((m_dir + "/*.dwg").c_str(), &d), nullptr);
  EXPECT_EQ(fs_find_first((m_dir + "/nowhere/*.*").c_str(), &d), nullptr);
}

TEST_F(FsFind, CopyRefusesExistingTargetWhenAsked)
{
  touch("src", "new data");
  touch("dst", "old");
  // With the last argument 1 an existing target gives -2, apart from the -1 for a missing source
  // below.
  EXPECT_EQ(fs_copy_file((m_dir + "/src").c_str(), (m_dir + "/dst").c_str(), 1), -2);
  EXPECT_EQ(fs_copy_file((m_dir + "/src").c_str(), (m_dir + "\\dst").c_str(), 0), 0);
  char buf[32] = {};
  FILE* f = std::fopen((m_dir + "/dst").c_str(), "rb");
  // Reads at most 31 bytes into the zeroed buffer, so the text stays terminated.
  std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_STREQ(buf, "new data");
  EXPECT_EQ(fs_copy_file((m_dir + "/none").c_str(), (m_dir + "/x").c_str(), 0), -1);
  EXPECT_EQ(fs_is_file((m_dir + "/x").c_str()), 0);
}

TEST_F(FsFind, FoldersAndCaseResolution)
{
  std::string sub = m_dir + "/Fonts";
  EXPECT_EQ(fs_make_folder(sub.c_str()), 0);
  EXPECT_EQ(fs_make_folder(sub.c_str()), -1);
  EXPECT_EQ(fs_is_folder((m_dir + "\\Fonts").c_str()), 1);
  touch("Fonts/romans.shx");
  char out[512];
  // Both the folder and the file part are matched without case, and out receives the spelling on
  // disk.
  EXPECT_EQ(fs_resolve_case((m_dir + "/FONTS/ROMANS.SHX").c_str(), out, sizeof out), 1);
  EXPECT_EQ(std::string(out), sub + "/romans.shx");
  EXPECT_EQ(fs_resolve_case((m_dir + "/fonts/none.shx").c_str(), out, sizeof out), 0);
  EXPECT_EQ(fs_remove_folder(sub.c_str()), -1);  // not empty
  EXPECT_EQ(fs_delete_file((sub + "/romans.shx").c_str()), 0);
  EXPECT_EQ(fs_remove_folder(sub.c_str()), 0);
}

// A walk marks links, so that a tree removal can take the link and leave its target.
TEST_F(FsFind, WalkMarksLinks)
{
  EXPECT_EQ(fs_make_folder((m_dir + "/real").c_str()), 0);
  ASSERT_EQ(symlink((m_dir + "/real").c_str(), (m_dir + "/link").c_str()), 0);
  fs_find_data d;
  fs_find_handle h = fs_find_first((m_dir + "/*").c_str(), &d);
  ASSERT_NE(h, nullptr);
  // Names come sorted, so link is met before real. A link to a folder sets is_folder as well as
  // is_link.
  EXPECT_STREQ(d.name, "link");
  EXPECT_EQ(d.is_folder, 1);
  EXPECT_EQ(d.is_link, 1);
  ASSERT_EQ(fs_find_next(h, &d), 1);
  EXPECT_STREQ(d.name, "real");
  EXPECT_EQ(d.is_link, 0);
  fs_find_close(h);
  // The system follows a link whose path ends in a slash, yet the answer must still describe the
  // link itself.
  EXPECT_EQ(fs_is_link((m_dir + "/link/").c_str()), 1);
  EXPECT_EQ(fs_is_link((m_dir + "/real").c_str()), 0);
}

TEST(FsFolders, ProcessFoldersEndWithSlash)
{
  char out[512];
  ASSERT_EQ(fs_temp_folder(out, sizeof out), 0);
  EXPECT_EQ(out[std::strlen(out) - 1], '/');
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the pointer from getenv. The variable belongs to the
  // whole process, so it is put back at the end, or unset if it was not set before.
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/some/config", 1);
  ASSERT_EQ(fs_user_config_folder(out, sizeof out), 0);
  EXPECT_STREQ(out, "/some/config/");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  ASSERT_EQ(fs_user_config_folder(out, sizeof out), 0);
  EXPECT_NE(std::string(out), "relative/");
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  char small[4];
  // One byte has no room for a path beside its terminator, so the call reports -1.
  EXPECT_EQ(fs_temp_folder(small, 1), -1);
  ASSERT_EQ(fs_module_path(out, sizeof out), 0);
  EXPECT_EQ(out[0], '/');
}

}  // namespace
