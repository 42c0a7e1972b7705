// OdGeNurbSurface: construction from the NURBS surface pool and forwarding.
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/impl/OdGeNurbSurfaceImpl.h"

// Presents a NURBS surface as a value whose whole definition lives in an implementation object
// reached through the inherited m_pImpl. The constructors install that object with setImpl, and
// the other methods cast the pointer back through impl(), so it must be in place before any of
// them runs. Definition data goes in through set and comes out through the getters, while
// evaluation and isocurve points are computed by the implementation. The U and V directions are
// handled alike, each with its own degree, property word, count and knots.
const OdGeNurbSurfaceImpl* OdGeNurbSurface::impl() const { return static_cast<const OdGeNurbSurfaceImpl*>(m_pImpl); }
OdGeNurbSurfaceImpl* OdGeNurbSurface::impl() { return static_cast<OdGeNurbSurfaceImpl*>(m_pImpl); }

OdGeNurbSurface::OdGeNurbSurface() { setImpl(new OdGeNurbSurfaceImpl()); }

// The base is default-constructed and takes nothing from other; the copy gets its definition from
// the new implementation object, so a later set on one surface does not replace the other's
// definition.
OdGeNurbSurface::OdGeNurbSurface(const OdGeNurbSurface& other) : OdGeSurface()
{
  setImpl(new OdGeNurbSurfaceImpl(*other.impl()));
}

OdGeNurbSurface::OdGeNurbSurface(int degreeU, int degreeV, int propsU, int propsV, int numU, int numV,
                                 const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                 const OdGeKnotVector& knotsU, const OdGeKnotVector& knotsV, const OdGeTolerance& tol)
{
  // An implementation object has to exist before impl() can be used, so a default one is installed
  // and then filled by the same set that the public method calls.
  setImpl(new OdGeNurbSurfaceImpl());
  impl()->set(degreeU, degreeV, propsU, propsV, numU, numV, controlPoints, weights, knotsU, knotsV, tol);
}

OdGeNurbSurface& OdGeNurbSurface::operator=(const OdGeNurbSurface& other)
{
  // When the in-place assignment reports false, the general entity assignment takes over.
  if (!odGeAssignInPlace<OdGeNurbSurfaceImpl>(m_pImpl, other.m_pImpl, OdGe::kNurbSurface))
    OdGeEntity3d::operator=(other);
  return *this;
}

// The property word is a set of bits: 8 marks rational and 4, read by isPeriodicInU, marks
// periodic. A word of 12 has both, since 12 & 8 is 8 and 12 & 4 is 4.
bool OdGeNurbSurface::isRationalInU() const { return (impl()->m_propsU & 8) != 0; }
bool OdGeNurbSurface::isRationalInV() const { return (impl()->m_propsV & 8) != 0; }

bool OdGeNurbSurface::isPeriodicInU(double& period) const
{
  const OdGeNurbSurfaceImpl* s = impl();
  period = s->m_knotsU.knotAt(s->m_degreeU + 1) - s->m_knotsU.knotAt(s->m_degreeU);
  return (s->m_propsU & 4) != 0;
}

bool OdGeNurbSurface::isPeriodicInV(double& period) const
{
  const OdGeNurbSurfaceImpl* s = impl();
  period = s->m_knotsV.knotAt(s->m_degreeV + 1) - s->m_knotsV.knotAt(s->m_degreeV);
  return (s->m_propsV & 4) != 0;
}

int OdGeNurbSurface::propertiesInU() const { return impl()->m_propsU; }
int OdGeNurbSurface::propertiesInV() const { return impl()->m_propsV; }
int OdGeNurbSurface::degreeInU() const { return impl()->m_degreeU; }
int OdGeNurbSurface::degreeInV() const { return impl()->m_degreeV; }
int OdGeNurbSurface::numControlPointsInU() const { return impl()->m_numU; }
int OdGeNurbSurface::numControlPointsInV() const { return impl()->m_numV; }
void OdGeNurbSurface::getControlPoints(OdGePoint3dArray& points) const { points = impl()->m_controlPoints; }

// The caller's array is overwritten in either case: for a surface that stores no weights it comes
// back empty and the result is false.
bool OdGeNurbSurface::getWeights(OdGeDoubleArray& weights) const
{
  weights = impl()->m_weights;
  return !weights.isEmpty();
}

int OdGeNurbSurface::numKnotsInU() const { return impl()->m_knotsU.length(); }
int OdGeNurbSurface::numKnotsInV() const { return impl()->m_knotsV.length(); }
void OdGeNurbSurface::getUKnots(OdGeKnotVector& knots) const { knots = impl()->m_knotsU; }
void OdGeNurbSurface::getVKnots(OdGeKnotVector& knots) const { knots = impl()->m_knotsV; }

void OdGeNurbSurface::getDefinition(int& degreeU, int& degreeV, int& propsU, int& propsV, int& numU, int& numV,
                                    OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights,
                                    OdGeKnotVector& knotsU, OdGeKnotVector& knotsV) const
{
  const OdGeNurbSurfaceImpl& s = *impl();
  degreeU = s.m_degreeU;
  degreeV = s.m_degreeV;
  propsU = s.m_propsU;
  propsV = s.m_propsV;
  numU = s.m_numU;
  numV = s.m_numV;
  controlPoints = s.m_controlPoints;
  weights = s.m_weights;
  knotsU = s.m_knotsU;
  knotsV = s.m_knotsV;
}

OdGeNurbSurface& OdGeNurbSurface::set(int degreeU, int degreeV, int propsU, int propsV, int numU, int numV,
                                      const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                      const OdGeKnotVector& knotsU, const OdGeKnotVector& knotsV,
                                      const OdGeTolerance& tol)
{
  impl()->set(degreeU, degreeV, propsU, propsV, numU, numV, controlPoints, weights, knotsU, knotsV, tol);
  return *this;
}

// Control points are stored with V running fastest, so one step in U skips a whole run of m_numV
// points. With 4 points in V, index (2, 1) is 1 + 2 * 4 = 9. Neither index is checked against its
// count.
int OdGeNurbSurface::controlPointIndex(int indexU, int indexV) const
{
  return indexV + indexU * impl()->m_numV;
}

void OdGeNurbSurface::updateProperties()
{
  impl()->updateProperties();
}

bool OdGeNurbSurface::evaluateDerivatives(const OdGePoint2d& param, int order, OdGeVector3d* results) const
{
  // Any other order, 0 included, is turned down before results is touched, so the caller must not
  // read the array after false.
  if (order != 1 && order != 2) return false;
  return impl()->evaluateDerivatives(param.x, param.y, order, results);
}

// Holding v fixed leaves a curve in u, hence the U degree and U knots; the implementation supplies
// the matching points and weights. The curve is set as non-periodic whatever the surface's
// property word says, and the result is 0 on every call.
int OdGeNurbSurface::getIsoCurveAtV(double v, OdGeNurbCurve3d& curve) const
{
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  impl()->isoCurveAtV(v, points, weights);
  curve.set(impl()->m_degreeU, impl()->m_knotsU, points, weights, false);
  return 0;
}

int OdGeNurbSurface::getIsoCurveAtU(double u, OdGeNurbCurve3d& curve) const
{
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  impl()->isoCurveAtU(u, points, weights);
  // The roles swap here: with u held fixed the curve runs in v, so the degree and knots must both
  // come from V to fit the points.
  curve.set(impl()->m_degreeV, impl()->m_knotsV, points, weights, false);
  return 0;
}
