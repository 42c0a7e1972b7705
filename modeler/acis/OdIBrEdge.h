// OdIBrEdge: the B-rep query interface of an edge.
#pragma once
#include <cstdint>
#include "modeler/acis/OdIBrEntity.h"

class OdGeCurve3d;
class OdIBrCoedge;
class OdIBrVertex;
namespace ACIS {
struct CurveGeometry;
}

class OdIBrEdge : public OdIBrEntity
{
public:
  virtual OdIBrVertex* startVertex() const = 0;
  virtual OdIBrVertex* endVertex() const = 0;
  // The geometry kind of the edge's curve: 23 line segment (straight), 17 elliptical arc, 43
  // NURBS curve (intcurve), 55 any other curve or none.
  virtual int curveKind() const = 0;
  // The edge's curve over the edge's parameter range, along the curve; false without a curve.
  virtual bool curveGeometry(ACIS::CurveGeometry& curve) const = 0;
  // A new geometry-library curve of curveGeometry (ACIS::newGeCurve: along the curve over the
  // edge's range), owned by the caller; null without a curve or for a curve the model does
  // not evaluate.
  virtual OdGeCurve3d* newCurve() const;
  // The caller's curve given newCurve's curve (it takes that curve's kind); false without one.
  virtual bool fillCurve(OdGeCurve3d& curve) const;
  // True when the edge's sense is forward (along its curve).
  virtual bool sameSenseAsCurve() const = 0;
  // The edge's coedges: the walk of OdIBrFile around the partner ring from the edge's coedge.
  virtual OdIBrCoedge* nextCoedge(OdIBrCoedge* first, OdIBrCoedge*& cursor) const = 0;
  // Whether a colour attribute of a selected kind is on the edge: the bits 1 colour index, 2
  // true colour, 4 RGB colour.
  virtual bool hasColor(int kinds) const = 0;
  // The edge's own true colour, else that of the face that owns the loop of the edge's
  // coedge; false without one.
  virtual bool trueColor(std::uint32_t& color) const = 0;
  // The edge's own colour index; false without one.
  virtual bool colorIndex(std::uint16_t& index) const = 0;
};
