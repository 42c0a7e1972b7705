// OdGeEntity3dImpl: kind, not-implemented reports and the transformation shortcuts.
#include "geometry/impl/OdGeEntity3dImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNotImplemented.h"

// Supplies the fallback behaviour of the hierarchy. Kind queries answer for the base kind alone,
// while copy, comparison, transformation and the point test report not-implemented and have null,
// false or the unchanged object as their result. Translation, rotation, mirroring and scaling each
// build a matrix and hand it to the virtual transformBy, so a derived class that overrides
// transformBy gets all four.
OdGeEntity3dImpl::~OdGeEntity3dImpl() = default;

void OdGeEntity3dImpl::notImplemented(const char* method) const
{
  // type() is virtual, so the report carries the kind of the derived object although the method
  // name is that of the base.
  odGeReportNotImplemented(method, type());
}

bool OdGeEntity3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kEntity3d;
}

OdGeEntityKind OdGeEntity3dImpl::type() const
{
  return OdGe::kEntity3d;
}

OdGeEntity3dImpl* OdGeEntity3dImpl::copy() const
{
  notImplemented("OdGeEntity3dImpl::copy");
  return nullptr;
}

bool OdGeEntity3dImpl::isEqualTo(const OdGeEntity3dImpl*, const OdGeTolerance&) const
{
  notImplemented("OdGeEntity3dImpl::isEqualTo");
  return false;
}

OdGeEntity3dImpl& OdGeEntity3dImpl::transformBy(const OdGeMatrix3d&)
{
  notImplemented("OdGeEntity3dImpl::transformBy");
  return *this;
}

OdGeEntity3dImpl& OdGeEntity3dImpl::translateBy(const OdGeVector3d& v)
{
  OdGeMatrix3d m;
  return transformBy(m.setToTranslation(v));
}

OdGeEntity3dImpl& OdGeEntity3dImpl::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  OdGeMatrix3d m;
  return transformBy(m.setToRotation(angle, axis, center));
}

OdGeEntity3dImpl& OdGeEntity3dImpl::mirror(const OdGePlane& plane)
{
  OdGeMatrix3d m;
  return transformBy(m.setToMirroring(plane));
}

OdGeEntity3dImpl& OdGeEntity3dImpl::scaleBy(double factor, const OdGePoint3d& center)
{
  OdGeMatrix3d m;
  return transformBy(m.setToScaling(factor, center));
}

bool OdGeEntity3dImpl::isOn(const OdGePoint3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeEntity3dImpl::isOn");
  return false;
}
