// OdDbOrdinateDimension: run-time class, construction and filing.
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/dimensions/OdDbDimensionR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbOrdinateDimensionImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

// Defines the ordinate dimension: its DWG, DXF and R12 records, its accessors and how its points
// follow a transform. The origin is the inherited definition point, so origin() and setOrigin()
// work on m_defPoint, while the defining point and the leader end belong to this kind. A single
// DXF table feeds both the normal filing and the R12 rows. A single flag holds the axis, so X and
// Y cannot both be in use.
ODDB_DEFINE_MAP_CLASS(OdDbOrdinateDimension, OdDbOrdinateDimensionImpl)

OdDbOrdinateDimension::OdDbOrdinateDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbOrdinateDimension::~OdDbOrdinateDimension() = default;

namespace {

// The origin (the definition point), the defining point, the leader end point and the axis
// as a byte (1 along X; only bit 0 counts).
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbOrdinateDimensionImpl> fileDwg(Io& io, Self& d)
{
  fileDimensionPoints(io, d.m_defPoint, d.m_definingPoint, d.m_leaderEndPoint);
  // Writing gives 1 or 0, but reading tests bit 0 alone: a stored 3 gives X and a stored 2 gives
  // Y.
  io.converted(
      d.m_ordinateUsesXAxis, [](bool x) { return OdUInt8(x ? 1 : 0); },
      [](OdUInt8 read) { return (read & 1) != 0; }, [](auto& inner, auto& v) { inner.uint8(v); });
}

// Groups 15, 16, 40 and 50 are dropped.
using OrdinateDimensionRows = DxfRows<OdDbOrdinateDimensionImpl>;
// The origin and the axis flag have no row in this table, unlike in the DWG record above.
const DxfTable<OdDbOrdinateDimensionImpl> kOrdinateDxf(
    OD_T("AcDbOrdinateDimension"),
    {
        OrdinateDimensionRows::field(13, &OdDbOrdinateDimensionImpl::m_definingPoint).flatBelow(12).r12(),
        OrdinateDimensionRows::field(14, &OdDbOrdinateDimensionImpl::m_leaderEndPoint).flatBelow(12).r12(),
    });
}  // namespace

ODDB_DEFINE_FILING(OdDbOrdinateDimension, OdDbDimension, kOrdinateDxf)

// R12: the defining point and the leader end point (2D before version 12).
ODDB_DIMENSION_R12_ROWS(OdDbOrdinateDimensionImpl, kOrdinateDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDbOrdinateDimension, OdGePoint3d, origin, setOrigin, m_defPoint)
ODDB_DIMENSION_ACCESSORS(OdDbOrdinateDimension, OdGePoint3d, definingPoint, setDefiningPoint, m_definingPoint)
ODDB_DIMENSION_ACCESSORS(OdDbOrdinateDimension, OdGePoint3d, leaderEndPoint, setLeaderEndPoint,
                         m_leaderEndPoint)
bool OdDbOrdinateDimension::isUsingXAxis() const { return readImpl(this)->m_ordinateUsesXAxis; }
bool OdDbOrdinateDimension::isUsingYAxis() const { return !readImpl(this)->m_ordinateUsesXAxis; }
void OdDbOrdinateDimension::useXAxis() { writeImpl(this)->m_ordinateUsesXAxis = true; }
void OdDbOrdinateDimension::useYAxis() { writeImpl(this)->m_ordinateUsesXAxis = false; }

// ---- transform and elevation ----------------------------------------------------------------

OdResult OdDbOrdinateDimensionImpl::transformBy(const OdGeMatrix3d& xform, bool copy)
{
  // Saved before the base transform runs, because carryHorizontalRotation needs the normal of the
  // old plane.
  const OdGeVector3d oldNormal = m_normal;
  const OdResult result = OdDbDimensionImpl::transformBy(xform, copy);
  // A failure in the base leaves this kind's two points unmoved.
  if (result != eOk) return result;
  m_definingPoint.transformBy(xform);
  m_leaderEndPoint.transformBy(xform);
  if (copy) carryHorizontalRotation(xform, oldNormal);
  return eOk;
}

// Names the points this class adds; the definition point is left to the base implementation.
ODDB_DIMENSION_ELEVATE_POINTS(OdDbOrdinateDimensionImpl, OdDbDimensionImpl, &m_definingPoint,
                              &m_leaderEndPoint)

namespace
{
// R12 DWG: the defining point as 13, the leader end as 14.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbOrdinateDimensionImpl> fileR12Dwg(Io& io, Self& d)
{
  OdDbR12DwgDimensionParts<Self> parts;
  // The parts point into d itself, so the same template serves writing and reading, and a read
  // fills the members in place.
  parts.p13 = &d.m_definingPoint, parts.p14 = &d.m_leaderEndPoint;
  odDbFileR12DwgDimension(io, d, parts);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbOrdinateDimension)
