// The implementation of the two-line angular dimension. Internal to database/.
#pragma once
#include "database/dimensions/OdDb3PointAngularDimensionImpl.h"

class OdDb2LineAngularDimensionImpl : public OdDb3PointAngularDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 2; }
  ODDB_DIMENSION_R12_DECLARE;
  void endR12Read() override;
  // The three-point kind's points, then the arc point (which a move to another elevation
  // leaves where it is).
  OdResult transformBy(const OdGeMatrix3d& xform, bool copy) override;
  OdGePoint3d m_arcPoint;  // world; filed in the dimension's plane, DXF 16

  // The arc point in the plane of the normal (as it is when the normal is (0, 0, 1)).
  OdGePoint3d arcPointInPlane() const;
  // The arc point from plane coordinates x and y at the dimension's elevation.
  void setArcPointFromPlane(double x, double y);
  // The arc point read in plane coordinates, taken to the world.
  void arcPointToWorld();
};
ODDB_IMPL_OF(OdDb2LineAngularDimension, OdDb2LineAngularDimensionImpl);
