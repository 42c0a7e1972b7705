// OdDbEllipse: the elliptical arc entity.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbEllipse : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbEllipse);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbEllipse(OdDbObjectImpl* impl);
  ~OdDbEllipse() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
