// The wire form of a modeler entity: its edges as the modeler body draws them (the entity's
// extents and its explode for R12 come from this drawing).
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "graphics/gi/OdGiWorldDraw.h"

bool OdDbModelerGeometryImpl::drawWires(OdGiWorldDraw* draw) const
{
  const OdModelerGeometry* body = modeler();
  if (!body || !draw) return false;
  return body->draw(draw, OdModelerGeometry::kDrawEdges);
}
