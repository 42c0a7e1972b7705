// OdDbMlineStyle: a multiline style: the elements, fill and caps of multilines.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbMlineStyle : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbMlineStyle);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMlineStyle(OdDbObjectImpl* impl);
  ~OdDbMlineStyle() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMlineStyle> OdDbMlineStylePtr;
