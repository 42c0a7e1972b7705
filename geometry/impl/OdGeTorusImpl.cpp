// OdGeTorusImpl: evaluation, parameters, shape classes and the line intersection by a quartic.
#include "geometry/impl/OdGeTorusImpl.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePolynomial.h"
#include <cmath>

// Treats the surface as a tube circle carried round m_major. Evaluation takes v to a point on
// m_major, builds the tube circle there and evaluates u on it; paramOf runs the same path
// backwards, so it needs v before u. Both flip the tube's reference for a lemon, and the two flips
// must stay alike or parameters would not lead back to their points. intersectWith solves for the
// unbounded line and full torus, then uses paramOf to drop points outside the u and v ranges.
OdGeTorusImpl::OdGeTorusImpl() : m_minor(0.5), m_startU(-M_PI), m_endU(M_PI)
{
  m_major.set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, -M_PI, M_PI);
}

OdGeTorusImpl::~OdGeTorusImpl() = default;

bool OdGeTorusImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kTorus || OdGeSurfaceImpl::isKindOf(kind);
}

OdGeEntityKind OdGeTorusImpl::type() const
{
  return OdGe::kTorus;
}

OdGeEntity3dImpl* OdGeTorusImpl::copy() const
{
  return new OdGeTorusImpl(*this);
}

bool OdGeTorusImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeTorusImpl& t = *static_cast<const OdGeTorusImpl*>(other);
  // The u bounds are compared as plain numbers, so [-pi, pi] and [0, 2 pi] count as different
  // although both cover the whole tube.
  return m_major.isEqualTo(&t.m_major, tol) && std::fabs(m_minor - t.m_minor) <= tol.equalPoint() &&
         std::fabs(m_startU - t.m_startU) <= tol.equalPoint() && std::fabs(m_endU - t.m_endU) <= tol.equalPoint();
}

bool OdGeTorusImpl::isLemonShaped() const
{
  // The slack lets equal magnitudes through: major -1 with minor 1 is both lemon and horn, while
  // major -2 with minor 1 is a ring.
  return majorRadius() < 0 && std::fabs(minorRadius()) + 1e-10 > std::fabs(majorRadius());
}

bool OdGeTorusImpl::isAppleShaped() const
{
  return std::fabs(minorRadius()) > majorRadius() && majorRadius() > 0;
}

bool OdGeTorusImpl::isHornShaped() const
{
  return std::fabs(std::fabs(majorRadius()) - std::fabs(minorRadius())) <= 1e-10;
}

bool OdGeTorusImpl::isRingShaped() const
{
  return std::fabs(minorRadius()) + 1e-10 < std::fabs(majorRadius());
}

bool OdGeTorusImpl::isDegenerate() const
{
  // The major radius keeps its sign here, so a negative one always answers true. Major 2 with
  // minor 0.5 answers false.
  return minorRadius() - 1e-10 < 0 || std::fabs(minorRadius()) + 1e-10 > majorRadius();
}

// The tube circle at longitude v; its reference points away from the axis (towards it for a lemon).
OdGeCircArc3dImpl OdGeTorusImpl::tubeAt(double v, double startU, double endU) const
{
  const OdGePoint3d q = m_major.evalPoint(v);
  OdGeVector3d d = q - m_major.m_center;
  if (isLemonShaped()) d = -d;
  OdGeCircArc3dImpl tube;
  tube.set(q, d.crossProduct(m_major.m_normal), d, std::fabs(m_minor), startU, endU);
  return tube;
}

OdGePoint3d OdGeTorusImpl::evalPoint(const OdGePoint2d& param) const
{
  const OdGePoint3d q = m_major.evalPoint(param.y);
  OdGeVector3d d = (q - m_major.m_center).normal(odGeDefaultTolerance);
  if (isLemonShaped()) d = -d;
  OdGeCircArc3dImpl tube;
  // A full turn whatever m_startU and m_endU hold: the stored u range does not limit evaluation.
  tube.set(q, d.crossProduct(m_major.m_normal), d, std::fabs(m_minor), 0.0, 6.283185307179586);
  return tube.evalPoint(param.x);
}

OdGePoint3d OdGeTorusImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                     OdGeVector3d& normal) const
{
  derivatives.clear();
  const OdGePoint3d p = evalPoint(param);
  const OdGePoint3d q = m_major.evalPoint(param.y);
  // p - q points out of the tube. A negative m_minor leaves the points alone, since the tube takes
  // its magnitude, and only turns this normal round.
  normal = isOuterNormal() ? p - q : q - p;
  int status;
  normal.normalize(odGeZeroTolerance, status);
  return p;
}

