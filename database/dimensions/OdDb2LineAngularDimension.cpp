// OdDb2LineAngularDimension: run-time class, construction and the groups of its R12 record.
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDb2LineAngularDimension, OdDb2LineAngularDimensionImpl)

OdDb2LineAngularDimension::OdDb2LineAngularDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDb2LineAngularDimension::~OdDb2LineAngularDimension() = default;

// R12: groups 13 to 15 as the three-point kind has them, then the arc point.
bool OdDb2LineAngularDimensionImpl::readR12Group(OdDbDxfFiler* filer, int code)
{
  return OdDb3PointAngularDimensionImpl::readR12Group(filer, code) || readR12Point(filer, code, 16, m_arcPoint);
}

void OdDb2LineAngularDimensionImpl::writeR12Groups(OdDbDxfFiler* filer) const
{
  OdDb3PointAngularDimensionImpl::writeR12Groups(filer);
  writeR12Point(filer, 16, m_arcPoint);
}
