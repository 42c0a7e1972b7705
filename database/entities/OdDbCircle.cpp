// OdDbCircle: run-time class, accessors, curve queries, drawing, transform and filing; and
// the circle and arc implementations they share.
#include "database/entities/OdDbCircle.h"
#include <cmath>
#include <type_traits>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircleImpl.h"
#include "database/entities/OdDbArcImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

// Implements the circle entity and, for the arc as well, the shared geometry and filing. The
// public methods are thin: they fetch the implementation object and pass the work to it or to its
// fields. The centre is kept in world coordinates while DXF and DWG carry it in the object system
// of the normal, so reading stores or holds the raw centre first and converts it once the normal
// is known. Arc methods call the circle's version first and then deal with their two angles. A
// transform that would turn the circle into an ellipse is refused, and the transformed copy then
// falls back to a real ellipse.
ODDB_DEFINE_MAP_CLASS(OdDbCircle, OdDbCircleImpl)

OdDbCircle::OdDbCircle(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbCircle::~OdDbCircle() = default;

namespace
{
const double kCircleTwoPi = 6.283185307179586476925286766559;
const double kHalfPi = 1.5707963267948966192313216916398;

// The angle of the vector from the x axis about z, in [0, 2 pi).
double angleOf(const OdGeVector3d& v) { return OdGeVector3d::kXAxis.angleTo(OdGeVector3d(v.x, v.y, 0.0), OdGeVector3d::kZAxis); }

// ---- the circle's own DXF groups ----------------------------------------------------------------

// The rows the arc's R12 groups share with the circle's, for either implementation.
template <class I>
DxfRow thicknessRow()
{
  // Reading goes through setThickness and not straight to the field, as the DWG sequence does too.
  return DxfRows<I>::template prop<double>(39, [](const I& d) { return d.m_thickness; },
                                           [](I& d, double v) { d.setThickness(v); })
      .opt(0.0);
}
// The centre is filed in the object system; it goes to the world after the groups (R12: with
// the elevation as its z when no z came, 2D before release 12).
template <class I>
OdGePoint3d ocsCenterOf(const I& d, const OdDbObject*)
{
  return d.ocsCenter();
}
template <class I>
DxfRow centerRow()
{
  // Writing converts through ocsCenterOf, but reading puts the raw group into m_center. Until
  // setOcsCenter has run, the field therefore holds object system coordinates.
  return DxfRows<I>::fieldAs(10, &I::m_center, &ocsCenterOf<I>).flatBelow(12).elevated();
}
template <class I>
DxfRow radiusRow()
{
  return DxfRows<I>::field(40, &I::m_radius).precision(16);
}
template <class I>
DxfRow normalRow()
{
  return DxfRows<I>::normal(210, &I::m_normal).since(12);
}

using CircleRows = DxfRows<OdDbCircleImpl>;
// One table serves both forms: rows marked r12 also belong to the R12 groups, which have no
// subclass marker. Groups that match no row go to the entity's reader.
const DxfTable<OdDbCircleImpl> kCircleDxf(
    OD_T("AcDbCircle"),
    {
        thicknessRow<OdDbCircleImpl>().r12(),
        centerRow<OdDbCircleImpl>().r12(),
        // The elevation counts for the bag filer only.
        CircleRows::custom(38,
                           [](OdDbDxfFiler* filer, OdDbCircleImpl& d, OdDbObject*) {
                             // The value is read whatever the filer's kind. At this point m_center
                             // is still in the object system, so its z is the elevation along the
                             // normal.
                             const double elevation = filer->readDouble();
                             if (filer->filerKind() == OdDbFiler::kBagFiler) d.m_center.z = elevation;
                           },
                           nullptr),
        radiusRow<OdDbCircleImpl>().r12(),
        normalRow<OdDbCircleImpl>().r12(),
        CircleRows::elevation(38),
    },
    [](OdDbDxfFiler* filer, OdDbCircleImpl&, OdDbObject* object, int code) { odDbEntityDxfGroup(filer, object, code); });

// R12 has no subclasses: an arc is the circle's groups with the angles before the normal.
using ArcRows = DxfRows<OdDbArcImpl>;
// The rows marked r12Only are left to OdDbCircleImpl in the newer form, where the circle's
// subclass comes before the arc's. There the arc's own part is just its two angles.
const DxfTable<OdDbArcImpl> kArcDxf(
    OD_T("AcDbArc"),
    {
        thicknessRow<OdDbArcImpl>().r12Only(),
        centerRow<OdDbArcImpl>().r12Only(),
        radiusRow<OdDbArcImpl>().r12Only(),
        ArcRows::field(50, &OdDbArcImpl::m_startAngle).wire(kDxfAngle).r12(),
        ArcRows::field(51, &OdDbArcImpl::m_endAngle).wire(kDxfAngle).r12(),
        normalRow<OdDbArcImpl>().r12Only(),
        ArcRows::elevation(38),
    },
    [](OdDbDxfFiler* filer, OdDbArcImpl&, OdDbObject* object, int code) { odDbEntityDxfGroup(filer, object, code); });

// DWG: the centre in the object system, the radius (none below zero), thickness and normal;
// an arc's angles follow.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbCircleImpl, OdDbArcImpl> fileDwg(Io& io, Self& d, const OdDbObject* object)
{
  // The centre goes through a local variable because the normal comes later in the record. On
  // reading it waits here in the object system until setOcsCenter below.
  OdGePoint3d center = io.written([&] { return d.ocsCenter(); });
  io.point3d(center);
  io.real(d.m_radius);
  io.onRead(d, [](auto& self) {
    // A stored radius of -2 is read as 0; writing leaves the value as it is.
    if (self.m_radius < 0.0) self.m_radius = 0.0;
  });
  io.planarThickness(d.m_thickness);
  io.onRead(d, [](auto& self) { self.setThickness(self.m_thickness); });
  io.planarExtrusion(d.m_normal);
  io.checkNormal(d.m_normal, object);
  // Has to follow the normal: converting earlier would use the normal the object had before the
  // read.
  io.onRead(d, [&](auto& self) { self.setOcsCenter(center); });
  // Self may be const, so the qualifier is removed before the comparison; otherwise a const arc
  // would not match and its angles would be skipped. They stay last in the sequence.
  if constexpr (std::is_same_v<std::remove_const_t<Self>, OdDbArcImpl>) {
    io.real(d.m_startAngle);
    io.real(d.m_endAngle);
  }
}

// R12: the centre read from zero, then taken to the world once the normal is known.
template <class I>
OdResult readR12(const DxfTable<I>& table, OdDbDxfFiler* filer, I& d, OdDbObject* object)
{
  // Without the reset a file that lacks a coordinate would keep the old one, and that old world
  // value would then be converted as if it were in the object system.
  d.m_center = OdGePoint3d();
  const OdResult result = table.readR12(filer, d, object);
  // Runs even when the read failed, because whatever rows were read have left object system values
  // in m_center.
  d.setOcsCenter(d.m_center);
  return result;
}
}  // namespace

// ---- the implementations ---------------------------------------------------------------------

OdGePoint3d OdDbCircleImpl::ocsCenter() const
{
  // For the default normal both systems are the same, and returning early keeps the coordinates
  // free of rounding.
  if (!odDbIsNonDefaultNormal(m_normal)) return m_center;
  OdGePoint3d center = m_center;
  return center.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
}

// Uses the current m_normal, so the normal must be set first. For the normal (0, 0, -1) the x axis
// of the plane is (-1, 0, 0), and the centre (2, 3, 4) is stored as (-2, 3, -4).
void OdDbCircleImpl::setOcsCenter(const OdGePoint3d& center)
{
  m_center = center;
  if (odDbIsNonDefaultNormal(m_normal)) m_center.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
}

OdGePoint3d OdDbCircleImpl::pointAt(double angle) const
{
  // The point is built in the object system, where the circle lies flat at the centre's z, and
  // then taken to the world in one step.
  OdGePoint3d point = ocsCenter() + OdGeVector3d(m_radius * std::cos(angle), m_radius * std::sin(angle), 0.0);
  return point.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
}

OdGeVector3d OdDbCircleImpl::derivAt(double angle, int order) const
{
  // Each derivative of the sine and cosine is a shift by a quarter turn. At angle 0 with radius r,
  // order 1 gives (0, r) and order 2 gives (-r, 0), which points at the centre.
  const double a = angle + order * kHalfPi;
  OdGeVector3d deriv(m_radius * std::cos(a), m_radius * std::sin(a), 0.0);
  return deriv.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
}

OdResult OdDbCircleImpl::circleParamAtPoint(const OdGePoint3d& point, double& param) const
{
  OdGePoint3d q = point;
  q.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  const OdGePoint3d c = ocsCenter();
  // In the object system the circle's plane is the one with the centre's z, so this difference is
  // the distance of the point from the plane.
  if (std::fabs(q.z - c.z) > 1e-10) return eInvalidInput;
  // Both differences must be tiny to reject the point, since only then has it no direction from
  // the centre. For a centre at the origin, (0, 2, 0) passes and gives pi / 2 whatever the radius.
  if (std::fabs(q.x - c.x) <= 1e-10 && std::fabs(q.y - c.y) <= 1e-10) return eInvalidInput;
  param = angleOf(q - c);
  return eOk;
}

OdResult OdDbCircleImpl::transformBy(const OdGeMatrix3d& m)
{
  // Taken before anything changes: the two axes of the circle's plane are sent through the matrix
  // to see how it treats that plane.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  const OdGeVector3d x = OdGeVector3d(toWorld.getCsXAxis()).transformBy(m);
  const OdGeVector3d y = OdGeVector3d(toWorld.getCsYAxis()).transformBy(m);
  const double lx = x.length();
  const double ly = y.length();
  // The images must be equally long and perpendicular. For a circle in the xy plane, scales (2, 2,
  // 5) pass and double the radius, while (2, 1, 1) give a ratio of 2 and fail. The zero test comes
  // first because it guards the division.
  if (ly == 0.0 || std::fabs(lx / ly - 1.0) > 1e-10 || std::fabs(x.dotProduct(y)) > 1e-10 * lx * ly)
    return eCannotTransformByNonUniformScalingMatrix;
  // No member is touched before this line, which is why a refused matrix leaves the circle as it
  // was.
  OdDb2dEntityImpl::transformBy(m);
  m_center.transformBy(m);
  m_radius *= lx;
  return eOk;
}

OdResult OdDbCircleImpl::readDxfSubclass(OdDbDxfFiler* filer, OdDbObject* object)
{
  // A filer that stands at another subclass is no error: nothing is read and the centre is not
  // converted.
  if (!filer->atSubclass(kCircleDxf.subclassName())) return eOk;
  const OdResult result = kCircleDxf.readRows(filer, *this, object);
  // The rows left the centre in the object system, and group 210 may come after group 10, so the
  // conversion waits for the last row.
  setOcsCenter(m_center);
  return result;
}

void OdDbCircleImpl::writeDxfSubclass(OdDbDxfFiler* filer, const OdDbObject* object) const
{
  kCircleDxf.write(filer, *this, object);
}

OdResult OdDbCircleImpl::readDxfR12(OdDbDxfFiler* filer, OdDbObject* object) { return readR12(kCircleDxf, filer, *this, object); }

// Shifts the end angle by whole turns into [start, start + 2 pi), so it never lies below the
// start. From 350 to 10 degrees the quotient is -340 / 360, its floor is -1 and the end becomes
// 370.
double OdDbArcImpl::endParam() const
{
  return m_endAngle - std::floor((m_endAngle - m_startAngle) / kCircleTwoPi) * kCircleTwoPi;
}

OdResult OdDbArcImpl::transformBy(const OdGeMatrix3d& m)
{
  // The end points are taken in the world before the circle changes; afterwards the old radius,
  // centre and normal are gone.
  OdGePoint3d start = pointAt(m_startAngle);
  OdGePoint3d end = pointAt(m_endAngle);
  const OdResult result = OdDbCircleImpl::transformBy(m);
  if (result != eOk) return result;
  // Built from m_normal after the circle's transform. The angles must be measured again, because
  // the x axis of the new plane need not be the image of the old one.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  start.transformBy(m).transformBy(toPlane);
  end.transformBy(m).transformBy(toPlane);
  OdGePoint3d center = m_center;
  center.transformBy(toPlane);
  m_startAngle = angleOf(start - center);
  m_endAngle = angleOf(end - center);
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  m.getCoordSystem(origin, x, y, z);
  // A negative triple product means the matrix mirrors, which reverses the direction of the arc.
  // Take an arc from 0 to 90 degrees mirrored in x while the normal stays (0, 0, 1): its ends land
  // at 180 and 90, and the swap gives 90 to 180. Without it the arc would cover the other three
  // quarters.
  if (x.crossProduct(y).dotProduct(z) < 0.0) std::swap(m_startAngle, m_endAngle);
  return eOk;
}

OdResult OdDbArcImpl::readDxfSubclass(OdDbDxfFiler* filer, OdDbObject* object)
{
  // The circle's subclass comes first in the file, so it must be used up before the arc's table
  // looks for its own. Writing keeps the same order.
  const OdResult result = OdDbCircleImpl::readDxfSubclass(filer, object);
  if (result != eOk) return result;
  return kArcDxf.read(filer, *this, object);
}

void OdDbArcImpl::writeDxfSubclass(OdDbDxfFiler* filer, const OdDbObject* object) const
{
  OdDbCircleImpl::writeDxfSubclass(filer, object);
  kArcDxf.write(filer, *this, object);
}

OdResult OdDbArcImpl::readDxfR12(OdDbDxfFiler* filer, OdDbObject* object) { return readR12(kArcDxf, filer, *this, object); }

// ---- accessors -------------------------------------------------------------------------------

OdGePoint3d OdDbCircle::center() const { return readImpl(this)->m_center; }
void OdDbCircle::setCenter(const OdGePoint3d& center) { writeImpl(this)->m_center = center; }
double OdDbCircle::radius() const { return readImpl(this)->m_radius; }
void OdDbCircle::setRadius(double radius) { writeImpl(this)->m_radius = radius; }
double OdDbCircle::thickness() const { return readImpl(this)->m_thickness; }
void OdDbCircle::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
OdGeVector3d OdDbCircle::normal() const { return readImpl(this)->m_normal; }

// The centre is in world coordinates, so a new normal tilts the circle about its centre and
// nothing needs converting.
void OdDbCircle::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }

