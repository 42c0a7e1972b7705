// OdDbRotatedDimension: run-time class, construction and the groups of its R12 record.
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbRotatedDimensionImpl.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDbRotatedDimension, OdDbRotatedDimensionImpl)

OdDbRotatedDimension::OdDbRotatedDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbRotatedDimension::~OdDbRotatedDimension() = default;

// R12: the extension-line points (3D in every version), the rotation and the oblique angle.
bool OdDbRotatedDimensionImpl::readR12Group(OdDbDxfFiler* filer, int code)
{
  if (code != 50) return OdDbAlignedDimensionImpl::readR12Group(filer, code);
  m_rotation = filer->readAngle();
  return true;
}

void OdDbRotatedDimensionImpl::writeR12Groups(OdDbDxfFiler* filer) const
{
  writeR12Point(filer, 13, m_xLine1Point, true);
  writeR12Point(filer, 14, m_xLine2Point, true);
  filer->writeAngleOpt(50, m_rotation, 0.0);
  filer->writeAngleOpt(52, m_obliqueAngle, 0.0);
}
