// Process start through posix_spawn; document opening through xdg-open.
#include "platform/shell/shell.h"

#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fs/fs.h"

extern char** environ;

static bool executable(const std::string& p)
{
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

int shell_find_program(const char* name, char* out, int capacity)
{
  if (!name || !*name) return 0;
  std::string found;
  if (std::strchr(name, '/')) {
    if (executable(name)) found = name;
  } else {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t pos = 0;
    while (pos <= all.size()) {
      size_t end = all.find(':', pos);
      if (end == std::string::npos) end = all.size();
      std::string dir = all.substr(pos, end - pos);
      if (dir.empty()) dir = ".";
      std::string candidate = dir + "/" + name;
      if (executable(candidate)) {
        found = candidate;
        break;
      }
      pos = end + 1;
    }
  }
  if (found.empty() || !out || capacity <= int(found.size())) return 0;
  std::memcpy(out, found.c_str(), found.size() + 1);
  return 1;
}

// Viewers started and not yet reaped; each spawn collects the ones that have ended, so
// finished viewers do not stay behind as zombies. Only our own children are waited for.
static pid_t s_children[64];
static int s_child_count;

static void reap_finished(void)
{
  for (int i = 0; i < s_child_count;) {
    if (waitpid(s_children[i], nullptr, WNOHANG) != 0) s_children[i] = s_children[--s_child_count];
    else ++i;
  }
}

int shell_spawn(const char* const* argv)
{
  reap_finished();
  if (!argv || !argv[0] || !*argv[0]) return 0;
  char program[4096];
  char native[4096];
  if (fs_native_path(argv[0], native, sizeof native) != 0) return 0;
  if (!shell_find_program(native, program, sizeof program)) return 0;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program, nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) return 0;
  if (s_child_count < 64) s_children[s_child_count++] = pid;
  return int(pid);
}

int shell_open_document(const char* document)
{
  char native[4096];
  if (!document || fs_native_path(document, native, sizeof native) != 0) return 2;
  if (!fs_is_file(native) && !fs_is_folder(native)) return 2;
  char opener[4096];
  if (!shell_find_program("xdg-open", opener, sizeof opener)) return 31;
  const char* argv[] = {opener, native, nullptr};
  return shell_spawn(argv) > 0 ? 33 : 31;
}
