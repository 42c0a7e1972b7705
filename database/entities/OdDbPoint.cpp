// OdDbPoint: run-time class, accessors, the point symbol, transform and filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbPoint.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbPointImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbPoint, OdDbPointImpl)

OdDbPoint::OdDbPoint(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbPoint::~OdDbPoint() = default;

namespace
{

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPointImpl> fileDwg(Io& io, Self& d, const OdDbObject* point)
{
  io.point3d(d.m_position);
  io.planarThickness(d.m_thickness);
  io.onRead(d, [](auto& self) { self.setThickness(self.m_thickness); });
  io.planarExtrusion(d.m_normal);
  io.checkNormal(d.m_normal, point);
  io.real(d.m_xAxisAngle);
}

using PointRows = DxfRows<OdDbPointImpl>;
double thicknessOf(const OdDbPointImpl& d) { return d.m_thickness; }
void setThicknessOf(OdDbPointImpl& d, double v) { d.setThickness(v); }

// R12 puts the thickness first and the normal last: those two rows stand once per form.
const DxfTable<OdDbPointImpl> kPointDxf(
    OD_T("AcDbPoint"),
    {
        PointRows::prop<double>(39, &thicknessOf, &setThicknessOf).opt(0.0).r12Only(),
        PointRows::field(10, &OdDbPointImpl::m_position).r12().elevated(),
        PointRows::prop<double>(39, &thicknessOf, &setThicknessOf).opt(0.0),
        PointRows::normal(210, &OdDbPointImpl::m_normal),
        PointRows::field(50, &OdDbPointImpl::m_xAxisAngle).wire(kDxfAngle).opt(0.0).optFile().r12(),
        PointRows::normal(210, &OdDbPointImpl::m_normal).r12Only(),
        PointRows::elevation(38),
    },
    [](OdDbDxfFiler* filer, OdDbPointImpl&, OdDbObject* point, int code) {
      odDbEntityDxfGroup(filer, point, code);
    });

// The point's frame: its object system at the position, turned by the x-axis angle.
OdGeMatrix3d symbolFrame(const OdDbPointImpl* impl)
{
  OdGePoint3d origin = impl->m_position;
  origin.transformBy(OdGeMatrix3d::worldToPlane(impl->m_normal));
  OdGeMatrix3d rotation;
  rotation.setToRotation(-impl->m_xAxisAngle, OdGeVector3d::kZAxis);
  OdGeMatrix3d translation;
  translation.setToTranslation(origin.asVector());
  return OdGeMatrix3d::planeToWorld(impl->m_normal) * translation * rotation;
}

void segment(OdGiGeometry& geometry, double x0, double y0, double x1, double y1)
{
  const OdGePoint3d points[2] = {OdGePoint3d(x0, y0, 0.0), OdGePoint3d(x1, y1, 0.0)};
  geometry.polyline(2, points, &OdGeVector3d::kZAxis, -1);
}

// The symbol of the mode at size x in the point's frame: a square (64), a circle (32), then
// by the rest a dot (0), nothing (1), a plus (2), a cross (3) or a tick (4).
void drawSymbol(OdGiGeometry& geometry, const OdDbPointImpl* impl, double x, int mode)
{
  const OdGeMatrix3d frame = symbolFrame(impl);
  const bool pushed = !frame.isEqualTo(OdGeMatrix3d::kIdentity);
  if (pushed) geometry.pushModelTransform(frame);
  const double h = x / 2.0;
  if (mode >= 64) {
    const OdGePoint3d square[5] = {OdGePoint3d(-h, -h, 0.0), OdGePoint3d(-h, h, 0.0), OdGePoint3d(h, h, 0.0),
                                   OdGePoint3d(h, -h, 0.0), OdGePoint3d(-h, -h, 0.0)};
    geometry.polyline(5, square, &OdGeVector3d::kZAxis, -1);
    mode -= 64;
  }
  if (mode >= 32) {
    geometry.circle(OdGePoint3d::kOrigin, h, OdGeVector3d::kZAxis);
    mode -= 32;
  }
  switch (mode) {
    case 0: segment(geometry, 0.0, 0.0, 0.0, 0.0); break;
    case 2:
      segment(geometry, -x, 0.0, x, 0.0);
      segment(geometry, 0.0, -x, 0.0, x);
      break;
    case 3: {
      const double s = x * std::sqrt(2.0) / 2.0;
      segment(geometry, -s, -s, s, s);
      segment(geometry, -s, s, s, -s);
      break;
    }
    case 4: segment(geometry, 0.0, 0.0, 0.0, h); break;
    default: break;
  }
  if (pushed) geometry.popModelTransform();
}

// The dot at the position with the point's normal.
void drawDot(OdGiGeometry& geometry, const OdDbPointImpl* impl)
{
  const OdGePoint3d points[2] = {impl->m_position, impl->m_position};
  geometry.polyline(2, points, &impl->m_normal, -1);
}

OdDbDatabase* drawingDatabase(const OdGiCommonDraw* draw)
{
  OdRxObject* object = draw->context()->database();
  OdDbDatabasePtr database = OdDbDatabase::castFrom(object);
  if (database.isNull()) throw OdError_NotThatKindOfClass(object ? object->isA() : nullptr, OdDbDatabase::desc());
  return database.get();
}
}  // namespace

// ---- accessors -------------------------------------------------------------------------------

OdGePoint3d OdDbPoint::position() const { return readImpl(this)->m_position; }
void OdDbPoint::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }
double OdDbPoint::thickness() const { return readImpl(this)->m_thickness; }
void OdDbPoint::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
OdGeVector3d OdDbPoint::normal() const { return readImpl(this)->m_normal; }

