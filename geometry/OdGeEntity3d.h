// OdGeEntity3d: public base of every 3D geometry value; owns one implementation object.
#pragma once
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGePoint3d.h"

class OdGeEntity3dImpl;
class OdGeMatrix3d;
class OdGePlane;

// No virtual operations: the implementation object decides the behaviour. Assignment between
// values replaces the implementation by a copy of the other's (derived classes assign in place
// when both have the class's kind).
class OdGeEntity3d
{
public:
  OdGeEntity3d(const OdGeEntity3d& other);
  ~OdGeEntity3d();
  OdGeEntity3d& operator=(const OdGeEntity3d& other);

  OdGeEntityKind type() const;
  bool isKindOf(OdGeEntityKind kind) const;
  // A new value (ordinary allocator) holding a copy of the implementation; the caller deletes it.
  OdGeEntity3d* copy() const;
  // False when the kinds differ.
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool operator==(const OdGeEntity3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity3d& other) const { return !isEqualTo(other); }
  OdGeEntity3d& transformBy(const OdGeMatrix3d& m);
  OdGeEntity3d& translateBy(const OdGeVector3d& v);
  OdGeEntity3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeEntity3d& mirror(const OdGePlane& plane);
  OdGeEntity3d& scaleBy(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;

  // The implementation object (borrowed), or null for a null value.
  static OdGeEntity3dImpl* getImpl(const OdGeEntity3d* entity) { return entity ? entity->m_pImpl : nullptr; }

protected:
  OdGeEntity3d() = default;
  explicit OdGeEntity3d(OdGeEntity3dImpl* impl);
  // Deletes the current implementation when it differs and keeps the new one.
  void setImpl(OdGeEntity3dImpl* impl);
  OdGeEntity3dImpl* m_pImpl = nullptr;
};
