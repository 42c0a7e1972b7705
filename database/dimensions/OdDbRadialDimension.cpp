// OdDbRadialDimension: run-time class, construction and filing.
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/dimensions/OdDbDimensionR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbRadialDimensionImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

// Defines the radius dimension: its DWG, DXF and R12 records, its accessors and the geometry
// functions that the diametric kind shares. The centre is the inherited definition point, so the
// transform and elevation macros are given just the chord point that this class adds. The DXF
// table also supplies the R12 rows.
ODDB_DEFINE_MAP_CLASS(OdDbRadialDimension, OdDbRadialDimensionImpl)

OdDbRadialDimension::OdDbRadialDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbRadialDimension::~OdDbRadialDimension() = default;

namespace {

// The centre (the definition point), the chord point and the leader length.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRadialDimensionImpl> fileDwg(Io& io, Self& d)
{
  // Reading and writing both run through this template, so the order of the calls is the record's
  // layout; a change here changes both directions.
  io.point3d(d.m_defPoint);
  io.point3d(d.m_chordPoint);
  io.real(d.m_leaderLength);
}

using RadialDimensionRows = DxfRows<OdDbRadialDimensionImpl>;
// The centre has no row here, although the DWG record above includes it. Only the chord point is
// flattened for old versions, as the leader length is a plain number; both rows are marked for
// R12.
const DxfTable<OdDbRadialDimensionImpl> kRadialDxf(
    OD_T("AcDbRadialDimension"),
    {
        RadialDimensionRows::field(15, &OdDbRadialDimensionImpl::m_chordPoint).flatBelow(12).r12(),
        RadialDimensionRows::field(40, &OdDbRadialDimensionImpl::m_leaderLength).r12(),
    });
}  // namespace

ODDB_DEFINE_FILING(OdDbRadialDimension, OdDbDimension, kRadialDxf)

// R12: the chord point and the leader length (the diametric kind files the same).
ODDB_DIMENSION_R12_ROWS(OdDbRadialDimensionImpl, kRadialDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDbRadialDimension, OdGePoint3d, center, setCenter, m_defPoint)
ODDB_DIMENSION_ACCESSORS(OdDbRadialDimension, OdGePoint3d, chordPoint, setChordPoint, m_chordPoint)
ODDB_DIMENSION_ACCESSORS(OdDbRadialDimension, double, leaderLength, setLeaderLength, m_leaderLength)

// ---- transform and elevation (the diametric kind's too) -------------------------------------

ODDB_DIMENSION_TRANSFORM_POINTS(OdDbRadialDimensionImpl, OdDbDimensionImpl, &m_chordPoint)
ODDB_DIMENSION_ELEVATE_POINTS(OdDbRadialDimensionImpl, OdDbDimensionImpl, &m_chordPoint)

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRadialDimensionImpl> fileR12Dwg(Io& io, Self& d)
{
  // The R12 layout is left to a shared function, which gets the whole dimension instead of a list
  // of points as the ordinate kind passes.
  odDbFileR12DwgRadialDimension(io, d);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbRadialDimension)
