// The implementation of the context data of single-line text. Internal to database/.
#pragma once
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "geometry/OdGePoint2d.h"

class OdDbTextObjectContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl
{
public:
  OdInt16 m_horizontalMode = 0;  // DXF 70
  double m_rotation = 0.0;       // radians, DXF 50
  OdGePoint2d m_alignmentPoint;  // DXF 11
  OdGePoint2d m_position;        // DXF 10
};
ODDB_IMPL_OF(OdDbTextObjectContextData, OdDbTextObjectContextDataImpl);