bool OdDbCircle::isPlanar() const { return true; }

OdResult OdDbCircle::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbCircleImpl* impl = readImpl(this);
  plane.set(impl->m_center, impl->m_normal);
  planarity = 1;
  return eOk;
}

// ---- curve -----------------------------------------------------------------------------------

bool OdDbCircle::isClosed() const { return true; }
bool OdDbCircle::isPeriodic() const { return true; }

OdResult OdDbCircle::getStartParam(double& param) const
{
  readImpl(this);
  param = 0.0;
  return eOk;
}

OdResult OdDbCircle::getEndParam(double& param) const
{
  readImpl(this);
  param = kCircleTwoPi;
  return eOk;
}

OdResult OdDbCircle::getStartPoint(OdGePoint3d& point) const
{
  point = readImpl(this)->pointAt(0.0);
  return eOk;
}

// The parameters 0 and 2 pi name the same point, and taking the start makes both ends exactly
// equal, without rounding.
OdResult OdDbCircle::getEndPoint(OdGePoint3d& point) const { return getStartPoint(point); }

OdResult OdDbCircle::getPointAtParam(double param, OdGePoint3d& point) const
{
  point = readImpl(this)->pointAt(param);
  return eOk;
}

OdResult OdDbCircle::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  return readImpl(this)->circleParamAtPoint(point, param);
}

