// Helpers of the face passes around the surface wrappers: the wrapper factory, the triangle
// orientation rule, seam and pole tests on a face's parameter summary, curve periods, shifting
// parameter ranges by whole periods, the check that an edge's pcurve agrees with its 3D curve,
// an edge's parameter range and the search for where an edge reaches a seam.
#pragma once
#include <limits>
#include "geometry/OdGeArrays.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeTolerance.h"
#include "modeler/brep/mesh/wrSurface.h"

// Constants of the parameter-plane work.
constexpr double kWrInfinity = std::numeric_limits<double>::infinity();
constexpr double kWrPi = 3.14159265358979323846;
constexpr double kWrTwoPi = 2.0 * kWrPi;

class OdBrEdge;
class OdBrFace;
class OdBrLoopEdgeTraverser;
class OdGeCurve2d;
class OdGeCurve3d;
class OdGeInterval;
class OdGeNurbCurve2d;
class OdGeSurface;

// A new wrapper of the face's surface, of the class its kind asks for (the caller owns it);
// null when the face has no surface. The face's same-sense answer goes to `reversed`.
wrSurface* createSurfaceWrapper(const OdBrFace& face);
// A new wrapper of a surface (owned by the wrapper from here on); null for a null surface.
wrSurface* createSurfaceWrapper(OdGeSurface* surface);
// Whether the face's triangles must be turned round.
bool mustReverseTriangles(const wrSurface& wrapper);

OdGePoint3d& evalSurfacePoint(OdGePoint3d& out, const OdGeSurface& surface, const OdGePoint2d& uv);
// In each open direction the coordinate lies within 1e-8 of the envelope.
bool isInsideEnvelope(const OdGeSurface& surface, const OdGePoint2d& uv);
// Whether a 3D curve is closed, and its period then (2 pi for an elliptical arc, the knot
// range of a NURBS curve, else the interval's length).
bool closedCurvePeriod(const OdGeCurve3d& curve, double& period);
// Moves the pair by whole periods towards the 2D curve's interval.
void shiftRangeIntoCurve(const OdGeCurve2d& curve, double period, double& t0, double& t1);
// The same, returning old t0 - new t0.
double shiftAndReport(const OdGeCurve2d& curve, double period, double t0, double t1);
// x moved by whole lengths into [lower, upper]; unchanged when a value is not finite or the
// length not positive.
double wrShiftIntoRange(double x, double lower, double upper, double length);

bool isOnSeam(const wrSurfaceParamInfo& info, const OdGePoint2d& uv, double tol);
bool isOnUSeam(const wrSurfaceParamInfo& info, const OdGePoint2d& uv, double tol);
bool isOnVSeam(const wrSurfaceParamInfo& info, const OdGePoint2d& uv, double tol);
bool isAtEnvelopeCorner(const OdGeSurface& surface, const OdGePoint2d& uv, double tol);
// 3 on a seam and a pole, 1 on a seam only, 2 on a pole only, 4 on neither.
int classifyBoundaryPoint(const wrSurfaceParamInfo& info, const OdGePoint2d& uv, double tol);
// The triangle's area exceeds the square of the tolerance's point value.
bool isProperTriangle(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c,
                      const OdGeTolerance& tol);

// Whether the pcurve runs where the edge's 3D curve runs on the surface (either way along).
bool pcurveMatchesCurve(const OdBrEdge& edge, const OdGeCurve3d& curve, OdGeCurve2d& pcurve,
                        const OdGeSurface& surface);
// The edge's pcurve from the traverser into pcurve and whether it matches (status 0) or not
// (status 5); false, status untouched, without a pcurve. A null curve takes the edge's own.
bool edgePcurveUsable(const OdBrLoopEdgeTraverser& loopEdges, const OdBrEdge& edge, const OdGeCurve3d* curve,
                      OdGeNurbCurve2d& pcurve, const OdGeSurface* surface, int& status);
// Every edge of every loop of the face has a matching pcurve (scratch receives each).
bool facePcurvesUsable(const OdBrFace& face, const OdGeSurface* surface, OdGeNurbCurve2d& scratch);
// The curve parameters of the edge's ends (its curve's interval without vertices), in
// ascending order along the curve.
bool edgeParameterRange(const OdBrEdge& edge, const OdGeCurve3d& curve, double& t0, double& t1);
// The edge parameter in [a, b] where coordinate k of the parameter point reaches the lower
// bound of the target interval.
bool findSeamParameter(int k, double a, double b, const OdGeCurve3d& curve, const OdGeCurve2d* pcurve,
                       double offset, const wrSurface& wrapper, const OdGeInterval& target, bool forward,
                       OdGePoint2d& uv, double& t, OdGePoint3d& point);
