// The implementation of the 3D solid. Internal to database/.
#pragma once
#include "database/modeler/OdDbModelerGeometryImpl.h"

class OdDb3dSolidImpl;
ODDB_IMPL_OF(OdDb3dSolid, OdDb3dSolidImpl);

class OdDb3dSolidImpl : public OdDbModelerGeometryImpl
{
public:
  OdDbObjectId m_historyId;  // owned; DXF 350, filed for versions above 25
  OdUInt32 m_modificationCount = 0;  // not filed

  // A release before 2007 has no place for the history: a save to one keeps the link in the
  // solid's round-trip xrecord (with SAVEROUNDTRIP on), a load takes it back from there (and
  // leaves the xrecord, which a save does not write twice). A history of 2010 data is dropped
  // for the releases before 2010.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
};
