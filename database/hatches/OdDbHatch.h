// OdDbHatch: the entity that fills a planar area bounded by loops with a pattern, a solid fill or a gradient.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbHatch : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbHatch);

  // Always planar.
  bool isPlanar() const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbHatch(OdDbObjectImpl* impl);
  ~OdDbHatch() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;
