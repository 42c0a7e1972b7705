// OdDbArc: run-time class, accessors, curve queries, drawing, transform and filing.
#include "database/entities/OdDbArc.h"
#include <algorithm>
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbCircleImpl.h"
#include "database/entities/OdDbArcImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

// Implements an arc from a centre, a radius, a normal and two angles in radians, held in
// OdDbArcImpl. Curve parameters are angles too: they run from the start angle to endParam(), and
// the queries allow 1e-10 beyond either end. The angle setters and the R12 DWG fields pass values
// through storedAngle, while the curve queries and the drawing work from the stored fields at the
// time of the call.
ODDB_DEFINE_MAP_CLASS(OdDbArc, OdDbArcImpl)

OdDbArc::OdDbArc(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbArc::~OdDbArc() = default;

namespace
{
const double kTwoPi = 6.283185307179586476925286766559;

// A stored angle: a negative one or one of a full turn or more brought into [0, 2 pi).
double storedAngle(double angle)
{
  // std::fmod keeps the sign of its first argument, so a negative angle needs a turn added: -pi/2
  // becomes 3 pi/2. In the other direction 7.0 becomes about 0.717.
  if (angle < 0.0) return std::fmod(angle, kTwoPi) + kTwoPi;
  if (angle >= kTwoPi) return std::fmod(angle, kTwoPi);
  return angle;
}

// The parameter lies on the arc (1e-10 beyond either end included).
bool onArc(const OdDbArcImpl* impl, double param)
{
  return param >= impl->m_startAngle - 1e-10 && param <= impl->endParam() + 1e-10;
}
}  // namespace

// ---- accessors -------------------------------------------------------------------------------

OdGePoint3d OdDbArc::center() const { return readImpl(this)->m_center; }
void OdDbArc::setCenter(const OdGePoint3d& center) { writeImpl(this)->m_center = center; }
double OdDbArc::radius() const { return readImpl(this)->m_radius; }
void OdDbArc::setRadius(double radius) { writeImpl(this)->m_radius = radius; }
double OdDbArc::thickness() const { return readImpl(this)->m_thickness; }
void OdDbArc::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
OdGeVector3d OdDbArc::normal() const { return readImpl(this)->m_normal; }

// getParamAtPoint crosses this normal with the plane's X axis to get its Y axis. Another length
// than 1 would stretch that axis and skew the angle.
void OdDbArc::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }

double OdDbArc::startAngle() const { return readImpl(this)->m_startAngle; }
double OdDbArc::endAngle() const { return readImpl(this)->m_endAngle; }
void OdDbArc::setStartAngle(double angle) { writeImpl(this)->m_startAngle = storedAngle(angle); }
void OdDbArc::setEndAngle(double angle) { writeImpl(this)->m_endAngle = storedAngle(angle); }

bool OdDbArc::isPlanar() const { return true; }

OdResult OdDbArc::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbArcImpl* impl = readImpl(this);
  plane.set(impl->m_center, impl->m_normal);
  planarity = 1;
  return eOk;
}

// ---- curve -----------------------------------------------------------------------------------

bool OdDbArc::isClosed() const { return false; }
bool OdDbArc::isPeriodic() const { return false; }

OdResult OdDbArc::getStartParam(double& param) const
{
  param = readImpl(this)->m_startAngle;
  return eOk;
}

OdResult OdDbArc::getEndParam(double& param) const
{
  param = readImpl(this)->endParam();
  return eOk;
}

OdResult OdDbArc::getStartPoint(OdGePoint3d& point) const
{
  const OdDbArcImpl* impl = readImpl(this);
  point = impl->pointAt(impl->m_startAngle);
  return eOk;
}

OdResult OdDbArc::getEndPoint(OdGePoint3d& point) const
{
  const OdDbArcImpl* impl = readImpl(this);
  point = impl->pointAt(impl->m_endAngle);
  return eOk;
}

