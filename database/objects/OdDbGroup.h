// OdDbGroup: a named, ordered set of entities.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbGroup : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbGroup);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbGroup(OdDbObjectImpl* impl);
  ~OdDbGroup() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;
