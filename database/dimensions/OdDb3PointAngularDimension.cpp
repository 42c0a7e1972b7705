// OdDb3PointAngularDimension: run-time class, construction and filing.
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/dimensions/OdDbDimensionR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDb3PointAngularDimensionImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_MAP_CLASS(OdDb3PointAngularDimension, OdDb3PointAngularDimensionImpl)

OdDb3PointAngularDimension::OdDb3PointAngularDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDb3PointAngularDimension::~OdDb3PointAngularDimension() = default;

namespace {

// The arc point (the definition point), the extension-line points and the centre.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb3PointAngularDimensionImpl> fileDwg(Io& io, Self& d)
{
  fileDimensionPoints(io, d.m_defPoint, d.m_xLine1Point, d.m_xLine2Point, d.m_centerPoint);
}

using ThreePointAngularRows = DxfRows<OdDb3PointAngularDimensionImpl>;
const DxfTable<OdDb3PointAngularDimensionImpl> k3PointAngularDxf(
    OD_T("AcDb3PointAngularDimension"),
    {
        ThreePointAngularRows::field(13, &OdDb3PointAngularDimensionImpl::m_xLine1Point).flatBelow(12).r12(),
        ThreePointAngularRows::field(14, &OdDb3PointAngularDimensionImpl::m_xLine2Point).flatBelow(12).r12(),
        ThreePointAngularRows::field(15, &OdDb3PointAngularDimensionImpl::m_centerPoint).flatBelow(12).r12(),
    });
}  // namespace

ODDB_DEFINE_FILING(OdDb3PointAngularDimension, OdDbDimension, k3PointAngularDxf)

// R12: the two extension-line points and the centre (2D before version 12).
ODDB_DIMENSION_R12_ROWS(OdDb3PointAngularDimensionImpl, k3PointAngularDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDb3PointAngularDimension, OdGePoint3d, arcPoint, setArcPoint, m_defPoint)
ODDB_DIMENSION_ACCESSORS(OdDb3PointAngularDimension, OdGePoint3d, xLine1Point, setXLine1Point, m_xLine1Point)
ODDB_DIMENSION_ACCESSORS(OdDb3PointAngularDimension, OdGePoint3d, xLine2Point, setXLine2Point, m_xLine2Point)
ODDB_DIMENSION_ACCESSORS(OdDb3PointAngularDimension, OdGePoint3d, centerPoint, setCenterPoint, m_centerPoint)

// ---- transform and elevation ----------------------------------------------------------------

ODDB_DIMENSION_TRANSFORM_POINTS(OdDb3PointAngularDimensionImpl, OdDbDimensionImpl, &m_xLine1Point,
                                &m_xLine2Point, &m_centerPoint)
ODDB_DIMENSION_ELEVATE_POINTS(OdDb3PointAngularDimensionImpl, OdDbDimensionImpl, &m_xLine1Point,
                              &m_xLine2Point, &m_centerPoint)

namespace
{
// R12 DWG: the extension line points as 13 and 14, the center as 15.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb3PointAngularDimensionImpl> fileR12Dwg(Io& io, Self& d)
{
  OdDbR12DwgDimensionParts<Self> parts;
  parts.p13 = &d.m_xLine1Point, parts.p14 = &d.m_xLine2Point, parts.p15 = &d.m_centerPoint;
  odDbFileR12DwgDimension(io, d, parts);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDb3PointAngularDimension)
