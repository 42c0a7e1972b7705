// OdDbDiametricDimension: run-time class, construction and filing (its R12 groups are the
// radial kind's).
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/dimensions/OdDbDimensionR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbDiametricDimensionImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_MAP_CLASS(OdDbDiametricDimension, OdDbDiametricDimensionImpl)

OdDbDiametricDimension::OdDbDiametricDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbDiametricDimension::~OdDbDiametricDimension() = default;

namespace {

// The chord point, the far chord point (the definition point) and the leader length.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbDiametricDimensionImpl> fileDwg(Io& io, Self& d)
{
  io.point3d(d.m_chordPoint);
  io.point3d(d.m_defPoint);
  io.real(d.m_leaderLength);
}

// Groups 13, 14, 16 and 50 are dropped.
using DiametricDimensionRows = DxfRows<OdDbDiametricDimensionImpl>;
const DxfTable<OdDbDiametricDimensionImpl> kDiametricDxf(
    OD_T("AcDbDiametricDimension"),
    {
        DiametricDimensionRows::field(15, &OdDbDiametricDimensionImpl::m_chordPoint),
        DiametricDimensionRows::field(40, &OdDbDiametricDimensionImpl::m_leaderLength),
    });
}  // namespace

ODDB_DEFINE_FILING(OdDbDiametricDimension, OdDbDimension, kDiametricDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDbDiametricDimension, OdGePoint3d, chordPoint, setChordPoint, m_chordPoint)
ODDB_DIMENSION_ACCESSORS(OdDbDiametricDimension, OdGePoint3d, farChordPoint, setFarChordPoint, m_defPoint)
ODDB_DIMENSION_ACCESSORS(OdDbDiametricDimension, double, leaderLength, setLeaderLength, m_leaderLength)

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbDiametricDimensionImpl> fileR12Dwg(Io& io, Self& d)
{
  odDbFileR12DwgRadialDimension(io, d);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbDiametricDimension)
