// Public 2D geometry values: ownership, forwarding and the 2D axis lines.
#include "geometry/OdGeEntity2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/impl/OdGeEntity2dImpl.h"
#include "geometry/impl/OdGeStaticImpl.h"
#include <new>

OdGeEntity2d::OdGeEntity2d(OdGeEntity2dImpl* impl) { setImpl(impl); }

OdGeEntity2d::OdGeEntity2d(const OdGeEntity2d& other)
{
  if (other.m_pImpl) setImpl(other.m_pImpl->copy());
}

OdGeEntity2d::~OdGeEntity2d() { delete m_pImpl; }

void OdGeEntity2d::setImpl(OdGeEntity2dImpl* impl)
{
  if (m_pImpl && m_pImpl != impl) delete m_pImpl;
  m_pImpl = impl;
}

OdGeEntity2d& OdGeEntity2d::operator=(const OdGeEntity2d& other)
{
  if (this != &other) setImpl(other.m_pImpl ? other.m_pImpl->copy() : nullptr);
  return *this;
}

OdGeEntityKind OdGeEntity2d::type() const { return m_pImpl->type(); }
bool OdGeEntity2d::isKindOf(OdGeEntityKind kind) const { return m_pImpl->isKindOf(kind); }
OdGeEntity2d* OdGeEntity2d::copy() const { return new OdGeEntity2d(m_pImpl->copy()); }

bool OdGeEntity2d::isEqualTo(const OdGeEntity2d& other, const OdGeTolerance& tol) const
{
  return type() == other.type() && m_pImpl->isEqualTo(other.m_pImpl, tol);
}

OdGeEntity2d& OdGeEntity2d::transformBy(const OdGeMatrix2d& m)
{
  m_pImpl->transformBy(m);
  return *this;
}

OdGeEntity2d& OdGeEntity2d::translateBy(const OdGeVector2d& v)
{
  m_pImpl->translateBy(v);
  return *this;
}

OdGeEntity2d& OdGeEntity2d::rotateBy(double angle, const OdGePoint2d& center)
{
  m_pImpl->rotateBy(angle, center);
  return *this;
}

OdGeEntity2d& OdGeEntity2d::mirror(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection)
{
  m_pImpl->mirror(linePoint, lineDirection);
  return *this;
}

OdGeEntity2d& OdGeEntity2d::scaleBy(double factor, const OdGePoint2d& center)
{
  m_pImpl->scaleBy(factor, center);
  return *this;
}

bool OdGeEntity2d::isOn(const OdGePoint2d& point, const OdGeTolerance& tol) const { return m_pImpl->isOn(point, tol); }

static const OdGeCurve2dImpl* asCurve2d(const OdGeEntity2dImpl* impl) { return static_cast<const OdGeCurve2dImpl*>(impl); }
static const OdGeLinearEnt2dImpl* asLinear2d(const OdGeEntity2dImpl* impl) { return static_cast<const OdGeLinearEnt2dImpl*>(impl); }

void OdGeCurve2d::getInterval(OdGeInterval& interval) const { asCurve2d(m_pImpl)->getInterval(interval); }
double OdGeCurve2d::paramOf(const OdGePoint2d& point, const OdGeTolerance& tol) const { return asCurve2d(m_pImpl)->paramOf(point, tol); }
OdGePoint2d OdGeCurve2d::closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const { return asCurve2d(m_pImpl)->closestPointTo(point, tol); }
double OdGeCurve2d::distanceTo(const OdGePoint2d& point, const OdGeTolerance& tol) const { return asCurve2d(m_pImpl)->distanceTo(point, tol); }
bool OdGeCurve2d::isClosed(const OdGeTolerance& tol) const { return asCurve2d(m_pImpl)->isClosed(tol); }
bool OdGeCurve2d::hasStartPoint(OdGePoint2d& point) const { return asCurve2d(m_pImpl)->hasStartPoint(point); }
bool OdGeCurve2d::hasEndPoint(OdGePoint2d& point) const { return asCurve2d(m_pImpl)->hasEndPoint(point); }
OdGePoint2d OdGeCurve2d::evalPoint(double param) const { return asCurve2d(m_pImpl)->evalPoint(param); }

OdGePoint2d OdGeCurve2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const
{
  return asCurve2d(m_pImpl)->evalPoint(param, numDeriv, derivatives);
}

