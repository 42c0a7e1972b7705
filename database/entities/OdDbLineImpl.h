// The implementation of the line. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbLineImpl : public OdDbEntityImpl, public OdDb2dEntityImpl
{
public:
  double thickness() const override { return m_thickness; }
  void setThickness(double thickness) override { m_thickness = thickness; }

  OdGePoint3d m_startPoint;  // world, DXF 10
  OdGePoint3d m_endPoint;    // world, DXF 11
};
ODDB_IMPL_OF(OdDbLine, OdDbLineImpl);
