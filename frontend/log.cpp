// The log of a conversion run and the printed lines.
#include "frontend/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
std::FILE* s_log = nullptr;
bool s_printing = true;

void writeLine(std::FILE* file, const char* format, va_list args)
{
  char buffer[2048];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return;
  size_t length = std::strlen(buffer);
  std::fputs(buffer, file);
  if (length == 0 || buffer[length - 1] != '\n') std::fputc('\n', file);
  std::fflush(file);
}
}  // namespace

int log_open(const std::string& file)
{
  log_close();
  s_log = std::fopen(file.c_str(), "w");
  return s_log ? 0 : -1;
}

void log_close()
{
  if (s_log) std::fclose(s_log);
  s_log = nullptr;
}

bool log_is_open()
{
  return s_log != nullptr;
}

void log_printf(const char* format, ...)
{
  if (!s_log) return;
  va_list args;
  va_start(args, format);
  writeLine(s_log, format, args);
  va_end(args);
}

void report_line(const char* format, ...)
{
  va_list args;
  if (s_log) {
    va_start(args, format);
    writeLine(s_log, format, args);
    va_end(args);
  }
  if (s_printing) {
    va_start(args, format);
    writeLine(stdout, format, args);
    va_end(args);
  }
}

void set_printing(bool on)
{
  s_printing = on;
}