OdResult OdDbCircle::getDistAtParam(double param, double& dist) const
{
  // Arc length from angle 0: for radius 2 and parameter pi it is 2 pi. The parameter is not
  // reduced to one turn, so 4 pi gives twice the circumference; getParamAtDist is the inverse.
  dist = readImpl(this)->m_radius * param;
  return eOk;
}

OdResult OdDbCircle::getParamAtDist(double dist, double& param) const
{
  param = dist / readImpl(this)->m_radius;
  return eOk;
}

OdResult OdDbCircle::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
  deriv = readImpl(this)->derivAt(param, 1);
  return eOk;
}

OdResult OdDbCircle::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
  deriv = readImpl(this)->derivAt(param, 2);
  return eOk;
}

OdResult OdDbCircle::getArea(double& area) const
{
  const double r = readImpl(this)->m_radius;
  area = kCircleTwoPi / 2.0 * r * r;
  return eOk;
}

// ---- drawing and transform -------------------------------------------------------------------

// A shaded view fills the circle.
bool OdDbCircle::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbCircleImpl* impl = readImpl(this);
  if (worldDraw->regenType() == kOdGiHideOrShadeCommand) worldDraw->subEntityTraits().setFillType(kOdGiFillAlways);
  worldDraw->geometry().circle(impl->m_center, impl->m_radius, impl->m_normal);
  return true;
}

