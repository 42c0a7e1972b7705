// The line writer of the drawing information report.
#include "frontend/info/ReportWriter.h"

#include "frontend/info/InfoText.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"

#include <string>

namespace
{
// The text in the ANSI code page, written whole however long it is, in caret form: a control
// character (below 0x20, and 0x7F) is "^" and the letter 0x40 above it ("^J" a line feed, "^M"
// a carriage return, "^?" 0x7F) and a caret is "^ ", as a DXF text holds them; in a label (an
// attribute's tag, a name) also "=" as "^=", so that a text or a name from the drawing can never
// end its line, start a section of its own or move where its key ends.
void writeAnsi(const OdString& text, bool label, FILE* report)
{
  const int length = text.getAnsiLength();
  if (length <= 0) return;
  const char* chars = text.ansiChars();
  std::string out;
  out.reserve(size_t(length));
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(chars[i]);
    if (c < 0x20 || c == 0x7F)
      out += '^', out += char(c == 0x7F ? '?' : c + 0x40);
    else if (c == '^')
      out += "^ ";
    else if (label && c == '=')
      out += "^=";
    else
      out += char(c);
  }
  std::fwrite(out.data(), 1, out.size(), report);
}
}  // namespace

void writeReportLine(OdString label, OdString value, int section, FILE* report)
{
  if (section != 0) {
    std::fputc('[', report);
    writeAnsi(label, true, report);
    std::fputs("]\r\n", report);
    return;
  }
  if (value.isEmpty()) return;
  writeAnsi(label, true, report);
  std::fputc('=', report);
  writeAnsi(value, false, report);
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
