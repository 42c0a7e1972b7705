// OdDbAlignedDimension: run-time class, construction and filing.
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/dimensions/OdDbDimensionR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbAlignedDimensionImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_MAP_CLASS(OdDbAlignedDimension, OdDbAlignedDimensionImpl)

OdDbAlignedDimension::OdDbAlignedDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbAlignedDimension::~OdDbAlignedDimension() = default;

namespace {

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbAlignedDimensionImpl> fileDwg(Io& io, Self& d)
{
  OdDbAlignedDimensionImpl::fileAlignedDwg(io, d);
}

// The oblique angle travels in the common part; one found here is taken too. Groups 40 and
// 50 (and any other) are dropped. R12: the extension-line points (2D before version 12) and
// the oblique angle; a group 50 is read and dropped.
using AlignedDimensionRows = DxfRows<OdDbAlignedDimensionImpl>;
const DxfTable<OdDbAlignedDimensionImpl> kAlignedDxf(
    OD_T("AcDbAlignedDimension"),
    {
        AlignedDimensionRows::field(13, &OdDbAlignedDimensionImpl::m_xLine1Point).flatBelow(12).r12(),
        AlignedDimensionRows::field(14, &OdDbAlignedDimensionImpl::m_xLine2Point).flatBelow(12).r12(),
        AlignedDimensionRows::field(52, &OdDbAlignedDimensionImpl::m_obliqueAngle).readOnly(),
        AlignedDimensionRows::field(52, &OdDbAlignedDimensionImpl::m_obliqueAngle).opt(0.0).r12Only(),
        AlignedDimensionRows::custom(
            50, [](OdDbDxfFiler*, OdDbAlignedDimensionImpl&, OdDbObject*) {}, nullptr)
            .r12Only(),
    });
}  // namespace

ODDB_DEFINE_FILING(OdDbAlignedDimension, OdDbDimension, kAlignedDxf)
ODDB_DIMENSION_R12_ROWS(OdDbAlignedDimensionImpl, kAlignedDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDbAlignedDimension, OdGePoint3d, xLine1Point, setXLine1Point, m_xLine1Point)
ODDB_DIMENSION_ACCESSORS(OdDbAlignedDimension, OdGePoint3d, xLine2Point, setXLine2Point, m_xLine2Point)
ODDB_DIMENSION_ACCESSORS(OdDbAlignedDimension, OdGePoint3d, dimLinePoint, setDimLinePoint, m_defPoint)
ODDB_DIMENSION_ACCESSORS(OdDbAlignedDimension, double, oblique, setOblique, m_obliqueAngle)

// ---- transform and elevation ----------------------------------------------------------------

ODDB_DIMENSION_TRANSFORM_POINTS(OdDbAlignedDimensionImpl, OdDbDimensionImpl, &m_xLine1Point, &m_xLine2Point)
ODDB_DIMENSION_ELEVATE_POINTS(OdDbAlignedDimensionImpl, OdDbDimensionImpl, &m_xLine1Point, &m_xLine2Point)

namespace
{
// R12 DWG: the extension line points as 13 and 14, the oblique angle.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbAlignedDimensionImpl> fileR12Dwg(Io& io, Self& d)
{
  OdDbR12DwgDimensionParts<Self> parts;
  parts.p13 = &d.m_xLine1Point, parts.p14 = &d.m_xLine2Point, parts.oblique = &d.m_obliqueAngle;
  odDbFileR12DwgDimension(io, d, parts);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbAlignedDimension)
