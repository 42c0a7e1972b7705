// The implementation of the aligned dimension, the base of the rotated one. Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimensionImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbAlignedDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 1; }
  bool readR12Group(OdDbDxfFiler* filer, int code) override;
  void writeR12Groups(OdDbDxfFiler* filer) const override;
  OdGePoint3d m_xLine1Point;  // DXF 13
  OdGePoint3d m_xLine2Point;  // DXF 14
};
