// The implementation of the rotated dimension. Internal to database/.
#pragma once
#include "database/dimensions/OdDbAlignedDimensionImpl.h"

class OdDbRotatedDimensionImpl : public OdDbAlignedDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 0; }
  ODDB_DIMENSION_R12_DECLARE;
  // The aligned part, then the rotation carried into the new plane.
  OdResult transformBy(const OdGeMatrix3d& xform, bool copy) override;
  double m_rotation = 0.0;  // radians, DXF 50
};
ODDB_IMPL_OF(OdDbRotatedDimension, OdDbRotatedDimensionImpl);
