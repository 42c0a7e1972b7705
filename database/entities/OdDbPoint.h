// OdDbPoint: the point entity.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbPoint : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbPoint);

  // Always planar.
  bool isPlanar() const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPoint(OdDbObjectImpl* impl);
  ~OdDbPoint() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
