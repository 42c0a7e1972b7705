// OdDbEllipse: run-time class, the angle and parameter conversions, curve queries, drawing,
// transform, filing and audit; and the ellipse a circle or arc becomes under uneven scaling.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEllipse.h"
#include "geometry/OdGeAngleTurns.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbCircleImpl.h"
#include "database/entities/OdDbEllipseImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

// Implements an elliptical arc held as a centre, two unit axes, two radii and a start and end
// parameter, on an implementation object that is itself the geometric arc. Users see polar angles,
// which depend on the radius ratio, so they are converted to parameters on the way in and back on
// the way out. The setters and both file readers end in setParams, which refuses values that are
// not finite. DWG and DXF share one plain record of file values, loaded through setFromFile.
// Without audit information a bad radius ratio is refused at loading; with it the ratio is let in
// for audit() to report and repair.
ODDB_DEFINE_MAP_CLASS(OdDbEllipse, OdDbEllipseImpl)

OdDbEllipse::OdDbEllipse(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbEllipse::~OdDbEllipse() = default;

namespace
{
const double kPi = 3.14159265358979323846264338327950;
const double kTwoPi = 2.0 * kPi;


// Needs a major radius above zero, which is why audit() returns for a zero radius before it asks
// for the ratio.
double ratioOf(const OdDbEllipseImpl* impl) { return impl->minorRadius() / impl->majorRadius(); }

// The value moved by whole turns to lie nearest the reference.
double nearest(double value, double reference)
{
  // The arc tangent gives values from -pi to pi, so an angle past half a turn comes back a turn
  // too low. For reference 3.5 and value -2.956 the difference is 6.456, which rounds to one turn,
  // and the result is 3.327.
  const double d = reference - value;
  if (std::fabs(d) < kPi) return value;
  return value + std::floor(d / kTwoPi + 0.5) * kTwoPi;
}

// The point at parameter t is (R cos t, r sin t), so its polar angle is atan2(ratio sin t, cos t).
// With ratio 0.5 the parameter pi/4 gives 0.4636. The result is brought to the same turn as the
// parameter, so the order of the two ends survives the conversion.
double angleAtParamOf(double param, double ratio)
{
  // The ends of a full ellipse are mapped to exactly 0 and 2 pi. Rounding in the sine and cosine
  // would otherwise shift the sweep, and isClosed() allows only 1e-10.
  if (std::fabs(param) <= 1e-10) return 0.0;
  if (std::fabs(param - kTwoPi) <= 1e-10) return kTwoPi;
  return nearest(std::atan2(ratio * std::sin(param), std::cos(param)), param);
}

// The inverse of angleAtParamOf: dividing the ratio out of the tangent is the same as multiplying
// the cosine by it. With ratio 0.5 the angle 0.4636 gives back pi/4.
double paramAtAngleOf(double angle, double ratio)
{
  if (std::fabs(angle) <= 1e-10) return 0.0;
  if (std::fabs(angle - kTwoPi) <= 1e-10) return kTwoPi;
  return nearest(std::atan2(std::sin(angle), ratio * std::cos(angle)), angle);
}

// A sweep above a full turn (1e-10) becomes its remainder, a whole number of turns one turn.
double reducedSweep(double sweep)
{
  // A sweep of 7 becomes 0.717. A sweep of 4 pi leaves a remainder of 0 and is returned as 2 pi,
  // so a full ellipse does not collapse to a point.
  if (sweep <= kTwoPi + 1e-10) return sweep;
  const double m = std::fmod(sweep, kTwoPi);
  return m <= 1e-10 ? m + kTwoPi : m;
}

// The start parameter may be negative, as setStartParam can leave it, so its angle is raised by
// whole turns until it is not below 0.
double startAngleOf(const OdDbEllipseImpl* impl)
{
  double angle = angleAtParamOf(impl->startAng(), ratioOf(impl));
  return odGeRaiseByTurns(angle, 0.0);
}

double endAngleOf(const OdDbEllipseImpl* impl)
{
  // The end is raised relative to the start angle already reduced, not to 0. An arc that crosses
  // the major axis therefore reports an end above 2 pi and the difference of the two angles stays
  // the sweep.
  const double start = startAngleOf(impl);
  double angle = angleAtParamOf(impl->endAng(), ratioOf(impl));
  return odGeRaiseByTurns(angle, start);
}

// Angles and parameters that are not finite are refused: no turn of the ellipse is theirs.
void requireFinite(double a, double b = 0.0)
{
  // Callers with one value leave the second at 0, which passes.
  if (!std::isfinite(a) || !std::isfinite(b)) throw OdError(eInvalidInput);
}

// Expects parameters, not polar angles: callers that hold angles convert them with paramAtAngleOf
// first.
void setParams(OdDbEllipseImpl* impl, double start, double end)
{
  requireFinite(start, end);
  // The arc's own setter raises the end by turns above the start and keeps the sweep within a
  // turn, in constant time.
  impl->setAngles(start, end);
}

OdGePoint3d pointAt(const OdDbEllipseImpl* impl, double t)
{
  // The axes are unit vectors and the radii carry the size. The parameter is not limited to the
  // arc, so points beyond its ends can be asked for.
  return impl->center() + impl->majorAxis() * (impl->majorRadius() * std::cos(t)) +
         impl->minorAxis() * (impl->minorRadius() * std::sin(t));
}

// A normal along z keeps only the sign of its z.
OdGeVector3d axisNormal(OdGeVector3d v)
{
  // The comparison with zero is exact: (0, 0, 5) becomes (0, 0, 1), while a normal with the
  // slightest x or y part passes unchanged.
  if (v.x == 0.0 && v.y == 0.0) v.z = v.z > 0.0 ? 1.0 : -1.0;
  return v;
}

// The values a file gives, in their file form.
struct EllipseFields
{
  // The major axis here has the length of the major radius, and the minor radius exists only as
  // the ratio. The normal starts as z, so a DXF entity without group 210 lies in a plane parallel
  // to xy. The ratio starts at 0, which the ratio check refuses, so a missing ratio is not taken
  // for a circle.
  OdGePoint3d center;
  OdGeVector3d majorAxis;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  double ratio = 0.0;
  double startParam = 0.0;
  double endParam = 0.0;
};

EllipseFields fieldsOf(const OdDbEllipseImpl& d)
{
  EllipseFields f;
  f.center = d.center();
  // The unit axis is multiplied by the radius, which setFromFile undoes by splitting the vector
  // into length and direction.
  f.majorAxis = d.majorAxis() * d.majorRadius();
  f.normal = d.normal();
  f.ratio = d.minorRadius() / d.majorRadius();
  f.startParam = d.startAng();
  f.endParam = d.endAng();
  return f;
}

// One body serves reading and writing, so the two cannot drift apart. The order of the calls is
// the order of the values in the drawing, and changing it makes existing drawings unreadable.
template <class Io, class Fields>
OdDbSequenceOf<Fields, EllipseFields> fileDwg(Io& io, Fields& f)
{
  io.point3d(f.center);
  io.vector3d(f.majorAxis);
  io.converted(f.normal, axisNormal, axisNormal, [](auto& inner, auto& v) { inner.vector3d(v); });
  io.real(f.ratio);
  io.real(f.startParam);
  io.real(f.endParam);
}

// The ellipse's sequence: its values in their file form (the Impl keeps unit axes and radii).
// The writer files them as the Impl gives them; the reader sets them through the file setter
// once the radius ratio passed its check (a drawing without audit drops an ellipse that fails).
template <class Io, class Self, class Ellipse>
OdDbSequenceOf<Self, OdDbEllipseImpl> fileDwg(Io& io, Self& d, Ellipse* ellipse)
{
  EllipseFields f = io.written([&d] { return fieldsOf(d); }, EllipseFields());
  fileDwg(io, f);
  io.onRead(*ellipse, [&io, &f](auto& self) {
    // After a failed read the fields may be incomplete, so nothing is set from them.
    if (io.status() != eOk) return;
    OdDbAuditInfo* info = io.auditInfo();
    // With audit information a bad ratio passes this test and reaches audit(), which can report it
    // and make the radii equal. Without it the read fails and an ellipse already in a database is
    // erased.
    if (!info && !odDbIsValidRadiusRatio(f.ratio)) {
      io.fail(eObjectImproperlyRead, __LINE__);
      if (self.isDatabaseResident()) self.erase();
      return;
    }
    // The normal is checked before it is used, as the minor axis is computed from it. The DXF
    // table does the same for group 210, so setFromFile gets a checked normal from both formats.
    implOf(&self)->setFromFile(f.center, f.majorAxis, odDbCheckNormal(f.normal, info, self.objectId()), f.ratio,
                               f.startParam, f.endParam, info, &self);
  });
}

using EllipseRows = DxfRows<EllipseFields>;
// The rows give the groups with their fields. The normal has its own reader because checking it
// needs the audit information and the object's id. A group without a row goes to the entity's own
// handler, so entity properties found among the ellipse's groups are still taken.
const DxfTable<EllipseFields> kEllipseDxf(
    OD_T("AcDbEllipse"),
    {
        EllipseRows::field(10, &EllipseFields::center),
        EllipseRows::field(11, &EllipseFields::majorAxis).precision(16),
        EllipseRows::custom(
            210,
            [](OdDbDxfFiler* filer, EllipseFields& f, OdDbObject* object) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              f.normal = odDbCheckNormal(normal, filer->auditInfo(), object->objectId());
            },
            [](OdDbDxfFiler* filer, const EllipseFields& f, const OdDbObject*) { filer->writeVector3d(210, f.normal, 16); }),
        EllipseRows::field(40, &EllipseFields::ratio),
        EllipseRows::field(41, &EllipseFields::startParam).precision(16),
        EllipseRows::field(42, &EllipseFields::endParam).precision(16),
    },
    [](OdDbDxfFiler* filer, EllipseFields&, OdDbObject* object, int code) { odDbEntityDxfGroup(filer, object, code); });

// Prints one audit error and counts it as found, and as fixed only when the audit is fixing. The
// repair itself is left to the caller, who must do it under the same condition or the count is
// wrong.
void report(OdDbAuditInfo* info, OdDbObject* object, const OdString& value, const OdString& validation,
            const OdString& fallback)
{
  OdDbAccess::auditPrintError(info, object, value, validation, fallback);
  OdDbAccess::auditErrorsFound(info, 1);
  if (OdDbAccess::auditFixErrors(info)) OdDbAccess::auditErrorsFixed(info, 1);
}
}  // namespace

