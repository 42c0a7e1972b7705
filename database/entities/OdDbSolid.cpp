// OdDbSolid: run-time class and construction.
#include "database/entities/OdDbSolid.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSolidImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbSolid, OdDbSolidImpl)

OdDbSolid::OdDbSolid(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbSolid::~OdDbSolid() = default;

namespace {
void checkCorner(int index)
{
  if (index < 0 || index > 3) throw OdError(eInvalidIndex);
}
}  // namespace

OdGePoint3d OdDbSolid::getPointAt(int index) const
{
  assertReadEnabled();
  checkCorner(index);
  return static_cast<const OdDbSolidImpl*>(OdDbObjectImpl::getImpl(this))->m_corners[index];
}

void OdDbSolid::setPointAt(int index, const OdGePoint3d& point)
{
  checkCorner(index);
  assertWriteEnabled();
  static_cast<OdDbSolidImpl*>(OdDbObjectImpl::getImpl(this))->m_corners[index] = point;
}
