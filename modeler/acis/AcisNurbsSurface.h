// ACIS::ABc_NURBSSurface: a net of homogeneous control points with a knot vector per direction,
// the NURBS form the model builds for its analytic and procedural surfaces: surfaces of
// revolution of a profile, extrusions of a curve between two offsets, translational sweeps of
// one curve along another, offset copies; handed to the geometry library or to the model's
// B-spline surface block. Internal to modeler/acis/.
#pragma once
#include <memory>
#include <vector>
#include "modeler/acis/AcisHomogeneousPoint.h"
#include "modeler/acis/AcisKnotVector.h"

class OdGeNurbSurface;
class OdGeVector3d;

namespace ACIS {

class ABc_NURBSCurve;
struct BsplineSurface;

class ABc_NURBSSurface
{
public:
  ABc_NURBSSurface() = default;
  // The net in its order (point (i, j) at i + j * nu), weight 1 each.
  ABc_NURBSSurface(const OdGePoint3d* points, int nu, int nv, const double* uKnots, int uKnotCount, const double* vKnots, int vKnotCount);
  ABc_NURBSSurface(const AUXpPoint* points, int nu, int nv, const double* uKnots, int uKnotCount, const double* vKnots, int vKnotCount);
  ABc_NURBSSurface(const ABc_NURBSSurface& other);
  ABc_NURBSSurface& operator=(const ABc_NURBSSurface& other);
  // The curve (in v) moved by o1 and by o2 (in u, over [uStart, uEnd], order 2).
  ABc_NURBSSurface(const OdGeVector3d& o1, const OdGeVector3d& o2, double uStart, double uEnd, const ABc_NURBSCurve& curve);
  // The curve (in u) moved by o1 and by o2 (in v, over [vStart, vEnd], order 2).
  ABc_NURBSSurface(const ABc_NURBSCurve& curve, const OdGeVector3d& o1, const OdGeVector3d& o2, double vStart, double vEnd);
  // The translational sweep: point (i, j) is curve1's point i plus curve2's point j less base,
  // weighted with the product of their weights.
  ABc_NURBSSurface(const ABc_NURBSCurve& curve1, const ABc_NURBSCurve& curve2, const OdGePoint3d& base);
  // The profile (in u; its parameter range [a, b]) revolved about the line through origin along
  // the unit axis from angle c to angle d (in v; c < d <= c + 2 pi).
  ABc_NURBSSurface(const OdGePoint3d& origin, const OdGeVector3d& axis, const ABc_NURBSCurve& profile, double a, double b, double c,
                   double d);
  // The source's net moved by distance along a normal estimated from each point's neighbours;
  // the knots mapped onto [uStart, uEnd] and [vStart, vEnd] unless all four are below 1e-9.
  ABc_NURBSSurface(const ABc_NURBSSurface& source, double distance, double uStart, double uEnd, double vStart, double vEnd);
  // The model's B-spline surface block.
  explicit ABc_NURBSSurface(const BsplineSurface& block);
  virtual ~ABc_NURBSSurface();

  int countU() const { return m_nu; }
  int countV() const { return m_nv; }
  int pointCount() const { return m_nu * m_nv; }
  int indexOf(int i, int j) const { return i + j * m_nu; }
  bool isValidIndex(int i, int j) const { return i >= 0 && i < m_nu && j >= 0 && j < m_nv; }
  const ABc_KnotVector* knotsOfU() const { return m_uKnots.get(); }
  const ABc_KnotVector* knotsOfV() const { return m_vKnots.get(); }
  int orderU() const { return m_uKnots ? m_uKnots->order() : 0; }
  int orderV() const { return m_vKnots ? m_vKnots->order() : 0; }
  int degreeU() const { return m_uKnots ? m_uKnots->order() - 1 : -1; }
  int degreeV() const { return m_vKnots ? m_vKnots->order() - 1 : -1; }
  double startParamU() const { return m_uKnots ? m_uKnots->startParam() : 0.0; }
  double endParamU() const { return m_uKnots ? m_uKnots->endParam() : 0.0; }
  double startParamV() const { return m_vKnots ? m_vKnots->startParam() : 0.0; }
  double endParamV() const { return m_vKnots ? m_vKnots->endParam() : 0.0; }
  int propertiesU() const { return m_uFlags; }
  int propertiesV() const { return m_vFlags; }
  // The homogeneous point; (0, 0, 0, 1) for an invalid index.
  AUXpPoint controlPoint(int i, int j) const;
  // The Cartesian point and its weight; the origin and 1 for an invalid index.
  void controlPointAt(int i, int j, OdGePoint3d& point, double& weight) const;
  void resize(int nu, int nv);
  // This surface over [u0, u1] x [v0, v1] into out (each direction restricted as a curve is);
  // false when a direction cannot be.
  bool restrictedTo(double u0, double u1, double v0, double v1, ABc_NURBSSurface& out) const;
  // The u direction runs the other way: its knots reflected, the points of each row reversed.
  void reverseU();

  // Fills a geometry-library NURBS surface (points u-major, knot tolerance 1e-9).
  void toGeNurbSurface(OdGeNurbSurface& surface) const;
  // The model's B-spline surface block of this surface; false for an empty surface.
  bool toBsplineSurface(BsplineSurface& out) const;

private:
  void allocate();
  void setKnots(std::unique_ptr<ABc_KnotVector>& knots, int count, const double* values, int knotCount);

  std::vector<AUXpPoint> m_net;
  int m_nu = 0, m_nv = 0;
  std::unique_ptr<ABc_KnotVector> m_uKnots, m_vKnots;
  int m_uFlags = 0, m_vFlags = 0;  // 1 open, 2 closed
};

}  // namespace ACIS
