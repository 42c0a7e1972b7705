// OdDbRay: run-time class, the methods it shares with the construction line, and the shared
// implementation: parameter at a point, plane, transform, DWG and DXF filing, R12 save.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbRay.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbRayMethods.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"

// Implements the geometry, filing and older-release save of a line given by a base point and a
// direction. OdDbRayImpl does this for both the ray and the construction line; bothWays and xline
// select the behaviour where the two differ. The direction is normalised by a transform but not by
// reading, so code here cannot assume unit length.
ODDB_DEFINE_MAP_CLASS(OdDbRay, OdDbRayImpl)

OdDbRay::OdDbRay(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbRay::~OdDbRay() = default;

ODDB_RAY_METHODS(OdDbRay, true)

namespace
{
using RayRows = DxfRows<OdDbRayImpl>;

// The direction is kept as read: a file's vector of any length stays as it is.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRayImpl> fileDwg(Io& io, Self& d)
{
  // Shared by readDwg() and writeDwg(), so this order fixes the record for both.
  io.point3d(d.m_basePoint);
  io.vector3d(d.m_unitDir);
}

#define ODDB_RAY_ROWS \
  RayRows::field(10, &OdDbRayImpl::m_basePoint), RayRows::field(11, &OdDbRayImpl::m_unitDir).precision(16)
// The ray skips the groups it does not know; the construction line hands them to the entity.
const DxfTable<OdDbRayImpl> kRayDxf(OD_T("AcDbRay"), {ODDB_RAY_ROWS});
const DxfTable<OdDbRayImpl> kXlineDxf(OD_T("AcDbXline"), {ODDB_RAY_ROWS},
                               [](OdDbDxfFiler* filer, OdDbRayImpl&, OdDbObject* xline, int code) {
                                 odDbEntityDxfGroup(filer, xline, code);
                               });
#undef ODDB_RAY_ROWS
}  // namespace

OdResult OdDbRayImpl::paramAtPoint(const OdGePoint3d& point, double& param, bool bothWays) const
{
  const OdGeVector3d v = point - m_basePoint;
  // A zero vector has no direction to compare, so the base point is answered before the parallel
  // test.
  if (v.isZeroLength()) {
    param = 0.0;
    return eOk;
  }
  double t = 0.0;
  // Divides by the first component that is not close to 0. Direction (0.6, 0.8, 0) and offset (3,
  // 4, 0) give 3 / 0.6 = 5. The result counts lengths of the stored vector, so direction (0, 2, 0)
  // and offset (0, 6, 0) give 3.
  if (std::fabs(m_unitDir.x) > 1e-10)
    t = v.x / m_unitDir.x;
  else if (std::fabs(m_unitDir.y) > 1e-10)
    t = v.y / m_unitDir.y;
  else if (std::fabs(m_unitDir.z) > 1e-10)
    t = v.z / m_unitDir.z;
  // One component alone does not prove that the point is on the line. Offset (-3, -4, 0) in the
  // example above is -5 with bothWays and an error without it; param is then left unchanged.
  const bool onLine = bothWays ? v.isParallelTo(m_unitDir) : v.isCodirectionalTo(m_unitDir);
  if (!onLine) return eInvalidInput;
  param = t;
  return eOk;
}

OdResult OdDbRayImpl::plane(OdGePlane& plane, int& planarity) const
{
  // Many planes contain a line; taking the perpendicular as normal picks one of them.
  plane.set(m_basePoint, m_unitDir.perpVector());
  planarity = 2;
  return eOk;
}

void OdDbRayImpl::transformBy(const OdGeMatrix3d& xform)
{
  m_basePoint.transformBy(xform);
  m_unitDir.transformBy(xform);
  // Removes the matrix's scale from the direction, so parameters are not kept: under a scale of 2
  // the point at 5 moves to 10.
  m_unitDir.normalize();
}

OdResult OdDbRayImpl::readDwg(OdDbDwgFiler* filer, const OdDbEntity* entity)
{
  DwgReader io(filer, entity);
  fileDwg(io, *this);
  return io.status();
}

void OdDbRayImpl::writeDwg(OdDbDwgFiler* filer, const OdDbEntity* entity) const
{
  DwgWriter io(filer, entity);
  fileDwg(io, *this);
}

OdResult OdDbRayImpl::readDxf(OdDbDxfFiler* filer, OdDbEntity* entity, bool xline)
{
  const DxfTable<OdDbRayImpl>& table = xline ? kXlineDxf : kRayDxf;
  // At another subclass marker the fields keep their values and the read still counts as
  // successful.
  if (!filer->atSubclass(OdString(table.subclass()))) return eOk;
  return table.readRows(filer, *this, entity);
}

void OdDbRayImpl::writeDxf(OdDbDxfFiler* filer, const OdDbEntity* entity, bool xline) const
{
  (xline ? kXlineDxf : kRayDxf).write(filer, *this, entity);
}

void OdDbRayImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbCurveImpl::prepareForSave(object, saveType, version);
  if (version <= kDbRelease12) odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
}
