// The implementation of the context data of a block reference. Internal to database/.
#pragma once
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"

class OdDbBlkRefObjectContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl
{
public:
  OdGePoint3d m_position;                  // in the plane of the reference's normal, DXF 10
  double m_rotation = 0.0;                 // radians, DXF 50 as a plain real
  OdGeScale3d m_scale = OdGeScale3d(1.0, 1.0, 1.0);  // DXF 41, 42, 43
};
ODDB_IMPL_OF(OdDbBlkRefObjectContextData, OdDbBlkRefObjectContextDataImpl);
