// The trace file "glyphwright-trace.txt", written only while the setting "trace" is on. It
// goes into the per-user folder; without one into the temporary folder as
// "glyphwright-trace-<user id>.txt". Nothing else is ever truncated.
#pragma once

#define GW_TRACE_FILE "glyphwright-trace.txt"

int init_trace(void);   // opens the file and writes its header lines; 0, or -1 when it cannot
void close_trace(void); // closes the file if it is open
int trace_is_open(void);
// Path of the file the last init_trace opened (or tried to); "" before the first.
const char* trace_path(void);
// Formats into the trace file and flushes it; nothing happens while tracing is off.
void trace_printf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
