// The log of a conversion run (the file of "/LOG=") and the printed lines.
#pragma once
#include <string>

// Opens the log file for text writing (replacing it). 0, or -1 when it cannot be opened.
int log_open(const std::string& file);
void log_close();
bool log_is_open();

// Writes the formatted text as a line into the log and flushes it, when a log is open;
// otherwise nothing. A missing line end is added.
void log_printf(const char* format, ...);

// The same line into the log and on standard output (unless printing is off).
void report_line(const char* format, ...);
void set_printing(bool on);
