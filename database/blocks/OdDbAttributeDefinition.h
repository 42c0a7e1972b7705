// OdDbAttributeDefinition: the attribute definition of a block.
#pragma once
#include "database/blocks/OdDbText.h"

class OdDbAttributeDefinition : public OdDbText
{
public:
  KIT_RX_DECLARE(OdDbAttributeDefinition);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAttributeDefinition(OdDbObjectImpl* impl);
  ~OdDbAttributeDefinition() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;