// The small excess over 1 lets through a circle whose ratio was rounded upwards. A ratio that is
// not a number fails both comparisons and is refused.
bool odDbIsValidRadiusRatio(double ratio) { return ratio >= 1e-6 && ratio <= 1.0000000001; }

// Splits the filed axis into direction and radius and derives the minor axis from the normal. The
// zero and finite checks come before the arc is changed, so a throw leaves the previous geometry.
void OdDbEllipseImpl::setFromFile(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& normal,
                                  double ratio, double startParam, double endParam, OdDbAuditInfo* info,
                                  OdDbObject* object)
{
  const double length = majorAxis.length();
  if (majorAxis.isZeroLength()) throw OdError(eInvalidInput);
  requireFinite(startParam, endParam);
  const OdGeVector3d major = majorAxis / length;
  // The cross product is perpendicular to the major axis even when the filed normal is tilted. Its
  // length is then the sine of the angle between them, so it has to be normalized to serve as a
  // unit axis.
  OdGeVector3d minor = normal.crossProduct(major);
  if (!minor.isZeroLength()) minor.normalize();
  set(center, major, minor, length, length * ratio);
  // The ends are set after the axes and radii, on the arc they belong to.
  setParams(this, startParam, endParam);
  // Only the report is made here. The adjustment already happened through the cross product: the
  // arc's plane is the one its two axes span, not the one of the tilted normal.
  if (info && !major.isPerpendicularTo(normal)) {
    OdString value;
    value.format(OD_T("Normal direction (%g %g %g)"), normal.x, normal.y, normal.z);
    report(info, object, value, OdString(OD_T("Must be perpendicular to Major Axis")), OdString(OD_T("Adjusted")));
  }
}

