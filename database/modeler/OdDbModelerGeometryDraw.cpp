// A modeler entity as the modeler body draws it: in hidden-line and shaded views its faces;
// otherwise its edges (the entity's extents and its explode for R12 come from this drawing),
// and on display its isolines too.
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "graphics/gi/OdGiWorldDraw.h"

bool OdDbModelerGeometryImpl::drawBody(OdGiWorldDraw* draw) const
{
  const OdModelerGeometry* body = modeler();
  if (!body || !draw) return false;
  const OdGiRegenType regen = draw->regenType();
  if (regen == kOdGiHideOrShadeCommand || regen == kOdGiRenderCommand)
    return body->draw(draw, OdModelerGeometry::kDrawFacets);
  const bool drawn = body->draw(draw, OdModelerGeometry::kDrawEdges);
  if (regen == kOdGiStandardDisplay) body->draw(draw, OdModelerGeometry::kDrawIsolines);
  return drawn;
}
