// OdDb3PointAngularDimension: run-time class, construction and the groups of its R12 record.
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDb3PointAngularDimensionImpl.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDb3PointAngularDimension, OdDb3PointAngularDimensionImpl)

OdDb3PointAngularDimension::OdDb3PointAngularDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDb3PointAngularDimension::~OdDb3PointAngularDimension() = default;

// R12: the two extension-line points and the centre.
bool OdDb3PointAngularDimensionImpl::readR12Group(OdDbDxfFiler* filer, int code)
{
  return readR12Point(filer, code, 13, m_xLine1Point) || readR12Point(filer, code, 14, m_xLine2Point) ||
         readR12Point(filer, code, 15, m_centerPoint);
}

void OdDb3PointAngularDimensionImpl::writeR12Groups(OdDbDxfFiler* filer) const
{
  writeR12Point(filer, 13, m_xLine1Point);
  writeR12Point(filer, 14, m_xLine2Point);
  writeR12Point(filer, 15, m_centerPoint);
}
