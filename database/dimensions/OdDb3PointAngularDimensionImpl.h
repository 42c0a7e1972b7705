// The implementation of the three-point angular dimension, the base of the two-line one.
// Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimensionImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDb3PointAngularDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 5; }
  ODDB_DIMENSION_R12_DECLARE;
  ODDB_DIMENSION_GEOMETRY_DECLARE;
  OdGePoint3d m_xLine1Point;  // DXF 13
  OdGePoint3d m_xLine2Point;  // DXF 14
  OdGePoint3d m_centerPoint;  // DXF 15
};
ODDB_IMPL_OF(OdDb3PointAngularDimension, OdDb3PointAngularDimensionImpl);
