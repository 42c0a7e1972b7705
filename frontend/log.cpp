// The log of a conversion run and the printed lines.
#include "frontend/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
std::FILE* s_log = nullptr;
bool s_printing = true;
bool s_holding = false;  // lines for the log are kept in s_held until it opens
std::string s_held;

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

void toLog(const std::string& line)
{
  if (s_log)
    writeLine(s_log, line);
  else if (s_holding)
    s_held += line;
}
}  // namespace

void log_hold()
{
  s_holding = true;
  s_held.clear();
}

int log_open(const std::string& file)
{
  std::string held;
  held.swap(s_held);
  log_close();
  s_log = std::fopen(file.c_str(), "w");
  if (!s_log) return -1;
  writeLine(s_log, held);
  return 0;
}

void log_close()
{
  if (s_log) std::fclose(s_log);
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
