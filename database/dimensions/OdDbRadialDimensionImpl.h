// The implementation of the radial dimension, the base of the diametric one. Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimensionImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbRadialDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 4; }
  ODDB_DIMENSION_R12_DECLARE;
  ODDB_DIMENSION_GEOMETRY_DECLARE;
  OdGePoint3d m_chordPoint;     // DXF 15
  double m_leaderLength = 0.0;  // DXF 40
};
ODDB_IMPL_OF(OdDbRadialDimension, OdDbRadialDimensionImpl);