// ---- the ellipse of a circle or arc ----------------------------------------------------------

OdResult odDbEllipseOfCircle(const OdDbEntity* source, const OdDbCircleImpl& circle, double startAngle,
                             double endAngle, const OdGeMatrix3d& xform, OdDbEntityPtr& copy)
{
  // The new ellipse takes over the shared entity properties by writing them to a memory filer and
  // reading them back. The calls name OdDbEntity explicitly, which bypasses the overrides: a
  // circle's own fields would not fit an ellipse.
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  OdStaticRxObject<OdDbDwgCopyFilerForClone> filer;
  filer.setDatabase(source->database());
  source->OdDbEntity::writeDwgFields(&filer);
  // Reading starts where writing began, so the filer has to go back to its start in between.
  filer.rewind();
  ellipse->OdDbEntity::readDwgFields(&filer);
  // The major axis is the x axis of the plane coordinate system of the circle's normal, the
  // direction the arc's angles are taken from. With ratio 1 angles and parameters coincide, so the
  // start and end angles need no change.
  OdGeVector3d major = OdGeMatrix3d::planeToWorld(circle.m_normal).getCsXAxis();
  major.normalize();
  ellipse->set(circle.m_center, circle.m_normal, major * circle.m_radius, 1.0, startAngle, endAngle);
  // The uneven scaling is applied once the ellipse is complete. The result is handed out only
  // after it, so when the transform throws, copy keeps its old value.
  ellipse->transformBy(xform);
  copy = ellipse;
  return eOk;
}

