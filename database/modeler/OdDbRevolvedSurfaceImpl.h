// The implementation of the revolved surface. Internal to database/.
#pragma once
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/modeler/OdDbSurfaceProfile.h"

// Holds what a revolved surface keeps beside its body: the options, axis, angles, profile and
// matrix that its methods read, replace and file.
class OdDbRevolvedSurfaceImpl;
ODDB_IMPL_OF(OdDbRevolvedSurface, OdDbRevolvedSurfaceImpl);

class OdDbRevolvedSurfaceImpl : public OdDbSurfaceImpl
{
public:
  // The revolve options.
  double m_draftAngle = 0.0;
  double m_twistAngle = 0.0;
  bool m_closeToAxis = false;

  OdGePoint3d m_axisPoint;
  OdGeVector3d m_axisVec;
  OdDbSurfaceProfile m_revolveEntity;
  double m_revolveAngle = 0.0;
  double m_startAngle = 0.0;
  OdGeMatrix3d m_revolveEntityMatrix;
  // Filed with the surface, but not passed to the revolution that makes the body.
  double m_startDraftDist = 0.0;
  double m_endDraftDist = 0.0;
  bool m_solid = false;
};
