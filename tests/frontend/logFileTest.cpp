// The "/LOG=" file opened as the side files of a save are: a symbolic link, a FIFO or a device at
// its place is left as it is (nothing waits for a FIFO's reader), said, and the run exits 3; a
// log whose writes fail is said on standard error and the run exits 3 as well.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frontend/log.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace logFileTestFile {

namespace
{
std::string contentsOf(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogFile : public ::testing::Test
{
protected:
  TempFolder folder{"mc-logfile"};
  const std::string& dir = folder.path;
  std::string input;
  void SetUp() override
  {
    ASSERT_FALSE(dir.empty());
    input = dir + "line.dxf";
    std::ofstream(input) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n";
  }
  // The command under a limit of 60 seconds (status 137 when it is reached).
  int run(const std::string& log, std::string& out)
  {
    return runProgram("timeout -s KILL 60 " + std::string(SHEETMILL_PROGRAM) + " '" + input + "' '" + dir +
                          "out.dwg' '/LOG=" + log + "'",
                      out);
  }
};

TEST_F(LogFile, ALinkAFifoOrADeviceAtItsPlaceIsLeftAsItIsAndTheRunExits3)
{
  std::ofstream(dir + "precious.txt") << "precious\n";
  ASSERT_EQ(0, symlink((dir + "precious.txt").c_str(), (dir + "link.txt").c_str()));
  ASSERT_EQ(0, mkfifo((dir + "fifo.txt").c_str(), 0600));
  const struct
  {
    std::string log, said;
  } cases[] = {
      {dir + "link.txt", "is a symbolic link and is not written"},
      {dir + "fifo.txt", "is a FIFO and is not written"},
      {"/dev/full", "is a device and is not written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    std::string out;
    EXPECT_EQ(3, run(c.log, out)) << out;
    EXPECT_NE(std::string::npos, out.find("Warning: the log file " + c.log + ": it " + c.said)) << out;
    EXPECT_NE(std::string::npos, out.find("sheetmill: the log file is not written whole: it " + c.said)) << out;
    EXPECT_NE(std::string::npos, out.find("Save: ok")) << "the conversion itself runs: " << out;
  }
  EXPECT_EQ("precious\n", contentsOf(dir + "precious.txt"));
  struct stat st;
  ASSERT_EQ(0, lstat((dir + "link.txt").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  // A regular file is replaced by the log, and the run is plain success.
  std::ofstream(dir + "old.txt") << "an old log far longer than nothing\n";
  std::string out;
  EXPECT_EQ(0, run(dir + "old.txt", out)) << out;
  const std::string log = contentsOf(dir + "old.txt");
  EXPECT_EQ(std::string::npos, log.find("an old log")) << log;
  EXPECT_NE(std::string::npos, log.find("End Translation.")) << log;
}

// Writes past the file size limit fail (as on a full disk): the log says it is lost.
TEST_F(LogFile, AWriteThatFailsLosesTheLog)
{
  log_hold();
  log_printf("held line");
  ASSERT_EQ(0, log_open(dir + "small.txt"));
  EXPECT_EQ("", log_lost());
  struct rlimit before;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &before));
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(0, sigaction(SIGXFSZ, &ignore, &previous));
  struct rlimit small = before;
  small.rlim_cur = 16;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  log_printf("%s", std::string(100, 'x').c_str());
  log_close();
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &before));
  ASSERT_EQ(0, sigaction(SIGXFSZ, &previous, nullptr));
  EXPECT_NE(std::string::npos, log_lost().find("a write failed")) << log_lost();
  log_hold();
  EXPECT_EQ("", log_lost()) << "a new run starts with its log whole";
  log_close();
}
// A log opened over a longer file holds this run's lines only, byte for byte what the same run
// writes to a new file (the lines that give a time or a date aside); nothing of the old file's
// tail is left.
TEST_F(LogFile, ALogOverALongerFileHoldsThisRunOnly)
{
  std::string old;
  for (int i = 0; i < 2000; ++i) old += "OLD LINE " + std::to_string(i) + " of a longer log\n";
  std::ofstream(dir + "run.log") << old;
  std::string out;
  ASSERT_EQ(0, run(dir + "run.log", out)) << out;
  ASSERT_EQ(0, run(dir + "fresh.log", out)) << out;
  const auto withoutTimes = [](const std::string& text) {
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
      if (line.find("Time taken") == std::string::npos && line.rfind("Start:", 0) != 0 && line.rfind("End:", 0) != 0)
        kept += line + "\n";
    return kept;
  };
  const std::string log = contentsOf(dir + "run.log"), fresh = contentsOf(dir + "fresh.log");
  EXPECT_EQ(std::string::npos, log.find("OLD LINE"));
  EXPECT_LT(log.size(), old.size());
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(withoutTimes(fresh), withoutTimes(log));
}

// The same through the log's own functions: a log opened over a file of 10,000 bytes holds the
// one line written, and its size is that line's.
TEST_F(LogFile, TheLogFunctionsEmptyTheFileTheyOpen)
{
  std::ofstream(dir + "long.txt") << std::string(10000, 'o');
  log_hold();
  log_printf("the one line");
  ASSERT_EQ(0, log_open(dir + "long.txt"));
  log_close();
  EXPECT_EQ("the one line\n", contentsOf(dir + "long.txt"));
  struct stat st;
  ASSERT_EQ(0, ::stat((dir + "long.txt").c_str(), &st));
  EXPECT_EQ(13, st.st_size);
}
}  // namespace

}  // namespace logFileTestFile
}  // namespace
