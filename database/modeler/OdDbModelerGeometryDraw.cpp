// The wire form of a modeler entity: its edges as the modeler body draws them (the entity's
// extents and its explode for R12 come from this drawing), and on display its isolines too.
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "graphics/gi/OdGiWorldDraw.h"

bool OdDbModelerGeometryImpl::drawWires(OdGiWorldDraw* draw) const
{
  const OdModelerGeometry* body = modeler();
  if (!body || !draw) return false;
  const bool drawn = body->draw(draw, OdModelerGeometry::kDrawEdges);
  const OdGiRegenType regen = draw->regenType();
  if (regen == kOdGiStandardDisplay || regen == kOdGiHideOrShadeCommand || regen == kOdGiRenderCommand)
    body->draw(draw, OdModelerGeometry::kDrawIsolines);
  return drawn;
}
