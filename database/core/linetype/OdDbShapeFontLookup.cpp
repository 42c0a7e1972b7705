// Shape lookups: the shape file found through the host services, read by the installed reader.
#include "database/core/linetype/OdDbShapeFontLookup.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"

#include <cstdio>

namespace
{
OdResult noNumberReader(const OdString&, const OdString&, OdUInt16&) { return eNotImplementedYet; }
OdResult noNameReader(const OdString&, OdUInt16, OdString&) { return eNotImplementedYet; }
OdDbShapeNumberReader s_numberReader = noNumberReader;
OdDbShapeNameReader s_nameReader = noNameReader;

// The path of the shape file, or a failed lookup that says why there is none.
OdDbLookupResult findShapeFile(OdDbDatabase* database, const OdString& shapeFile, OdString& path)
{
  OdDbLookupResult result;
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  if (shapeFile.isEmpty()) {
    result.code = eShapeStyleFontFileIsNotSet;
    result.detail = OdString(u"no shape file named");
  } else if (!host) {
    result.code = eFileNotFound;
    result.detail = OdString(u"shape file ") + shapeFile + u" not found: the drawing has no host services";
  } else if (host->findFile(path, shapeFile, database, kCompiledShapeFile).isEmpty()) {
    result.code = eFileNotFound;
    result.detail = OdString(u"shape file ") + shapeFile + u" not found";
  }
  return result;
}

// The reader's answer as a lookup outcome.
OdDbLookupResult readerOutcome(OdResult code, const OdString& path, const OdString& shape)
{
  OdDbLookupResult result;
  result.code = code;
  if (code == eNotImplementedYet)
    result.detail = OdString(u"shapes cannot be looked up in ") + path + u" yet: the kit reads no SHX files";
  else if (code == eUndefinedShapeName)
    result.detail = OdString(u"no shape ") + shape + u" in " + path;
  else if (code != eOk)
    result.detail = OdString(u"shape ") + shape + u" of " + path + u" not read";
  return result;
}
}  // namespace

void odDbSetShapeFontReader(OdDbShapeNumberReader numberOfName, OdDbShapeNameReader nameOfNumber)
{
  s_numberReader = numberOfName ? numberOfName : noNumberReader;
  s_nameReader = nameOfNumber ? nameOfNumber : noNameReader;
}

OdDbLookupResult odDbShapeNumberInFile(OdDbDatabase* database, const OdString& shapeFile, const OdString& shapeName,
                                      OdUInt16& number)
{
  number = 0;
  OdString path;
  OdDbLookupResult found = findShapeFile(database, shapeFile, path);
  if (found.code != eOk) return found;
  OdResult code = s_numberReader(path, shapeName, number);
  if (code == eOk && number == 0) code = eUndefinedShapeName;
  return readerOutcome(code, path, shapeName);
}

OdDbLookupResult odDbShapeNameInFile(OdDbDatabase* database, const OdString& shapeFile, OdUInt16 number,
                                    OdString& shapeName)
{
  shapeName.empty();
  OdString path;
  OdDbLookupResult found = findShapeFile(database, shapeFile, path);
  if (found.code != eOk) return found;
  OdResult code = s_nameReader(path, number, shapeName);
  if (code == eOk && shapeName.isEmpty()) code = eUndefinedShapeName;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%u", unsigned(number));
  return readerOutcome(code, path, OdString(digits, 0));
}
