// 2D implementation objects: not-implemented bases and the straight 2D curves.
#include "geometry/impl/OdGeEntity2dImpl.h"
#include "geometry/OdGeBoundBlock2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/impl/OdGeCurveSampling.h"
#include "geometry/OdGeNotImplemented.h"
#include <cmath>

OdGeEntity2dImpl::~OdGeEntity2dImpl() = default;
OdGeCurve2dImpl::~OdGeCurve2dImpl() = default;
OdGeLinearEnt2dImpl::~OdGeLinearEnt2dImpl() = default;
OdGeLine2dImpl::~OdGeLine2dImpl() = default;
OdGeLineSeg2dImpl::~OdGeLineSeg2dImpl() = default;
OdGeRay2dImpl::~OdGeRay2dImpl() = default;

void OdGeEntity2dImpl::notImplemented(const char* method) const
{
  odGeReportNotImplemented(method, type());
}

bool OdGeEntity2dImpl::isKindOf(OdGeEntityKind kind) const { return kind == OdGe::kEntity2d; }
OdGeEntityKind OdGeEntity2dImpl::type() const { return OdGe::kEntity2d; }

OdGeEntity2dImpl* OdGeEntity2dImpl::copy() const
{
  notImplemented("OdGeEntity2dImpl::copy");
  return nullptr;
}

bool OdGeEntity2dImpl::isEqualTo(const OdGeEntity2dImpl*, const OdGeTolerance&) const { return false; }

OdGeEntity2dImpl& OdGeEntity2dImpl::transformBy(const OdGeMatrix2d&)
{
  notImplemented("OdGeEntity2dImpl::transformBy");
  return *this;
}

OdGeEntity2dImpl& OdGeEntity2dImpl::translateBy(const OdGeVector2d& v)
{
  return transformBy(OdGeMatrix2d::translation(v));
}

OdGeEntity2dImpl& OdGeEntity2dImpl::rotateBy(double angle, const OdGePoint2d& center)
{
  return transformBy(OdGeMatrix2d::rotation(angle, center));
}

OdGeEntity2dImpl& OdGeEntity2dImpl::mirror(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection)
{
  OdGeMatrix2d m;
  return transformBy(m.setToMirroring(linePoint, lineDirection));
}

OdGeEntity2dImpl& OdGeEntity2dImpl::scaleBy(double factor, const OdGePoint2d& center)
{
  return transformBy(OdGeMatrix2d::scaling(factor, center));
}

bool OdGeEntity2dImpl::isOn(const OdGePoint2d&, const OdGeTolerance&) const
{
  notImplemented("OdGeEntity2dImpl::isOn");
  return false;
}

bool OdGeCurve2dImpl::isKindOf(OdGeEntityKind kind) const { return kind == OdGe::kCurve2d || OdGeEntity2dImpl::isKindOf(kind); }
OdGeEntityKind OdGeCurve2dImpl::type() const { return OdGe::kCurve2d; }

void OdGeCurve2dImpl::getInterval(OdGeInterval&) const { notImplemented("OdGeCurve2dImpl::getInterval"); }

OdGeCurve2dImpl& OdGeCurve2dImpl::reverseParam()
{
  notImplemented("OdGeCurve2dImpl::reverseParam");
  return *this;
}

bool OdGeCurve2dImpl::setInterval(const OdGeInterval&)
{
  notImplemented("OdGeCurve2dImpl::setInterval");
  return false;
}

double OdGeCurve2dImpl::paramOf(const OdGePoint2d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::paramOf");
  return 0.0;
}

OdGePoint2d OdGeCurve2dImpl::closestPointTo(const OdGePoint2d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::getClosestPointTo");
  return OdGePoint2d();
}

double OdGeCurve2dImpl::distanceTo(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  return point.distanceTo(closestPointTo(point, tol));
}

bool OdGeCurve2dImpl::isOn(double, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::isOn");
  return false;
}

bool OdGeCurve2dImpl::isClosed(const OdGeTolerance& tol) const
{
  OdGePoint2d a, b;
  return hasStartPoint(a) && hasEndPoint(b) && a.isEqualTo(b, tol);
}

