// OdDbLine: the straight segment entity.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbLine : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbLine);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLine(OdDbObjectImpl* impl);
  ~OdDbLine() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
