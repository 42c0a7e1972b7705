// wrEdgeDrawing: edges as lines, circles, arcs and elliptical arcs with colours and markers.
#include "modeler/brep/render/wrEdgeDrawing.h"
#include <cmath>
#include <memory>
#include <unordered_map>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrEdgeLoopTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/render/wrColorGuard.h"
#include "modeler/brep/render/wrModelTransformGuard.h"

namespace
{
const double kFullTurn = 6.283185307179586;

enum : int { kEllipse = 17, kLine = 23, kNurbs = 43, kUnknownCurve = 55 };

// The first marker of the edge pass and the step between edges (faces take 4k + 5).
const OdGsMarker kFirstEdgeMarker = 6;
const OdGsMarker kMarkerStep = 4;

bool endPoints(const OdBrEdge& edge, OdGePoint3d& start, OdGePoint3d& end)
{
  OdBrVertex v1, v2;
  return edge.getVertex1(v1) && edge.getVertex2(v2) && v1.getPoint(start) && v2.getPoint(end);
}

const OdGeEllipArc3d* asArc(const OdGeCurve3d* curve)
{
  return curve && curve->type() == OdGe::kEllipArc3d ? static_cast<const OdGeEllipArc3d*>(curve) : nullptr;
}

bool isFullTurn(const OdGeEllipArc3d& arc)
{
  return arc.endAng() - arc.startAng() >= kFullTurn - 1e-9;
}

// An elliptical arc of an edge: a circle or a circular arc when it is circular (so that
// outputs without ellipses get circles and arcs), else the elliptical arc.
void emitArc(const OdGeEllipArc3d& arc, OdGiGeometry& geometry)
{
  if (!arc.isCircular()) {
    geometry.ellipArc(arc);
    return;
  }
  const double radius = arc.majorRadius();
  if (isFullTurn(arc)) {
    geometry.circle(arc.center(), radius, arc.normal());
    return;
  }
  const double a = arc.startAng();
  const OdGeVector3d startVector = arc.majorAxis() * std::cos(a) + arc.minorAxis() * std::sin(a);
  geometry.circularArc(arc.center(), radius, arc.normal(), startVector, arc.endAng() - a);
}

// An edge curve oriented along its loop: a closed circle, a three-point arc through the middle
// of the arc, or an elliptical arc ending at the loop's points.
void emitOrientedArc(const OdGeEllipArc3d& arc, const OdGePoint3d& start, const OdGePoint3d& end, OdGiGeometry& geometry)
{
  const bool closed = isFullTurn(arc);
  if (arc.isCircular()) {
    if (closed) {
      geometry.circle(arc.center(), arc.majorRadius(), arc.normal());
      return;
    }
    double a0 = arc.startAng(), a1 = arc.endAng();
    while (a1 < a0) a1 += kFullTurn;
    const double middle = 0.5 * (a0 + a1);
    const OdGePoint3d through =
        arc.center() + (arc.majorAxis() * std::cos(middle) + arc.minorAxis() * std::sin(middle)) * arc.majorRadius();
    geometry.circularArc(start, through, end);
    return;
  }
  if (closed) {
    geometry.ellipArc(arc);
    return;
  }
  const OdGePoint3d ends[2] = {start, end};
  geometry.ellipArc(arc, ends);
}

void emitSegment(const OdGePoint3d& start, const OdGePoint3d& end, OdGiGeometry& geometry)
{
  const OdGePoint3d points[2] = {start, end};
  geometry.polyline(2, points);
}

// Draws one edge with its colour and marker; false when nothing was drawn.
bool drawMarkedEdge(const OdBrEdge& edge, OdGsMarker marker, OdGiCommonDraw& context)
{
  OdGiSubEntityTraits& traits = context.subEntityTraits();
  const wrColorGuard colour(edge, traits);
  traits.setSelectionMarker(marker);
  return wrEdgeDrawing::drawEdge(edge, context.geometry());
}
}  // namespace

