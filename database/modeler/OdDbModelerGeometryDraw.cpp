// A modeler entity as the modeler body draws it: in hidden-line and shaded views its faces;
// otherwise its edges (the entity's extents and its explode for R12 come from this drawing),
// and on display its isolines too. Faces mesh with the drawing's facet resolution (FACETRES).
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiWorldDraw.h"

bool OdDbModelerGeometryImpl::drawBody(OdGiWorldDraw* draw) const
{
  const OdModelerGeometry* body = modeler();
  if (!body || !draw) return false;
  const OdGiRegenType regen = draw->regenType();
  if (regen == kOdGiHideOrShadeCommand || regen == kOdGiRenderCommand) {
    OdDbDatabasePtr database = draw->context() ? OdDbDatabase::castFrom(draw->context()->database()) : OdDbDatabasePtr();
    if (!database.isNull()) modeler()->setFacetRes(database->getFACETRES());
    return body->draw(draw, OdModelerGeometry::kDrawFacets);
  }
  const bool drawn = body->draw(draw, OdModelerGeometry::kDrawEdges);
  if (regen == kOdGiStandardDisplay) body->draw(draw, OdModelerGeometry::kDrawIsolines);
  return drawn;
}
