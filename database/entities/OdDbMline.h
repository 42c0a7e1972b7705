// OdDbMline: the multiline entity: parallel lines along a vertex list, laid out by a multiline style.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbMline : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbMline);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMline(OdDbObjectImpl* impl);
  ~OdDbMline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMline> OdDbMlinePtr;
