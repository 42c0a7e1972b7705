// The terminal's prompt: asked on a pseudo-terminal it reads the answer without echoing a hidden
// one and gives the terminal back as it was; without a terminal it answers nothing at once.
#include "platform/ui/ui_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace
{
// Reads what the terminal shows until the text holds the mark (or 20 s pass: a loaded machine
// starts the child slowly).
std::string readUntil(int fd, const std::string& mark)
{
  std::string seen;
  for (int rounds = 0; rounds < 400 && seen.find(mark) == std::string::npos; ++rounds) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, size_t(n));
  }
  return seen;
}

// A child on a new pseudo-terminal asks once (hidden or not) and shows what it read and whether
// the echo is back afterwards; the parent types the answer.
void askOnTerminal(int hidden, const char* typed, std::string& shown, int& status)
{
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    char out[64];
    const int answered = ui_terminal_prompter("Password", "of plan.dwg", out, int(sizeof out), hidden, nullptr);
    termios now {};
    tcgetattr(STDIN_FILENO, &now);
    const std::string line = std::string("[") + (answered ? out : "-") + "] echo " + ((now.c_lflag & ECHO) ? "on" : "off") + "\n";
    if (write(STDOUT_FILENO, line.c_str(), line.size()) < 0) _exit(3);
    _exit(answered ? 0 : 1);
  }
  const std::string asked = readUntil(master, "of plan.dwg: ");
  EXPECT_NE(std::string::npos, asked.find("Password of plan.dwg: ")) << asked;
  if (write(master, typed, std::string(typed).size()) < 0) ADD_FAILURE() << "cannot type";
  shown = readUntil(master, " echo ");
  shown += readUntil(master, "\n");
  // The child ends by itself within 20 s, or the test fails rather than waits for ever.
  pid_t ended = 0;
  for (int rounds = 0; rounds < 400 && ended == 0; ++rounds) {
    ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) usleep(50000);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the asking child did not end; it showed: " << shown;
  }
  close(master);
}
}  // namespace

TEST(TerminalPrompt, AHiddenAnswerIsReadWithoutItsEcho)
{
  std::string shown;
  int status = 0;
  askOnTerminal(1, "s3cret\n", shown, status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << shown;
  EXPECT_NE(std::string::npos, shown.find("[s3cret] echo on")) << shown;
  // The typed text did not come back before the child showed it.
  EXPECT_EQ(shown.find("s3cret"), shown.find("[s3cret]") + 1) << shown;
}

TEST(TerminalPrompt, AVisibleAnswerIsEchoedAndAnEmptyOneIsNoAnswer)
{
  std::string shown;
  int status = 0;
  askOnTerminal(0, "plain\n", shown, status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_LT(shown.find("plain"), shown.find("[plain]")) << shown;
  askOnTerminal(1, "\n", shown, status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(1, WEXITSTATUS(status)) << shown;
}

// Standard input from no terminal (a pipe, /dev/null): no question, no wait, no answer.
TEST(TerminalPrompt, WithoutATerminalNothingIsAsked)
{
  const int saved = dup(STDIN_FILENO);
  ASSERT_GE(saved, 0);
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  ASSERT_EQ(STDIN_FILENO, dup2(null, STDIN_FILENO));
  close(null);
  char out[16] = "x";
  const int answered = ui_terminal_prompter("Password", "of plan.dwg", out, int(sizeof out), 1, nullptr);
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_EQ(0, answered);
  EXPECT_STREQ("", out);
}
