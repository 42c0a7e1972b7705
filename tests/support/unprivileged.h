// Running part of a test as a user whom file permissions bind: the super-user (as CI runs)
// reads unreadable files and writes into read-only folders, so a test of such a failure runs
// its call in a child process that has given up the super-user's rights.
#pragma once
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

// What came back from the child: ran is false when it could not give up the rights (why says
// why); text is what the call returned.
struct McUnprivilegedRun
{
  bool ran = false;
  std::string text;
  std::string why;
};

// The user and group a super-user's child takes: "nobody" and "nogroup".
constexpr uid_t kMcUnprivilegedUser = 65534;

// Calls call() (returning a std::string) in a forked child: as user and group 65534 with no
// supplementary groups when this process is the super-user, else as this user. The files the
// call is to reach must be reachable by that user (a folder of the test made with mkdtemp is
// not: give it 0755). The child ends with _exit and runs no test code after the call.
template <class Call>
McUnprivilegedRun mcRunUnprivileged(Call call)
{
  McUnprivilegedRun run;
  int channel[2];
  if (pipe(channel) != 0) {
    run.why = std::string("pipe: ") + std::strerror(errno);
    return run;
  }
  const pid_t child = fork();
  if (child < 0) {
    run.why = std::string("fork: ") + std::strerror(errno);
    close(channel[0]);
    close(channel[1]);
    return run;
  }
  if (child == 0) {
    close(channel[0]);
    std::string text;
    char status = 'R';
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kMcUnprivilegedUser) != 0 ||
                           setuid(kMcUnprivilegedUser) != 0 || setuid(0) == 0)) {
      status = 'N';
      text = std::string("cannot give up the super-user's rights: ") + std::strerror(errno);
    } else {
      text = call();
    }
    text.insert(text.begin(), status);
    for (size_t at = 0; at < text.size();) {
      const ssize_t n = write(channel[1], text.data() + at, text.size() - at);
      if (n <= 0) break;
      at += size_t(n);
    }
    close(channel[1]);
    _exit(0);
  }
  close(channel[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(channel[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (text.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    run.why = "the child process did not finish (status " + std::to_string(status) + ")";
    return run;
  }
  run.ran = text[0] == 'R';
  (run.ran ? run.text : run.why) = text.substr(1);
  return run;
}
