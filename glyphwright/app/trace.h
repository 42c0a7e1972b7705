// The trace file: a text file named "trace" in the current folder, written only while the
// setting "trace" is on.
#pragma once

#define GW_TRACE_FILE "trace"

int init_trace(void);   // opens the file and writes its header lines; 0, or -1 when it cannot
void close_trace(void); // closes the file if it is open
int trace_is_open(void);
// Formats into the trace file and flushes it; nothing happens while tracing is off.
void trace_printf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