OdResult OdDbArc::getPointAtParam(double param, OdGePoint3d& point) const
{
  const OdDbArcImpl* impl = readImpl(this);
  // The test is negated as a whole so that a NaN parameter, for which both comparisons are false,
  // is refused as well.
  if (!(param > impl->m_startAngle - 1e-10 && param < impl->endParam() + 1e-10)) return eInvalidInput;
  point = impl->pointAt(param);
  return eOk;
}

OdResult OdDbArc::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  const OdDbArcImpl* impl = readImpl(this);
  const OdGeVector3d v = point - impl->m_center;
  // The centre lies in no direction from itself, so it has no angle to return.
  if (v.isZeroLength()) return eInvalidInput;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(impl->m_normal);
  const OdGeVector3d xAxis = toWorld.getCsXAxis();
  const OdGeVector3d yAxis = impl->m_normal.crossProduct(xAxis);
  const double s = impl->m_startAngle;
  const double e = impl->endParam();
  double p = std::atan2(v.dotProduct(yAxis), v.dotProduct(xAxis));
  // std::atan2 answers between -pi and pi, so the angle is moved by whole turns towards the arc's
  // range. With s = 5.5 and e = 7.0, a point at angle 0.5 stays at 0.5 after the fmod and becomes
  // 6.783 by the added turn, which is on the arc.
  if (p < s - 1e-10) {
    p = std::fmod(p - s, kTwoPi) + s;
    if (p < s - 1e-10) p += kTwoPi;
  }
  // With the same range a point at angle 3.0 arrives here as 9.283 and goes back to 3.0. It fits
  // neither way, and the range test below refuses it.
  if (p > e + 1e-10) {
    p = std::fmod(p - e, kTwoPi) + e;
    if (p > e + 1e-10) p -= kTwoPi;
  }
  if (p < s - 1e-10 || p > e + 1e-10) return eInvalidInput;
  // A value within the tolerance beyond an end is pulled onto that end.
  p = std::min(std::max(p, s), e);
  param = p;
  OdGeTolerance tol;
  // The angle alone says nothing of the distance from the centre or the height above the plane, so
  // the point is rebuilt from it and compared. The tolerance is at least 1.5e-8 to absorb rounding
  // in the trigonometry. The parameter has been written by now, even if the result is
  // eInvalidInput.
  tol.setEqualPoint(std::max(tol.equalPoint(), 1.5e-8));
  tol.setEqualVector(std::max(tol.equalVector(), 1.5e-8));
  return impl->pointAt(p).isEqualTo(point, tol) ? eOk : eInvalidInput;
}

OdResult OdDbArc::getDistAtParam(double param, double& dist) const
{
  const OdDbArcImpl* impl = readImpl(this);
  if (!onArc(impl, param)) return eInvalidInput;
  // Arc length is angle times radius: with radius 2 and start angle 1.0, parameter 2.5 lies at
  // (2.5 - 1.0) * 2 = 3.0.
  dist = (param - impl->m_startAngle) * impl->m_radius;
  return eOk;
}

OdResult OdDbArc::getParamAtDist(double dist, double& param) const
{
  const OdDbArcImpl* impl = readImpl(this);
  if (dist < -1e-10) return eInvalidInput;
  // The inverse of getDistAtParam: distance 3.0 on that arc gives 3.0 / 2 + 1.0 = 2.5. The
  // parameter is written before the end of the arc is checked.
  param = dist / impl->m_radius + impl->m_startAngle;
  return param > impl->endParam() + 1e-10 ? eInvalidInput : eOk;
}

OdResult OdDbArc::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
  const OdDbArcImpl* impl = readImpl(this);
  if (!onArc(impl, param)) return eInvalidInput;
  deriv = impl->derivAt(param, 1);
  return eOk;
}

OdResult OdDbArc::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
  const OdDbArcImpl* impl = readImpl(this);
  if (!onArc(impl, param)) return eInvalidInput;
  deriv = impl->derivAt(param, 2);
  return eOk;
}

