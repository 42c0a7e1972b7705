// OdDbArc: the circular arc entity.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbArc : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbArc);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbArc(OdDbObjectImpl* impl);
  ~OdDbArc() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
