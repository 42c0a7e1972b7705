// OdAcisModelerCreator: run-time class and the making of bodies.
#include "modeler/geometry/OdAcisModelerCreator.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "modeler/geometry/OdModelerRegionLoops.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdAcisModelerCreator, OdRxObject);

OdModelerGeometryPtr OdAcisModelerCreator::createFromAcis(const std::string& data, std::string& reason) const
{
  OdSmartPtr<OdAcisModelerGeometry> body = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
  if (!body->read(data, reason)) return OdModelerGeometryPtr();
  return OdModelerGeometryPtr(body.get());
}

OdResult OdAcisModelerCreator::regionsFromCurves(const OdArray<OdDbEntity*>& curves,
                                                 OdArray<OdModelerGeometryPtr>& regions) const
{
  std::vector<OdModelerLoop> loops;
  OdResult result = eOk;
  try {
    result = odModelerCollectLoops(curves, loops);
  } catch (const OdError&) {
    return eGeneralModelingFailure;
  }
  if (result != eOk) return result;
  for (const OdModelerLoop& loop : loops) {
    std::string sat, reason;
    OdModelerGeometryPtr body;
    if (odModelerPlanarRegionSat(loop, sat)) body = createFromAcis(sat, reason);
    if (body.isNull()) return eInvalidInput;
    regions.append(body);
  }
  return eOk;
}
