// The implementation of the trace. Internal to database/.
#pragma once
#include "database/entities/OdDbPlanarThickness.h"
#include "geometry/OdGePoint3d.h"

class OdDbTraceImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  OdGePoint3d m_corners[4];  // DXF 10 to 13
};
