// OdDbRegion: run-time class, construction and filing.
#include "database/modeler/OdDbRegion.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbModelerCreatorClass.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdModelerGeometryCreator.h"
#include "runtime/OdRxClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegion, OdDbRegionImpl)

OdDbRegion::OdDbRegion(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbRegion::~OdDbRegion() = default;

ODDB_DEFINE_MODELER_DRAW(OdDbRegion)
ODDB_DEFINE_MODELER_TRANSFORM(OdDbRegion)

ODDB_DEFINE_MODELER_FILING(OdDbRegion)

OdResult OdDbRegion::createFromCurves(const OdArray<OdDbEntity*>& curves, OdRxObjectPtrArray& regions)
{
  if (curves.isEmpty()) return eOk;
  // Region bodies come only from a solid modeler.
  OdRxClass* cls = odDbModelerCreatorClass();
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  const OdModelerGeometryCreator* creator = dynamic_cast<const OdModelerGeometryCreator*>(made.get());
  if (!creator) return eNoInterface;
  OdArray<OdModelerGeometryPtr> bodies;
  const OdResult result = creator->regionsFromCurves(curves, bodies);
  for (const OdModelerGeometryPtr& body : bodies) {
    OdDbAcisBlock data;
    std::string reason;
    data.present = body->writeAcis(OdUInt32(body->acisVersion()) | OdModelerGeometry::kSat, data.data, reason);
    if (!data.present) return eGeneralModelingFailure;
    OdDbRegionPtr region = OdDbRegion::createObject();
    implOf(region.get())->setAcisData(data);
    regions.append(OdRxObjectPtr(region.get()));
  }
  return result;
}
