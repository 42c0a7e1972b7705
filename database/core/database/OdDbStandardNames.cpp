// The fixed record names, taken from the database module's shared strings.
#include "database/core/database/OdDbStandardNames.h"
#include "database/core/host/OdDbReleaseCodes.h"

#include "database/module/OdDbDefaultNames.h"

const OdString& odDbLayerZeroName() { return OdDbDefaultNames::name(kOdDbNameLayerZero); }
const OdString& odDbByLayerName() { return OdDbDefaultNames::name(kOdDbNameByLayer); }
const OdString& odDbByBlockName() { return OdDbDefaultNames::name(kOdDbNameByBlock); }
const OdString& odDbContinuousName() { return OdDbDefaultNames::name(kOdDbNameContinuous); }
const OdString& odDbDefpointsName() { return OdDbDefaultNames::name(kOdDbNameDefpoints); }
const OdString& odDbStandardName() { return OdDbDefaultNames::name(kOdDbNameStandard); }

const OdString& odDbDefaultDimStyleName(OdInt32 measurement)
{
  return OdDbDefaultNames::name(measurement ? kOdDbNameIso25 : kOdDbNameStandard);
}

// A signed test: every release code up to R12 takes the older form.
const OdString& odDbModelSpaceBlockName(OdInt32 release)
{
  return OdDbDefaultNames::name(release <= kDbRelease12 ? kOdDbNameModelSpaceR12 : kOdDbNameModelSpace);
}

const OdString& odDbPaperSpaceBlockName(OdInt32 release)
{
  return OdDbDefaultNames::name(release <= kDbRelease12 ? kOdDbNamePaperSpaceR12 : kOdDbNamePaperSpace);
}

const OdString& odDbNormalPlotStyleName() { return OdDbDefaultNames::name(kOdDbNameNormal); }