bool OdGeCurve2dImpl::hasStartPoint(OdGePoint2d&) const
{
  notImplemented("OdGeCurve2dImpl::hasStartPoint");
  return false;
}

bool OdGeCurve2dImpl::hasEndPoint(OdGePoint2d&) const
{
  notImplemented("OdGeCurve2dImpl::hasEndPoint");
  return false;
}

OdGePoint2d OdGeCurve2dImpl::evalPoint(double) const
{
  notImplemented("OdGeCurve2dImpl::evalPoint");
  return OdGePoint2d();
}

OdGePoint2d OdGeCurve2dImpl::evalPoint(double, int, OdGeVector2dArray&) const
{
  notImplemented("OdGeCurve2dImpl::evalPoint");
  return OdGePoint2d();
}

void OdGeCurve2dImpl::getInterval(OdGeInterval& interval, OdGePoint2d& start, OdGePoint2d& end) const
{
  getInterval(interval);
  if (interval.isBoundedBelow()) start = evalPoint(interval.lowerBound());
  if (interval.isBoundedAbove()) end = evalPoint(interval.upperBound());
}

OdGeCurve2dImpl& OdGeCurve2dImpl::setInterval()
{
  notImplemented("OdGeCurve2dImpl::setInterval");
  return *this;
}

bool OdGeCurve2dImpl::isOn(const OdGePoint2d& point, double& param, const OdGeTolerance& tol) const
{
  const double t = paramOf(point, tol);
  if (!evalPoint(t).isEqualTo(point, tol)) return false;
  param = t;
  return true;
}

OdGePoint2d OdGeCurve2dImpl::closestPointTo(const OdGeCurve2dImpl&, OdGePoint2d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::closestPointTo");
  return OdGePoint2d();
}

bool OdGeCurve2dImpl::isPeriodic(double&) const
{
  notImplemented("OdGeCurve2dImpl::isPeriodic");
  return false;
}

bool OdGeCurve2dImpl::isLinear(OdGeLine2d& line, const OdGeTolerance& tol) const
{
  OdGeInterval interval(1e-12);
  getInterval(interval);
  if (!interval.isBounded()) return false;
  OdGePoint2dArray points;
  getSamplePoints(interval.lowerBound(), interval.upperBound(), tol.equalPoint(), points, nullptr);
  return odGeSamplesOnLine(points, tol, line);
}

double OdGeCurve2dImpl::length(const OdGeTolerance& tol) const
{
  OdGeInterval interval(1e-12);
  getInterval(interval);
  if (!interval.isBounded()) {
    notImplemented("OdGeCurve2dImpl::length");
    return 0.0;
  }
  return length(interval.lowerBound(), interval.upperBound(), tol);
}

double OdGeCurve2dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  return odGeSampledLength<OdGePoint2dArray>(*this, fromParam, toParam);
}

double OdGeCurve2dImpl::paramAtLength(double datum, double length, bool forward, const OdGeTolerance& tol) const
{
  OdGeInterval interval(1e-12);
  getInterval(interval);
  return odGeParamAtLengthByBisection(*this, interval, datum, length, forward, tol);
}

bool OdGeCurve2dImpl::area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const
{
  OdGePoint2dArray points;
  getSamplePoints(startParam, endParam, tol.equalPoint(), points, nullptr);
  if (points.length() < 3) return false;
  // Shoelace over the closed polygon: the chord from the last sample back to the first closes it.
  double sum = 0.0;
  for (OdUInt32 i = 0; i < points.length(); ++i) {
    const OdGePoint2d& a = points[i];
    const OdGePoint2d& b = points[(i + 1) % points.length()];
    sum += a.x * b.y - b.x * a.y;
  }
  value = std::fabs(sum) / 2.0;
  return true;
}

bool OdGeCurve2dImpl::isDegenerate(OdGeEntity2d*& degenerateEntity, const OdGeTolerance&) const
{
  degenerateEntity = nullptr;
  notImplemented("OdGeCurve2dImpl::isDegenerate");
  return false;
}

