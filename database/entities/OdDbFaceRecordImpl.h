// The implementation of the face record of a polyface mesh. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"

class OdDbFaceRecordImpl : public OdDbEntityImpl
{
public:
  OdInt16 m_vertexIndex[4] = {0, 0, 0, 0};  // DXF 71 to 74
};
