// A modeler entity as the modeler body draws it: in hidden-line and shaded views its faces;
// otherwise its edges (the entity's extents and its explode for R12 come from this drawing),
// and on display its isolines too, recorded as wires the first time and replayed while the
// drawing's ISOLINES stays the same. Faces mesh with the drawing's facet resolution (FACETRES).
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
OdDbDatabasePtr databaseOf(const OdGiCommonDraw* draw)
{
  return draw->context() ? OdDbDatabase::castFrom(draw->context()->database()) : OdDbDatabasePtr();
}
}  // namespace

bool OdDbModelerGeometryImpl::drawBody(OdGiWorldDraw* draw) const
{
  const OdModelerGeometry* body = modeler();
  if (!body || !draw) return false;
  const OdGiRegenType regen = draw->regenType();
  if (regen == kOdGiHideOrShadeCommand || regen == kOdGiRenderCommand) {
    OdDbDatabasePtr database = databaseOf(draw);
    if (!database.isNull()) modeler()->setFacetRes(database->getFACETRES());
    return body->draw(draw, OdModelerGeometry::kDrawFacets);
  }
  if (regen == kOdGiStandardDisplay) return drawIsolinesCached(draw, *body);
  return body->draw(draw, OdModelerGeometry::kDrawEdges);
}

bool OdDbModelerGeometryImpl::drawIsolinesCached(OdGiWorldDraw* draw, const OdModelerGeometry& body) const
{
  OdDbDatabasePtr database = databaseOf(draw);
  const OdInt32 isolines = database.isNull() ? 4 : OdInt32(database->getISOLINES());
  if (drawCachedWires(draw, isolines)) return true;
  // The edges and isolines recorded as they pass to the context; kept as the cache only when
  // every call went into a wire.
  wrWireArray captured;
  OdGiWorldGeomGrabber grabber(captured, draw);
  const bool drawn = body.draw(&grabber, OdModelerGeometry::kDrawEdges);
  body.draw(&grabber, OdModelerGeometry::kDrawIsolines);
  if (grabber.complete() && !captured.isEmpty()) {
    m_wires = captured;
    m_isolines = isolines;
    m_wireColoursApplied = true;
    m_wiresEntityColor = m_color;
  }
  return drawn;
}

bool OdDbModelerGeometryImpl::drawCachedWires(OdGiWorldDraw* draw, OdInt32 isolines) const
{
  if (m_isolines < 0 || m_wires.isEmpty() || isolines != m_isolines) return false;
  // Wires read from a file carry colour indices: they do not stand for an entity of a true
  // colour.
  if (!m_wireColoursApplied) {
    if (OdCmEntityColor(m_color).colorMethod() == OdCmColorValue::kByColor) return false;
    m_wireColoursApplied = true;
    m_wiresEntityColor = m_color;
  }
  // Wires drawn under another entity colour show that colour.
  if (m_wiresEntityColor != m_color) return false;
  replayWires(draw, m_wires);
  return true;
}
