// The drawing's units formatter: lengths, angles and points as text in the drawing's unit
// settings (LUNITS, LUPREC, AUNITS, AUPREC, DIMZIN, UNITMODE, ANGBASE, ANGDIR) and back, and the
// current coordinate system's transforms. Every database holds one; each operation reads the
// header variables at the time of the call.
#pragma once
#include "runtime/units/OdUnitsFormatter.h"

class OdCmColor;
class OdDbDatabase;
class OdResBuf;

class OdDbUnitsFormatter : public OdUnitsFormatter
{
public:
  KIT_RX_DECLARE(OdDbUnitsFormatter);
};

class OdDbUnitsFormatterImpl : public OdDbUnitsFormatter
{
public:
  KIT_RX_DECLARE(OdDbUnitsFormatterImpl);
  // A formatter made through the class (createObject) is bound to no database; its
  // operations need one (OdError eNoDatabase without it).

  OdDbDatabase* database() const { return m_pDatabase; }
  void setDatabase(OdDbDatabase* database) { m_pDatabase = database; }

  OdString formatLinearValue(double value) const override;
  double unformatLinearValue(const OdString& text) const override;
  OdString formatAngleValue(double radians) const override;
  // Reduced into 0 to 2 pi.
  double unformatAngleValue(const OdString& text) const override;
  double toUserAngle(double radians) const override;
  double fromUserAngle(double userAngle) const override;
  OdString formatPoint(const OdGePoint3d& point) const override;
  OdGePoint3d unformatPoint(const OdString& text) const override;
  OdGePoint3d ucsToWcs(const OdGePoint3d& point) const override;
  OdGePoint3d wcsToUcs(const OdGePoint3d& point) const override;

private:
  OdDbDatabase* boundDatabase() const;
  OdDbDatabase* m_pDatabase = nullptr;  // borrowed: the database owns the formatter
};

// A colour as the colour variables show it: "BYLAYER", "BYBLOCK", "RGB:r,g,b", the index
// (index and foreground colours), else an empty text.
OdString odDbColorToText(const OdCmColor& color);
// The colour a text names: BYLAYER, BYBLOCK (any case, double quotes around it dropped),
// "RGB:r,g,b" or three numbers separated by commas (each 0-255), a colour name (RED ... WHITE)
// or an index 0-256. Anything else raises OdError eInvalidInput.
OdCmColor odDbTextToColor(const OdString& text);
// A system variable's value in the text a user sees, with the drawing's units and
// precisions; an empty text for a type without one.
void odDbResBufToText(OdString& text, OdDbDatabase* database, const OdResBuf* value);

// The leading part of the remaining text up to the first of the separator characters; the
// remaining text keeps what follows that one separator (empty when there was none).
OdString odSplitToken(OdString& remaining, const OdString& separators);
// How many separators stand between numbers at the start of the text (scanning stops at the
// first character that breaks a run of signed numbers).
int odCountNumberSeparators(const OdString& text, OdChar separator);
