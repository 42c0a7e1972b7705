// OdDbAttribute: the attribute of a block reference.
#pragma once
#include "database/blocks/OdDbText.h"

class OdDbAttribute : public OdDbText
{
public:
  KIT_RX_DECLARE(OdDbAttribute);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAttribute(OdDbObjectImpl* impl);
  ~OdDbAttribute() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