bool wrEdgeDrawing::drawEdge(const OdBrEdge& edge, OdGiGeometry& geometry)
{
  const int kind = edge.getCurveType();
  OdGePoint3d start, end;
  if (kind == kLine) {
    if (!endPoints(edge, start, end)) return false;
    emitSegment(start, end, geometry);
    return true;
  }
  const std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
  if (kind == kEllipse) {
    const OdGeEllipArc3d* arc = asArc(curve.get());
    if (!arc) return false;
    emitArc(*arc, geometry);
    return true;
  }
  if (kind == kNurbs) {
    // An intcurve as the NURBS curve of its approximation; without one it is left out (its
    // chord would be a wrong line).
    if (!curve || curve->type() != OdGe::kNurbCurve3d) return false;
    geometry.nurbs(*static_cast<const OdGeNurbCurve3d*>(curve.get()));
    return true;
  }
  // A curve the model does not evaluate: an edge of another kind stands as the segment between
  // its vertices, unless they are one point (a cone's apex, which has no curve).
  if (kind != kUnknownCurve || !endPoints(edge, start, end) || start.isEqualTo(end)) return false;
  emitSegment(start, end, geometry);
  return true;
}

// The edges in edge order with their markers; freeOnly keeps those that bound no face.
static int drawEdgesInOrder(const OdBrBrep& brep, OdGiCommonDraw* context, bool freeOnly)
{
  if (!context) return 0;
  const wrModelTransformGuard placement(brep, context->geometry());
  OdBrBrepEdgeTraverser edges;
  int missed = 0;
  if (edges.setBrep(brep) != odbrOK) return 0;
  for (OdGsMarker marker = kFirstEdgeMarker; !edges.done(); edges.next(), marker += kMarkerStep) {
    const OdBrEdge edge = edges.getEdge();
    OdBrEdgeLoopTraverser loops;
    if (freeOnly && loops.setEdge(edge) != odbrMissingGeometry) continue;
    if (!drawMarkedEdge(edge, marker, *context)) ++missed;
  }
  return missed;
}

int wrEdgeDrawing::drawAllEdges(const OdBrBrep& brep, OdGiCommonDraw* context)
{
  return drawEdgesInOrder(brep, context, false);
}

int wrEdgeDrawing::drawFreeEdges(const OdBrBrep& brep, OdGiCommonDraw* context)
{
  return drawEdgesInOrder(brep, context, true);
}

int wrEdgeDrawing::drawLoopEdges(const OdBrBrep& brep, OdGiCommonDraw* context)
{
  if (!context) return 0;
  // The markers of the edges by their model entities: one walk of the edges, then a look-up
  // per edge use.
  std::unordered_map<const void*, OdGsMarker> markers;
  {
    OdBrBrepEdgeTraverser edges;
    OdGsMarker marker = kFirstEdgeMarker;
    if (edges.setBrep(brep) == odbrOK)
      for (; !edges.done(); edges.next(), marker += kMarkerStep) markers.emplace(edges.getEdge().modelEntity(), marker);
  }
  const wrModelTransformGuard placement(brep, context->geometry());
  OdGiSubEntityTraits& traits = context->subEntityTraits();
  OdGiGeometry& geometry = context->geometry();
  int missed = 0;
  OdBrBrepFaceTraverser faces;
  if (faces.setBrep(brep) != odbrOK) return 0;
  for (; !faces.done(); faces.next()) {
    OdBrFaceLoopTraverser loops;
    if (loops.setFace(faces.getFace()) != odbrOK) continue;
    for (; !loops.done(); loops.next()) {
      OdBrLoopEdgeTraverser coedges;
      if (coedges.setLoop(loops.getLoop()) != odbrOK) continue;
      for (; !coedges.done(); coedges.next()) {
        const OdBrEdge edge = coedges.getEdge();
        const auto found = markers.find(edge.modelEntity());
        if (found != markers.end()) traits.setSelectionMarker(found->second);
        const wrColorGuard colour(edge, traits);
        OdGePoint3d start, end;
        const bool ends = endPoints(edge, start, end);
        if (!coedges.isEdgeSameSenseAsLoop()) std::swap(start, end);
        const int kind = edge.getCurveType();
        if (kind == kLine) {
          if (ends) emitSegment(start, end, geometry);
          missed += ends ? 0 : 1;
          continue;
        }
        if (kind != kEllipse) {
          missed += drawEdge(edge, geometry) ? 0 : 1;
          continue;
        }
        const std::unique_ptr<OdGeCurve3d> curve(coedges.createOrientedCurve());
        const OdGeEllipArc3d* arc = asArc(curve.get());
        if (!arc) {
          ++missed;
          continue;
        }
        if (!ends) {
          start = arc->startPoint();
          end = arc->endPoint();
        }
        emitOrientedArc(*arc, start, end, geometry);
      }
    }
  }
  return missed;
}
