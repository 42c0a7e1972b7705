// Best-fit planes of point sets and curve loops, polygon areas and orientation.
#pragma once
#include "geometry/OdGeArrays.h"

class OdGeCurve3d;
class OdGePlane;
class OdGeNurbCurve2d;

// Status codes of these functions.
enum OdGePlaneStatus
{
  kOdGePlaneOk = 0,
  kOdGeNonCoplanar = 12,   // some point (or curve) is off the plane
  kOdGeDegenerate = 13,    // no points, or all points on one line
  kOdGeSingularPoint = 14  // all points coincide
};

// The plane through the extreme points of the largest extent and the point farthest from their
// line; every point must lie on it within tol.
int odGeCalculatePlane(const OdGePoint3d* points, int count, OdGePlane& plane,
                       const OdGeTolerance& tol = odGeDefaultTolerance);
int odGeCalculatePlane(const OdGePoint3dArray& points, OdGePlane& plane, const OdGeTolerance& tol = odGeDefaultTolerance);
// The plane's normal, exactly the Z axis when equal to it within tol; normal may be null.
int odGeCalculateNormal(const OdGePoint3d* points, int count, OdGeVector3d* normal,
                        const OdGeTolerance& tol = odGeDefaultTolerance);
int odGeCalculateNormal(const OdGePoint3dArray& points, OdGeVector3d* normal,
                        const OdGeTolerance& tol = odGeDefaultTolerance);
// 12 as soon as one arc, segment or NURBS curve is found off the plane, else 0.
int odGeCurvesOnPlane(const OdGeCurve3d* const* curves, int count, const OdGePlane& plane,
                      const OdGeTolerance& tol = odGeDefaultTolerance);
// The plane of a loop of curves, oriented so that the loop runs counter-clockwise in it.
int odGeCalculatePlaneOfCurves(const OdGeCurve3d* const* curves, int count, OdGePlane& plane,
                               const OdGeTolerance& tol = odGeDefaultTolerance);
// Twice the signed area of the closed polygon of the x and y; positive counter-clockwise.
// An empty array throws the invalid-index error.
double odGePolygonArea2(const OdGePoint2dArray& points);
double odGePolygonArea2(const OdGePoint3dArray& points);
// 1 for a negative value, else 2.
int odGeOrientationOfValue(double value);
bool odGePolygonOrientation(const OdGePoint2dArray& points, int& orientation);
// The curve in its own plane as a 2D NURBS curve (plane coordinates x and y). NURBS curves, segments
// and circular and elliptic arcs are converted; other curves, and curves that are not planar, give false.
bool odGeNurbCurveTo2d(const OdGeCurve3d& curve, OdGePlane& plane, OdGeNurbCurve2d& curve2d,
                       const OdGeTolerance& tol = odGeDefaultTolerance);
