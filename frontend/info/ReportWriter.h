// The one writer of every line of the drawing information report: a section line "[name]" or
// a key line "key=value", in the ANSI code page (characters it lacks become its default
// character), each ended by a carriage return and a line feed. A key line with an empty
// value is not written. Write failures are the caller's to find (ferror).
#pragma once
#include <cstdio>

#include "runtime/OdString.h"

class OdGePoint2d;
class OdGePoint3d;

// A section line when section is not zero (the value is ignored), else a key line.
void writeReportLine(OdString label, OdString value, int section, FILE* report);
// The key line label=x,y,z with each coordinate as a real-number text.
void writeReportPoint(const OdString& label, const OdGePoint3d& point, FILE* report);
// The key line label=x,y.
void writeReportPoint2d(const OdString& label, const OdGePoint2d& point, FILE* report);

// A key line (section 0): the common form of every dump line.
inline void writeReportKey(const OdString& label, const OdString& value, FILE* report)
{
  writeReportLine(label, value, 0, report);
}
inline void writeReportKey(const char16_t* label, const OdString& value, FILE* report)
{
  writeReportLine(OdString(label), value, 0, report);
}
