// The value texts of the drawing information report.
#include "frontend/info/InfoText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbObjectId.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdRxClass.h"
#include "runtime/time/OdDbDateTime.h"

namespace
{
// Turns numbers, points, colors, object ids and dates into the texts of the report. Reals and
// coordinates are first snapped to zero within a tolerance matched to their printed decimals, then
// formatted by the C library and converted to OdString. Angles build on infoReal, the point and
// vector forms on bracketed, and integers on infoFormat. Apart from infoObjectName, which opens
// database objects and may raise, the functions only work on the values given to them.
const double kRealZero = 0.000051;  // what a four-decimal text cannot tell from zero
const double kPointZero = 0.051;    // the same for one decimal

// An ASCII text made by the C library's formatting.
OdString narrow(const char* text)
{
  OdString out;
  out = text;
  return out;
}

// One coordinate of a bracketed point text.
void appendCoordinate(std::string& out, double value)
{
  char text[64];
  // Snapping first avoids texts such as -0.0: a coordinate of -0.04 is within 0.051 and prints as
  // 0.0, while 0.06 stays and prints as 0.1.
  std::snprintf(text, sizeof text, "%.1f", snapToZero(kPointZero, value));
  if (!out.empty()) out += ' ';
  out += text;
}

OdString bracketed(const double* values, int count)
{
  std::string out;
  for (int i = 0; i < count; ++i) appendCoordinate(out, values[i]);
  return narrow(("[" + out + "]").c_str());
}
}  // namespace

bool odIsZero(double value, double tolerance)
{
  return value >= -tolerance && value <= tolerance;
}

bool odIsNegative(double value, double tolerance)
{
  // Strict where odIsZero is inclusive, so a value of exactly -tolerance counts as zero and not as
  // negative.
  return value < -tolerance;
}

double snapToZero(double tolerance, double value)
{
  // A NaN compares with nothing: it stays, so that the report shows it instead of a zero.
  return value > tolerance || value < -tolerance || std::isnan(value) ? value : 0.0;
}

// Shortens the middle of a path and keeps the file name. With maxLength 16,
// C:\drawings\plans\a.dwg has 23 characters and its last backslash at 17, so room is 17 - 23 + 16
// - 3 = 7 and the result is C:\draw...\a.dwg, exactly 16 long. maxLength has to be at least 3, the
// length of the dots.
OdString shortenPath(const OdString& path, int maxLength)
{
  const int length = path.getLength();
  if (length <= maxLength) return path;
  const int slash = path.reverseFind(OdChar('\\'));
  if (slash < 0) return path.left(maxLength - 3) + OdString(u"...");
  const int room = slash - length + maxLength - 3;
  const OdString tail = path.mid(slash);
  // Without room for at least one leading character only the dots and the file name remain.
  OdString made = slash > 3 && room >= 1 ? path.left(room) + OdString(u"...") + tail : OdString(u"...") + tail;
  // A file name that is itself too long is cut at its end: with maxLength 8, ...\a.dwg becomes
  // ...\a... instead.
  if (made.getLength() > maxLength) made = made.left(maxLength - 3) + OdString(u"...");
  return made;
}

OdString infoReal(double value)
{
  const double snapped = snapToZero(kRealZero, value);
  char text[64];
  // Values from a million up go to the exponent form. A NaN fails this comparison too and is
  // passed on the same way.
  if (std::fabs(snapped) < 1000000.0) {
    std::snprintf(text, sizeof text, "%.4f", snapped);
    // Trailing zeros go, but one digit stays after the point: 1.5000 becomes 1.5 and 2.0000
    // becomes 2.0.
    size_t end = std::strlen(text);
    while (end > 1 && text[end - 1] == '0' && text[end - 2] != '.') text[--end] = 0;
    return narrow(text);
  }
  return infoExponent(snapped);
}

OdString infoExponent(double value)
{
  // The exponent in three digits at least, as the report has always shown it.
  char text[64];
  std::snprintf(text, sizeof text, "%.4E", value);
  std::string out = text;
  const size_t e = out.find('E');
  // Pads a two-digit exponent: 1.2346E+06 becomes 1.2346E+006. Three digits are left alone, and so
  // are INF and NAN, which contain no E.
  if (e != std::string::npos && e + 2 < out.size() && out.size() - (e + 2) < 3) out.insert(e + 2, "0");
  return narrow(out.c_str());
}

OdString infoAngle(double radians)
{
  return infoReal(radians * 180.0 / 3.141592653589793) + OdString(u"d");
}

OdString infoInt(int value)
{
  return infoFormat("%d", value);
}

OdString infoHex(int value)
{
  return infoFormat("%#x", value);
}

OdString infoBool(bool value)
{
  return OdString(value ? u"true" : u"false");
}

OdString infoPoint(const OdGePoint3d& point)
{
  const double v[3] = {point.x, point.y, point.z};
  return bracketed(v, 3);
}

