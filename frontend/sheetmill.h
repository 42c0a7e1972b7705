// The exports of libmillcore.so.
#pragma once
#include <cwchar>

#define SHEETMILL_EXPORT __attribute__((visibility("default")))

extern "C" {
// Runs one conversion command line: the input and output names (either may be in double
// quotes; wildcards allowed) and the switches, as UTF-8. The second argument is reserved
// (0). Returns 0 when the conversion ran, else a negative code. The text is copied on
// entry; nothing of it is kept after the call except the settings.
SHEETMILL_EXPORT int exec_sheetmill(const char* commandLine, int reserved);
// The same with a wide command line.
SHEETMILL_EXPORT int exec_sheetmillw(const wchar_t* commandLine, int reserved);
// Mode 0 sets the folder of "shtmill.ini", mode 1 the second folder; a null or empty
// folder goes back to the default (the library's folder). 0, -9 when the folder does
// not exist, -1 for another mode.
SHEETMILL_EXPORT int init_sheetmill(int mode, const char* folder);
// Writes "<version> <revision>" (under 100 bytes with its terminator) into the buffer.
SHEETMILL_EXPORT void vers_sheetmill(char* buffer);
// The same text in a new string from malloc; the caller frees it with free().
SHEETMILL_EXPORT char* vers_sheetmill_vb();
}

// An empty class that automation callers construct.
class SHEETMILL_EXPORT CMillcore
{
public:
  CMillcore();
  CMillcore& operator=(const CMillcore& other);
};
