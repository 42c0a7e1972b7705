// The line writer of the drawing information report.
#include "frontend/info/ReportWriter.h"

#include "frontend/info/InfoText.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"

namespace
{
// The text in the ANSI code page, written whole however long it is.
void writeAnsi(const OdString& text, FILE* report)
{
  const int length = text.getAnsiLength();
  if (length > 0) std::fwrite(text.ansiChars(), 1, size_t(length), report);
}
}  // namespace

void writeReportLine(OdString label, OdString value, int section, FILE* report)
{
  if (section != 0) {
    std::fputc('[', report);
    writeAnsi(label, report);
    std::fputs("]\r\n", report);
    return;
  }
  if (value.isEmpty()) return;
  writeAnsi(label, report);
  std::fputc('=', report);
  writeAnsi(value, report);
  std::fputs("\r\n", report);
}

void writeReportPoint(const OdString& label, const OdGePoint3d& point, FILE* report)
{
  writeReportKey(label, infoReal(point.x) + OdString(u",") + infoReal(point.y) + OdString(u",") + infoReal(point.z),
                 report);
}

void writeReportPoint2d(const OdString& label, const OdGePoint2d& point, FILE* report)
{
  writeReportKey(label, infoReal(point.x) + OdString(u",") + infoReal(point.y), report);
}