bool OdGeCurve2dImpl::isDegenerate(OdGeEntityKind&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::isDegenerate");
  return false;
}

void OdGeCurve2dImpl::getSplitCurves(double, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const
{
  piece1 = piece2 = nullptr;
  notImplemented("OdGeCurve2dImpl::getSplitCurves");
}

bool OdGeCurve2dImpl::explode(OdArray<OdGeCurve2d*>&, OdArray<int>&, const OdGeInterval*) const
{
  notImplemented("OdGeCurve2dImpl::explode");
  return false;
}

void OdGeCurve2dImpl::getTrimmedOffset(double, OdArray<OdGeCurve2d*>&, int, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::getTrimmedOffset");
}

void OdGeCurve2dImpl::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                      OdGeDoubleArray* params) const
{
  points.clear();
  if (params) params->clear();
  appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

void OdGeCurve2dImpl::getSamplePoints(int numSample, OdGePoint2dArray& points) const
{
  points.clear();
  appendSamplePoints(numSample, points);
}

void OdGeCurve2dImpl::appendSamplePoints(double, double, double, OdGePoint2dArray&, OdGeDoubleArray*) const
{
  notImplemented("OdGeCurve2dImpl::appendSamplePoints");
}

void OdGeCurve2dImpl::appendSamplePoints(int numSample, OdGePoint2dArray& points) const
{
  OdGeInterval interval(1e-12);
  getInterval(interval);
  if (!interval.isBounded() || numSample < 2) return;
  // Equal steps from the lower bound; a closed curve leaves out the end, which repeats the start.
  const double lo = interval.lowerBound(), hi = interval.upperBound();
  const double step = (hi - lo) / (numSample - 1);
  double t = lo;
  points.append(evalPoint(t));
  for (int i = 1; i + 1 < numSample; ++i) {
    t += step;
    points.append(evalPoint(t));
  }
  if (!isClosed(odGeDefaultTolerance)) points.append(evalPoint(hi));
}

void OdGeLinearEnt2dImpl::appendSamplePoints(double fromParam, double toParam, double, OdGePoint2dArray& points,
                                             OdGeDoubleArray* params) const
{
  odGeAppendEvenSamples(*this, fromParam, toParam, 1, points, params);
}

bool OdGeLinearEnt2dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kLinearEnt2d || OdGeCurve2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeLinearEnt2dImpl::type() const { return OdGe::kLinearEnt2d; }

bool OdGeLinearEnt2dImpl::overlap(const OdGeLinearEnt2dImpl&, OdGeLinearEnt2dImpl*& result, const OdGeTolerance&) const
{
  result = nullptr;
  notImplemented("OdGeLinearEnt2dImpl::overlap");
  return false;
}

OdGeEntity2dImpl* OdGeLinearEnt2dImpl::copy() const
{
  notImplemented("OdGeLinearEnt2dImpl::copy");
  return nullptr;
}

bool OdGeLinearEnt2dImpl::isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeLinearEnt2dImpl* l = static_cast<const OdGeLinearEnt2dImpl*>(other);
  return m_point.isEqualTo(l->m_point, tol) && m_direction.isEqualTo(l->m_direction, tol);
}

OdGeEntity2dImpl& OdGeLinearEnt2dImpl::transformBy(const OdGeMatrix2d& m)
{
  m_point.transformBy(m);
  m_direction.transformBy(m);
  return *this;
}

double OdGeLinearEnt2dImpl::paramOf(const OdGePoint2d& point, const OdGeTolerance&) const
{
  const double l2 = m_direction.lengthSqrd();
  return l2 > 0.0 ? (point - m_point).dotProduct(m_direction) / l2 : 0.0;
}

bool OdGeLinearEnt2dImpl::inRange(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  OdGeInterval range(1e-12);
  getInterval(range);
  if (range.contains(paramOf(point, tol))) return true;
  OdGePoint2d end;
  return (hasStartPoint(end) && end.isEqualTo(point, tol)) || (hasEndPoint(end) && end.isEqualTo(point, tol));
}

