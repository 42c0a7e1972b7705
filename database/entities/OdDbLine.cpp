// OdDbLine: run-time class, accessors, curve queries, drawing, transform and filing.
#include "database/entities/OdDbLine.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbLineImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

// Answers the curve queries of a segment from its two stored points, and draws, transforms and
// files them. The parameter is the distance from the start, so it runs from 0 to the length and
// converts to a distance unchanged. Accessors and queries reach the data through readImpl or
// writeImpl, while the DXF readers fill it through the table kLineDxf. Each of the two DWG forms
// has a template function whose order of calls is the order of the fields.
ODDB_DEFINE_MAP_CLASS(OdDbLine, OdDbLineImpl)

OdDbLine::OdDbLine(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbLine::~OdDbLine() = default;

namespace
{

// The points, then the thickness and the normal. On a DWG file stream from version 22 on the
// points take their compact pair form.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLineImpl> fileDwg(Io& io, Self& d, const OdDbObject* line)
{
  io.linePoints(d.m_startPoint, d.m_endPoint);
  io.planarThickness(d.m_thickness);
  io.onRead(d, [](auto& self) { self.setThickness(self.m_thickness); });
  io.planarExtrusion(d.m_normal);
  io.checkNormal(d.m_normal, line);
}

using LineRows = DxfRows<OdDbLineImpl>;
const DxfTable<OdDbLineImpl> kLineDxf(
    OD_T("AcDbLine"),
    {
        LineRows::prop<double>(
            39, [](const OdDbLineImpl& d) { return d.m_thickness; },
            [](OdDbLineImpl& d, double v) { d.setThickness(v); })
            .opt(0.0)
            .r12(),
        LineRows::field(10, &OdDbLineImpl::m_startPoint).r12().flatBelow(12).elevated(),
        LineRows::field(11, &OdDbLineImpl::m_endPoint).r12().flatBelow(12).elevated(),
        LineRows::normal(210, &OdDbLineImpl::m_normal).r12().since(12),
        LineRows::elevation(38),
    },
    [](OdDbDxfFiler* filer, OdDbLineImpl&, OdDbObject* line, int code) {
      odDbEntityDxfGroup(filer, line, code);
    });
}  // namespace

// ---- accessors -------------------------------------------------------------------------------

OdGePoint3d OdDbLine::startPoint() const { return readImpl(this)->m_startPoint; }
// The setters of the ends leave normal and thickness alone and accept equal ends; getPointAtParam
// and getParamAtPoint then return eDegenerateGeometry.
void OdDbLine::setStartPoint(const OdGePoint3d& point) { writeImpl(this)->m_startPoint = point; }
OdGePoint3d OdDbLine::endPoint() const { return readImpl(this)->m_endPoint; }
void OdDbLine::setEndPoint(const OdGePoint3d& point) { writeImpl(this)->m_endPoint = point; }
double OdDbLine::thickness() const { return readImpl(this)->m_thickness; }
void OdDbLine::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
OdGeVector3d OdDbLine::normal() const { return readImpl(this)->m_normal; }

// Unit length matters to subGetGeomExtents, which multiplies the normal by the thickness: (0,0,2)
// is stored as (0,0,1), so a thickness of 3 lifts by 3, not 6.
void OdDbLine::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }

bool OdDbLine::isPlanar() const { return true; }

OdResult OdDbLine::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbLineImpl* impl = readImpl(this);
  plane.set(impl->m_startPoint, impl->m_normal);
  planarity = 2;
  return eOk;
}

// ---- curve -----------------------------------------------------------------------------------

bool OdDbLine::isClosed() const { return false; }
bool OdDbLine::isPeriodic() const { return false; }

OdResult OdDbLine::getStartParam(double& param) const
{
  readImpl(this);
  param = 0.0;
  return eOk;
}

OdResult OdDbLine::getEndParam(double& param) const
{
  const OdDbLineImpl* impl = readImpl(this);
  // From (0,0,0) to (3,4,0) the end parameter is 5. A line of zero length has the single parameter
  // 0.
  param = (impl->m_endPoint - impl->m_startPoint).length();
  return eOk;
}

OdResult OdDbLine::getStartPoint(OdGePoint3d& point) const
{
  point = readImpl(this)->m_startPoint;
  return eOk;
}

OdResult OdDbLine::getEndPoint(OdGePoint3d& point) const
{
  point = readImpl(this)->m_endPoint;
  return eOk;
}

OdResult OdDbLine::getPointAtParam(double param, OdGePoint3d& point) const
{
  const OdDbLineImpl* impl = readImpl(this);
  const OdGeVector3d d = impl->m_endPoint - impl->m_startPoint;
  const double length = d.length();
  // Guards the division below, so an exact comparison with 0 is enough.
  if (length == 0.0) return eDegenerateGeometry;
  point = impl->m_startPoint + d * (param / length);
  // The range is checked without tolerance: on a line of length 10 from the origin along x,
  // parameter 12 writes (12,0,0) and returns eInvalidInput.
  return (param >= 0.0 && param <= length) ? eOk : eInvalidInput;
}

