// The implementation of the ray. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbRayImpl : public OdDbCurveImpl
{
public:
  OdGePoint3d m_basePoint;                          // DXF 10
  OdGeVector3d m_unitDir = OdGeVector3d::kZAxis;    // DXF 11
};
