// OdDbAlignedDimension: run-time class, construction and the groups of its R12 record.
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbAlignedDimensionImpl.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDbAlignedDimension, OdDbAlignedDimensionImpl)

OdDbAlignedDimension::OdDbAlignedDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbAlignedDimension::~OdDbAlignedDimension() = default;

// R12: the extension-line points (2D before version 12) and the oblique angle; a group 50
// is read and dropped.
bool OdDbAlignedDimensionImpl::readR12Group(OdDbDxfFiler* filer, int code)
{
  if (readR12Point(filer, code, 13, m_xLine1Point) || readR12Point(filer, code, 14, m_xLine2Point)) return true;
  if (code == 50) filer->readAngle();
  else if (code == 52) m_obliqueAngle = filer->readAngle();
  else return false;
  return true;
}

void OdDbAlignedDimensionImpl::writeR12Groups(OdDbDxfFiler* filer) const
{
  writeR12Point(filer, 13, m_xLine1Point);
  writeR12Point(filer, 14, m_xLine2Point);
  filer->writeAngleOpt(52, m_obliqueAngle, 0.0);
}