// ---- accessors -------------------------------------------------------------------------------

OdGePoint3d OdDbEllipse::center() const { return readImpl(this)->center(); }
void OdDbEllipse::setCenter(const OdGePoint3d& center) { writeImpl(this)->OdGeEllipArc3d::setCenter(center); }
OdGeVector3d OdDbEllipse::normal() const { return readImpl(this)->normal(); }

OdGeVector3d OdDbEllipse::majorAxis() const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  return impl->majorAxis() * impl->majorRadius();
}

OdGeVector3d OdDbEllipse::minorAxis() const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  return impl->minorAxis() * impl->minorRadius();
}

double OdDbEllipse::radiusRatio() const { return ratioOf(readImpl(this)); }

void OdDbEllipse::setRadiusRatio(double ratio)
{
  // Tested before write access is taken, so a refused ratio leaves the entity unmodified.
  if (!odDbIsValidRadiusRatio(ratio)) throw OdError(eInvalidInput);
  OdDbEllipseImpl* impl = writeImpl(this);
  impl->setMinorRadius(impl->majorRadius() * ratio);
}

double OdDbEllipse::startAngle() const { return startAngleOf(readImpl(this)); }
double OdDbEllipse::endAngle() const { return endAngleOf(readImpl(this)); }

void OdDbEllipse::setStartAngle(double angle)
{
  requireFinite(angle);
  // The difference is taken without removing whole turns, so 0 against an end of 2 pi is accepted
  // and gives a full ellipse.
  if (std::fabs(angle - endAngle()) < 1e-7) throw OdError(eInvalidInput);
  setStartParam(paramAtAngle(angle));
}

void OdDbEllipse::setEndAngle(double angle)
{
  requireFinite(angle);
  if (std::fabs(angle - startAngle()) < 1e-7) throw OdError(eInvalidInput);
  setEndParam(paramAtAngle(angle));
}

// The end stays and the start moves by whole turns to lie less than or equal to a turn below it.
// With end 1 and parameter 2 the start becomes 2 - 2 pi = -4.283, a sweep of 5.283.
void OdDbEllipse::setStartParam(double param)
{
  requireFinite(param);
  OdDbEllipseImpl* impl = writeImpl(this);
  const double end = impl->endAng();
  double start = param;
  if (start > end) start -= std::ceil((start - end) / kTwoPi) * kTwoPi;
  else start = end - reducedSweep(end - start);
  setParams(impl, start, end);
}

