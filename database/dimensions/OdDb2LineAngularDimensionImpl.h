// The implementation of the two-line angular dimension. Internal to database/.
#pragma once
#include "database/dimensions/OdDb3PointAngularDimensionImpl.h"

class OdDb2LineAngularDimensionImpl : public OdDb3PointAngularDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 2; }
  bool readR12Group(OdDbDxfFiler* filer, int code) override;
  void writeR12Groups(OdDbDxfFiler* filer) const override;
  OdGePoint3d m_arcPoint;  // DXF 16, kept in the dimension's plane
};
