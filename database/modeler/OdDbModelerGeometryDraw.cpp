// A modeler entity as the modeler body draws it: in hidden-line and shaded views its faces;
// taken apart (explode, the R12 save, proxy graphics) its faces too while drawings are saved
// with facets; otherwise its edges; for its extents its edges and at least 4 isolines (so
// that faces without edges count), and on display its isolines too (a surface's own counts, else
// the drawing's ISOLINES), recorded as wires the first time and replayed while the counts stay
// the same. Faces mesh with the drawing's facet resolution (FACETRES).
// With DISPSILH on, 3D solids and bodies draw their silhouettes per viewport, cached per
// viewport while its view stays.
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include <algorithm>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "graphics/gi/OdGiContext.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbBody.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdRxClass.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
OdDbDatabasePtr databaseOf(const OdGiCommonDraw* draw)
{
  return draw->context() ? OdDbDatabase::castFrom(draw->context()->database()) : OdDbDatabasePtr();
}

// Whether drawings saved from the database take their bodies as facets: its host's
// "AcisSaveAsMode" is 0 (the default).
bool savedAsFacets(const OdDbDatabase* database)
{
  const OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  return host && host->getAcisSaveAsMode() == 0;
}

// Whether wires read from a file hold fewer curves than the body has curved edges: a writer
// that stored only a cone's four silhouette lines, say, leaves out its base circle. A curve
// is a circle, an arc, an edge curve or a polyline of more than two points (a curve cut into
// segments); isolines only add to them, so complete wires are never taken for short ones.
bool wiresMissCurvedEdges(const wrWireArray& wires, const OdModelerGeometry& body)
{
  OdArray<OdModelerEdge> edges;
  // The edges on curves the modeler does not give (a cone's apex among them, a point) are not
  // counted.
  body.edges(edges);
  size_t curvedEdges = 0;
  for (const OdModelerEdge& edge : edges) curvedEdges += (edge.elliptical || edge.spline) ? 1 : 0;
  if (curvedEdges == 0) return false;
  size_t curves = 0;
  for (const wrWire& wire : wires)
    curves += (wire.kind == wrWire::kWireCircle3P || wire.kind == wrWire::kWireArc3P ||
               wire.kind == wrWire::kWireEdgeCurve || (wire.kind == wrWire::kWirePolyline && wire.points.size() > 2))
                  ? 1
                  : 0;
  return curves < curvedEdges;
}

// The body's faces, meshed with the database's facet resolution.
bool drawFacets(OdGiWorldDraw* draw, OdModelerGeometry& body, const OdDbDatabase* database)
{
  if (database) body.setFacetRes(database->getFACETRES());
  return body.draw(draw, OdModelerGeometry::kDrawFacets);
}

// A draw context passed on unchanged but for its isoline count.
class IsolineCountDraw : public OdGiWorldDraw_Stub
{
public:
  IsolineCountDraw(OdGiWorldDraw* draw, OdUInt32 isolines)
      : OdGiWorldDraw_Stub(draw, &draw->geometry(), &draw->subEntityTraits()), m_isolines(isolines)
  {
  }
  OdUInt32 numberOfIsolines() const override { return m_isolines; }

private:
  OdUInt32 m_isolines;
};

// The box of the body: its edges and its isolines, 4 of them or the drawing's ISOLINES when
// that is more, so that a face without edges (a sphere's) is measured too. The display's
// wire record is not touched.
bool drawForExtents(OdGiWorldDraw* draw, const OdModelerGeometry& body, const OdDbDatabase* database)
{
  const OdInt32 isolines = database ? std::max<OdInt32>(4, database->getISOLINES()) : 4;
  IsolineCountDraw counted(draw, OdUInt32(isolines));
  const bool edges = body.draw(draw, OdModelerGeometry::kDrawEdges);
  body.draw(&counted, OdModelerGeometry::kDrawIsolines);
  return edges;
}
}  // namespace

