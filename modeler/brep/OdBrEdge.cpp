// OdBrEdge: an edge handle: its curve, colour and vertices.
#include "modeler/brep/OdBrEdge.h"
#include <cstdint>
#include <memory>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrVertex.h"
#include "modeler/brep/OdBrVertex.h"
#include "runtime/color/OdCmEntityColor.h"

// Answers questions about an edge by forwarding them to the model's edge interface. Each query
// first passes through checked(), which throws on a null handle, and then casts the entity; an
// entity that is not an edge gives a default answer instead of an exception. Curves come back as
// new objects, while vertices come back as handles that borrow from the model.
OdBrEdge::~OdBrEdge() = default;

namespace
{
const OdIBrEdge* edgeOf(OdIBrEntity* entity)
{
  return dynamic_cast<const OdIBrEdge*>(entity);
}
}  // namespace

bool OdBrEdge::isSameSenseAsCurve() const
{
  const OdIBrEdge* edge = edgeOf(checked());
  // An entity that is not an edge counts as running with its curve.
  return !edge || edge->sameSenseAsCurve();
}

OdGeCurve3d* OdBrEdge::createCurve() const
{
  const OdIBrEdge* edge = edgeOf(checked());
  // A line, an ellipse or (on an intcurve) the NURBS curve of its approximation, over the
  // edge's range.
  return edge ? edge->newCurve() : nullptr;
}

int OdBrEdge::getCurveType() const
{
  const OdIBrEdge* edge = edgeOf(checked());
  return edge ? edge->curveKind() : ACIS::CurveGeometry::kExternal;
}

bool OdBrEdge::getColor(OdCmEntityColor& color) const
{
  const OdIBrEdge* edge = edgeOf(checked());
  if (!edge) return false;
  const bool hasIndex = edge->hasColor(1), hasTrue = edge->hasColor(2);
  std::uint32_t packed = 0;
  // With both flags or neither, the true colour is tried first and the index is the fallback. With
  // only one flag set, only that kind is tried.
  if ((hasTrue || !hasIndex) && edge->trueColor(packed)) {
    color.setColor(packed);
    return true;
  }
  std::uint16_t index = 0;
  // The limit of 256 also keeps the narrowing to OdInt16 below from changing the value.
  if ((hasIndex || !hasTrue) && edge->colorIndex(index) && index <= 256) {
    color = OdCmEntityColor::fromIndex(OdInt16(index));
    return true;
  }
  return false;
}

bool odBrCurveAsNurbs(const OdGeCurve3d* curve, OdGeNurbCurve3d& nurbs)
{
  if (!curve) return false;
  switch (curve->type()) {
    // The casts rely on type() naming the concrete class, so a new case must pair the two exactly.
    case OdGe::kNurbCurve3d: nurbs = static_cast<const OdGeNurbCurve3d&>(*curve); return true;
    case OdGe::kLineSeg3d: nurbs = OdGeNurbCurve3d(static_cast<const OdGeLineSeg3d&>(*curve)); return true;
    case OdGe::kEllipArc3d: nurbs = OdGeNurbCurve3d(static_cast<const OdGeEllipArc3d&>(*curve)); return true;
    default: return false;
  }
}

bool OdBrEdge::getCurveAsNurbs(OdGeNurbCurve3d& curve) const
{
  checked();
  // createCurve hands over ownership, so the curve is deleted here once its NURBS form has been
  // stored in the caller's object.
  const std::unique_ptr<OdGeCurve3d> own(createCurve());
  return odBrCurveAsNurbs(own.get(), curve);
}

static bool takeVertex(OdIBrVertex* found, OdBrVertex& vertex, const OdBrEntity& from)
{
  if (!found) return false;
  vertex.setModelEntity(found);
  // The vertex shares the edge's object-id path, so it can name itself within the same drawing
  // object.
  vertex.setObjectIdPath(from.objectIdPath());
  return true;
}

bool OdBrEdge::getVertex1(OdBrVertex& vertex) const
{
  const OdIBrEdge* edge = edgeOf(checked());
  return edge && takeVertex(edge->startVertex(), vertex, *this);
}

bool OdBrEdge::getVertex2(OdBrVertex& vertex) const
{
  const OdIBrEdge* edge = edgeOf(checked());
  return edge && takeVertex(edge->endVertex(), vertex, *this);
}
