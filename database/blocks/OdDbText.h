// OdDbText: the single-line text entity.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbText : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbText);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbText(OdDbObjectImpl* impl);
  ~OdDbText() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
