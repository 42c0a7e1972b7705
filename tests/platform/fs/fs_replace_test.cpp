// Replacing files through a temporary beside them: planted links, leftovers, failed writes.
#include "platform/fs/fs_replace.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/ini/profile.h"

namespace {

class FsReplace : public ::testing::Test
{
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/fsreplaceXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_dir = pattern;
  }
  void TearDown() override { ASSERT_EQ(0, std::system(("rm -rf '" + m_dir + "'").c_str())); }
  std::string path(const std::string& name) const { return m_dir + "/" + name; }
  void writeText(const std::string& name, const std::string& text)
  {
    FILE* f = std::fopen(path(name).c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  std::string readText(const std::string& name) const
  {
    std::string s;
    FILE* f = std::fopen(path(name).c_str(), "rb");
    if (!f) return "<missing>";
    for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
    std::fclose(f);
    return s;
  }
  std::vector<std::string> names() const
  {
    std::vector<std::string> out;
    DIR* d = opendir(m_dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
    if (d) closedir(d);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string m_dir;
};

// A process id that names no process: a child that has ended and been waited for.
long deadPid()
{
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return long(child);
}

// The names the writers used to take for their temporaries, each planted as a link to a
// victim file: a writer must neither write the victim nor leave the link in place of the target.
struct PlantedCase {
  const char* name;
  std::string (*plant)(const std::string& target);  // the old temporary's path
  int (*write)(const std::string& target);          // 0 on success
};
const PlantedCase kPlanted[] = {
    {"file copy", [](const std::string& t) { return t + ".~cp" + std::to_string(getpid()); },
     [](const std::string& t) { return fs_copy_file((t + ".source").c_str(), t.c_str(), 0); }},
    {"settings write", [](const std::string& t) { return t + ".~ini" + std::to_string(getpid()); },
     [](const std::string& t) { return profile_write_string("S", "k", "new", t.c_str()) == 1 ? 0 : -1; }},
};

TEST_F(FsReplace, APlantedLinkAtTheOldTemporaryNameIsNotFollowed)
{
  for (const PlantedCase& c : kPlanted) {
    SCOPED_TRACE(c.name);
    const std::string target = path("target.ini");
    writeText("victim", "victim's own text");
    writeText("target.ini", "[S]\r\nk=old\r\n");
    writeText("target.ini.source", "[S]\r\nk=new\r\n");
    ASSERT_EQ(0, symlink(path("victim").c_str(), c.plant(target).c_str()));
    EXPECT_EQ(0, c.write(target));
    EXPECT_EQ("victim's own text", readText("victim"));
    EXPECT_EQ(0, fs_is_link(target.c_str()));
    EXPECT_EQ("[S]\r\nk=new\r\n", readText("target.ini"));
    std::remove(c.plant(target).c_str());
  }
}

TEST_F(FsReplace, LeftoversOfEndedProcessesAreRemovedOthersStay)
{
  const std::string dead = ".target.ini.~mc" + std::to_string(deadPid()) + ".1a2b.tmp";
  const std::string live = ".target.ini.~mc" + std::to_string(long(getppid())) + ".1a2b.tmp";
  const std::string other = "target.ini.~mc12.tmp";  // not of the pattern
  for (const std::string& n : {dead, live, other}) writeText(n, "left");
  ASSERT_EQ(0, symlink(path("victim").c_str(), path(".x.~mc" + std::to_string(deadPid()) + ".ff.tmp").c_str()));
  writeText("victim", "victim's own text");
  EXPECT_EQ(1, profile_write_string("S", "k", "v", path("target.ini").c_str()));
  EXPECT_EQ((std::vector<std::string>{live, "target.ini", other, "victim"}), names());
  EXPECT_EQ("victim's own text", readText("victim"));
}

TEST_F(FsReplace, TemporaryNamesSayTheirProcess)
{
  char name[512];
  ASSERT_EQ(0, fs_replace_temp_name(path("a.dwg").c_str(), name, sizeof name));
  const std::string temp = name;
  ASSERT_EQ(0u, temp.rfind(m_dir + "/.a.dwg.~mc", 0)) << temp;
  long pid = 0;
  EXPECT_EQ(1, fs_replace_is_temp_name(temp.substr(m_dir.size() + 1).c_str(), &pid));
  EXPECT_EQ(long(getpid()), pid);
  for (const char* n : {"a.dwg", ".a.~mc.1.tmp", ".a.~mc1.tmp", ".a.~mcx.1.tmp", "a.~mc1.ab.tmp", ".a.~mc1.AB.tmp"})
    EXPECT_EQ(0, fs_replace_is_temp_name(n, nullptr)) << n;
  // A long name is cut so that the temporary's name still fits a folder entry.
  const std::string longName(250, 'n');
  ASSERT_EQ(0, fs_replace_write(path(longName).c_str(), "x", 1, 0644));
  EXPECT_EQ("x", readText(longName));
}

// A write that fails part-way (the file size limit of a child process, as a full disk) leaves
// the old file whole and no temporary behind.
TEST_F(FsReplace, AFailedWriteLeavesTheOldFileWhole)
{
  writeText("target", "old contents");
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string data(100000, 'x');
    _exit(fs_replace_write(path("target").c_str(), data.data(), data.size(), 0644) == -1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not report its failure";
  EXPECT_EQ("old contents", readText("target"));
  EXPECT_EQ((std::vector<std::string>{"target"}), names());
  // A rename that cannot happen (a folder holds the name) also leaves nothing behind.
  ASSERT_EQ(0, fs_make_folder(path("folder").c_str()));
  writeText("folder/inside", "kept");
  EXPECT_EQ(-1, fs_replace_write(path("folder").c_str(), "x", 1, 0644));
  EXPECT_EQ((std::vector<std::string>{"folder", "target"}), names());
  EXPECT_EQ("kept", readText("folder/inside"));
}

TEST_F(FsReplace, CopyThatMayNotReplaceKeepsTheTarget)
{
  writeText("source", "new");
  writeText("target", "old");
  EXPECT_EQ(-2, fs_copy_file(path("source").c_str(), path("target").c_str(), 1));
  EXPECT_EQ("old", readText("target"));
  EXPECT_EQ(0, fs_copy_file(path("source").c_str(), path("fresh").c_str(), 1));
  EXPECT_EQ("new", readText("fresh"));
  EXPECT_EQ((std::vector<std::string>{"fresh", "source", "target"}), names());
}

}  // namespace
