// The log of a conversion run (the file of "/LOG=") and the printed lines.
#pragma once
#include <string>

// From now on the lines meant for the log are kept in memory until log_open writes them
// to the file (the log opens only once the names are checked) or log_close drops them.
void log_hold();
// Opens the log file for text writing (replacing a regular file) and writes the lines held so
// far. 0, or -1 when it cannot be opened or its place holds a symbolic link, a FIFO, a device or
// a folder (left as it is).
int log_open(const std::string& file);
// Why the log asked for since log_hold is not written whole (refused at opening, a write or its
// closing failed); empty when it is, or when no log was asked for.
const std::string& log_lost();
// Closes the log and drops the lines held.
void log_close();
bool log_is_open();

// Writes the formatted text as a line into the log and flushes it, when a log is open;
// otherwise nothing. A missing line end is added.
void log_printf(const char* format, ...);

// The same line into the log and on standard output (unless printing is off).
void report_line(const char* format, ...);
void set_printing(bool on);
