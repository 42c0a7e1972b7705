// Shape-preserving NURBS operations and interpolation, shared by the 2D and 3D curves. Control
// points are passed in homogeneous form: `dim` coordinates multiplied by the weight, then the
// weight, for each point in turn (stride dim + 1).
#pragma once
#include "geometry/OdGeArrays.h"

class OdGeKnotVector;

// Inserts the knot u `times` times (Boehm). False, with nothing changed, when u lies outside the
// knot range or the definition is inconsistent.
bool odGeNurbsInsertKnot(int degree, OdGeKnotVector& knots, OdGeDoubleArray& homogeneous, int dim, double u,
                         int times = 1);

// Raises the degree by `amount` keeping the curve's shape and its continuity at every knot.
// Needs a clamped knot vector (first and last knots of multiplicity degree + 1); false, with
// nothing changed, otherwise.
bool odGeNurbsElevateDegree(int& degree, OdGeKnotVector& knots, OdGeDoubleArray& homogeneous, int dim, int amount);

// The non-rational curve of degree min(maxDegree, control points - 1) through `count` points
// (stride dim) at their cumulative chord lengths, with the unit end tangents when given (null for
// none). Knots are clamped and placed by averaging the parameters. False for fewer than two
// distinct points or a singular system.
bool odGeNurbsInterpolate(const double* points, int count, int dim, const double* startTangent,
                          const double* endTangent, int maxDegree, int& degree, OdGeKnotVector& knots,
                          OdGeDoubleArray& controlPoints);

// The point and its first `numDeriv` derivatives at u (`dim` values each, point first) of the
// rational curve; derivatives above the degree are zero. Outside the knot range the end span's
// polynomial continues the curve. False for an inconsistent definition.
bool odGeNurbsEvaluate(int degree, const OdGeKnotVector& knots, const OdGeDoubleArray& homogeneous, int dim, double u,
                       int numDeriv, double* out);

// The parameter in [lo, hi] of the curve point nearest to `point` (dim values): samples every
// knot span, then refines each local minimum by Newton steps on (C - P) . C' = 0.
double odGeNurbsClosestParam(int degree, const OdGeKnotVector& knots, const OdGeDoubleArray& homogeneous, int dim,
                             const double* point, double lo, double hi);

// Cuts the curve to [newStart, newEnd] (clamped into the knot range), keeping its shape there; the
// result has clamped ends. False, with nothing changed, when newStart is not below newEnd or the
// definition is inconsistent.
bool odGeNurbsHardTrim(int degree, OdGeKnotVector& knots, OdGeDoubleArray& homogeneous, int dim, double newStart,
                       double newEnd);

// Appends the second curve to the first, whose end point must be the second's start point: the
// lower degree is raised, the second's knots are shifted to continue the first's and its weights
// scaled to meet it. Both need clamped ends; false, with nothing changed, otherwise.
bool odGeNurbsJoin(int& degree, OdGeKnotVector& knots, OdGeDoubleArray& homogeneous, int otherDegree,
                   const OdGeKnotVector& otherKnots, const OdGeDoubleArray& otherHomogeneous, int dim);

// Interior knots where the first derivative (C1) or the unit tangent (G1) jumps by more than the
// tolerance's vector value.
void odGeNurbsDiscontinuities(int degree, const OdGeKnotVector& knots, const OdGeDoubleArray& homogeneous, int dim,
                              bool tangentOnly, double tol, OdGeDoubleArray& params);

// Clamped knots with unit steps over [0, count - degree] for `count` control points; the degree
// is brought into 1 .. count - 1 first (0 for a single point). Empty for no points.
void odGeNurbsUniformClampedKnots(int count, int& degree, OdGeKnotVector& knots);
