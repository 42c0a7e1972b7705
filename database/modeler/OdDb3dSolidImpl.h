// The implementation of the 3D solid. Internal to database/.
#pragma once
#include "database/modeler/OdDbModelerGeometryImpl.h"

class OdDb3dSolidImpl : public OdDbModelerGeometryImpl
{
public:
  OdDbObjectId m_historyId;  // DXF 350, filed for versions above 25
};
