// Shapes of shape files as linetypes use them: a shape element names a shape of a shape
// file, and a linetype record keeps the shape's number. The file is found through the host
// services (as a compiled shape file); what lies inside it is read by the shape font reader,
// the one place where SHX files are read. The kit has no SHX reader yet: until the font
// services install theirs, every lookup answers eNotImplementedYet.
#pragma once
#include "platform/PlatformTypes.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdDbDatabase;

// A reader answers eOk with the number (or name) filled, eUndefinedShapeName when the file
// has no such shape, or the code of what kept it from reading the file at path.
typedef OdResult (*OdDbShapeNumberReader)(const OdString& path, const OdString& shapeName, OdUInt16& number);
typedef OdResult (*OdDbShapeNameReader)(const OdString& path, OdUInt16 number, OdString& shapeName);
// Installs the reader; null restores the default, which reads no SHX files.
void odDbSetShapeFontReader(OdDbShapeNumberReader numberOfName, OdDbShapeNameReader nameOfNumber);

// The outcome of a lookup: the code and, when it failed, a text saying what was missing,
// e.g. "shape file ltypeshp.shx not found".
struct OdDbLookupResult
{
  OdResult code = eOk;
  OdString detail;
};

// The number of the named shape in the shape file, the file found for the database.
OdDbLookupResult odDbShapeNumberInFile(OdDbDatabase* database, const OdString& shapeFile, const OdString& shapeName,
                                      OdUInt16& number);
// The name of a shape number in the shape file.
OdDbLookupResult odDbShapeNameInFile(OdDbDatabase* database, const OdString& shapeFile, OdUInt16 number,
                                    OdString& shapeName);
