// The implementation of the face record of a polyface mesh. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"

class OdDbFaceRecord;

class OdDbFaceRecordImpl : public OdDbEntityImpl
{
public:
  // After a load a face record without extended data takes the mesh's colour (when its own
  // is ByLayer), layer and shadow flags.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  OdInt16 m_vertexIndex[4] = {0, 0, 0, 0};  // DXF 71 to 74
};
ODDB_IMPL_OF(OdDbFaceRecord, OdDbFaceRecordImpl);
