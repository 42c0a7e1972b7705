// OdIdFiler: neutral reads of the reference-walking filers.
#include "database/filing/OdIdFiler.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"

OdIdFiler::~OdIdFiler() = default;

OdInt32 OdIdFiler::fileVersion(OdInt32* maintenance) const
{
  if (maintenance) *maintenance = 1;
  return 29;
}

OdGePoint2d OdIdFiler::readPoint2d() { return OdGePoint2d(0.0, 0.0); }
OdGePoint3d OdIdFiler::readPoint3d() { return OdGePoint3d(0.0, 0.0, 0.0); }
OdGeVector2d OdIdFiler::readVector2d() { return OdGeVector2d(0.0, 0.0); }
OdGeVector3d OdIdFiler::readVector3d() { return OdGeVector3d(0.0, 0.0, 0.0); }
OdGeScale3d OdIdFiler::readScale3d() { return OdGeScale3d(1.0, 1.0, 1.0); }