bool OdGeLinearEnt2dImpl::isOn(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  const double l = m_direction.length();
  if (l == 0.0) return point.isEqualTo(m_point, tol);
  const double distance = std::fabs(m_direction.crossProduct(point - m_point)) / l;
  return distance <= tol.equalPoint() && inRange(point, tol);
}

OdGePoint2d OdGeLinearEnt2dImpl::closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  double t = paramOf(point, tol);
  OdGeInterval range(1e-12);
  getInterval(range);
  if (range.isBoundedBelow() && t < range.lowerBound()) t = range.lowerBound();
  if (range.isBoundedAbove() && t > range.upperBound()) t = range.upperBound();
  return evalPoint(t);
}

OdGePoint2d OdGeLinearEnt2dImpl::evalPoint(double param) const
{
  return m_point + m_direction * param;
}

bool OdGeLinearEnt2dImpl::intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& point, const OdGeTolerance& tol) const
{
  const OdGeVector2d& r = m_direction;
  const OdGeVector2d& o = other.m_direction;
  const double e = r.y * o.x - r.x * o.y;
  if (!(std::sqrt(r.lengthSqrd() * o.lengthSqrd()) * tol.equalVector() < std::fabs(e))) return false;
  const double g = ((other.m_point.y - m_point.y) * o.x - (other.m_point.x - m_point.x) * o.y) / e;
  point = m_point + r * g;
  return inRange(point, tol) && other.inRange(point, tol);
}

bool OdGeLinearEnt2dImpl::isParallelTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol) const
{
  return m_direction.isParallelTo(other.m_direction, tol);
}

bool OdGeLinearEnt2dImpl::isPerpendicularTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol) const
{
  return m_direction.normal(odGeZeroTolerance).isPerpendicularTo(other.m_direction.normal(odGeZeroTolerance), tol);
}

OdGeVector2d OdGeLinearEnt2dImpl::direction() const
{
  return m_direction.length() > 0.0 ? m_direction.normal(odGeZeroTolerance) : m_direction;
}

bool OdGeLine2dImpl::isKindOf(OdGeEntityKind kind) const { return kind == OdGe::kLine2d || OdGeLinearEnt2dImpl::isKindOf(kind); }
OdGeEntityKind OdGeLine2dImpl::type() const { return OdGe::kLine2d; }
OdGeEntity2dImpl* OdGeLine2dImpl::copy() const { return new OdGeLine2dImpl(*this); }
void OdGeLine2dImpl::getInterval(OdGeInterval& interval) const { interval.set(); }
bool OdGeLine2dImpl::hasStartPoint(OdGePoint2d&) const { return false; }
bool OdGeLine2dImpl::hasEndPoint(OdGePoint2d&) const { return false; }

bool OdGeLineSeg2dImpl::isKindOf(OdGeEntityKind kind) const { return kind == OdGe::kLineSeg2d || OdGeLinearEnt2dImpl::isKindOf(kind); }
OdGeEntityKind OdGeLineSeg2dImpl::type() const { return OdGe::kLineSeg2d; }
OdGeEntity2dImpl* OdGeLineSeg2dImpl::copy() const { return new OdGeLineSeg2dImpl(*this); }
void OdGeLineSeg2dImpl::getInterval(OdGeInterval& interval) const { interval.set(0.0, 1.0); }

bool OdGeLineSeg2dImpl::hasStartPoint(OdGePoint2d& point) const
{
  point = startPoint();
  return true;
}

bool OdGeLineSeg2dImpl::hasEndPoint(OdGePoint2d& point) const
{
  point = endPoint();
  return true;
}

double OdGeLineSeg2dImpl::length(const OdGeTolerance&) const { return m_direction.length(); }

double OdGeLineSeg2dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  return m_direction.length() * std::fabs(toParam - fromParam);
}

