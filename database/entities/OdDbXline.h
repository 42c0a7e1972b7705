// OdDbXline: the construction line entity: an infinite line.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbXline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbXline);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbXline(OdDbObjectImpl* impl);
  ~OdDbXline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