OdResult OdDbLine::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  const OdDbLineImpl* impl = readImpl(this);
  const OdGeVector3d d = impl->m_endPoint - impl->m_startPoint;
  const double length = d.length();
  if (length == 0.0) return eDegenerateGeometry;
  // Projects the point onto the line; dividing by the length once turns the dot product into a
  // distance. For (0,0,0) to (10,0,0) and the point (3,0,0) this is 30 / 10 = 3.
  double p = (point - impl->m_startPoint).dotProduct(d) / length;
  param = p;
  if (p < -1e-10 || p > length + 1e-10) return eInvalidInput;
  // The projection alone says nothing about the distance from the line: (3,1,0) also projects to
  // 3, but its foot (3,0,0) differs from it. The caller's param already holds 3 when this fails.
  if (!(impl->m_startPoint + d * (p / length)).isEqualTo(point)) return eInvalidInput;
  // A value accepted within the 1e-10 slack is clamped, so that getPointAtParam, which has no
  // slack, takes it back.
  if (p < 0.0) p = 0.0;
  if (p > length) p = length;
  param = p;
  return eOk;
}

OdResult OdDbLine::getDistAtParam(double param, double& dist) const
{
  readImpl(this);
  // No range check here or in getParamAtDist: a value beyond the end passes through with eOk.
  dist = param;
  return eOk;
}

OdResult OdDbLine::getParamAtDist(double dist, double& param) const
{
  readImpl(this);
  param = dist;
  return eOk;
}

OdResult OdDbLine::getFirstDeriv(double, OdGeVector3d& deriv) const
{
  const OdDbLineImpl* impl = readImpl(this);
  // Not normalised: the vector is as long as the line, and zero with eOk when the ends coincide.
  deriv = impl->m_endPoint - impl->m_startPoint;
  return eOk;
}

OdResult OdDbLine::getSecondDeriv(double, OdGeVector3d& deriv) const
{
  readImpl(this);
  deriv = OdGeVector3d(0.0, 0.0, 0.0);
  return eOk;
}

OdResult OdDbLine::getArea(double& area) const
{
  readImpl(this);
  area = 0.0;
  return eOk;
}

// ---- drawing, transform, extents -------------------------------------------------------------

bool OdDbLine::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbLineImpl* impl = readImpl(this);
  // The ends are separate members, so they are copied into the contiguous array that polyline
  // takes.
  const OdGePoint3d points[2] = {impl->m_startPoint, impl->m_endPoint};
  worldDraw->geometry().polyline(2, points, &impl->m_normal, -1);
  return true;
}

OdResult OdDbLine::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbLineImpl* impl = writeImpl(this);
  impl->m_startPoint.transformBy(xform);
  impl->m_endPoint.transformBy(xform);
  impl->OdDb2dEntityImpl::transformBy(xform);
  // Extended data can hold points and distances of its own, which have to follow the line.
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbLine::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdDbLineImpl* impl = readImpl(this);
  // Starts from empty extents, so nothing the caller had in them is merged into the result.
  extents = OdGeExtents3d();
  extents.addPoint(impl->m_startPoint);
  extents.addPoint(impl->m_endPoint);
  // A negative thickness counts too: with normal (0,0,1) and thickness -2, a line at z 0 reaches
  // down to z -2.
  if (impl->m_thickness > 1e-10 || impl->m_thickness < -1e-10) {
    const OdGeVector3d lift = impl->m_normal * impl->m_thickness;
    extents.addPoint(impl->m_startPoint + lift);
    extents.addPoint(impl->m_endPoint + lift);
  }
  return eOk;
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// R12 DWG: the two points (from R11 on x, y and z unless the record's elevation stands for
// z: the writer gives x and y alone when both z are 0), the normal. The 3D line of R10 and R11 gives z only when its option bit says so.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLineImpl> fileR12Dwg(Io& io, Self& d)
{
  io.thickness(d.m_thickness);
  if (io.recordType() == 21 && io.version() <= kDbRelease9) {
    if (io.version() <= kDbRelease25) return;
    io.elevationPoint(d.m_startPoint);
    // The z left by elevationPoint serves as the default, so that call has to come first.
    io.option(0x01, d.m_startPoint.z, d.m_startPoint.z, OdDbR12Real());
    io.elevationPoint(d.m_endPoint);
    io.option(0x02, d.m_endPoint.z, d.m_endPoint.z, OdDbR12Real());
    return;
  }
  // Both ends are shown to flatPoints before either is filed, because the choice to leave out z is
  // made for the pair: z values 0 and 5 need z on both points.
  const OdGePoint3d ends[2] = {d.m_startPoint, d.m_endPoint};
  io.flatPoints(ends, 2);
  io.flatPoint(d.m_startPoint);
  io.flatPoint(d.m_endPoint);
  if (io.version() >= kDbRelease10Early) io.normal(0x01, d.m_normal);
  // Brings a normal that was read to unit length, the same rule as in setNormal.
  io.readRule(d.m_normal, odDbUnitNormal);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbLine)

ODDB_DEFINE_FILING_FORMS(OdDbLine, OdDbCurve, kLineDxf, DEF, DEF, OWN, DEF, OWN, DEF)

OdResult OdDbLine::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbCurve::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(kLineDxf.subclassName())) return eOk;
  OdDbLineImpl* impl = implOf(this);
  // Resets both ends before the rows are read, so that a missing point group leaves the origin and
  // not an earlier value.
  impl->m_startPoint = OdGePoint3d();
  impl->m_endPoint = OdGePoint3d();
  return kLineDxf.readRows(filer, *impl, this);
}

// The common entity groups come among the line's own: each goes to the entity's group reader.
OdResult OdDbLine::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbLineImpl* impl = implOf(this);
  impl->m_startPoint = OdGePoint3d();
  impl->m_endPoint = OdGePoint3d();
  // R12 DXF has no subclass markers, so the rows are read without the atSubclass test of
  // readDxfFields.
  return kLineDxf.readR12(filer, *impl, this);
}
