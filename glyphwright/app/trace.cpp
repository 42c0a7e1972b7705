// The trace file "trace" in the current folder.
#include "glyphwright/app/trace.h"

#include <cstdarg>
#include <cstdio>

#include "glyphwright/app/settings.h"

// State of the trace file.
struct trace_state {
  FILE* stream;  // open while tracing, else null
};
static trace_state s_trace;

int init_trace(void)
{
  close_trace();
  s_trace.stream = std::fopen(GW_TRACE_FILE, "w");
  if (!s_trace.stream) return GW_ERR_FAILED;
  std::fprintf(s_trace.stream, "Glyphwright init_trace() :\n");
  std::fprintf(s_trace.stream, "szVersion==%s\n", GW_VERSION_TEXT);
  std::fprintf(s_trace.stream, "szRevision==%s\n", GW_REVISION_TEXT);
  std::fflush(s_trace.stream);
  return GW_OK;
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
