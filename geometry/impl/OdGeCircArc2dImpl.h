// OdGeCircArc2dImpl: a 2D circle or circular arc with a signed sweep (negative = clockwise).
#pragma once
#include <cmath>
#include "geometry/impl/OdGeEntity2dImpl.h"

class OdGeExtents2d;
class OdGeLine2d;

// The point at parameter t is center + radius (cos t ref + sin t perp(ref)) for a counter-clockwise
// arc; a clockwise arc turns the other way (the parameter still grows from the start).
class OdGeCircArc2dImpl : public OdGeCurve2dImpl
{
public:
  KIT_GE_POOLED(OdGeCircArc2dImpl)
  OdGeCircArc2dImpl();  // unit circle about the origin
  OdGeCircArc2dImpl(const OdGeCircArc2dImpl&) = default;
  OdGeCircArc2dImpl& operator=(const OdGeCircArc2dImpl&) = default;
  ~OdGeCircArc2dImpl() override;

  bool isKindOf(OdGeEntityKind kind) const override;
  OdGeEntityKind type() const override;
  OdGeEntity2dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const override;
  // Keeps circles circular for similarity matrices; a mirroring flips the direction.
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
  // Exact: radius times the angle between the parameters.
  double length(double fromParam, double toParam, const OdGeTolerance& tol) const override;
  using OdGeCurve2dImpl::length;
  using OdGeCurve2dImpl::evalPoint;
  // The circular segment between the arc and its chord over |end - start| (whole turns dropped),
  // r^2 (c - sin c) / 2; equal parameters take the stored, signed sweep. Always true.
  bool area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const override;

  bool isClockWise() const { return m_sweep < 0; }
  double startAng() const { return m_startAngle; }
  double endAng() const { return m_startAngle + std::fabs(m_sweep); }
  OdGePoint2d startPoint() const { return evalPoint(startAng()); }
  OdGePoint2d endPoint() const { return evalPoint(endAng()); }
  OdGeCircArc2dImpl& set(const OdGePoint2d& center, double radius);
  OdGeCircArc2dImpl& set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                         const OdGeVector2d& refVec, bool clockwise);
  // status 0, or 8 for collinear points (nothing changes).
  OdGeCircArc2dImpl& set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end, int& status);
  // bulge = tan(sweep / 4), or the signed arc height when bulgeFlag is true. The arc starts at
  // angle 0 at the start point. Equal points or a bulge within 1e-10 of zero report code 5 and
  // leave the arc unchanged.
  OdGeCircArc2dImpl& set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag);
  // Angles from the x axis (reduced into [0, 2 pi)) and the arc's box.
  double startAngFromXAxis() const;
  double endAngFromXAxis() const;
  void getExtents(OdGeExtents2d& extents) const;
  // Intersections with a line, ray or segment, and with another arc (count 0, 1 or 2).
  bool intersectWith(const OdGeLinearEnt2dImpl& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol) const;
  bool intersectWith(const OdGeCircArc2dImpl& arc, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTolerance& tol) const;
  // The tangent line at a point of the circle: status 10, or 11 inside and 9 outside (false).
  bool tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTolerance& tol, int& status) const;
  bool isInside(const OdGePoint2d& point, const OdGeTolerance& tol) const;
  // The sweep is end - start, raised by 2 pi once when the start is past the end; the direction stays.
  void setAngles(double startAngle, double endAngle);
  // The rest of the circle: from the old end, the same direction.
  void setToComplement();

  OdGePoint2d m_center;
  OdGeVector2d m_refVec;
  double m_radius;
  double m_startAngle;
  double m_sweep;  // negative = clockwise
};
