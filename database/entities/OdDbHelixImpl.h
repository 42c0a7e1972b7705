// The implementation of the helix: the spline's data and the helix parameters. Internal to
// database/.
#pragma once
#include "database/entities/OdDbHelix.h"
#include "database/entities/OdDbSplineImpl.h"

class OdDbHelixImpl : public OdDbSplineImpl
{
public:
  enum : OdUInt8 { kRightHanded = 1, kDefined = 2 };

  // Builds the curve from fit points on the helix (nothing while the helix is not defined).
  void rebuild();
  // Saving as DXF of releases 13 and 14 replaces the helix by its spline.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;

  OdInt32 m_majorRelease = 27;
  OdInt32 m_maintRelease = 1;
  OdGePoint3d m_axisPoint;
  OdGePoint3d m_startPoint;
  OdGeVector3d m_axis = OdGeVector3d::kZAxis;
  double m_topRadius = 1.0;
  double m_turns = 1.0;
  double m_turnHeight = 1.0;
  OdInt32 m_constrain = 0;
  OdUInt8 m_flags = kRightHanded;
};
ODDB_IMPL_OF(OdDbHelix, OdDbHelixImpl);

// A new spline of the helix's curve (no properties).
OdDbSplinePtr odDbSplineOfHelix(const OdDbHelixImpl& impl);
