// OdDbArcDimension: run-time class, construction and filing.
#include "database/dimensions/OdDbArcDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDbArcDimensionImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbArcDimension, OdDbArcDimensionImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbArcDimension, OdDbArcDimension_pseudoConstructor)

OdDbArcDimension::OdDbArcDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbArcDimension::~OdDbArcDimension() = default;

namespace {

// The arc point (the definition point), the extension-line points, the centre, the partial
// flag, the two arc values, the leader flag and the leader points.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbArcDimensionImpl> fileDwg(Io& io, Self& d)
{
  fileDimensionPoints(io, d.m_defPoint, d.m_xLine1Point, d.m_xLine2Point, d.m_centerPoint);
  io.boolean(d.m_isPartial);
  io.real(d.m_arcParameter1);
  io.real(d.m_arcParameter2);
  io.boolean(d.m_hasLeader);
  io.point3d(d.m_leader1Point);
  io.point3d(d.m_leader2Point);
}

using ArcDimensionRows = DxfRows<OdDbArcDimensionImpl>;
const DxfTable<OdDbArcDimensionImpl> kArcDxf(
    OD_T("AcDbArcDimension"), {
                                  ArcDimensionRows::field(13, &OdDbArcDimensionImpl::m_xLine1Point),
                                  ArcDimensionRows::field(14, &OdDbArcDimensionImpl::m_xLine2Point),
                                  ArcDimensionRows::field(15, &OdDbArcDimensionImpl::m_centerPoint),
                                  ArcDimensionRows::field(70, &OdDbArcDimensionImpl::m_isPartial),
                                  ArcDimensionRows::field(40, &OdDbArcDimensionImpl::m_arcParameter1),
                                  ArcDimensionRows::field(41, &OdDbArcDimensionImpl::m_arcParameter2),
                                  ArcDimensionRows::field(71, &OdDbArcDimensionImpl::m_hasLeader),
                                  ArcDimensionRows::field(16, &OdDbArcDimensionImpl::m_leader1Point),
                                  ArcDimensionRows::field(17, &OdDbArcDimensionImpl::m_leader2Point),
                              });
}  // namespace

ODDB_DEFINE_FILING(OdDbArcDimension, OdDbDimension, kArcDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, OdGePoint3d, arcPoint, setArcPoint, m_defPoint)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, OdGePoint3d, xLine1Point, setXLine1Point, m_xLine1Point)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, OdGePoint3d, xLine2Point, setXLine2Point, m_xLine2Point)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, OdGePoint3d, centerPoint, setCenterPoint, m_centerPoint)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, bool, isPartial, setIsPartial, m_isPartial)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, double, arcStartParam, setArcStartParam, m_arcParameter1)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, double, arcEndParam, setArcEndParam, m_arcParameter2)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, bool, hasLeader, setHasLeader, m_hasLeader)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, OdGePoint3d, leader1Point, setLeader1Point, m_leader1Point)
ODDB_DIMENSION_ACCESSORS(OdDbArcDimension, OdGePoint3d, leader2Point, setLeader2Point, m_leader2Point)

// ---- transform ------------------------------------------------------------------------------

ODDB_DIMENSION_TRANSFORM_POINTS(OdDbArcDimensionImpl, OdDbDimensionImpl, &m_xLine1Point, &m_xLine2Point,
                                &m_centerPoint, &m_leader1Point, &m_leader2Point)

// ---- saving in older releases --------------------------------------------------------------

void OdDbArcDimensionImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  if (version <= kDbRelease12 || (saveType == 1 && version <= kDbRelease14)) {
    odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
    return;
  }
  OdDbDimensionImpl::prepareForSave(object, saveType, version);
}
