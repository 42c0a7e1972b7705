// The trace file, written into the per-user folder (the temporary folder when there is none).
#include "glyphwright/app/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "glyphwright/app/settings.h"
#include "platform/fs/fs.h"

// State of the trace file.
struct trace_state {
  FILE* stream;                 // open while tracing, else null
  char path[GW_MAX_PATH + 64];  // file of the last init_trace, "" before
};
static trace_state s_trace;

// The trace file's path: the per-user folder, else the temporary folder with the user's id in
// the name, since other users share that folder.
static std::string choose_trace_path(void)
{
  if (g_paths.user_folder[0]) return std::string(g_paths.user_folder) + GW_TRACE_FILE;
  char temp[GW_MAX_PATH];
  if (fs_temp_folder(temp, sizeof temp) != 0) return std::string();
  return std::string(temp) + "glyphwright-trace-" + std::to_string(long(getuid())) + ".txt";
}

int init_trace(void)
{
  close_trace();
  std::string path = choose_trace_path();
  std::snprintf(s_trace.path, sizeof s_trace.path, "%s", path.c_str());
  if (path.empty() || path.size() >= sizeof s_trace.path) return GW_ERR_FAILED;
  // Never through a symbolic link: the program truncates its own file only.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return GW_ERR_FAILED;
  s_trace.stream = fdopen(fd, "w");
  if (!s_trace.stream) {
    close(fd);
    return GW_ERR_FAILED;
  }
  std::fprintf(s_trace.stream, "Glyphwright init_trace() :\n");
  std::fprintf(s_trace.stream, "szVersion==%s\n", GW_VERSION_TEXT);
  std::fprintf(s_trace.stream, "szRevision==%s\n", GW_REVISION_TEXT);
  std::fflush(s_trace.stream);
  return GW_OK;
}

const char* trace_path(void)
{
  return s_trace.path;
}

void close_trace(void)
{
  if (s_trace.stream) std::fclose(s_trace.stream);
  s_trace.stream = nullptr;
}

int trace_is_open(void)
{
  return s_trace.stream ? 1 : 0;
}

void trace_printf(const char* format, ...)
{
  if (!g_settings.trace || !s_trace.stream) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(s_trace.stream, format, args);
  va_end(args);
  std::fflush(s_trace.stream);
}