static OdGeCurve2dImpl* asCurve2d(OdGeEntity2dImpl* impl) { return static_cast<OdGeCurve2dImpl*>(impl); }

void OdGeCurve2d::getInterval(OdGeInterval& interval, OdGePoint2d& start, OdGePoint2d& end) const
{
  asCurve2d(m_pImpl)->getInterval(interval, start, end);
}

OdGeCurve2d& OdGeCurve2d::reverseParam()
{
  asCurve2d(m_pImpl)->reverseParam();
  return *this;
}

OdGeCurve2d& OdGeCurve2d::setInterval()
{
  asCurve2d(m_pImpl)->setInterval();
  return *this;
}

bool OdGeCurve2d::setInterval(const OdGeInterval& interval) { return asCurve2d(m_pImpl)->setInterval(interval); }
bool OdGeCurve2d::isOn(double param, const OdGeTolerance& tol) const { return asCurve2d(m_pImpl)->isOn(param, tol); }

bool OdGeCurve2d::isOn(const OdGePoint2d& point, double& param, const OdGeTolerance& tol) const
{
  return asCurve2d(m_pImpl)->isOn(point, param, tol);
}

double OdGeCurve2d::distanceTo(const OdGeCurve2d& other, const OdGeTolerance& tol) const
{
  OdGePoint2d onOther;
  const OdGePoint2d onThis = closestPointTo(other, onOther, tol);
  return onThis.distanceTo(onOther);
}

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGeCurve2d& other, OdGePoint2d& pointOnOther,
                                        const OdGeTolerance& tol) const
{
  return asCurve2d(m_pImpl)->closestPointTo(*asCurve2d(other.m_pImpl), pointOnOther, tol);
}

bool OdGeCurve2d::isPeriodic(double& period) const { return asCurve2d(m_pImpl)->isPeriodic(period); }
bool OdGeCurve2d::isLinear(OdGeLine2d& line, const OdGeTolerance& tol) const { return asCurve2d(m_pImpl)->isLinear(line, tol); }
double OdGeCurve2d::length(const OdGeTolerance& tol) const { return asCurve2d(m_pImpl)->length(tol); }

double OdGeCurve2d::length(double fromParam, double toParam, const OdGeTolerance& tol) const
{
  return asCurve2d(m_pImpl)->length(fromParam, toParam, tol);
}

double OdGeCurve2d::paramAtLength(double datumParam, double length, bool posParamDir, const OdGeTolerance& tol) const
{
  return asCurve2d(m_pImpl)->paramAtLength(datumParam, length, posParamDir, tol);
}

bool OdGeCurve2d::area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const
{
  return asCurve2d(m_pImpl)->area(startParam, endParam, value, tol);
}

bool OdGeCurve2d::isDegenerate(OdGeEntity2d*& degenerateEntity, const OdGeTolerance& tol) const
{
  return asCurve2d(m_pImpl)->isDegenerate(degenerateEntity, tol);
}

bool OdGeCurve2d::isDegenerate(OdGeEntityKind& degenerateType, const OdGeTolerance& tol) const
{
  return asCurve2d(m_pImpl)->isDegenerate(degenerateType, tol);
}

void OdGeCurve2d::getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const
{
  asCurve2d(m_pImpl)->getSplitCurves(param, piece1, piece2);
}

bool OdGeCurve2d::explode(OdArray<OdGeCurve2d*>& curves, OdArray<int>& newCurveFlags, const OdGeInterval* range) const
{
  return asCurve2d(m_pImpl)->explode(curves, newCurveFlags, range);
}

void OdGeCurve2d::getTrimmedOffset(double distance, OdArray<OdGeCurve2d*>& offsetCurves, int extensionType,
                                   const OdGeTolerance& tol) const
{
  asCurve2d(m_pImpl)->getTrimmedOffset(distance, offsetCurves, extensionType, tol);
}

void OdGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                  OdGeDoubleArray* params) const
{
  asCurve2d(m_pImpl)->getSamplePoints(fromParam, toParam, approxEps, points, params);
}

void OdGeCurve2d::getSamplePoints(int numSample, OdGePoint2dArray& points) const
{
  asCurve2d(m_pImpl)->getSamplePoints(numSample, points);
}

