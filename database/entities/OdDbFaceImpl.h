// The implementation of the 3D face. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbFace;

class OdDbFaceImpl : public OdDbEntityImpl
{
public:
  OdGePoint3d m_corners[4];  // DXF 10 to 13
  OdUInt8 m_edgeFlags = 0;   // DXF 70: bit i hides the edge from corner i+1 to the next
};
ODDB_IMPL_OF(OdDbFace, OdDbFaceImpl);
