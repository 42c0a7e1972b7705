// OdAcisModelerCreator: run-time class and the making of bodies.
#include "modeler/geometry/OdAcisModelerCreator.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdAcisModelerCreator, OdRxObject);

OdModelerGeometryPtr OdAcisModelerCreator::createFromAcis(const std::string& data, std::string& reason) const
{
  OdSmartPtr<OdAcisModelerGeometry> body = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
  if (!body->read(data, reason)) return OdModelerGeometryPtr();
  return OdModelerGeometryPtr(body.get());
}
