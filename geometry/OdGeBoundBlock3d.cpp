// OdGeBoundBlock3d: construction from the bound-block pool and forwarding.
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/impl/OdGeBoundBlock3dImpl.h"

// Connects the public 3D block to the implementation object that stores and computes everything.
// Constructors create the object and pass it to setImpl; after that each call casts the inherited
// pointer back and forwards. The cast is unchecked, so the pointer must refer to a 3D block
// implementation whenever a method runs.
const OdGeBoundBlock3dImpl* OdGeBoundBlock3d::impl() const
{
  return static_cast<const OdGeBoundBlock3dImpl*>(m_pImpl);
}

OdGeBoundBlock3dImpl* OdGeBoundBlock3d::impl()
{
  return static_cast<OdGeBoundBlock3dImpl*>(m_pImpl);
}

OdGeBoundBlock3d::OdGeBoundBlock3d()
{
  setImpl(new OdGeBoundBlock3dImpl());
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGeBoundBlock3d& other) : OdGeEntity3d()
{
  // A new implementation is built from the other block's, so the two blocks can be modified
  // independently.
  setImpl(new OdGeBoundBlock3dImpl(*other.impl()));
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
  setImpl(new OdGeBoundBlock3dImpl(point1, point2));
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                                   const OdGeVector3d& dir3)
{
  // The implementation is built before setImpl is called, so if its constructor throws over the
  // edges, setImpl is never reached.
  setImpl(new OdGeBoundBlock3dImpl(base, dir1, dir2, dir3));
}

OdGeBoundBlock3d& OdGeBoundBlock3d::operator=(const OdGeBoundBlock3d& other)
{
  // Tries to copy into the present implementation first, for the block kind named here; a false
  // result sends the assignment to the base class.
  if (!odGeAssignInPlace<OdGeBoundBlock3dImpl>(m_pImpl, other.m_pImpl, OdGe::kBoundBlock3d))
    OdGeEntity3d::operator=(other);
  return *this;
}

void OdGeBoundBlock3d::getMinMaxPoints(OdGePoint3d& min, OdGePoint3d& max) const
{
  impl()->getMinMaxPoints(min, max);
}

void OdGeBoundBlock3d::get(OdGePoint3d& base, OdGeVector3d& dir1, OdGeVector3d& dir2, OdGeVector3d& dir3) const
{
  impl()->get(base, dir1, dir2, dir3);
}

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
  // Reuses the implementation object already in place, as the other modifying calls do, and
  // returns this block for chaining.
  impl()->set(point1, point2);
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                                        const OdGeVector3d& dir3)
{
  impl()->set(base, dir1, dir2, dir3);
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::extend(const OdGePoint3d& point)
{
  impl()->extend(point);
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::growBy(double distance)
{
  impl()->growBy(distance);
  return *this;
}

bool OdGeBoundBlock3d::contains(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  // The tolerance is passed on unchanged; no comparison is made at this level.
  return impl()->contains(point, tol);
}

bool OdGeBoundBlock3d::isDisjoint(const OdGeBoundBlock3d& other, const OdGeTolerance& tol) const
{
  // Both operands are compared as implementation objects, hence the dereferenced pointer of the
  // other block.
  return impl()->isDisjoint(*other.impl(), tol);
}

bool OdGeBoundBlock3d::isBox() const
{
  return impl()->isBox();
}

OdGeBoundBlock3d& OdGeBoundBlock3d::setToBox(bool toBox)
{
  impl()->setToBox(toBox);
  return *this;
}

OdGePoint3d OdGeBoundBlock3d::minPoint() const
{
  // Returned by value, so changing the result does not move the block.
  return impl()->minPoint();
}

OdGePoint3d OdGeBoundBlock3d::maxPoint() const
{
  return impl()->maxPoint();
}

OdGePoint3d OdGeBoundBlock3d::center() const
{
  return impl()->center();
}
