// The database's units formatter, colour texts and the text of a system variable's value.
#include "database/services/OdDbUnitsFormatter.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmColorValue.h"

// Converts lengths, angles, points and colours to text and back. The formatting members get the
// bound database through boundDatabase and hand its header values, without storing them, to the
// conversions of OdUnitsFormatter; points go through the linear conversion one coordinate at a
// time. Beside the class, odSplitToken eats its input from the left and so drives the point, RGB
// and index parsing, while odDbResBufToText picks a format by the value's type code and goes to
// the database's formatter for user angles.
KIT_RX_DEFINE(OdDbUnitsFormatter, OdUnitsFormatter);
KIT_RX_DEFINE_DYNAMIC(OdDbUnitsFormatterImpl, OdDbUnitsFormatter);

namespace
{
// The current coordinate system of model space as a matrix to world coordinates.
OdGeMatrix3d ucsMatrix(OdDbDatabase* database)
{
  // Only the X and Y axes are read and Z is their cross product: X (1,0,0) and Y (0,1,0) give Z
  // (0,0,1).
  const OdGeVector3d xAxis = database->getUCSXDIR();
  const OdGeVector3d yAxis = database->getUCSYDIR();
  OdGeMatrix3d matrix;
  matrix.setCoordSystem(database->getUCSORG(), xAxis, yAxis, xAxis.crossProduct(yAxis));
  return matrix;
}
}  // namespace

OdDbDatabase* OdDbUnitsFormatterImpl::boundDatabase() const
{
  // Callers use the result without a test of their own, so a null must not get out of here.
  if (!m_pDatabase) throw OdError(eNoDatabase);
  return m_pDatabase;
}

OdString OdDbUnitsFormatterImpl::formatLinearValue(double value) const
{
  OdDbDatabase* db = boundDatabase();
  return formatLinear(value, db->getLUNITS(), db->getLUPREC(), db->getDIMZIN(), db->getUNITMODE(), 0);
}

// Asks for no bound database, unlike the formatting direction.
double OdDbUnitsFormatterImpl::unformatLinearValue(const OdString& text) const { return unformatLinear(text); }

OdString OdDbUnitsFormatterImpl::formatAngleValue(double radians) const
{
  // ANGBASE and ANGDIR play no part here: a caller who wants them applied passes the angle through
  // toUserAngle first.
  OdDbDatabase* db = boundDatabase();
  return formatAngle(radians, db->getAUNITS(), db->getAUPREC(), db->getDIMZIN(), db->getUNITMODE(), 0);
}

double OdDbUnitsFormatterImpl::unformatAngleValue(const OdString& text) const
{
  return unformatAngleNormalized(text);
}

double OdDbUnitsFormatterImpl::toUserAngle(double radians) const
{
  OdDbDatabase* db = boundDatabase();
  // With ANGBASE pi/2, an angle of pi becomes pi/2, or -pi/2 when ANGDIR is set. The result is not
  // reduced to a range.
  const double angle = radians - db->getANGBASE();
  return db->getANGDIR() ? -angle : angle;
}

double OdDbUnitsFormatterImpl::fromUserAngle(double userAngle) const
{
  OdDbDatabase* db = boundDatabase();
  // Undoes toUserAngle: with ANGBASE pi/2 and ANGDIR set, -pi/2 gives pi/2 + pi/2 = pi.
  return db->getANGDIR() ? db->getANGBASE() - userAngle : db->getANGBASE() + userAngle;
}

OdString OdDbUnitsFormatterImpl::formatPoint(const OdGePoint3d& point) const
{
  return formatLinearValue(point.x) + OdString(u",") + formatLinearValue(point.y) + OdString(u",") +
         formatLinearValue(point.z);
}

OdGePoint3d OdDbUnitsFormatterImpl::unformatPoint(const OdString& text) const
{
  OdGePoint3d point;
  double* coordinates[3] = {&point.x, &point.y, &point.z};
  OdString remaining = text;
  for (double* coordinate : coordinates) {
    // Stops before an empty rest is parsed as a number: "1,2" fills x and y and leaves z as
    // constructed. Text after a third comma is ignored.
    if (remaining.isEmpty()) break;
    *coordinate = unformatLinearValue(odSplitToken(remaining, OdString(u",")));
  }
  return point;
}

OdGePoint3d OdDbUnitsFormatterImpl::ucsToWcs(const OdGePoint3d& point) const
{
  return ucsMatrix(boundDatabase()) * point;
}

OdGePoint3d OdDbUnitsFormatterImpl::wcsToUcs(const OdGePoint3d& point) const
{
  // The matrix is a temporary built anew for each call, so inverting it affects nothing else. With
  // the origin at (10,0,0) and world axes, (11,0,0) becomes (1,0,0).
  return ucsMatrix(boundDatabase()).invert() * point;
}

// ---- texts ------------------------------------------------------------------------------------

OdString odSplitToken(OdString& remaining, const OdString& separators)
{
  // Just the one separator found is dropped, so "a,,b" yields "a", then an empty token, then "b".
  const int at = remaining.findOneOf(separators.c_str());
  if (at < 0) {
    OdString token = remaining;
    // empty() clears the string, whereas isEmpty() tests it; the token has to be copied first.
    remaining.empty();
    return token;
  }
  OdString token = remaining.left(at);
  remaining = remaining.mid(at + 1);
  return token;
}

