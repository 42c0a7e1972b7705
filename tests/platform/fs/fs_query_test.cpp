// Tests of opening and examining files for the system services.
#include "platform/fs/fs_query.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

// Exercises the descriptor-based file calls: opening by access and creation code, reading and
// writing at an offset, and asking by path for size, times and access. Each test works in its own
// scratch folder, usually filled through writeFile, which itself goes through the calls under
// test. A descriptor of 0 or more is success and must be closed with fs_query_close. Failures come
// back as -1, or as false from the access check.
class FsQuery : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/fsqueryXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_dir = pattern;
  }
  void TearDown() override
  {
    std::string command = "rm -rf '" + m_dir + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
  }
  std::string path(const char* name) const { return m_dir + "/" + name; }
  // A failed ASSERT here leaves only this helper; the calling test goes on.
  void writeFile(const char* name, const std::string& data)
  {
    int fd = fs_query_open(path(name).c_str(), kFsAccessWrite, kFsCreateAlways);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, fs_query_write_at(fd, data.data(), data.size(), 0));
    ASSERT_EQ(0, fs_query_close(fd));
  }
  std::string m_dir;
};

TEST_F(FsQuery, WriteThenReadBack)
{
  writeFile("a.bin", "hello world");
  int fd = fs_query_open(path("a.bin").c_str(), kFsAccessRead, kFsOpenExisting);
  ASSERT_GE(fd, 0);
  char buffer[32] = {};
  // Asking for 32 bytes yields the 11 there are. The rest of the buffer stays zero and ends the
  // string compared next.
  EXPECT_EQ(11, fs_query_read_at(fd, buffer, sizeof buffer, 0));
  EXPECT_EQ("hello world", std::string(buffer));
  EXPECT_EQ(5, fs_query_read_at(fd, buffer, 5, 6));
  // Offset 11 is the end of the 11 bytes, which reads as 0 and not as an error; a negative offset
  // is one.
  EXPECT_EQ(0, fs_query_read_at(fd, buffer, 5, 11));
  EXPECT_EQ(-1, fs_query_read_at(fd, buffer, 5, -1));
  EXPECT_EQ(11, fs_query_size_of(fd));
  EXPECT_EQ(0, fs_query_close(fd));
  EXPECT_EQ(11, fs_query_size(path("a.bin").c_str()));
}

TEST_F(FsQuery, CreationCodes)
{
  const std::string a = path("c.bin");
  EXPECT_EQ(-1, fs_query_open(a.c_str(), kFsAccessRead, kFsOpenExisting));  // missing
  // Truncating needs an existing file, so it fails here just as plain opening does.
  EXPECT_EQ(-1, fs_query_open(a.c_str(), kFsAccessWrite, kFsTruncateExisting));
  int fd = fs_query_open(a.c_str(), kFsAccessWrite, kFsCreateNew);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(0, fs_query_write_at(fd, "12345", 5, 0));
  fs_query_close(fd);
  EXPECT_EQ(-1, fs_query_open(a.c_str(), kFsAccessWrite, kFsCreateNew));  // exists
  fd = fs_query_open(a.c_str(), kFsAccessWrite, kFsOpenAlways);  // keeps the data
  ASSERT_GE(fd, 0);
  fs_query_close(fd);
  // Still the 5 bytes written above: opening with kFsOpenAlways did not cut the file.
  // kFsTruncateExisting then brings it to 0.
  EXPECT_EQ(5, fs_query_size(a.c_str()));
  fd = fs_query_open(a.c_str(), kFsAccessWrite, kFsTruncateExisting);
  ASSERT_GE(fd, 0);
  fs_query_close(fd);
  EXPECT_EQ(0, fs_query_size(a.c_str()));
  // The file exists by now, so it is the creation code 9 that is refused.
  EXPECT_EQ(-1, fs_query_open(a.c_str(), kFsAccessRead, 9));
  EXPECT_EQ(-1, fs_query_open("", kFsAccessRead, kFsOpenExisting));
  EXPECT_EQ(-1, fs_query_open(nullptr, kFsAccessRead, kFsOpenExisting));
  EXPECT_EQ(-1, fs_query_open(m_dir.c_str(), kFsAccessRead, kFsOpenExisting));  // a folder
}

TEST_F(FsQuery, NamesResolveWithoutCaseAndWithBackslashes)
{
  writeFile("Mixed.DWG", "x");
  // Differs from the stored name in case and in its last separator, so both must be resolved to
  // find the file.
  std::string other = m_dir + "\\MIXED.dwg";
  int fd = fs_query_open(other.c_str(), kFsAccessRead, kFsOpenExisting);
  EXPECT_GE(fd, 0);
  if (fd >= 0) fs_query_close(fd);
  EXPECT_TRUE(fs_query_accessible(path("mixed.dwg").c_str(), kFsAccessRead));
  EXPECT_EQ(1, fs_query_size(path("MIXED.DWG").c_str()));
}

TEST_F(FsQuery, QueriesOfMissingFilesAndFolders)
{
  const std::string missing = path("none.txt");
  EXPECT_EQ(-1, fs_query_size(missing.c_str()));
  EXPECT_EQ(-1, fs_query_modification_time(missing.c_str()));
  EXPECT_EQ(-1, fs_query_creation_time(missing.c_str()));
  // An access of 0 asks for neither reading nor writing, yet the file must still exist.
  EXPECT_FALSE(fs_query_accessible(missing.c_str(), 0));
  EXPECT_FALSE(fs_query_accessible(m_dir.c_str(), 0));  // folders do not count
  EXPECT_FALSE(fs_query_accessible(nullptr, 0));
}

TEST_F(FsQuery, TimesAreSecondsSince1970)
{
  writeFile("t.txt", "t");
  std::int64_t now = std::int64_t(std::time(nullptr));
  std::int64_t m = fs_query_modification_time(path("t.txt").c_str());
  std::int64_t c = fs_query_creation_time(path("t.txt").c_str());
  // The 60 seconds allow for clock differences either way. A failed query's -1 would miss by far
  // more.
  EXPECT_LE(std::llabs(now - m), 60);
  EXPECT_LE(std::llabs(now - c), 60);
  EXPECT_TRUE(fs_query_accessible(path("t.txt").c_str(), kFsAccessRead | kFsAccessWrite));
}
