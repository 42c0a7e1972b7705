// OdBrLoopEdgeTraverser: the loop's coedge ring.
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include <memory>
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrEdgeLoopTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Walks a loop's coedges while handing out edges: the position holds the loop as parent and a
// coedge as child, and getEdge and the curve queries go from that coedge to its edge. The
// static_casts throughout rely on this pairing, so each setter must store a loop with a coedge.
// Curves are requested from the loop by edge, through currentEdge, which also covers an unset
// traverser.
static void loopEdgeStep(OdIBrEntity* parent, OdIBrEntity* first, OdIBrEntity*& current)
{
  // A loop's walk holds the loop and its coedges (see odBrChildStep).
  OdIBrCoedge* cursor = static_cast<OdIBrCoedge*>(current);
  // nextCoedge advances a coedge pointer in place, which an OdIBrEntity pointer cannot stand in
  // for; hence the typed copy that is written back afterwards.
  static_cast<OdIBrLoop*>(parent)->nextCoedge(static_cast<OdIBrCoedge*>(first), cursor);
  current = cursor;
}

OdBrLoopEdgeTraverser::OdBrLoopEdgeTraverser() : OdBrTraverser(loopEdgeStep) {}

int OdBrLoopEdgeTraverser::setLoop(const OdBrLoop& loop)
{
  OdBrTraverserIterator& at = position();
  OdIBrLoop* model = dynamic_cast<OdIBrLoop*>(loop.modelEntity());
  if (!model) return odbrMissingGeometry;
  OdIBrCoedge* coedge = nullptr;
  // A null first and a null cursor ask for the start of the ring; coedge stays null when the loop
  // has none.
  model->nextCoedge(nullptr, coedge);
  if (coedge) {
    const OdIBrEdge* edge = coedge->edge();
    ACIS::CurveGeometry curve;
    if (!edge) return odbrDegenerateTopology;
    // The curve is evaluated only for kind kExternal; an edge of any other kind is accepted
    // without it. Both early returns come before init, so the old position stays.
    if (edge->curveKind() == ACIS::CurveGeometry::kExternal && !edge->curveGeometry(curve)) return odbrDegenerateTopology;
  }
  return took(at.init(model, coedge) ? odbrOK : odbrMissingGeometry, loop);
}

int OdBrLoopEdgeTraverser::setEdge(const OdBrEdge& edge)
{
  OdBrTraverserIterator& at = position();
  auto* loop = static_cast<OdIBrLoop*>(at.parent());
  const auto* model = dynamic_cast<const OdIBrEdge*>(edge.modelEntity());
  if (!loop) return odbrUnsuitableTopology;
  // This return and the next bypass took and init, so status 0 here does not mean the walk has
  // moved: position and path are both as before.
  if (!model) return odbrOK;
  OdIBrCoedge* coedge = loop->coedgeOnEdge(model);
  if (!coedge) return odbrOK;
  // The path now comes from the edge handle, so later handles carry the edge's path and not that
  // of the loop set earlier.
  return took(at.init(loop, coedge) ? odbrOK : odbrUnsuitableTopology, edge);
}

OdBrLoop OdBrLoopEdgeTraverser::getLoop() const
{
  OdBrLoop loop;
  loop.setModelEntity(position().parent());
  return given(loop);
}

OdBrEdge OdBrLoopEdgeTraverser::getEdge() const
{
  OdBrEdge edge;
  const auto* coedge = static_cast<const OdIBrCoedge*>(position().child());
  // With no current coedge the handle goes out without an entity but with the path.
  if (coedge) edge.setModelEntity(coedge->edge());
  return given(edge);
}

bool OdBrLoopEdgeTraverser::isEdgeSameSenseAsLoop() const
{
  const OdBrTraverserIterator& at = position();
  const auto* loop = static_cast<const OdIBrLoop*>(at.parent());
  const auto* coedge = static_cast<const OdIBrCoedge*>(at.child());
  // Also true when there is no loop or no current coedge, so true alone does not show that the
  // traverser is positioned.
  return !loop || !coedge || loop->coedgeSameSense(coedge);
}

// The loop of the walk and the edge of its current coedge; false when either is missing.
static bool currentEdge(const OdBrTraverserIterator& at, const OdIBrLoop*& loop, const OdIBrEdge*& edge)
{
  // Both outputs are written even when the result is false: loop can be set while edge is null.
  loop = static_cast<const OdIBrLoop*>(at.parent());
  const auto* coedge = static_cast<const OdIBrCoedge*>(at.child());
  edge = coedge ? coedge->edge() : nullptr;
  return loop && edge;
}

OdGeCurve3d* OdBrLoopEdgeTraverser::createOrientedCurve() const
{
  const OdIBrLoop* loop = nullptr;
  const OdIBrEdge* edge = nullptr;
  return currentEdge(position(), loop, edge) ? loop->newCoedgeCurve(edge) : nullptr;
}

int OdBrLoopEdgeTraverser::setFromEdgeLoopTraverser(const OdBrEdgeLoopTraverser& edgeLoops)
{
  OdBrTraverserIterator& at = position();
  auto* coedge = static_cast<OdIBrCoedge*>(positionOf(edgeLoops).child());
  // The parent is taken from the coedge itself. Without a coedge both arguments are null, and the
  // failed init becomes odbrUnsuitableTopology.
  return took(at.init(coedge ? coedge->loop() : nullptr, coedge) ? odbrOK : odbrUnsuitableTopology, edgeLoops);
}

bool OdBrLoopEdgeTraverser::getOrientedCurveAsNurbs(OdGeNurbCurve3d& curve) const
{
  // createOrientedCurve returns a curve the caller owns, so it is held here until the conversion
  // is finished.
  const std::unique_ptr<OdGeCurve3d> oriented(createOrientedCurve());
  return odBrCurveAsNurbs(oriented.get(), curve);
}

OdGeCurve2d* OdBrLoopEdgeTraverser::createParamCurve() const
{
  const OdIBrLoop* loop = nullptr;
  const OdIBrEdge* edge = nullptr;
  return currentEdge(position(), loop, edge) ? loop->newCoedgePcurve(edge) : nullptr;
}

int OdBrLoopEdgeTraverser::getParamCurveAsNurbs(OdGeNurbCurve2d& curve) const
{
  const OdIBrLoop* loop = nullptr;
  const OdIBrEdge* edge = nullptr;
  // The loop is asked only once currentEdge has found both pointers; a missing position and a
  // missing parameter curve give the same status.
  return currentEdge(position(), loop, edge) && loop->fillCoedgePcurve(edge, curve) ? odbrOK : odbrMissingParamCurve;
}