void OdGeLineSeg2dImpl::getBisector(OdGeLinearEnt2dImpl& bisector) const
{
  bisector.m_point = midPoint();
  bisector.m_direction = direction().perpVector();
}

OdGeCurve2dImpl& OdGeLinearEnt2dImpl::reverseParam()
{
  m_point += m_direction;
  m_direction = -m_direction;
  return *this;
}

void OdGeLinearEnt2dImpl::getPerpLine(const OdGePoint2d& point, OdGeLinearEnt2dImpl& perpLine) const
{
  perpLine.m_point = point;
  perpLine.m_direction = OdGeVector2d(m_direction.y, -m_direction.x);
}

bool OdGeRay2dImpl::isKindOf(OdGeEntityKind kind) const { return kind == OdGe::kRay2d || OdGeLinearEnt2dImpl::isKindOf(kind); }
OdGeEntityKind OdGeRay2dImpl::type() const { return OdGe::kRay2d; }
OdGeEntity2dImpl* OdGeRay2dImpl::copy() const { return new OdGeRay2dImpl(*this); }

void OdGeRay2dImpl::getInterval(OdGeInterval& interval) const
{
  interval.set();
  interval.setLower(0.0);
}

bool OdGeRay2dImpl::isClosed(const OdGeTolerance&) const { return false; }

bool OdGeRay2dImpl::hasStartPoint(OdGePoint2d& point) const
{
  point = m_point;
  return true;
}

bool OdGeRay2dImpl::hasEndPoint(OdGePoint2d&) const { return false; }

bool OdGeRay2dImpl::intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& point, const OdGeTolerance& tol) const
{
  const OdGeVector2d& r = m_direction;
  const OdGeVector2d& o = other.m_direction;
  const double e = r.y * o.x - r.x * o.y;
  if (!(r.lengthSqrd() * tol.equalVector() < std::fabs(e))) return false;
  const double g = ((other.m_point.y - m_point.y) * o.x - (other.m_point.x - m_point.x) * o.y) / e;
  if (g < 0) return false;
  point = m_point + r * g;
  return inRange(point, tol) && other.inRange(point, tol);
}

OdGeBoundBlock2d OdGeCurve2dImpl::boundBlock() const
{
  notImplemented("OdGeCurve2dImpl::boundBlock");
  return OdGeBoundBlock2d();
}

OdGeBoundBlock2d OdGeCurve2dImpl::boundBlock(const OdGeInterval&) const
{
  notImplemented("OdGeCurve2dImpl::boundBlock");
  return OdGeBoundBlock2d();
}

OdGeBoundBlock2d OdGeCurve2dImpl::orthoBoundBlock() const
{
  notImplemented("OdGeCurve2dImpl::orthoBoundBlock");
  return OdGeBoundBlock2d();
}

OdGeBoundBlock2d OdGeCurve2dImpl::orthoBoundBlock(const OdGeInterval&) const
{
  notImplemented("OdGeCurve2dImpl::orthoBoundBlock");
  return OdGeBoundBlock2d();
}

bool OdGeCurve2dImpl::getNormalPoint(const OdGePoint2d&, OdGePointOnCurve2d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::getNormalPoint");
  return false;
}

void OdGeCurve2dImpl::getClosestPointTo(const OdGePoint2d&, OdGePointOnCurve2d&, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::getClosestPointTo");
}

void OdGeCurve2dImpl::getClosestPointTo(const OdGeCurve2dImpl&, OdGePointOnCurve2d&, OdGePointOnCurve2d&,
                                        const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::getClosestPointTo");
}

void OdGeCurve2dImpl::getLocalClosestPoints(const OdGePoint2d&, OdGePointOnCurve2d&, const OdGeInterval*,
                                            const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::getLocalClosestPoints");
}

void OdGeCurve2dImpl::getLocalClosestPoints(const OdGeCurve2dImpl&, OdGePointOnCurve2d&, OdGePointOnCurve2d&,
                                            const OdGeInterval*, const OdGeInterval*, const OdGeTolerance&) const
{
  notImplemented("OdGeCurve2dImpl::getLocalClosestPoints");
}
