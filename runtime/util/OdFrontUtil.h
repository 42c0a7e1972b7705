// Small routines shared by the front end, the pre-save pass and the information report: report
// lines, text and file name checks, the trace file and the TrueType font file look-up.
#pragma once
#include <cstdio>

#include "runtime/OdString.h"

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
