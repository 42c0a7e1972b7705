// OdDb2LineAngularDimension: run-time class, construction and filing.
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDbDimensionR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_MAP_CLASS(OdDb2LineAngularDimension, OdDb2LineAngularDimensionImpl)

OdDb2LineAngularDimension::OdDb2LineAngularDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDb2LineAngularDimension::~OdDb2LineAngularDimension() = default;

static bool alongZ(const OdGeVector3d& normal) { return normal == OdGeVector3d::kZAxis; }

OdGePoint3d OdDb2LineAngularDimensionImpl::arcPointInPlane() const
{
  OdGePoint3d point = m_arcPoint;
  if (!alongZ(m_normal)) point.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  return point;
}

void OdDb2LineAngularDimensionImpl::setArcPointFromPlane(double x, double y)
{
  m_arcPoint = OdGePoint3d(x, y, m_elevation);
  arcPointToWorld();
}

void OdDb2LineAngularDimensionImpl::arcPointToWorld()
{
  if (!alongZ(m_normal)) m_arcPoint.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
}

void OdDb2LineAngularDimensionImpl::endR12Read() { arcPointToWorld(); }

namespace {

// The arc point as x and y of the plane (z is the elevation), the first line's start and end,
// the second line's start and its end (the definition point).
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb2LineAngularDimensionImpl> fileDwg(Io& io, Self& d)
{
  OdGePoint2d arc = io.written([&] {
    const OdGePoint3d plane = d.arcPointInPlane();
    return OdGePoint2d(plane.x, plane.y);
  });
  io.point2d(arc);
  io.onRead(d, [&](auto& self) { self.setArcPointFromPlane(arc.x, arc.y); });
  fileDimensionPoints(io, d.m_xLine1Point, d.m_xLine2Point, d.m_centerPoint, d.m_defPoint);
}

// Group 16 is the arc point in plane coordinates; groups 40 and 50 are dropped.
using TwoLineAngularRows = DxfRows<OdDb2LineAngularDimensionImpl>;
const DxfTable<OdDb2LineAngularDimensionImpl> k2LineAngularDxf(
    OD_T("AcDb2LineAngularDimension"),
    {
        TwoLineAngularRows::field(13, &OdDb2LineAngularDimensionImpl::m_xLine1Point).flatBelow(12).r12(),
        TwoLineAngularRows::field(14, &OdDb2LineAngularDimensionImpl::m_xLine2Point).flatBelow(12).r12(),
        TwoLineAngularRows::field(15, &OdDb2LineAngularDimensionImpl::m_centerPoint).flatBelow(12).r12(),
        TwoLineAngularRows::fieldAs(16, &OdDb2LineAngularDimensionImpl::m_arcPoint,
                                    [](const OdDb2LineAngularDimensionImpl& d, const OdDbObject*) {
                                      return d.arcPointInPlane();
                                    })
            .flatBelow(12)
            .r12(),
    });
}  // namespace


OdResult OdDb2LineAngularDimension::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbDimension::readDxfFields(filer);
  if (result != eOk) return result;
  OdDb2LineAngularDimensionImpl* impl = implOf(this);
  if (!filer->atSubclass(k2LineAngularDxf.subclassName())) return eOk;
  const OdResult read = k2LineAngularDxf.readRows(filer, *impl, this);
  impl->arcPointToWorld();
  return read;
}

ODDB_DEFINE_FILING_FORMS(OdDb2LineAngularDimension, OdDbDimension, k2LineAngularDxf, DEF, DEF, OWN, DEF, NONE, NONE)

// R12: groups 13 to 15 as the three-point kind has them, then the arc point (in the plane,
// taken to the world at the record's end).
ODDB_DIMENSION_R12_ROWS(OdDb2LineAngularDimensionImpl, k2LineAngularDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDb2LineAngularDimension, OdGePoint3d, arcPoint, setArcPoint, m_arcPoint)
ODDB_DIMENSION_ACCESSORS(OdDb2LineAngularDimension, OdGePoint3d, xLine1Start, setXLine1Start, m_xLine1Point)
ODDB_DIMENSION_ACCESSORS(OdDb2LineAngularDimension, OdGePoint3d, xLine1End, setXLine1End, m_xLine2Point)
ODDB_DIMENSION_ACCESSORS(OdDb2LineAngularDimension, OdGePoint3d, xLine2Start, setXLine2Start, m_centerPoint)
ODDB_DIMENSION_ACCESSORS(OdDb2LineAngularDimension, OdGePoint3d, xLine2End, setXLine2End, m_defPoint)

// ---- transform ------------------------------------------------------------------------------

ODDB_DIMENSION_TRANSFORM_POINTS(OdDb2LineAngularDimensionImpl, OdDb3PointAngularDimensionImpl, &m_arcPoint)

namespace
{
// R12 DWG: the line points as 13, 14 and 15, the arc point as 16 in the dimension's plane
// (before R11 as read).
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb2LineAngularDimensionImpl> fileR12Dwg(Io& io, Self& d)
{
  OdDbR12DwgDimensionParts<Self> parts;
  parts.p13 = &d.m_xLine1Point, parts.p14 = &d.m_xLine2Point, parts.p15 = &d.m_centerPoint;
  parts.p16 = d.arcPointInPlane();
  odDbFileR12DwgDimension(io, d, parts);
  io.onRead(d, [&io, &parts](auto& self) {
    if (io.version() >= kDbRelease10Early) self.setArcPointFromPlane(parts.p16.x, parts.p16.y);
    else self.m_arcPoint = parts.p16;
  });
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDb2LineAngularDimension)
