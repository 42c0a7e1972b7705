// OdGeEllipArc2dImpl: a 2D ellipse or elliptic arc.
#pragma once
#include "geometry/impl/OdGeEntity2dImpl.h"

class OdGeExtents2d;
class OdGeCircArc2dImpl;

// The point at parameter t is center + majorRadius cos t majorAxis + minorRadius sin t minorAxis for t
// from the start angle over the sweep (never negative). The axes are unit vectors; after a general
// affine transformation they are conjugate rather than perpendicular, and the formula still holds.
// The arc runs clockwise when the minor axis lies to the right of the major one.
class OdGeEllipArc2dImpl : public OdGeCurve2dImpl
{
public:
  KIT_GE_POOLED(OdGeEllipArc2dImpl)
  OdGeEllipArc2dImpl();  // unit circle about the origin
  OdGeEllipArc2dImpl(const OdGeEllipArc2dImpl&) = default;
  OdGeEllipArc2dImpl& operator=(const OdGeEllipArc2dImpl&) = default;
  ~OdGeEllipArc2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const override;
  OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& m) override;
  bool isOn(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  using OdGeCurve2dImpl::isOn;
  void getInterval(OdGeInterval& interval) const override;
  double paramOf(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const override;
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  OdGePoint2d evalPoint(double param) const override;
  // Even angle steps whose chords stray at most approxEps from the arc.
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                          OdGeDoubleArray* params) const override;
  using OdGeCurve2dImpl::appendSamplePoints;
  // Integrated along the arc (Gauss-Legendre), not from chords.
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  using OdGeCurve2dImpl::length;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const override;

  // Intersections with a line, ray or segment: count 0, 1 (tangent) or 2, in the line's direction.
  // A degenerate ellipse (a radius within the point value of zero) or a zero direction gives false.
  bool intersectWith(const OdGeLinearEnt2dImpl& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol) const;
  bool isCircular(const OdGeTolerance& tol) const;
  // Inside (or on) the full ellipse.
  bool isInside(const OdGePoint2d& point, const OdGeTolerance& tol) const;
  bool isClockWise() const { return m_majorAxis.crossProduct(m_minorAxis) < 0; }
  double startAng() const { return m_startAngle; }
  double endAng() const { return m_startAngle + m_sweep; }
  OdGePoint2d startPoint() const { return evalPoint(startAng()); }
  OdGePoint2d endPoint() const { return evalPoint(endAng()); }
  void setAxes(const OdGeVector2d& major, const OdGeVector2d& minor);
  void setAngles(double startAngle, double endAngle);
  OdGeEllipArc2dImpl& set(const OdGeCircArc2dImpl& arc);
  OdGeEllipArc2dImpl& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                          double majorRadius, double minorRadius, double startAngle, double endAngle);
  // numPoints (at least 2) points at even parameter steps from 'from' to 'to', appended.
  void appendPoints(double from, double to, int numPoints, OdGePoint2dArray& points) const;
  void getExtents(OdGeExtents2d& extents) const;

  OdGePoint2d m_center;
  OdGeVector2d m_majorAxis;
  OdGeVector2d m_minorAxis;
  double m_majorRadius;
  double m_minorRadius;
  double m_startAngle;
  double m_sweep;

private:
  // Coordinates of a point in the (scaled) axis frame: the point is center + x major a + y minor b.
  bool localCoords(const OdGeVector2d& v, double& x, double& y) const;
};
