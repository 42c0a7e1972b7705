// OdGeSplineEnt2d and OdGeNurbCurve2d: construction from the 2D NURBS pool and forwarding.
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/impl/OdGeNurbCurve2dImpl.h"

static OdGeSplineEnt2dImpl* spl(OdGeEntity2dImpl* impl) { return static_cast<OdGeSplineEnt2dImpl*>(impl); }
static OdGe_NurbCurve2dImpl* nurb(OdGeEntity2dImpl* impl) { return static_cast<OdGe_NurbCurve2dImpl*>(impl); }

bool OdGeSplineEnt2d::isRational() const { return spl(m_pImpl)->isRational(); }
int OdGeSplineEnt2d::degree() const { return spl(m_pImpl)->degree(); }
int OdGeSplineEnt2d::order() const { return spl(m_pImpl)->order(); }
int OdGeSplineEnt2d::numKnots() const { return spl(m_pImpl)->numKnots(); }
const OdGeKnotVector& OdGeSplineEnt2d::knots() const { return spl(m_pImpl)->knots(); }
int OdGeSplineEnt2d::numControlPoints() const { return spl(m_pImpl)->numControlPoints(); }
int OdGeSplineEnt2d::continuityAtKnot(int index, const OdGeTolerance& tol) const { return spl(m_pImpl)->continuityAtKnot(index, tol); }
double OdGeSplineEnt2d::startParam() const { return spl(m_pImpl)->startParam(); }
double OdGeSplineEnt2d::endParam() const { return spl(m_pImpl)->endParam(); }
OdGePoint2d OdGeSplineEnt2d::startPoint() const { return spl(m_pImpl)->startPoint(); }
OdGePoint2d OdGeSplineEnt2d::endPoint() const { return spl(m_pImpl)->endPoint(); }
bool OdGeSplineEnt2d::hasFitData() const { return spl(m_pImpl)->hasFitData(); }
double OdGeSplineEnt2d::knotAt(int index) const { return spl(m_pImpl)->knotAt(index); }

OdGeSplineEnt2d& OdGeSplineEnt2d::setKnotAt(int index, double value)
{
  spl(m_pImpl)->setKnotAt(index, value);
  return *this;
}

OdGePoint2d OdGeSplineEnt2d::controlPointAt(int index) const { return spl(m_pImpl)->controlPointAt(index); }

OdGeSplineEnt2d& OdGeSplineEnt2d::setControlPointAt(int index, const OdGePoint2d& point)
{
  spl(m_pImpl)->setControlPointAt(index, point);
  return *this;
}

OdGeNurbCurve2d::OdGeNurbCurve2d() { setImpl(new OdGe_NurbCurve2dImpl()); }
OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeNurbCurve2d& other) : OdGeSplineEnt2d() { setImpl(new OdGe_NurbCurve2dImpl(*nurb(other.m_pImpl))); }

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints, bool periodic)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  nurb(m_pImpl)->set(degree, knots, controlPoints, OdGeDoubleArray(), periodic);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool periodic)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  nurb(m_pImpl)->set(degree, knots, controlPoints, weights, periodic);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeEllipArc2d& arc)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  // The same arc in the XY plane, converted by the 3D curve; its control points drop z.
  const OdGePoint2d c = arc.center();
  const OdGeVector2d a = arc.majorAxis(), b = arc.minorAxis();
  const OdGeEllipArc3d arc3d(OdGePoint3d(c.x, c.y, 0), OdGeVector3d(a.x, a.y, 0), OdGeVector3d(b.x, b.y, 0),
                             arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng());
  odGeNurbCurve2dFromXY(OdGeNurbCurve3d(arc3d), *this);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeLineSeg2d& segment)
{
  setImpl(new OdGe_NurbCurve2dImpl());
  OdGeKnotVector knots(1e-9);
  for (double k : {0.0, 0.0, 1.0, 1.0}) knots.append(k);
  OdGePoint2dArray points;
  points.append(segment.startPoint());
  points.append(segment.endPoint());
  nurb(m_pImpl)->set(1, knots, points, OdGeDoubleArray(), false);
}

OdGeNurbCurve2d& OdGeNurbCurve2d::operator=(const OdGeNurbCurve2d& other)
{
  if (m_pImpl && other.m_pImpl && m_pImpl->type() == OdGe::kNurbCurve2d && other.m_pImpl->type() == OdGe::kNurbCurve2d) {
    if (m_pImpl != other.m_pImpl) *nurb(m_pImpl) = *nurb(other.m_pImpl);
  } else {
    OdGeEntity2d::operator=(other);
  }
  return *this;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const
{
  nurb(m_pImpl)->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

int OdGeNurbCurve2d::numWeights() const { return nurb(m_pImpl)->numWeights(); }
double OdGeNurbCurve2d::weightAt(int index) const { return nurb(m_pImpl)->weightAt(index); }

OdGeNurbCurve2d& OdGeNurbCurve2d::setWeightAt(int index, double weight)
{
  nurb(m_pImpl)->setWeightAt(index, weight);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool periodic)
{
  nurb(m_pImpl)->set(degree, knots, controlPoints, weights, periodic);
  return *this;
}