// The mirror of setStartParam: the start stays and the end is brought above it. With start 5 and
// parameter 1 the end becomes 7.283, a sweep of 2.283. With start 0 and parameter 7 the sweep is
// reduced to 0.717.
void OdDbEllipse::setEndParam(double param)
{
  requireFinite(param);
  OdDbEllipseImpl* impl = writeImpl(this);
  const double start = impl->startAng();
  double end = param;
  if (end < start) end += std::ceil((start - end) / kTwoPi) * kTwoPi;
  else end = start + reducedSweep(end - start);
  setParams(impl, start, end);
}

double OdDbEllipse::paramAtAngle(double angle) const { return paramAtAngleOf(angle, ratioOf(readImpl(this))); }
double OdDbEllipse::angleAtParam(double param) const { return angleAtParamOf(param, ratioOf(readImpl(this))); }

void OdDbEllipse::get(OdGePoint3d& center, OdGeVector3d& normal, OdGeVector3d& majorAxis, double& radiusRatio,
                      double& startAngle, double& endAngle) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  center = impl->center();
  normal = impl->normal();
  majorAxis = impl->majorAxis() * impl->majorRadius();
  radiusRatio = ratioOf(impl);
  startAngle = startAngleOf(impl);
  endAngle = endAngleOf(impl);
}

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis,
                      double radiusRatio, double startAngle, double endAngle)
{
  // The limits are on squared lengths, so a normal or major axis shorter than 1e-6 is refused. The
  // checks all come before write access, so a refused call changes nothing.
  if (!odDbIsValidRadiusRatio(radiusRatio) || normal.lengthSqrd() < 1e-12 || majorAxis.lengthSqrd() < 1e-12)
    throw OdError(eInvalidInput);
  requireFinite(startAngle, endAngle);
  OdGeVector3d unitNormal = normal / normal.length();
  const double majorRadius = majorAxis.length();
  const OdGeVector3d major = majorAxis / majorRadius;
  // Both vectors have unit length, so the product is the sine of the tilt and the limit does not
  // depend on the size of the ellipse.
  if (std::fabs(major.dotProduct(unitNormal)) > 1e-6) throw OdError(eInvalidInput);
  // Two equal angles, say 1 and 1, would give an empty sweep. They stand for the whole ellipse
  // here, which then starts at the major axis.
  if (std::fabs(startAngle - endAngle) < 1e-7) {
    startAngle = 0.0;
    endAngle = kTwoPi;
  }
  OdDbEllipseImpl* impl = writeImpl(this);
  // The order normal x major makes the parameter run counter-clockwise seen from the tip of the
  // normal. Swapping the factors would mirror the arc.
  OdGeVector3d minor = normal.crossProduct(majorAxis);
  minor.normalize();
  impl->OdGeEllipArc3d::set(center, major, minor, majorRadius, majorRadius * radiusRatio);
  // The angles are polar, so they are converted with the ratio being set. 0 and 2 pi come out
  // unchanged and a full ellipse stays closed.
  setParams(impl, paramAtAngleOf(startAngle, radiusRatio), paramAtAngleOf(endAngle, radiusRatio));
}

bool OdDbEllipse::isPlanar() const { return true; }

OdResult OdDbEllipse::getPlane(OdGePlane& plane, int& planarity) const
{
  readImpl(this)->getPlane(plane);
  planarity = 1;
  return eOk;
}

// ---- curve -----------------------------------------------------------------------------------

bool OdDbEllipse::isClosed() const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  // Decided by the sweep and not by comparing end points, which also nearly meet on a very short
  // arc.
  return std::fabs(impl->endAng() - impl->startAng() - kTwoPi) <= 1e-10;
}

bool OdDbEllipse::isPeriodic() const { return true; }

OdResult OdDbEllipse::getStartParam(double& param) const
{
  param = readImpl(this)->startAng();
  return eOk;
}

