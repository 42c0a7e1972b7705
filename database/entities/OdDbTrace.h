// OdDbTrace: the trace entity.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbTrace : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbTrace);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbTrace(OdDbObjectImpl* impl);
  ~OdDbTrace() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTrace> OdDbTracePtr;
