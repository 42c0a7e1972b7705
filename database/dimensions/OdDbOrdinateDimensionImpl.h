// The implementation of the ordinate dimension. Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimensionImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbOrdinateDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 6; }
  ODDB_DIMENSION_R12_DECLARE;
  // The defining and leader end points; a transformed copy also carries the horizontal
  // direction into the new plane.
  ODDB_DIMENSION_GEOMETRY_DECLARE;
  OdGePoint3d m_definingPoint;   // DXF 13
  OdGePoint3d m_leaderEndPoint;  // DXF 14
};
ODDB_IMPL_OF(OdDbOrdinateDimension, OdDbOrdinateDimensionImpl);