OdGePoint2d OdGeTorusImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const double v = m_major.paramOf(point, tol);
  const OdGeCircArc3dImpl tube = tubeAt(v, m_startU, m_endU);
  return OdGePoint2d(tube.paramOf(point, tol), v);
}

void OdGeTorusImpl::getEnvelope(OdGeInterval& intervalU, OdGeInterval& intervalV) const
{
  intervalU.set(m_startU, m_endU);
  intervalV.set(m_major.m_startAngle, m_major.m_startAngle + m_major.m_sweep);
}

bool OdGeTorusImpl::isClosedInU(const OdGeTolerance& tol) const
{
  return m_endU - m_startU > 6.283185307179586 - tol.equalVector();
}

bool OdGeTorusImpl::isClosedInV(const OdGeTolerance& tol) const
{
  return m_major.m_sweep > 6.283185307179586 - tol.equalVector();
}

OdGeTorusImpl& OdGeTorusImpl::set(double major, double minor, const OdGePoint3d& center, const OdGeVector3d& axis,
                                  const OdGeVector3d& ref, double startU, double endU, double startV, double endV)
{
  m_major.set(center, axis, ref, major, startV, endV);
  m_minor = minor;
  m_startU = startU;
  m_endU = endU;
  return *this;
}

OdGeTorusImpl& OdGeTorusImpl::set(double major, double minor, const OdGePoint3d& center, const OdGeVector3d& axis)
{
  m_major.set(center, axis, major);
  // Moves only the start, to match u; the sweep stays as the circle's own set left it.
  m_major.m_startAngle = -M_PI;
  m_minor = minor;
  m_startU = -M_PI;
  m_endU = M_PI;
  return *this;
}

bool OdGeTorusImpl::intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d* out,
                                  const OdGeTolerance& tol) const
{
  count = 0;
  for (int k = 0; k < 4; ++k) out[k] = OdGePoint3d();
  const OdGeVector3d x = m_major.m_refVec.normal(), z = m_major.m_normal.normal();
  // Reference cross normal gives a left-handed frame (X cross Z is -Y). The quartic reads only dot
  // products and z, which mirroring y does not change, and toWorld maps back through the same
  // frame.
  const OdGeVector3d y = m_major.m_refVec.crossProduct(m_major.m_normal).normal();
  OdGeMatrix3d toWorld;
  toWorld.setCoordSystem(m_major.m_center, x, y, z);
  const OdGeMatrix3d toLocal = toWorld.inverse();
  const OdGeVector3d T = (toLocal * line.pointOnLine()).asVector();
  const OdGeVector3d D = toLocal * line.m_direction;
  const double R = majorRadius(), r = m_minor;
  const double a = D.dotProduct(D), b = D.dotProduct(T), c = T.dotProduct(T) - (r * r + R * R);
  // Coefficients go in from the constant term up. They come from putting p = T + tD into (p.p -
  // r^2 - R^2)^2 = 4R^2(r^2 - z^2). With R = 1, r = 0.5 and a line along X through the center, c =
  // -1.25 and the quartic is t^4 - 2.5t^2 + 0.5625, with roots -1.5, -0.5, 0.5 and 1.5.
  OdGePolynomial quartic;
  quartic.append(c * c - 4 * R * R * (r * r - T.z * T.z));
  quartic.append(4 * b * c + 8 * R * R * D.z * T.z);
  quartic.append(2 * a * c + 4 * b * b + 4 * R * R * D.z * D.z);
  quartic.append(4 * a * b);
  quartic.append(a * a);
  OdGeDoubleArray roots;
  quartic.roots(roots);
  OdGeInterval rangeV(1e-12);
  m_major.getInterval(rangeV);
  const OdGeInterval rangeU(std::min(m_startU, m_endU), std::max(m_startU, m_endU), tol.equalVector());
  // Angles may come back a whole turn away from the stored range: 3 pi/2 is accepted by [-pi, pi]
  // as -pi/2.
  auto inRange = [](const OdGeInterval& range, double t) {
    return range.contains(t) || range.contains(t + 6.283185307179586) || range.contains(t - 6.283185307179586);
  };
  for (OdUInt32 i = 0; i < roots.length(); ++i) {
    const OdGePoint3d p = toWorld * (OdGePoint3d::kOrigin + T + D * roots[i]);
    const OdGePoint2d uv = paramOf(p, tol);
    // isOn applies the line entity's own extent, which the quartic knows nothing of.
    if (!inRange(rangeU, uv.x) || !inRange(rangeV, uv.y) || !line.isOn(p, tol)) continue;
    // Equal points are not merged, so a root listed twice takes two of the four places.
    if (count < 4) out[count] = p;
    if (++count > 4) odGeErrorFunc(eOutOfRange);
  }
  return count > 0;
}