bool OdDbModelerGeometryImpl::drawBody(OdGiWorldDraw* draw) const
{
  OdModelerGeometry* body = modeler();
  if (!body || !draw) return false;
  const OdGiRegenType regen = draw->regenType();
  if (regen == kOdGiHideOrShadeCommand) return drawFacets(draw, *body, databaseOf(draw).get());
  if (regen == kOdGiRenderCommand) {
    // The faces, and over them the display's isolines and edges, which a shaded view draws where
    // its visual style asks for isolines.
    const bool faces = drawFacets(draw, *body, databaseOf(draw).get());
    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    const OdUInt32 flags = traits.drawFlags();
    traits.setDrawFlags(flags | kOdGiDrawIsolinesOverFaces);
    try {
      drawIsolinesCached(draw, *body);
    } catch (...) {
      traits.setDrawFlags(flags);
      throw;
    }
    traits.setDrawFlags(flags);
    return faces;
  }
  if (regen == kOdGiStandardDisplay) return drawIsolinesCached(draw, *body);
  if (regen == kOdGiForExtents) return drawForExtents(draw, *body, databaseOf(draw).get());
  // Explode (the R12 save's among them) and proxy graphics: the faces when drawings are saved
  // with facets, else the edges.
  if (regen == kOdGiForExplode || regen == kOdGiSaveWorldDrawForProxy) {
    OdDbDatabasePtr database = databaseOf(draw);
    if (savedAsFacets(database.get())) return drawFacets(draw, *body, database.get());
  }
  return body->draw(draw, OdModelerGeometry::kDrawEdges);
}

bool OdDbModelerGeometryImpl::drawBodyForVersion(OdGiWorldDraw* draw, int version) const
{
  OdModelerGeometry* body = modeler();
  if (!body || !draw) return false;
  OdDbDatabasePtr database = databaseOf(draw);
  if (savedAsFacets(database.get())) return drawFacets(draw, *body, database.get());
  return body->draw(draw, OdModelerGeometry::kDrawEdges);
}

bool OdDbModelerGeometryImpl::drawIsolinesCached(OdGiWorldDraw* draw, const OdModelerGeometry& body) const
{
  OdDbDatabasePtr database = databaseOf(draw);
  // The entity's own pair (a surface's), else the drawing's ISOLINES both ways.
  OdInt32 pair[2] = {0, 0};
  const bool ownPair = (drawingMode() & OdModelerGeometry::kDrawIsolinePair) && isolinePair(pair);
  const unsigned isolineMode = ownPair ? OdModelerGeometry::kDrawIsolinePair : OdModelerGeometry::kDrawIsolines;
  const OdInt32* counts = ownPair ? pair : nullptr;
  const OdInt32 isolines = database.isNull() ? 4 : OdInt32(database->getISOLINES());
  const OdInt32 key[2] = {ownPair ? pair[0] : isolines, ownPair ? pair[1] : -1};
  // Wires read from a file that leave out curved edges of the body are drawn from the body
  // (and recorded in their place); complete ones are replayed.
  const bool fileWiresShort = !m_wireColoursApplied && !m_wires.isEmpty() && wiresMissCurvedEdges(m_wires, body);
  if (!fileWiresShort && drawCachedWires(draw, key)) return true;
  // The edges and isolines recorded, then drawn from the record, so that this display and the
  // replays after it draw the same; drawn by the body itself when a call went into no wire.
  // Elliptical and spline edges are recorded as the body's edge curves they are.
  wrWireArray captured;
  OdGiWorldGeomGrabber grabber(captured, draw, false);
  std::vector<std::shared_ptr<OdGeCurve3d>> curves;
  if (body.edgeCurves(curves)) grabber.setEdgeCurves(&curves);
  const bool drawn = body.draw(&grabber, OdModelerGeometry::kDrawEdges);
  body.draw(&grabber, isolineMode, counts);
  if (!grabber.complete() || captured.isEmpty()) {
    const bool edges = body.draw(draw, OdModelerGeometry::kDrawEdges);
    body.draw(draw, isolineMode, counts);
    return edges;
  }
  if (grabber.capturedEdgeCurves()) {
    // The wires name the body's own edge curves now, not those of an edges body read with them.
    m_edgeCurves.swap(curves);
    m_edgesBody = OdDbAcisBlock();
  }
  m_wires = captured;
  m_isolines = key[0];
  m_isolinesV = key[1];
  m_wireColoursApplied = true;
  m_wiresEntityColor = m_color;
  replayWires(draw, m_wires);
  return drawn;
}

