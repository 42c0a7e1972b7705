// Small routines shared by the front end, the pre-save pass and the information report: report
// lines, text and file name checks, the trace file and the TrueType font file look-up.
#pragma once
#include <cstdio>

#include "runtime/OdString.h"

namespace platform {
struct RegistryKey;
}
struct ui_window_rec;
struct ui_event;
typedef ui_window_rec* ui_window;

// Report number text: "%.4f" with trailing zeros after the point removed below 1,000,000.
OdString odReportNumber(double value);
// "[key]\n" for a section; else "key=value\n" when the value is not empty. Narrow text in the
// kit's ANSI code page. Nothing is written to a null file.
void writeReportLine(const OdString& key, const OdString& value, bool section, FILE* file);
void writeReportPoint3d(const OdString& key, const double point[3], FILE* file);
void writeReportPoint2d(const OdString& key, const double point[2], FILE* file);

// True when a backslash that does not follow another backslash is followed by "f" or "F".
bool hasMTextFontSwitch(const OdString& text);
bool samePoint2d(double x1, double y1, double x2, double y2);
// Extensions .plt, and those starting .hp, .hg or .gl, in any case.
bool isHpglFileName(const OdString& fileName);

// The trace file of the front end: written only while enabled and open.
struct TraceFileState
{
  FILE* file = nullptr;  // owned; null when closed
  bool enabled = false;  // tracing switched on
};
extern TraceFileState g_traceFile;
void traceMessage(const char* format, ...);
// Closes the trace file when open and returns the close result (0 when none was open).
int closeTraceFile();

// File of an installed TrueType face, as the system's font configuration knows it; false (and an
// empty name) when the face is not installed or no font configuration is available.
bool findTrueTypeFontFile(const OdString& faceName, OdString& fileName);

// The callback that does nothing.
void odDoNothing();

// Registry look-ups, answered by the platform's read-only registry (only the installed-fonts key
// exists). `openRegistryKey` is true when the key opened; `queryRegistryValue` reads into a
// buffer of 256 bytes and returns the platform's result code (0 on success).
typedef platform::RegistryKey* OdRegistryKey;
bool openRegistryKey(OdUInt32 root, const OdString& subKey, OdRegistryKey& key);
long queryRegistryValue(OdRegistryKey key, const OdString& valueName, OdUInt32& type, OdUInt8 buffer[256]);
void closeRegistryKey(OdRegistryKey key);

// Closes a loaded library when the handle is not null; always 0.
int releaseLibrary(void* libraryHandle);

// The password prompt: the dialog procedure of a dialog whose edit control 1000 takes the
// password. Initialisation empties the buffer into the control; OK copies at most 512 characters
// back and ends with OK; Cancel ends with cancel. Other events answer 0.
enum { kPasswordEditControl = 1000, kPasswordBufferSize = 512, kPasswordDialogId = 1001 };
extern OdChar g_passwordBuffer[kPasswordBufferSize];
long long passwordDialogProc(ui_window dialog, const ui_event* event);
// Shows the password dialog: true with the typed text, or false (and an empty text) when it was
// cancelled. Without an interactive backend nothing is asked and the answer is "no password".
bool odPromptPassword(OdString& password);
