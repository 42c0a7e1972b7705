// Public 2D bounding block: construction from its pool and forwarding.
#include "geometry/OdGeBoundBlock2d.h"
#include "geometry/impl/OdGeBoundBlock2dImpl.h"

// Puts a public 2D block in front of an implementation object that holds the geometry. Each
// constructor creates that object and hands it to setImpl, and the other methods reach it through
// the impl() casts and forward to it. The modifying calls return the block itself, so they can be
// chained.
const OdGeBoundBlock2dImpl* OdGeBoundBlock2d::impl() const { return static_cast<const OdGeBoundBlock2dImpl*>(m_pImpl); }
OdGeBoundBlock2dImpl* OdGeBoundBlock2d::impl() { return static_cast<OdGeBoundBlock2dImpl*>(m_pImpl); }

OdGeBoundBlock2d::OdGeBoundBlock2d() { setImpl(new OdGeBoundBlock2dImpl()); }

OdGeBoundBlock2d::OdGeBoundBlock2d(const OdGeBoundBlock2d& other) : OdGeEntity2d()
{
  // The base is default-constructed and the implementation copied into a new object, so changing
  // one block does not alter the other's.
  setImpl(new OdGeBoundBlock2dImpl(*other.impl()));
}

OdGeBoundBlock2d::OdGeBoundBlock2d(const OdGePoint2d& point1, const OdGePoint2d& point2)
{
  setImpl(new OdGeBoundBlock2dImpl(point1, point2));
}

OdGeBoundBlock2d::OdGeBoundBlock2d(const OdGePoint2d& base, const OdGeVector2d& dir1, const OdGeVector2d& dir2)
{
  setImpl(new OdGeBoundBlock2dImpl(base, dir1, dir2));
}

OdGeBoundBlock2d& OdGeBoundBlock2d::operator=(const OdGeBoundBlock2d& other)
{
  // When the in-place assignment reports false, the general entity assignment takes over.
  if (!odGeAssignInPlace<OdGeBoundBlock2dImpl>(m_pImpl, other.m_pImpl, OdGe::kBoundBlock2d))
    OdGeEntity2d::operator=(other);
  return *this;
}

void OdGeBoundBlock2d::getMinMaxPoints(OdGePoint2d& point1, OdGePoint2d& point2) const
{
  impl()->getMinMaxPoints(point1, point2);
}

void OdGeBoundBlock2d::get(OdGePoint2d& base, OdGeVector2d& dir1, OdGeVector2d& dir2) const
{
  impl()->get(base, dir1, dir2);
}

OdGeBoundBlock2d& OdGeBoundBlock2d::set(const OdGePoint2d& point1, const OdGePoint2d& point2)
{
  // Replaces the contents of the existing implementation object; no new one is created here.
  impl()->set(point1, point2);
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::set(const OdGePoint2d& base, const OdGeVector2d& dir1, const OdGeVector2d& dir2)
{
  impl()->set(base, dir1, dir2);
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::extend(const OdGePoint2d& point)
{
  impl()->extend(point);
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::swell(double distance)
{
  impl()->swell(distance);
  return *this;
}

bool OdGeBoundBlock2d::contains(const OdGePoint2d& point) const { return impl()->contains(point); }
// The other block is unwrapped too, because the test runs between two implementation objects.
bool OdGeBoundBlock2d::isDisjoint(const OdGeBoundBlock2d& block) const { return impl()->isDisjoint(*block.impl()); }
bool OdGeBoundBlock2d::isBox() const { return impl()->isBox(); }

OdGeBoundBlock2d& OdGeBoundBlock2d::setToBox(bool toBox)
{
  // The conversion changes this block itself, so a caller who still needs the previous shape must
  // copy it first.
  impl()->setToBox(toBox);
  return *this;
}