OdResult OdDbCircle::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdResult result = writeImpl(this)->transformBy(xform);
  // The extended data follows only a transform that succeeded, so geometry and data stay in step.
  if (result == eOk) xDataTransformBy(xform);
  return result;
}

OdResult OdDbCircle::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // The ordinary copy is tried first, and a null copy counts as a failure even with eOk. For a
  // circle in the xy plane, scales (2, 1, 1) are refused by transformBy and lead to the ellipse
  // below, over the full range of 0 to 2 pi.
  if (OdDbCurve::subGetTransformedCopy(xform, copy) == eOk && !copy.isNull()) return eOk;
  // Callers get a result code, so an OdError thrown while the ellipse is made is turned into its
  // code here.
  try {
    return odDbEllipseOfCircle(this, *readImpl(this), 0.0, kCircleTwoPi, xform, copy);
  } catch (const OdError& error) {
    return error.code();
  }
}

// ---- filing ----------------------------------------------------------------------------------

OdGePoint3d odDbR12CircleToOcs(const OdGePoint3d& center, const OdGeVector3d& normal)
{
  OdGePoint3d p = center;
  // The inverse of the matrix that odDbR12CircleFromOcs applies, under the same test, so a centre
  // written and read with one normal comes back to the same place.
  if (odDbR12OffZ(normal)) p.transformBy(OdGeMatrix3d::planeToWorld(normal).inverse());
  return p;
}