OdResult OdDbArc::getArea(double& area) const
{
  const OdDbArcImpl* impl = readImpl(this);
  const double r = impl->m_radius;
  if (r >= -1e-10 && r <= 1e-10) {
    area = 0.0;
    return eOk;
  }
  const double sweep = impl->endParam() - impl->m_startAngle;
  // The area between the arc and its chord, not the pie slice to the centre. Radius 2 and a sweep
  // of pi give 4 * (pi - 0) / 2 = 2 pi, half the disc.
  area = r * r * (sweep - std::sin(sweep)) / 2.0;
  return eOk;
}

// ---- drawing and transform -------------------------------------------------------------------

bool OdDbArc::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbArcImpl* impl = readImpl(this);
  const double s = impl->m_startAngle;
  // The start direction is built in the arc's own plane and then turned into world coordinates, as
  // the centre and normal already are.
  OdGeVector3d start(std::cos(s), std::sin(s), 0.0);
  start.transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
  double sweep = impl->m_endAngle - s;
  // An arc that crosses angle zero has an end below its start: from 5.5 to 0.717 the difference
  // -4.783 becomes a sweep of 1.5.
  if (sweep < 0.0) sweep += kTwoPi;
  if (sweep > kTwoPi) sweep = kTwoPi;
  worldDraw->geometry().circularArc(impl->m_center, impl->m_radius, impl->m_normal, start, sweep, kOdGiArcSimple);
  return true;
}

OdResult OdDbArc::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdResult result = writeImpl(this)->transformBy(xform);
  // Extended data follow once the arc itself has been transformed; after a refusal they stay as
  // they were and still match it.
  if (result == eOk) xDataTransformBy(xform);
  return result;
}

OdResult OdDbArc::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // The base class is tried first and gives an arc where the matrix allows it. Otherwise the copy
  // is made as an ellipse, since unequal scaling turns a circular arc into an elliptical one.
  if (OdDbCurve::subGetTransformedCopy(xform, copy) == eOk && !copy.isNull()) return eOk;
  const OdDbArcImpl* impl = readImpl(this);
  try {
    return odDbEllipseOfCircle(this, *impl, impl->m_startAngle, impl->m_endAngle, xform, copy);
  } catch (const OdError&) {
    // An error raised while the ellipse is made becomes a result code, so callers need not catch
    // it.
    return eCannotTransformByNonUniformScalingMatrix;
  }
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// R12 DWG: the circle's body with the start and end angles after the radius.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbArcImpl> fileR12Dwg(Io& io, Self& d)
{
  odDbFileR12DwgCircle(io, d, [](Io& io, Self& arc) {
    io.real(arc.m_startAngle);
    // Both angles get the same reduction as in the setters, whatever range the file holds.
    io.readRule(arc.m_startAngle, storedAngle);
    io.real(arc.m_endAngle);
    io.readRule(arc.m_endAngle, storedAngle);
  });
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbArc)

// The arc's DWG sequence and its R12 DXF writing stand beside the circle's (OdDbCircle.cpp);
// the DXF forms add the arc's subclass to the circle's.
OdResult OdDbArc::readDxfFields(OdDbDxfFiler* filer)
{
  // The base fields come first in the file, so they are read first; a failure there is returned
  // without reading the arc's subclass.
  const OdResult result = OdDbCurve::readDxfFields(filer);
  if (result != eOk) return result;
  return implOf(this)->readDxfSubclass(filer, this);
}

void OdDbArc::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbArcImpl* impl = readImpl(this);
  // Same order as in readDxfFields: base fields, then the subclass.
  OdDbCurve::writeDxfFields(filer);
  impl->writeDxfSubclass(filer, this);
}

// The common entity groups come among the arc's own: each goes to the entity's group reader.
OdResult OdDbArc::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // No base-class read comes first here, so write access is asserted before the reader fills the
  // fields.
  assertWriteEnabled(false, false);
  return implOf(this)->readDxfR12(filer, this);
}
