// The implementation of the aligned dimension, the base of the rotated one. Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimensionImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbAlignedDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 1; }
  ODDB_DIMENSION_R12_DECLARE;
  ODDB_DIMENSION_GEOMETRY_DECLARE;
  OdGePoint3d m_xLine1Point;  // DXF 13
  OdGePoint3d m_xLine2Point;  // DXF 14

  // The aligned part of the DWG record (the rotated kind's too): the extension-line points,
  // the dimension line point (the definition point) and the oblique angle.
  template <class Io, class Self>
  static void fileAlignedDwg(Io& io, Self& d)
  {
    fileDimensionPoints(io, d.m_xLine1Point, d.m_xLine2Point, d.m_defPoint);
    io.real(d.m_obliqueAngle);
  }
};
ODDB_IMPL_OF(OdDbAlignedDimension, OdDbAlignedDimensionImpl);
