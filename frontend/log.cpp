// The log of a conversion run and the printed lines.
#include "frontend/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
std::FILE* s_log = nullptr;
bool s_printing = true;
bool s_holding = false;  // lines for the log are kept in s_held until it opens
std::string s_held;
std::string s_lost;  // why the log asked for is not written whole (empty: it is, or none was asked)

// The formatted text with its line end.
std::string formatLine(const char* format, va_list args)
{
  char buffer[2048];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return std::string();
  std::string line = buffer;
  if (line.empty() || line.back() != '\n') line += '\n';
  return line;
}

void writeLine(std::FILE* file, const std::string& line)
{
  std::fputs(line.c_str(), file);
  std::fflush(file);
}

// A line into the log; the first write that fails is kept as the reason the log is lost.
void toLog(const std::string& line)
{
  if (s_log) {
    writeLine(s_log, line);
    if (std::ferror(s_log) && s_lost.empty()) s_lost = std::string("a write failed (") + std::strerror(errno) + ")";
  } else if (s_holding) {
    s_held += line;
  }
}

// What is at the path when it is no regular file ("a symbolic link" ...), else null.
const char* notRegular(const struct stat& st)
{
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return S_ISREG(st.st_mode) ? nullptr : "no regular file";
}
}  // namespace

void log_hold()
{
  s_holding = true;
  s_held.clear();
  s_lost.clear();
}

int log_open(const std::string& file)
{
  std::string held;
  held.swap(s_held);
  log_close();
  // Opened as the side files of a save are: never through a link, a FIFO or a device at its
  // place (not waiting for a reader either); a regular file there is replaced.
  struct stat st;
  if (::lstat(file.c_str(), &st) == 0) {
    if (const char* what = notRegular(st)) {
      s_lost = std::string("it is ") + what + " and is not written";
      return -1;
    }
  }
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    s_lost = std::string("it cannot be opened (") + std::strerror(errno) + ")";
    return -1;
  }
  const char* what = ::fstat(fd, &st) == 0 ? notRegular(st) : "no file that can be examined";
  if (what || ::ftruncate(fd, 0) != 0) {
    s_lost = what ? std::string("it is ") + what + " and is not written"
                  : std::string("it cannot be emptied (") + std::strerror(errno) + ")";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  s_log = ::fdopen(fd, "w");
  if (!s_log) {
    s_lost = std::string("it cannot be opened (") + std::strerror(errno) + ")";
    ::close(fd);
    return -1;
  }
  toLog(held);
  return 0;
}

const std::string& log_lost()
{
  return s_lost;
}

void log_close()
{
  if (s_log && std::fclose(s_log) != 0 && s_lost.empty())
    s_lost = std::string("a write failed (") + std::strerror(errno) + ")";
  s_log = nullptr;
  s_holding = false;
  s_held.clear();
}

bool log_is_open()
{
  return s_log != nullptr;
}

void log_printf(const char* format, ...)
{
  if (!s_log && !s_holding) return;
  va_list args;
  va_start(args, format);
  toLog(formatLine(format, args));
  va_end(args);
}

void report_line(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  const std::string line = formatLine(format, args);
  va_end(args);
  toLog(line);
  if (s_printing) writeLine(stdout, line);
}

void set_printing(bool on)
{
  s_printing = on;
}
