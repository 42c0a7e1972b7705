// OdDbPlaneSurface: run-time class, construction and explode; its filing is the surface's.
#include "database/modeler/OdDbPlaneSurface.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbPlaneSurfaceImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"

// Explodes a plane surface into one region that carries the same ACIS data; the macros supply
// construction and the run-time class.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbPlaneSurface, OdDbPlaneSurfaceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbPlaneSurface, OdDbPlaneSurface_pseudoConstructor)

OdDbPlaneSurface::OdDbPlaneSurface(OdDbObjectImpl* impl) : OdDbSurface(impl) {}
OdDbPlaneSurface::~OdDbPlaneSurface() = default;

OdResult OdDbPlaneSurface::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdDbAcisBlock& data = readImpl(this)->acisData();
  // Tested before the region is created, so a surface without data leaves entitySet as it was.
  if (!data.present) return eInvalidInput;
  OdDbRegionPtr region = OdDbRegion::createObject();
  region->setPropertiesFrom(this);
  // The stored data goes over as it stands; no modeler body is asked for here.
  implOf(region.get())->setAcisData(data);
  entitySet.append(OdRxObjectPtr(region.get()));
  return eOk;
}
