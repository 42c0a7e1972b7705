// OdGeEntity3dImpl: root of every 3D geometry implementation object.
#pragma once
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeImplPool.h"
#include "geometry/OdGePoint3d.h"

class OdGeMatrix3d;
class OdGePlane;

// The base provides only the kind and the transformation shortcuts; every other operation that a
// derived class leaves out reports the not-implemented error naming the base method and the kind.
class OdGeEntity3dImpl
{
public:
  OdGeEntity3dImpl() = default;
  OdGeEntity3dImpl(const OdGeEntity3dImpl&) = default;
  OdGeEntity3dImpl& operator=(const OdGeEntity3dImpl&) = default;
  virtual ~OdGeEntity3dImpl();

  virtual bool isKindOf(OdGeEntityKind kind) const;
  virtual OdGeEntityKind type() const;
  // A new implementation object of the same class (from its pool); the caller deletes it.
  virtual OdGeEntity3dImpl* copy() const;
  virtual bool isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const;
  virtual OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& m);
  virtual OdGeEntity3dImpl& translateBy(const OdGeVector3d& v);
  virtual OdGeEntity3dImpl& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center);
  virtual OdGeEntity3dImpl& mirror(const OdGePlane& plane);
  virtual OdGeEntity3dImpl& scaleBy(double factor, const OdGePoint3d& center);
  virtual bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const;

  bool operator==(const OdGeEntity3dImpl& other) const { return isEqualTo(&other, odGeDefaultTolerance); }
  bool operator!=(const OdGeEntity3dImpl& other) const { return !(*this == other); }

  // For the public forms the implementation does not provide: the not-implemented report
  // naming the method and this object's kind.
  void notProvided(const char* method) const { notImplemented(method); }

protected:
  void notImplemented(const char* method) const;
};

// Assignment of a public value of a concrete class: in place (the implementation's copy
// assignment, no pool traffic) when both implementations have the class's kind. Returns false
// when the caller must fall back to the base assignment.
template <class Impl>
inline bool odGeAssignInPlace(OdGeEntity3dImpl* to, const OdGeEntity3dImpl* from, OdGeEntityKind kind)
{
  if (!to || !from || to->type() != kind || from->type() != kind) return false;
  if (to != from) *static_cast<Impl*>(to) = *static_cast<const Impl*>(from);
  return true;
}