OdString infoVector(const OdGeVector3d& vector)
{
  const double v[3] = {vector.x, vector.y, vector.z};
  return bracketed(v, 3);
}

OdString infoPoint2d(const OdGePoint2d& point)
{
  const double v[2] = {point.x, point.y};
  return bracketed(v, 2);
}

OdString infoVector2d(const OdGeVector2d& vector)
{
  const double v[2] = {vector.x, vector.y};
  return bracketed(v, 2);
}

OdString infoRow(const double row[4])
{
  return bracketed(row, 4);
}

// The top byte selects the color method and the low bits hold an index or the RGB bytes.
// 0xC3000001 gives ACI 1, and 0xC2FF8000 gives ByColor r255:g128:b0.
OdString infoColor(OdUInt32 entityColor)
{
  const OdUInt32 method = entityColor >> 24;
  // Sixteen bits are needed, since the special indexes 256 and 257 do not fit in one byte.
  const OdUInt32 index = entityColor & 0xFFFF;
  const bool byIndex = method == 0xC3;
  if (method == 0xC0 || (byIndex && index == 256)) return OdString(u"ByLayer");
  if (method == 0xC1 || (byIndex && index == 0)) return OdString(u"ByBlock");
  if (method == 0xC5 || (byIndex && index == 7)) return OdString(u"Foreground");
  if (method == 0xC8 || (byIndex && index == 257)) return OdString(u"None");
  // Must follow the tests above, which give the indexes 0, 7, 256 and 257 their own names.
  if (byIndex) return infoFormat("ACI %d", int(index));
  if (method == 0xC2) {
    char text[48];
    std::snprintf(text, sizeof text, "ByColor r%u:g%u:b%u", (entityColor >> 16) & 0xFF, (entityColor >> 8) & 0xFF,
                  entityColor & 0xFF);
    return narrow(text);
  }
  return OdString(u"???");
}

OdString infoColor(const OdCmColor& color)
{
  return infoColor(color.color());
}

// The top byte is the method and the low byte the alpha, used only by method 2: 0x0200007F gives
// ByAlpha 127.
OdString infoTransparency(OdUInt32 transparency)
{
  const OdUInt32 alpha = transparency & 0xFF;
  switch (transparency >> 24) {
    case 0: return OdString(u"ByLayer");
    case 1: return OdString(u"ByBlock");
    case 2:
      if (alpha == 0) return OdString(u"Clear");
      if (alpha == 255) return OdString(u"Solid");
      return infoFormat("ByAlpha %d", int(alpha));
    default: return OdString(u"???");
  }
}

OdString infoHandle(OdUInt64 handle)
{
  char text[32];
  std::snprintf(text, sizeof text, "[%llX]", static_cast<unsigned long long>(handle));
  return narrow(text);
}

OdString infoClass(const OdRxClass* cls)
{
  return OdString(u"<") + (cls ? cls->getClassName() : OdString()) + OdString(u">");
}

OdString infoObjectName(const OdDbObjectId& id)
{
  if (id.isNull()) return OdString(u"Null");
  // Null and erased ids are answered before the opening below, which raises when it fails.
  if (id.isErased()) return OdString(u"Erased");
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
  if (OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(object.get())) return record->getName();
  if (OdDbMlineStylePtr style = OdDbMlineStyle::castFrom(object.get())) return style->name();
  // A placeholder carries no name of its own; its name is the key under which the plot style
  // dictionary holds its id.
  if (OdDbPlaceHolder::castFrom(object.get()).get()) {
    OdDbDatabase* database = id.database();
    OdDbDictionaryPtr names =
        OdDbDictionary::castFrom(database->getPlotStyleNameDictionaryId(true).openObjectOrThrow().get());
    return names.isNull() ? OdString() : names->nameAt(id);
  }
  if (OdDbMaterialPtr material = OdDbMaterial::castFrom(object.get())) return material->name();
  return infoClass(object->isA());
}

OdString infoDate(const OdDbDateTime& date)
{
  short month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, msec = 0;
  date.getDate(month, day, year);
  date.getTime(hour, minute, second, msec);
  if (year < 1970 || year > 3000) return OdString();
  std::tm local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime decide whether daylight saving applies. mktime also fills in the weekday, which
  // the %a below needs.
  local.tm_isdst = -1;
  if (std::mktime(&local) == std::time_t(-1)) return OdString();
  char text[64];
  std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
  return narrow(text);
}

OdString infoString(const OdString& text)
{
  return text.isEmpty() ? OdString(u"\"\"") : text;
}

// The format must hold exactly one int conversion. Callers cast unsigned counters to int, because
// an unsigned argument would be ambiguous between this overload and the double one.
OdString infoFormat(const char* format, int value)
{
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return narrow(text);
}

OdString infoFormat(const char* format, double value)
{
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return narrow(text);
}