bool OdDbModelerGeometryImpl::drawCachedWires(OdGiWorldDraw* draw, const OdInt32 isolines[2]) const
{
  if (m_isolines < 0 || m_wires.isEmpty() || isolines[0] != m_isolines || isolines[1] != m_isolinesV) return false;
  // Wires read from a file carry colour indices: they do not stand for an entity of a true
  // colour.
  if (!m_wireColoursApplied) {
    if (OdCmEntityColor(m_color).colorMethod() == OdCmColorValue::kByColor) return false;
    m_wireColoursApplied = true;
    m_wiresEntityColor = m_color;
  }
  // The entity's colour changed since: every wire takes the new one, as do the silhouettes.
  if (m_wiresEntityColor != m_color) {
    for (wrWire& wire : m_wires) wire.color = OdInt32(m_color);
    m_silhouettes.setPrimitiveColor(m_color);
    m_wiresEntityColor = m_color;
  }
  replayWires(draw, m_wires);
  return true;
}

bool OdDbModelerGeometryImpl::silhouettesShown(const OdDbEntity* entity, const OdGiCommonDraw* draw) const
{
  if (!draw || !entity || !(entity->isA()->isDerivedFrom(OdDb3dSolid::desc()) || entity->isA()->isDerivedFrom(OdDbBody::desc()))) return false;
  const OdGiRegenType regen = draw->regenType();
  if (regen != kOdGiStandardDisplay && regen != kOdGiHideOrShadeCommand) return false;
  OdDbDatabasePtr database = databaseOf(draw);
  return !database.isNull() && database->getDISPSILH() && modeler();
}

void OdDbModelerGeometryImpl::drawSilhouettes(OdGiViewportDraw* draw) const
{
  OdModelerGeometry* body = modeler();
  if (!body || !draw) return;
  const OdGiRegenType regen = draw->regenType();
  if (regen != kOdGiStandardDisplay && regen != kOdGiHideOrShadeCommand) return;
  OdDbDatabasePtr database = databaseOf(draw);
  if (database.isNull() || !database->getDISPSILH()) return;
  body->setFacetRes(database->getFACETRES());
  m_silhouettes.bindViewports(database.get());
  if (replaySilhouette(draw)) return;
  m_silhouettes.markComputed();
  const OdDbObjectId id(draw->viewportObjectId());
  if (id.isNull()) {
    body->drawSilhouettes(draw);
    return;
  }
  if (!m_silhouettes.findByViewport(id)) {
    m_silhouettes.append(wrSilhouette());
    m_silhouettes.last().viewportId = id;
  }
  wrSilhouette& entry = *m_silhouettes.findByViewport(id);
  const OdGiViewport& viewport = draw->viewport();
  entry.coloursApplied = true;
  entry.wires.clear();
  entry.cameraLocation = viewport.getCameraLocation();
  entry.cameraTarget = viewport.getCameraTarget();
  entry.upVector = viewport.getCameraUpVector();
  entry.perspective = false;
  entry.transform = OdGeMatrix3d();
  OdGiViewportGeomGrabber grabber(entry.wires, draw);
  body->drawSilhouettes(&grabber);
  // A silhouette drawn with geometry no wire holds is drawn again next time, not replayed.
  if (!grabber.complete()) {
    for (size_t i = 0; i < m_silhouettes.size(); ++i)
      if (m_silhouettes[i].viewportId == id) {
        m_silhouettes.removeAt(i);
        break;
      }
  }
}

bool OdDbModelerGeometryImpl::replaySilhouette(OdGiViewportDraw* draw) const
{
  if (!draw || !modeler()) return true;
  wrSilhouette* entry = m_silhouettes.findByViewport(OdDbObjectId(draw->viewportObjectId()));
  if (!entry) return false;
  const OdGiViewport& viewport = draw->viewport();
  OdGeVector3d direction = viewport.getCameraLocation() - viewport.getCameraTarget();
  OdGeVector3d up = viewport.getCameraUpVector();
  if (direction.isZeroLength() || up.isZeroLength() || !entry->matchesView(direction.normalize(), up.normalize(), false))
    return false;
  if (!entry->coloursApplied) {
    if (OdCmEntityColor(m_color).colorMethod() == OdCmColorValue::kByColor) return false;
    entry->coloursApplied = true;
  }
  const bool placed = entry->transform != OdGeMatrix3d();
  if (placed) draw->geometry().pushModelTransform(entry->transform);
  replayWires(draw, entry->wires);
  if (placed) draw->geometry().popModelTransform();
  return true;
}