void OdGeCurve2d::appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                     OdGeDoubleArray* params) const
{
  asCurve2d(m_pImpl)->appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

void OdGeCurve2d::appendSamplePoints(int numSample, OdGePoint2dArray& points) const
{
  asCurve2d(m_pImpl)->appendSamplePoints(numSample, points);
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& point, const OdGeTolerance& tol) const
{
  return asLinear2d(m_pImpl)->intersectWith(*asLinear2d(line.m_pImpl), point, tol);
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& line, const OdGeTolerance& tol) const
{
  return asLinear2d(m_pImpl)->isParallelTo(*asLinear2d(line.m_pImpl), tol);
}

bool OdGeLinearEnt2d::overlap(const OdGeLinearEnt2d& line, OdGeLinearEnt2d*& overlap, const OdGeTolerance& tol) const
{
  overlap = nullptr;
  OdGeLinearEnt2dImpl* found = nullptr;
  asLinear2d(m_pImpl)->overlap(*asLinear2d(line.m_pImpl), found, tol);
  delete found;  // no 2D linear entity hands one out
  return false;
}

bool OdGeLinearEnt2d::isPerpendicularTo(const OdGeLinearEnt2d& line, const OdGeTolerance& tol) const
{
  return asLinear2d(m_pImpl)->isPerpendicularTo(*asLinear2d(line.m_pImpl), tol);
}

bool OdGeLinearEnt2d::isColinearTo(const OdGeLinearEnt2d& line, const OdGeTolerance& tol) const
{
  return asLinear2d(m_pImpl)->isColinearTo(*asLinear2d(line.m_pImpl), tol);
}

void OdGeLinearEnt2d::getPerpLine(const OdGePoint2d& point, OdGeLine2d& perpLine) const
{
  OdGeLinearEnt2dImpl perp;
  asLinear2d(m_pImpl)->getPerpLine(point, perp);
  perpLine.set(perp.m_point, perp.m_direction);
}

void OdGeLinearEnt2d::getLine(OdGeLine2d& line) const
{
  line.set(asLinear2d(m_pImpl)->m_point, asLinear2d(m_pImpl)->m_direction);
}

OdGePoint2d OdGeLinearEnt2d::pointOnLine() const { return asLinear2d(m_pImpl)->pointOnLine(); }
OdGeVector2d OdGeLinearEnt2d::direction() const { return asLinear2d(m_pImpl)->direction(); }

OdGeLine2d::OdGeLine2d() { setImpl(new OdGeLine2dImpl()); }
OdGeLine2d::OdGeLine2d(const OdGeLine2d& other) : OdGeLinearEnt2d() { setImpl(new OdGeLine2dImpl(*static_cast<const OdGeLine2dImpl*>(other.m_pImpl))); }
OdGeLine2d::OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction) { setImpl(new OdGeLine2dImpl(point, direction)); }
OdGeLine2d::OdGeLine2d(const OdGePoint2d& p1, const OdGePoint2d& p2) { setImpl(new OdGeLine2dImpl(p1, p2 - p1)); }

OdGeLine2d& OdGeLine2d::operator=(const OdGeLine2d& other)
{
  if (!odGeAssignInPlace<OdGeLine2dImpl>(m_pImpl, other.m_pImpl, OdGe::kLine2d)) OdGeEntity2d::operator=(other);
  return *this;
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& point, const OdGeVector2d& direction)
{
  OdGeLinearEnt2dImpl* l = static_cast<OdGeLinearEnt2dImpl*>(m_pImpl);
  l->m_point = point;
  l->m_direction = direction;
  return *this;
}

OdGeLineSeg2d::OdGeLineSeg2d() { setImpl(new OdGeLineSeg2dImpl()); }
OdGeLineSeg2d::OdGeLineSeg2d(const OdGeLineSeg2d& other) : OdGeLinearEnt2d() { setImpl(new OdGeLineSeg2dImpl(*static_cast<const OdGeLineSeg2dImpl*>(other.m_pImpl))); }
OdGeLineSeg2d::OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end) { setImpl(new OdGeLineSeg2dImpl(start, end - start)); }
OdGeLineSeg2d::OdGeLineSeg2d(const OdGePoint2d& point, const OdGeVector2d& direction) { setImpl(new OdGeLineSeg2dImpl(point, direction)); }

