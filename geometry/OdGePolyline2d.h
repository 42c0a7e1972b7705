// OdGePolyline2d: a chain of 2D vertices, open or closed, whose segments may bulge into arcs
// (the bulge of a segment is the tangent of a quarter of its sweep, positive counter-clockwise).
#pragma once
#include "geometry/OdGeNurbCurve2d.h"

class OdGePolyline2dImpl;

class OdGePolyline2d : public OdGeSplineEnt2d
{
public:
  OdGePolyline2d();  // no vertices, not closed
  OdGePolyline2d(const OdGePolyline2d& other);
  // The array is shared (copy on write); closed when the last vertex equals the first.
  explicit OdGePolyline2d(const OdGePoint2dArray& points);
  // The curve's samples over its bounded interval; an unbounded curve reports code 5.
  OdGePolyline2d(const OdGeCurve2d& curve, double approxEps);
  // Not provided: reports not implemented.
  OdGePolyline2d(const OdGeKnotVector& knots, const OdGePoint2dArray& points);
  OdGePolyline2d& operator=(const OdGePolyline2d& other);

  int numVertices() const;
  // OdError_InvalidIndex outside the vertices.
  OdGePoint2d vertexAt(int index) const;
  // A bad index reports code 5 and changes nothing.
  OdGePolyline2d& setVertexAt(int index, const OdGePoint2d& point);
  OdGePolyline2d& setClosed(bool closed);
  const OdGePoint2dArray& vertices() const;
  OdGePoint2dArray& vertices();
  // May be shorter than the vertices; a missing bulge is 0.
  const OdGeDoubleArray& bulges() const;
  OdGeDoubleArray& bulges();
  bool hasBulges() const;
  // The vertices seen as fit points (what the NURBS constructor from a polyline reads).
  int numFitPoints() const { return numVertices(); }
  OdGePoint2d fitPointAt(int index) const { return vertexAt(index); }

private:
  const OdGePolyline2dImpl* impl() const;
  OdGePolyline2dImpl* impl();
};
