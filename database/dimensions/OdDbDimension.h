// OdDbDimension: the base of the dimension entities.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbDimension : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbDimension);

  // The R12 DIMENSION record: the entity's groups, the common dimension groups, then the
  // kind's points and values.
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDimension(OdDbObjectImpl* impl);
  ~OdDbDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