void OdDbPoint::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }

double OdDbPoint::xAxisAngle() const { return readImpl(this)->m_xAxisAngle; }
void OdDbPoint::setXAxisAngle(double angle) { writeImpl(this)->m_xAxisAngle = angle; }

bool OdDbPoint::isPlanar() const { return true; }

OdResult OdDbPoint::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbPointImpl* impl = readImpl(this);
  plane.set(impl->m_position, impl->m_normal);
  planarity = 2;
  return eOk;
}

// ---- drawing ---------------------------------------------------------------------------------

bool OdDbPoint::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbPointImpl* impl = readImpl(this);
  OdDbDatabase* database = impl->database() ? impl->database() : drawingDatabase(worldDraw);
  int mode = database->getPDMODE();
  const OdDbObjectId defpoints = database->getLayerDefpointsId(false);
  if (!defpoints.isNull() && const_cast<OdDbPointImpl*>(impl)->layerId() == defpoints) mode = 0;
  const double size = database->getPDSIZE();
  worldDraw->subEntityTraits().setLineWeight(OdDb::kLnWt000);
  OdGiGeometry& geometry = worldDraw->geometry();
  switch (worldDraw->regenType()) {
    case kOdGiStandardDisplay:
    case kOdGiHideOrShadeCommand:
    case kOdGiRenderCommand:
      if (mode == 0) drawDot(geometry, impl);
      return mode <= 1;
    case kOdGiSaveWorldDrawForProxy:
      if (size > 0.0) drawSymbol(geometry, impl, size, mode);
      else drawDot(geometry, impl);
      return true;
    case kOdGiForExtents:
      drawDot(geometry, impl);
      return true;
    default:
      return true;
  }
}

void OdDbPoint::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  const OdDbPointImpl* impl = readImpl(this);
  OdDbDatabase* database = drawingDatabase(viewportDraw);
  double size = database->getPDSIZE();
  const int mode = database->getPDMODE();
  if (size >= -1e-10 && size <= 1e-10) size = -5.0;
  // A mark sized by the viewport is no part of the drawing's extents: measured, the point counts
  // where it stands, so that the view fitted to the extents sizes the marks (and not the
  // reverse, marks of the first view widening the extents that size them again).
  if (size < 0.0 && viewportDraw->viewport().measuringExtents()) {
    drawSymbol(viewportDraw->geometry(), impl, 0.0, 0);
    return;
  }
  double x = size;
  if (size < 0.0) {
    OdGePoint2d lowerLeft, upperRight;
    const OdGiViewport& viewport = viewportDraw->viewport();
    viewport.getViewportDcCorners(lowerLeft, upperRight);
    OdGeVector3d height(0.0, upperRight.y - lowerLeft.y, 0.0);
    height.transformBy(viewport.getEyeToWorldTransform());
    x = -size * height.length() / 100.0 * 0.5;
  }
  viewportDraw->subEntityTraits().setLineType(nullptr);
  drawSymbol(viewportDraw->geometry(), impl, x, mode);
}

// ---- transform -------------------------------------------------------------------------------

OdResult OdDbPoint::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbPointImpl* impl = writeImpl(this);
  impl->m_position.transformBy(xform);
  OdGeVector3d direction(std::cos(impl->m_xAxisAngle), std::sin(impl->m_xAxisAngle), 0.0);
  direction.transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
  impl->OdDb2dEntityImpl::transformBy(xform);
  direction.transformBy(xform);
  direction.transformBy(OdGeMatrix3d::worldToPlane(impl->m_normal));
  impl->m_xAxisAngle = OdGeVector3d::kXAxis.angleTo(OdGeVector3d(direction.x, direction.y, 0.0), OdGeVector3d::kZAxis);
  xDataTransformBy(xform);
  return eOk;
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// R12 DWG: the position (from R11 on x, y and z unless the record's elevation stands for z:
// the writer gives x and y alone when z is 0, as the original release does), then from R11 on
// the normal and the x axis angle.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPointImpl> fileR12Dwg(Io& io, Self& d)
{
  io.thickness(d.m_thickness);
  io.flatPoints(&d.m_position, 1);
  io.flatPoint(d.m_position);
  if (io.version() < kDbRelease10Early) return;
  io.normal(0x01, d.m_normal);
  io.readRule(d.m_normal, odDbUnitNormal);
  io.option(0x02, d.m_xAxisAngle, 0.0, OdDbR12Real());
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbPoint)

ODDB_DEFINE_FILING_FORMS(OdDbPoint, OdDbEntity, kPointDxf, DEF, DEF, DEF, DEF, OWN, DEF)

// The common entity groups come among the point's own: each goes to the entity's group reader.
OdResult OdDbPoint::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbPointImpl* impl = implOf(this);
  impl->m_position = OdGePoint3d();
  return kPointDxf.readR12(filer, *impl, this);
}
