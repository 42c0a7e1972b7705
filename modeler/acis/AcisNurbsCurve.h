// ACIS::ABc_NURBSCurve: a rational B-spline curve of the model: a knot vector and homogeneous
// control points, evaluated, differentiated, split by knot insertion, reversed and handed to
// the geometry library. The NURBS surfaces of the model are built from such curves. Internal
// to modeler/acis/.
#pragma once
#include <memory>
#include <vector>
#include "modeler/acis/AcisHomogeneousPoint.h"
#include "modeler/acis/AcisKnotVector.h"

class OdGeInterval;
class OdGeNurbCurve3d;
class OdGeVector3d;

namespace ACIS {

struct BsplineCurve;

class ABc_NURBSCurve
{
public:
  // The property flag that marks a closed curve.
  static const int kClosedFlag = 2;

  ABc_NURBSCurve() = default;
  // count default control points (0, 0, 0, 1) and knotCount zero knots (order knotCount - count).
  ABc_NURBSCurve(int count, int knotCount);
  ABc_NURBSCurve(const OdGePoint3d* points, int count, const double* knots, int knotCount);
  ABc_NURBSCurve(const AUXpPoint* points, int count, const double* knots, int knotCount);
  // The straight line from p0 to p1 over the interval when it is bounded at both ends, else
  // over [0, 1].
  ABc_NURBSCurve(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGeInterval* interval = nullptr);
  // The model's B-spline curve block (of dimension 3).
  explicit ABc_NURBSCurve(const BsplineCurve& block);
  // curve with the knot x (inside its range) inserted once; spanHint as for the knot vector's.
  ABc_NURBSCurve(const ABc_NURBSCurve& curve, double x, int spanHint);
  ABc_NURBSCurve(const ABc_NURBSCurve& other);
  ABc_NURBSCurve& operator=(const ABc_NURBSCurve& other);
  virtual ~ABc_NURBSCurve();

  int controlPointCount() const { return int(m_points.size()); }
  int order() const { return m_knots ? m_knots->order() : 0; }
  int degree() const { return m_knots ? m_knots->order() - 1 : -1; }
  int knotCount() const { return m_knots ? m_knots->knotCount() : 0; }
  const double* knots() const { return m_knots ? m_knots->knots() : nullptr; }
  const ABc_KnotVector* knotVector() const { return m_knots.get(); }
  ABc_KnotVector* knotVector() { return m_knots.get(); }
  const AUXpPoint* controlPoints() const { return m_points.empty() ? nullptr : m_points.data(); }
  int spanCount() const { return m_knots ? controlPointCount() - order() + 1 : controlPointCount() + 1; }
  double startParam() const { return m_knots ? m_knots->startParam() : 0.0; }
  double endParam() const { return m_knots ? m_knots->endParam() : 0.0; }

  // Control point i; (0, 0, 0, 1) out of range.
  AUXpPoint controlPoint(int i) const;
  // The Cartesian control point i; false out of range.
  bool controlPointAt(int i, OdGePoint3d& point) const;
  // The Cartesian control point i and its weight; the origin and 1 out of range.
  void controlPointAt(int i, OdGePoint3d& point, double& weight) const;
  void setControlPoints(const OdGePoint3d* points);
  void setControlPoints(const AUXpPoint* points);
  int propertyFlags() const { return m_flags; }
  void setPropertyFlags(int flags) { m_flags = flags; }

  // The homogeneous point at x; a closed curve takes a parameter up to one period outside its
  // range. False, with (0, 0, 0, 1), for an empty curve or a parameter outside.
  bool evaluateHomogeneous(double x, AUXpPoint& point) const;
  // The Cartesian point at x (the origin when evaluation fails).
  bool evaluate(double x, OdGePoint3d& point) const;
  // The homogeneous derivatives 0 ... d at x: points (x, y, z parts) and weights, d + 1 of each;
  // those above the degree zero.
  bool homogeneousDerivatives(double x, int d, OdGeVector3d* points, double* weights) const;
  // The point and its Cartesian derivatives 1 ... d (1 <= d <= 4) into out[0 ... d].
  bool derivatives(double x, int d, OdGeVector3d* out) const;
  // The unit first derivative at x; the zero vector when shorter than 1e-6.
  OdGeVector3d unitTangent(double x) const;
  // The first and last control points equal (default tolerance).
  bool isClosed() const;
  // The curve runs the other way over the reflected knots.
  void reverse();
  // This curve over [a, b] into out: a and b inserted until each is a knot of the degree's
  // multiplicity, the knots and points outside dropped. False for an empty curve or an
  // interval that is empty or not inside the range. A knot within knotTolerance of a or b (when
  // not negative; else within 1e-10 of the range's size) is taken for it.
  bool restrictedTo(double a, double b, ABc_NURBSCurve& out, double knotTolerance = -1) const;
  // Fills a geometry-library NURBS curve with the degree, knots, points and weights.
  void toGeNurbCurve(OdGeNurbCurve3d& curve) const;

protected:
  // Fresh default control points and workspace for the knot vector held.
  void allocate(int count);

  std::vector<AUXpPoint> m_points;
  std::unique_ptr<ABc_KnotVector> m_knots;
  int m_flags = 0;
  mutable std::vector<double> m_basis;  // the workspace of point evaluation (k values)
};

// Stores point at array[count] and counts it, unless count has reached capacity or a point of
// array[0 ... count - 1] equals it (default tolerance).
void appendUniquePoint(const OdGePoint3d& point, OdGePoint3d* array, int& count, int capacity);

// start and end, holding defaults, take the interval's lower and upper bounds where it is
// bounded; reversed tells whether they changed into the negated defaults.
void rangeFromInterval(const OdGeInterval& interval, double& start, double& end, bool& reversed);

}  // namespace ACIS