OdGeLineSeg2d& OdGeLineSeg2d::operator=(const OdGeLineSeg2d& other)
{
  if (!odGeAssignInPlace<OdGeLineSeg2dImpl>(m_pImpl, other.m_pImpl, OdGe::kLineSeg2d)) OdGeEntity2d::operator=(other);
  return *this;
}

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGePoint2d& start, const OdGePoint2d& end) { return set(start, end - start); }

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGeCurve2d&, const OdGePoint2d&, double&, bool&)
{
  m_pImpl->notProvided("OdGeLineSeg2dImpl::set");
  return *this;
}

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGeCurve2d&, const OdGeCurve2d&, double&, double&, bool&)
{
  m_pImpl->notProvided("OdGeLineSeg2dImpl::set");
  return *this;
}

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGePoint2d& point, const OdGeVector2d& direction)
{
  OdGeLinearEnt2dImpl* l = static_cast<OdGeLinearEnt2dImpl*>(m_pImpl);
  l->m_point = point;
  l->m_direction = direction;
  return *this;
}

OdGePoint2d OdGeLineSeg2d::baryComb(double param) const { return asLinear2d(m_pImpl)->evalPoint(param); }
void OdGeLineSeg2d::getBisector(OdGeLine2d& line) const
{
  OdGeLinearEnt2dImpl bisector;
  static_cast<const OdGeLineSeg2dImpl*>(m_pImpl)->getBisector(bisector);
  line.set(bisector.m_point, bisector.m_direction);
}

OdGePoint2d OdGeLineSeg2d::startPoint() const { return static_cast<const OdGeLineSeg2dImpl*>(m_pImpl)->startPoint(); }
OdGePoint2d OdGeLineSeg2d::midPoint() const { return static_cast<const OdGeLineSeg2dImpl*>(m_pImpl)->midPoint(); }
OdGePoint2d OdGeLineSeg2d::endPoint() const { return static_cast<const OdGeLineSeg2dImpl*>(m_pImpl)->endPoint(); }

OdGeRay2d::OdGeRay2d() { setImpl(new OdGeRay2dImpl()); }
OdGeRay2d::OdGeRay2d(const OdGeRay2d& other) : OdGeLinearEnt2d() { setImpl(new OdGeRay2dImpl(*static_cast<const OdGeRay2dImpl*>(other.m_pImpl))); }
OdGeRay2d::OdGeRay2d(const OdGePoint2d& point, const OdGeVector2d& direction) { setImpl(new OdGeRay2dImpl(point, direction)); }
OdGeRay2d::OdGeRay2d(const OdGePoint2d& p1, const OdGePoint2d& p2) { setImpl(new OdGeRay2dImpl(p1, p2 - p1)); }

OdGeRay2d& OdGeRay2d::operator=(const OdGeRay2d& other)
{
  if (!odGeAssignInPlace<OdGeRay2dImpl>(m_pImpl, other.m_pImpl, OdGe::kRay2d)) OdGeEntity2d::operator=(other);
  return *this;
}

OdGeRay2d& OdGeRay2d::set(const OdGePoint2d& point, const OdGeVector2d& direction)
{
  OdGeLinearEnt2dImpl* l = static_cast<OdGeLinearEnt2dImpl*>(m_pImpl);
  l->m_point = point;
  l->m_direction = direction;
  return *this;
}

OdGeRay2d& OdGeRay2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2) { return set(p1, p2 - p1); }

// The 2D axis lines live in static storage; their implementations are never given back to a pool.
struct OdGeStaticObjects2d
{
  alignas(OdGeStaticImpl<OdGeLine2dImpl>) static unsigned char s_lines[2][sizeof(OdGeStaticImpl<OdGeLine2dImpl>)];
  static OdGeEntity2dImpl* line(int i, const OdGeVector2d& direction)
  {
    return new (s_lines[i]) OdGeStaticImpl<OdGeLine2dImpl>(OdGeLine2dImpl(OdGePoint2d(), direction));
  }
};

alignas(OdGeStaticImpl<OdGeLine2dImpl>) unsigned char OdGeStaticObjects2d::s_lines[2][sizeof(OdGeStaticImpl<OdGeLine2dImpl>)];

const OdGeLine2d OdGeLine2d::kXAxis(OdGeStaticObjects2d::line(0, OdGeVector2d(1, 0)));
const OdGeLine2d OdGeLine2d::kYAxis(OdGeStaticObjects2d::line(1, OdGeVector2d(0, 1)));
