// OdBrEdge: the handle of an edge.
#pragma once
#include "modeler/brep/OdBrEntity.h"

class OdBrVertex;
class OdCmEntityColor;
class OdGeCurve3d;
class OdGeNurbCurve3d;

// The curve (may be null) as NURBS into nurbs: a NURBS curve copied, a line segment or an
// elliptical arc converted; false for none or another kind.
bool odBrCurveAsNurbs(const OdGeCurve3d* curve, OdGeNurbCurve3d& nurbs);

class OdBrEdge : public OdBrEntity
{
public:
  ~OdBrEdge() override;
  // Everything below throws OdBrException (10) on a null handle.
  // True when the edge runs the way its curve does.
  bool isSameSenseAsCurve() const;
  // A new curve (the caller deletes it) over the edge's range, in the curve's direction; null
  // for an edge without a curve the model evaluates.
  OdGeCurve3d* createCurve() const;
  // The edge's curve as NURBS into curve (a line or an arc converted); false without one.
  bool getCurveAsNurbs(OdGeNurbCurve3d& curve) const;
  // 23 line segment, 17 elliptical arc, 43 NURBS (intcurve), 55 any other curve or none.
  int getCurveType() const;
  // The edge's true colour (its own, else its face's) or its colour index (at most 256), as
  // the edge's attributes select; false without one.
  bool getColor(OdCmEntityColor& color) const;
  // The start and end vertices; false, and vertex untouched, without one.
  bool getVertex1(OdBrVertex& vertex) const;
  bool getVertex2(OdBrVertex& vertex) const;
};
