// OdGeEntity2d: public base of every 2D geometry value; owns one implementation object.
#pragma once
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGePoint2d.h"

class OdGeEntity2dImpl;
class OdGeMatrix2d;

class OdGeEntity2d
{
public:
  OdGeEntity2d(const OdGeEntity2d& other);
  ~OdGeEntity2d();
  OdGeEntity2d& operator=(const OdGeEntity2d& other);

  OdGeEntityKind type() const;
  bool isKindOf(OdGeEntityKind kind) const;
  // A new value (ordinary allocator) holding a copy of the implementation; the caller deletes it.
  OdGeEntity2d* copy() const;
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool operator==(const OdGeEntity2d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity2d& other) const { return !isEqualTo(other); }
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m);
  OdGeEntity2d& translateBy(const OdGeVector2d& v);
  OdGeEntity2d& rotateBy(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeEntity2d& mirror(const OdGePoint2d& linePoint, const OdGeVector2d& lineDirection);
  OdGeEntity2d& scaleBy(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  bool isOn(const OdGePoint2d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;

  static OdGeEntity2dImpl* getImpl(const OdGeEntity2d* entity) { return entity ? entity->m_pImpl : nullptr; }

protected:
  OdGeEntity2d() = default;
  explicit OdGeEntity2d(OdGeEntity2dImpl* impl);
  void setImpl(OdGeEntity2dImpl* impl);

  OdGeEntity2dImpl* m_pImpl = nullptr;
};
