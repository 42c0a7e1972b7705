// OdDbFrame: the abstract base of the OLE frame entities.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbFrame : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbFrame);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFrame(OdDbObjectImpl* impl);
  ~OdDbFrame() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFrame> OdDbFramePtr;
