// OdDbPlaceHolder: an object that only holds a place in a dictionary.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbPlaceHolder : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbPlaceHolder);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPlaceHolder(OdDbObjectImpl* impl);
  ~OdDbPlaceHolder() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPlaceHolder> OdDbPlaceHolderPtr;
