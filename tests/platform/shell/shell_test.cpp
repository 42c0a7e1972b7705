// Starting programs without a shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/shell/shell.h"

namespace {

// Spawns /bin/sh to write its arguments into a file under a fresh temporary directory and compares
// what arrived, then checks the return values for programs and documents that do not exist and for
// an empty argument list.
TEST(Shell, ArgumentsReachTheProgramUnchanged)
{
  char tmpl[] = "/tmp/shellXXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string out = dir + "/out";
  std::string script = "printf '%s|' \"$@\" > '" + out + "'";
  // With -c, the word after the script becomes $0, so "$@" starts at "a b".
  const char* argv[] = {"/bin/sh", "-c", script.c_str(), "sh", "a b", "$(touch x);", "'q'", nullptr};
  int pid = shell_spawn(argv);
  ASSERT_GT(pid, 0);
  int status = 0;
  // The file is complete only once the child has exited.
  waitpid(pid, &status, 0);
  FILE* f = std::fopen(out.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[128] = {};
  std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_STREQ(buf, "a b|$(touch x);|'q'|");
  std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Shell, MissingProgramAndDocument)
{
  const char* argv[] = {"/no/such/program", nullptr};
  EXPECT_EQ(shell_spawn(argv), 0);
  const char* empty[] = {nullptr};
  EXPECT_EQ(shell_spawn(empty), 0);
  EXPECT_EQ(shell_open_document("/no/such/document.pdf"), 2);
  char path[256];
  EXPECT_EQ(shell_find_program("sh", path, sizeof path), 1);
  EXPECT_EQ(shell_find_program("surely-not-a-program-here", path, sizeof path), 0);
}

}  // namespace
