// The single-line text implementation.
#include "database/blocks/OdDbTextImpl.h"
#include "geometry/OdGeMatrix3d.h"

double OdDbTextImpl::thickness() const { return m_thickness; }
void OdDbTextImpl::setThickness(double thickness) { m_thickness = thickness; }

void OdDbTextImpl::setPosition(const OdGePoint3d& point)
{
  OdGePoint3d inPlane = point;
  if (m_normal != OdGeVector3d::kZAxis) inPlane.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  m_position = OdGePoint2d(inPlane.x, inPlane.y);
  m_elevation = inPlane.z;
}
