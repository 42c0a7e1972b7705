// OdGeSurfaceCurve2dTo3d: construction from its pool and forwarding.
#include "geometry/OdGeSurfaceCurve2dTo3d.h"
#include "geometry/impl/OdGeSurfaceCurve2dTo3dImpl.h"

// Shows a parameter-plane curve as a 3D curve by keeping both the 2D curve and the surface in one
// implementation object. Constructors install that object, and queries cast m_pImpl to its type
// without a check, so no other type may be installed there. Copying builds a new object from the
// other's.
OdGeSurfaceCurve2dTo3d::OdGeSurfaceCurve2dTo3d(const OdGeCurve2d& curve, const OdGeSurface& surface)
{
  setImpl(new OdGeSurfaceCurve2dTo3dImpl(curve, surface));
}

OdGeSurfaceCurve2dTo3d::OdGeSurfaceCurve2dTo3d(const OdGeSurfaceCurve2dTo3d& other) : OdGeCurve3d()
{
  setImpl(new OdGeSurfaceCurve2dTo3dImpl(*static_cast<const OdGeSurfaceCurve2dTo3dImpl*>(other.m_pImpl)));
}

OdGeSurfaceCurve2dTo3d& OdGeSurfaceCurve2dTo3d::operator=(const OdGeSurfaceCurve2dTo3d& other)
{
  // The general entity assignment runs only when the in-place one reports false.
  if (!odGeAssignInPlace<OdGeSurfaceCurve2dTo3dImpl>(m_pImpl, other.m_pImpl, OdGe::kSurfaceCurve2dTo3d))
    OdGeEntity3d::operator=(other);
  return *this;
}

const OdGeCurve2d* OdGeSurfaceCurve2dTo3d::curve2d() const
{
  return static_cast<const OdGeSurfaceCurve2dTo3dImpl*>(m_pImpl)->curve2d();
}

const OdGeSurface* OdGeSurfaceCurve2dTo3d::surface() const
{
  return static_cast<const OdGeSurfaceCurve2dTo3dImpl*>(m_pImpl)->surface();
}

OdGeSurfaceCurve2dTo3d::OdGeSurfaceCurve2dTo3d() { setImpl(new OdGeSurfaceCurve2dTo3dImpl()); }

void OdGeSurfaceCurve2dTo3d::boundingBox(OdGeExtents3d& box) const
{
  // Replaces the caller's box; its previous extents are not merged in.
  box = static_cast<const OdGeSurfaceCurve2dTo3dImpl*>(m_pImpl)->boundingBox();
}
