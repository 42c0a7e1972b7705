// The implementation of the large radial dimension. Its centre is the definition point.
// Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimensionImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbRadialDimensionLargeImpl : public OdDbDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 9; }
  // Its points; a transformed copy also carries the horizontal direction into the new plane.
  // A move to another elevation leaves the points where they are.
  OdResult transformBy(const OdGeMatrix3d& xform, bool copy) override;
  // For R12 and older, and for text DXF of R14 and older, the dimension gives way to a block
  // reference to an anonymous block of its exploded parts.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  OdGePoint3d m_chordPoint;      // on the arc, DXF 15
  OdGePoint3d m_overrideCenter;  // start of the dimension line, DXF 13
  OdGePoint3d m_jogPoint;        // DXF 14
};
ODDB_IMPL_OF(OdDbRadialDimensionLarge, OdDbRadialDimensionLargeImpl);
