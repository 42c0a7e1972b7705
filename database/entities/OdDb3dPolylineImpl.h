// The implementation of the 3D polyline. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDb3dPolyline;

class OdRxClass;
bool odDbAdmits3dVertex(const OdRxClass* cls);

class OdDb3dPolylineImpl : public OdPolylineBaseImpl
{
public:
  bool isValidSubentityClass(const OdRxClass* cls) const override { return odDbAdmits3dVertex(cls); }
  // After a load the list gets its missing sequence end.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // m_polyFlags: 0x01 closed, 0x02 curve fit, 0x04 spline fit; 8 is added on output.
};
ODDB_IMPL_OF(OdDb3dPolyline, OdDb3dPolylineImpl);

// Only 3D polyline vertices belong to a 3D polyline.
bool odDbAdmits3dVertex(const OdRxClass* cls);
