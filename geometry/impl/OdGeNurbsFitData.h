// The fit data of a NURBS curve (points it passes through, end tangents, tolerance) and the
// interpolation that derives a definition from it; one template serves the 2D and 3D curves.
#pragma once
#include <cstring>
#include <type_traits>

#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeTolerance.h"
#include "geometry/impl/OdGeNurbsAlgorithms.h"
#include "runtime/OdArray.h"

template <class Point, class Vector>
struct OdGeNurbsFitData
{
  static constexpr int kDim = int(sizeof(Point) / sizeof(double));
  static_assert(std::is_standard_layout<Point>::value && std::is_standard_layout<Vector>::value,
                "points and vectors are plain coordinates");

  OdArray<Point> points;
  OdGeTolerance tolerance;
  Vector startTangent;
  Vector endTangent;
  bool startDefined = false;
  bool endDefined = false;
  int degree = 3;  // degree of the fitted curve (lower when there are too few points)

  int count() const { return int(points.length()); }
  bool pointAt(int index, Point& point) const
  {
    if (index < 0 || index >= count()) return false;
    point = points[OdUInt32(index)];
    return true;
  }
  bool tangents(Vector& start, Vector& end, bool* startIsDefined, bool* endIsDefined) const
  {
    start = startTangent;
    end = endTangent;
    if (startIsDefined) *startIsDefined = startDefined;
    if (endIsDefined) *endIsDefined = endDefined;
    return startDefined || endDefined;
  }
  // True for an index in 0 .. count; `changed` tells whether the point went in (a point equal to
  // its neighbour within the tolerance does not).
  bool add(int index, const Point& point, bool& changed)
  {
    changed = false;
    const int n = count();
    if (index < 0 || index > n) return false;
    if (n > 0 && points[OdUInt32(index == n ? n - 1 : index)].isEqualTo(point, tolerance)) return true;
    points.insertAt(OdUInt32(index), point);
    changed = true;
    return true;
  }
  bool remove(int index)
  {
    if (index < 0 || index >= count()) return false;
    points.removeAt(OdUInt32(index));
    return true;
  }
  bool setPoint(int index, const Point& point)
  {
    if (index < 0 || index >= count()) return false;
    points[OdUInt32(index)] = point;
    return true;
  }
  bool setTolerance(const OdGeTolerance& tol)
  {
    if (count() == 0) return false;
    tolerance = tol;
    return true;
  }
  bool setTangents(const Vector& start, const Vector& end, bool startIsDefined, bool endIsDefined)
  {
    if (count() == 0) return false;
    startTangent = start, endTangent = end;
    startDefined = startIsDefined, endDefined = endIsDefined;
    return true;
  }
  // A zero tangent counts as not given.
  void set(const OdArray<Point>& fitPoints, const Vector& start, const Vector& end, const OdGeTolerance& tol)
  {
    points = fitPoints;
    startTangent = start, endTangent = end;
    startDefined = !start.isZeroLength();
    endDefined = !end.isZeroLength();
    tolerance = tol;
  }
  void clear()
  {
    points.clear();
    startTangent = endTangent = Vector();
    startDefined = endDefined = false;
  }
  // The interpolating definition: the curve passes through every fit point and leaves and
  // reaches the ends along the defined tangents. False for fewer than two distinct points.
  bool fit(int& curveDegree, OdGeKnotVector& knots, OdArray<Point>& controlPoints) const
  {
    if (count() < 2) return false;
    Vector start = startTangent, end = endTangent;
    const bool useStart = startDefined && !start.isZeroLength();
    const bool useEnd = endDefined && !end.isZeroLength();
    if (useStart) start.normalize();
    if (useEnd) end.normalize();
    OdGeDoubleArray flat;
    if (!odGeNurbsInterpolate(reinterpret_cast<const double*>(points.getPtr()), count(), kDim,
                              useStart ? reinterpret_cast<const double*>(&start) : nullptr,
                              useEnd ? reinterpret_cast<const double*>(&end) : nullptr, degree, curveDegree, knots,
                              flat))
      return false;
    const int n = int(flat.length()) / kDim;
    controlPoints.resize(OdUInt32(n));
    for (int i = 0; i < n; ++i)
      std::memcpy(static_cast<void*>(&controlPoints[OdUInt32(i)]), flat.getPtr() + i * kDim, sizeof(Point));
    return true;
  }
};
