// OdGeEntity3d: ownership of the implementation object and the forwarded base operations.
#include "geometry/OdGeEntity3d.h"
#include "geometry/impl/OdGeEntity3dImpl.h"

OdGeEntity3d::OdGeEntity3d(OdGeEntity3dImpl* impl)
{
  setImpl(impl);
}

// Only used by copy(): the copy of the implementation belongs to the new value.
OdGeEntity3d::OdGeEntity3d(const OdGeEntity3d& other)
{
  if (other.m_pImpl) setImpl(other.m_pImpl->copy());
}

OdGeEntity3d::~OdGeEntity3d()
{
  delete m_pImpl;
}

void OdGeEntity3d::setImpl(OdGeEntity3dImpl* impl)
{
  if (m_pImpl && m_pImpl != impl) delete m_pImpl;
  m_pImpl = impl;
}

OdGeEntity3d& OdGeEntity3d::operator=(const OdGeEntity3d& other)
{
  if (this != &other) setImpl(other.m_pImpl ? other.m_pImpl->copy() : nullptr);
  return *this;
}

OdGeEntityKind OdGeEntity3d::type() const
{
  return m_pImpl->type();
}

bool OdGeEntity3d::isKindOf(OdGeEntityKind kind) const
{
  return m_pImpl->isKindOf(kind);
}

OdGeEntity3d* OdGeEntity3d::copy() const
{
  return new OdGeEntity3d(m_pImpl->copy());
}

bool OdGeEntity3d::isEqualTo(const OdGeEntity3d& other, const OdGeTolerance& tol) const
{
  if (type() != other.type()) return false;
  return m_pImpl->isEqualTo(other.m_pImpl, tol);
}

OdGeEntity3d& OdGeEntity3d::transformBy(const OdGeMatrix3d& m)
{
  m_pImpl->transformBy(m);
  return *this;
}

OdGeEntity3d& OdGeEntity3d::translateBy(const OdGeVector3d& v)
{
  m_pImpl->translateBy(v);
  return *this;
}

OdGeEntity3d& OdGeEntity3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  m_pImpl->rotateBy(angle, axis, center);
  return *this;
}

OdGeEntity3d& OdGeEntity3d::mirror(const OdGePlane& plane)
{
  m_pImpl->mirror(plane);
  return *this;
}

OdGeEntity3d& OdGeEntity3d::scaleBy(double factor, const OdGePoint3d& center)
{
  m_pImpl->scaleBy(factor, center);
  return *this;
}

bool OdGeEntity3d::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  return m_pImpl->isOn(point, tol);
}
