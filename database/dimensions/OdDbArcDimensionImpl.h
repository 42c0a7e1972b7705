// The implementation of the arc-length dimension. Its arc point (a point on the dimension
// arc) is the definition point. Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimensionImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbArcDimensionImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 8; }
  // Its points; a move to another elevation leaves them where they are.
  OdResult transformBy(const OdGeMatrix3d& xform, bool copy) override;
  // For R12 and older, and for text DXF of R14 and older, the dimension gives way to a block
  // reference to an anonymous block of its exploded parts.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  OdGePoint3d m_xLine1Point;     // DXF 13
  OdGePoint3d m_xLine2Point;     // DXF 14
  OdGePoint3d m_centerPoint;     // of the measured arc, DXF 15
  bool m_isPartial = false;      // DXF 70
  double m_arcParameter1 = 0.0;  // DXF 40, kept for the block's rebuild
  double m_arcParameter2 = 0.0;  // DXF 41, kept for the block's rebuild
  bool m_hasLeader = false;      // DXF 71
  OdGePoint3d m_leader1Point;    // DXF 16
  OdGePoint3d m_leader2Point;    // DXF 17
};
ODDB_IMPL_OF(OdDbArcDimension, OdDbArcDimensionImpl);
