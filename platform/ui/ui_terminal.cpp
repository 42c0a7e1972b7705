// The prompt on the controlling terminal.
#include "platform/ui/ui_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
void writeAll(int fd, const char* text)
{
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = write(fd, text, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    left -= size_t(n);
  }
}
}  // namespace

int ui_terminal_prompter(const char* title, const char* request, char* out, int capacity, int hidden, void*)
{
  if (!out || capacity <= 0) return 0;
  out[0] = '\0';
  // Standard input from a pipe or a file is a run nobody watches: no question, no wait.
  if (!isatty(STDIN_FILENO)) return 0;
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  termios before {};
  const bool terminal = tcgetattr(fd, &before) == 0;
  if (!terminal) {
    close(fd);
    return 0;
  }
  // The echo goes off before the question shows (what was typed ahead is dropped then), so that
  // an answer typed once the question is seen is neither echoed nor flushed.
  if (hidden) {
    termios quiet = before;
    quiet.c_lflag &= tcflag_t(~(ECHO | ECHONL));
    quiet.c_lflag |= ICANON;
    tcsetattr(fd, TCSAFLUSH, &quiet);
  }
  if (title && *title) {
    writeAll(fd, title);
    writeAll(fd, " ");
  }
  writeAll(fd, request ? request : "");
  writeAll(fd, ": ");
  int length = 0;
  bool ended = false;
  for (;;) {
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (c == '\n' || c == '\r') {
      ended = true;
      break;
    }
    if (length < capacity - 1) out[length++] = c;
  }
  out[length] = '\0';
  if (hidden) {
    tcsetattr(fd, TCSAFLUSH, &before);
    writeAll(fd, "\n");
  }
  close(fd);
  if (!ended || length == 0) {
    out[0] = '\0';
    return 0;
  }
  return 1;
}
