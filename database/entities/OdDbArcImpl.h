// The implementation of the arc. Internal to database/.
#pragma once
#include "database/entities/OdDbCircleImpl.h"

class OdDbArcImpl : public OdDbCircleImpl
{
public:
  // The end angle brought into [start, start + 2 pi).
  double endParam() const;
  // The arc keeps its ends: the angles follow the transformed end points.
  OdResult transformBy(const OdGeMatrix3d& m) override;
  OdResult readDxfSubclass(OdDbDxfFiler* filer, OdDbObject* object) override;
  void writeDxfSubclass(OdDbDxfFiler* filer, const OdDbObject* object) const override;
  OdResult readDxfR12(OdDbDxfFiler* filer, OdDbObject* object) override;

  double m_startAngle = 0.0;  // radians (DXF 50, degrees)
  double m_endAngle = 0.0;    // radians (DXF 51, degrees)
};
ODDB_IMPL_OF(OdDbArc, OdDbArcImpl);