OdResult OdDbEllipse::getEndParam(double& param) const
{
  param = readImpl(this)->endAng();
  return eOk;
}

OdResult OdDbEllipse::getStartPoint(OdGePoint3d& point) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  point = pointAt(impl, impl->startAng());
  return eOk;
}

OdResult OdDbEllipse::getEndPoint(OdGePoint3d& point) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  point = pointAt(impl, impl->endAng());
  return eOk;
}

OdResult OdDbEllipse::getPointAtParam(double param, OdGePoint3d& point) const
{
  point = pointAt(readImpl(this), param);
  return eOk;
}

OdResult OdDbEllipse::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  const double s = impl->startAng();
  const double e = impl->endAng();
  // The parameter is shifted by at most one turn to fall into the arc's range. On an arc from 5 to
  // 8 a value of 1 becomes 7.283 and is accepted.
  double p = impl->paramOf(point);
  if (p < s - 1e-10) p += kTwoPi;
  else if (p > e + 1e-10) p -= kTwoPi;
  // A parameter alone does not prove that the point lies on the curve, so the point is computed
  // back and compared. The negated range test also refuses a parameter that is not a number. param
  // is untouched on failure.
  if (!(p > s - 1e-10 && p < e + 1e-10) || !pointAt(impl, p).isEqualTo(point)) return eInvalidInput;
  param = p;
  return eOk;
}

OdResult OdDbEllipse::getDistAtParam(double param, double& dist) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  const double s = impl->startAng();
  // A parameter before the start gives 0 and one past the end gives the whole length. The case at
  // the start is answered without measuring.
  const double p = std::min(std::max(param, s), impl->endAng());
  OdGeTolerance tol;
  dist = p == s ? 0.0 : impl->length(s, p, tol);
  return eOk;
}

OdResult OdDbEllipse::getParamAtDist(double dist, double& param) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  // The geometry reports a failure by throwing, while curve queries report by result code, so the
  // error is translated.
  try {
    param = impl->paramAtLength(impl->startAng(), dist, true);
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

OdResult OdDbEllipse::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  // The derivative by the parameter, not a unit tangent: its length runs from the minor radius to
  // the major radius. At parameter 0 it is the minor axis times the minor radius.
  deriv = impl->majorAxis() * (-std::sin(param) * impl->majorRadius()) +
          impl->minorAxis() * (std::cos(param) * impl->minorRadius());
  return eOk;
}

OdResult OdDbEllipse::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  // Equal to the vector from the point back to the centre, so it is never zero while both radii
  // are above zero.
  deriv = impl->majorAxis() * (-std::cos(param) * impl->majorRadius()) -
          impl->minorAxis() * (std::sin(param) * impl->minorRadius());
  return eOk;
}

OdResult OdDbEllipse::getArea(double& area) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  // A closed ellipse has no chord, so its area comes from the formula. For an open arc the
  // geometry computes the area, and it may decline.
  if (isClosed()) {
    area = kPi * impl->majorRadius() * impl->minorRadius();
    return eOk;
  }
  return impl->area(impl->startAng(), impl->endAng(), area) ? eOk : eNotApplicable;
}

// ---- drawing and transform -------------------------------------------------------------------

bool OdDbEllipse::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // The implementation is passed as the arc itself, so nothing is copied and the ellipse reaches
  // the drawing as a true curve.
  worldDraw->geometry().ellipArc(*readImpl(this), nullptr, kOdGiArcSimple);
  return true;
}

OdResult OdDbEllipse::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbEllipseImpl* impl = writeImpl(this);
  // The scaled axes are transformed as vectors, which leaves out translation. This happens before
  // the arc changes, so a matrix that collapses both axes is refused with the geometry intact. A
  // collapse of one axis alone is let through.
  const OdGeVector3d major = OdGeVector3d(impl->majorAxis() * impl->majorRadius()).transformBy(xform);
  const OdGeVector3d minor = OdGeVector3d(impl->minorAxis() * impl->minorRadius()).transformBy(xform);
  if (major.isZeroLength() && minor.isZeroLength()) throw OdError(eInvalidInput);
  impl->transformBy(xform);
  OdGeTolerance tol;
  tol.setEqualPoint(1e-6);
  tol.setEqualVector(1e-6);
  // Uneven scaling tilts the axes against each other: unit axes at 45 degrees, stretched by 2
  // along x, become (1.414, 0.707) and (-1.414, 0.707), with a product of -1.5. The arc's formulas
  // need perpendicular axes, so they are made so again within the given tolerance.
  impl->orthogonalizeAxes(tol);
  // Extended data can hold points and distances, which have to follow the entity.
  xDataTransformBy(xform);
  return eOk;
}