OdGePoint3d odDbR12CircleFromOcs(const OdGePoint3d& center, const OdGeVector3d& normal)
{
  OdGePoint3d p = center;
  if (odDbR12OffZ(normal)) p.transformBy(OdGeMatrix3d::planeToWorld(normal));
  return p;
}

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbCircleImpl> fileR12Dwg(Io& io, Self& d)
{
  // A circle has nothing to file between the radius and the normal, hence the empty step; that is
  // the place for an arc's angles.
  odDbFileR12DwgCircle(io, d, [](Io&, Self&) {});
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbCircle)

OdResult OdDbCircle::readDxfFields(OdDbDxfFiler* filer)
{
  // The base reads its part first and an error there stops the read, so the circle's subclass is
  // not looked for in a filer that has failed.
  const OdResult result = OdDbCurve::readDxfFields(filer);
  if (result != eOk) return result;
  return implOf(this)->readDxfSubclass(filer, this);
}

// The common entity groups come among the circle's own: each goes to the entity's group reader.
OdResult OdDbCircle::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // OdDbCurve's reader is not called in this form, so the check for write access is made here.
  assertWriteEnabled(false, false);
  return implOf(this)->readDxfR12(filer, this);
}

// Reading DXF takes the centre to the world once the normal is known; the arc's DXF forms
// (OdDbArc.cpp) add its subclass to the circle's.
ODDB_DEFINE_FILING_FORMS(OdDbCircle, OdDbCurve, kCircleDxf, DEF, DEF, OWN, DEF, OWN, DEF)
ODDB_DEFINE_FILING_FORMS(OdDbArc, OdDbCurve, kArcDxf, DEF, DEF, OWN, OWN, OWN, DEF)