int odCountNumberSeparators(const OdString& text, OdChar separator)
{
  // signs and digits describe the number being scanned and restart after each counted separator.
  // "10,-20,30" gives 2; "1.5,2" gives 0, because the point ends the scan before the comma.
  int signs = 0, digits = 0, count = 0;
  for (int i = 0; i < text.getLength(); ++i) {
    const OdChar c = text.getAt(i);
    if (c >= u'0' && c <= u'9') {
      ++digits;
    } else if (c == u'+' || c == u'-') {
      // A sign after a digit cannot belong to the same number, so "1-2,3" counts 0.
      if (digits > 0) break;
      ++signs;
    } else if (c == separator && digits > 0 && signs <= 1) {
      ++count;
      signs = digits = 0;
    } else {
      break;
    }
  }
  return count;
}

OdString odDbColorToText(const OdCmColor& color)
{
  OdString text;
  switch (color.colorMethod()) {
    case OdCmColorValue::kByLayer: return OdString(u"BYLAYER");
    case OdCmColorValue::kByBlock: return OdString(u"BYBLOCK");
    case OdCmColorValue::kByColor:
      text.format(u"RGB:%d,%d,%d", int(color.red()), int(color.green()), int(color.blue()));
      return text;
    // Indexed colours come out as numbers, not names: RED read by odDbTextToColor is written back
    // as "1".
    case OdCmColorValue::kByACI:
    case OdCmColorValue::kForeground: text.format(u"%d", int(color.colorIndex())); return text;
    default: return text;
  }
}

OdCmColor odDbTextToColor(const OdString& source)
{
  OdString text = source;
  text.trimLeft(u'"');
  text.trimRight(u'"');
  text.makeUpper();
  OdCmColor color;
  if (text == OdString(u"BYLAYER")) {
    color.setColorMethod(OdCmColorValue::kByLayer);
    return color;
  }
  if (text == OdString(u"BYBLOCK")) {
    color.setColorMethod(OdCmColorValue::kByBlock);
    return color;
  }
  // The prefix is tested apart because its R stops the separator scan at once. One comma is enough
  // to enter, so that "10,20" is refused below rather than read as index 10.
  const bool prefixed = text.left(4) == OdString(u"RGB:");
  if (prefixed || odCountNumberSeparators(text, u',') > 0) {
    if (prefixed) text = text.mid(4);
    // Counted again with the prefix gone; "1,2,3,4" has three separators and is refused as well.
    if (odCountNumberSeparators(text, u',') != 2) throw OdError(eInvalidInput);
    int parts[3];
    // Each split removes the part it returns, so the loop reads red, green and blue in order. The
    // 0 to 255 limit lets the casts below keep the whole value.
    for (int& part : parts) part = OdUnitsFormatter::unformatInt(odSplitToken(text, OdString(u",")), 0, 255);
    color.setRGB(OdUInt8(parts[0]), OdUInt8(parts[1]), OdUInt8(parts[2]));
    return color;
  }
  color.setColorMethod(OdCmColorValue::kByACI);
  static const struct { const char16_t* name; OdInt16 index; } kNamed[] = {
      {u"RED", 1}, {u"YELLOW", 2}, {u"GREEN", 3}, {u"CYAN", 4}, {u"BLUE", 5}, {u"MAGENTA", 6}, {u"WHITE", 7}};
  for (const auto& named : kNamed) {
    if (text == OdString(named.name)) {
      color.setColorIndex(named.index);
      return color;
    }
  }
  color.setColorIndex(OdInt16(OdUnitsFormatter::unformatInt(odSplitToken(text, OdString(u",")), 0, 256)));
  return color;
}

void odDbResBufToText(OdString& text, OdDbDatabase* database, const OdResBuf* value)
{
  // Cleared before any exit, so a null value or a type without a case does not leave the caller's
  // old text behind.
  text.empty();
  if (!value) return;
  // Lengths of points and angles in the drawing's units.
  auto length = [database](double v) {
    // Tested on use and not at the top, so types that need no drawing settings, such as 280 or
    // 5005, work with a null database. The argument that formatLinearValue takes from DIMZIN is
    // fixed at 0 here.
    if (!database) throw OdError(eNoDatabase);
    return OdUnitsFormatter::formatLinear(v, database->getLUNITS(), database->getLUPREC(), 0,
                                          database->getUNITMODE(), 0);
  };
  auto angle = [database](double radians) {
    if (!database) throw OdError(eNoDatabase);
    return OdUnitsFormatter::formatAngle(radians, database->getAUNITS(), database->getAUPREC(), 1,
                                         database->getUNITMODE(), 0);
  };
  switch (value->restype()) {
    case 280: text.format(u"%d", int(value->getInt8())); break;
    case 290: text = value->getBool() ? OdString(u"ON") : OdString(u"OFF"); break;
    // 2 and 4 stand where lengths pass LUNITS and LUPREC, so a plain real does not follow the
    // drawing's settings.
    case 5001: text = OdUnitsFormatter::formatLinear(value->getDouble(), 2, 4, 0, 0, 0); break;
    case 5002: {
      const OdGePoint3d& point = value->getPoint3d();
      text = length(point.x) + OdString(u",") + length(point.y);
      break;
    }
    case 5003: text.format(u"%d", int(value->getInt16())); break;
    case 5004: {
      // Needed here because unitsFormatter() is called before the test inside angle is reached.
      if (!database) throw OdError(eNoDatabase);
      text = angle(database->unitsFormatter().toUserAngle(value->getDouble()));
      break;
    }
    case 5005: text = value->getString(); break;
    // Formatted without base or direction: with ANGBASE pi/2 and ANGDIR 0, a value of pi/2 is
    // formatted as pi/2 here but as 0 under 5004.
    case 5008: text = angle(value->getDouble()); break;
    case 5009: {
      const OdGePoint3d& point = value->getPoint3d();
      text = length(point.x) + OdString(u",") + length(point.y) + OdString(u",") + length(point.z);
      break;
    }
    case 5010: text.format(u"%d", int(value->getInt32())); break;
    case 5011: text = odDbColorToText(value->getColor()); break;
    default: break;
  }
}
