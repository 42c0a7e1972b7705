// OdGePolyline3d: an open chain of straight 3D segments, parameterised by arc length.
#pragma once
#include "geometry/OdGeNurbCurve3d.h"

class OdGePolyline3dImpl;

class OdGePolyline3d : public OdGeSplineEnt3d
{
public:
  OdGePolyline3d();  // no vertices
  OdGePolyline3d(const OdGePolyline3d& other);
  // The array is shared (copy on write).
  explicit OdGePolyline3d(const OdGePoint3dArray& points);
  OdGePolyline3d(int numPoints, const OdGePoint3d* points);
  // The curve's samples over its bounded interval; an unbounded curve reports code 5 and
  // leaves the polyline empty.
  OdGePolyline3d(const OdGeCurve3d& curve, double approxEps);
  // Not provided: reports not implemented.
  OdGePolyline3d(const OdGeKnotVector& knots, const OdGePoint3dArray& points);
  OdGePolyline3d& operator=(const OdGePolyline3d& other);

  int numVertices() const;
  // OdError_InvalidIndex outside the vertices.
  OdGePoint3d vertexAt(int index) const;
  // A bad index reports code 5, then raises OdError_InvalidIndex.
  OdGePolyline3d& setVertexAt(int index, const OdGePoint3d& point);
  // The point at an arc-length parameter and the index of its segment; a parameter outside
  // [0, length] reports code 5 and gives the origin.
  OdGePoint3d pointAtParam(double param, int& segment) const;
  // The vertices seen as fit points (what the NURBS constructor from a polyline reads).
  int numFitPoints() const { return numVertices(); }
  OdGePoint3d fitPointAt(int index) const { return vertexAt(index); }

private:
  const OdGePolyline3dImpl* impl() const;
  OdGePolyline3dImpl* impl();
};
