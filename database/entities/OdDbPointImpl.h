// The implementation of the point. Internal to database/.
#pragma once
#include "database/entities/OdDbPlanarThickness.h"
#include "geometry/OdGePoint3d.h"

class OdDbPointImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  OdGePoint3d m_position;     // world, DXF 10
  double m_xAxisAngle = 0.0;  // radians, DXF 50
};
ODDB_IMPL_OF(OdDbPoint, OdDbPointImpl);