// ---- filing and audit ------------------------------------------------------------------------

OdResult OdDbEllipse::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbCurve::readDxfFields(filer);
  if (result != eOk) return result;
  // An entity without the ellipse subclass is accepted as read and keeps the geometry it had.
  if (!filer->atSubclass(kEllipseDxf.subclassName())) return eOk;
  EllipseFields f;
  f.majorAxis = OdGeVector3d(0.0, 0.0, 0.0);
  const OdResult rows = kEllipseDxf.readRows(filer, f, this);
  if (rows != eOk) return rows;
  OdDbAuditInfo* info = filer->auditInfo();
  // DWG reading drops the ellipse at this point, DXF reading throws.
  if (!info && !odDbIsValidRadiusRatio(f.ratio)) throw OdError(eInvalidInput);
  implOf(this)
      ->setFromFile(f.center, f.majorAxis, f.normal, f.ratio, f.startParam, f.endParam, info, this);
  return eOk;
}

void OdDbEllipse::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbEllipseImpl* impl = readImpl(this);
  OdDbCurve::writeDxfFields(filer);
  // The entity groups are written before this test, so an old file still gets them.
  if (filer->fileVersion() <= kDbRelease12) return;
  kEllipseDxf.write(filer, fieldsOf(*impl), this);
}

// DXF reading starts from a zero major axis and refuses a bad ratio outside audit; R12 and
// older files get the entity groups only: both DXF bodies are written by hand.
ODDB_DEFINE_FILING_FORMS(OdDbEllipse, OdDbCurve, kEllipseDxf, DEF, DEF, OWN, OWN, NONE, NONE)

void OdDbEllipse::audit(OdDbAuditInfo* info)
{
  OdDbCurve::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  // The base audit has run by now, so what follows concerns the geometry alone.
  const OdDbEllipseImpl* impl = implOf(this);
  if (impl->majorRadius() <= 1e-10) {
    report(info, this, OdString(OD_T("Zero radius is invalid")), OdString(OD_T("Not >0")), OdString(OD_T("Removed")));
    if (fix) erase();
    return;
  }
  const double ratio = ratioOf(impl);
  if (!odDbIsValidRadiusRatio(ratio)) {
    OdString value, range;
    value.format(OD_T("Ratio %lf"), ratio);
    range.format(OD_T("Not %g..%g"), 1e-06, 1.0);
    report(info, this, value, range, OdString(OD_T("Removed")));
    if (fix) {
      assertWriteEnabled();
      // The major radius is kept and the minor one made equal to it, so the repair yields a
      // circular shape of ratio 1. The ellipse is not erased in this case, and the sweep check
      // below still runs.
      OdDbEllipseImpl* fixed = implOf(this);
      fixed->setMinorRadius(fixed->majorRadius());
    }
  }
  // The difference of the stored parameters is tested, not the polar angles, so a full ellipse
  // with its difference of 2 pi passes.
  if (std::fabs(impl->endAng() - impl->startAng()) < 1e-6) {
    OdString value;
    value.format(OD_T("Start angle (%lf) and end angle are equal (degenerate geometry)"), impl->startAng());
    report(info, this, value, OdString(OD_T("Invalid")), OdString(OD_T("Removed")));
    if (fix) erase();
  }
}

void OdDbEllipseImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // The base class prepares first, while the entity is still in place.
  OdDbCurveImpl::prepareForSave(object, saveType, version);
  if (version <= kDbRelease12) odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
}
