// The implementation of the spatial filter: the clip boundary record's fields plus what the
// filter alone keeps. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "graphics/gi/OdGiClipBoundary.h"

class OdDbFilterImpl : public OdDbObjectImpl
{
};

class OdDbSpatialFilterImpl : public OdDbFilterImpl, public OdGiClipBoundary
{
public:
  OdDbSpatialFilterImpl();

  // The stored matrix, or the identity when one of its axes has no length or two are
  // parallel.
  static OdGeMatrix3d usable(const OdGeMatrix3d& matrix);

  bool m_hasPerspective = false;
  OdGePoint3d m_perspectiveEye;
  bool m_inverted = false;
  OdGePoint2dArray m_invertedBoundary;  // the keyhole boundary of an inverted clip, when built
  bool m_enabled = true;

  // DXF reading state: the next boundary point's index, and whether a 73 or the front
  // distance came (a later 40 starts the two matrices).
  OdUInt32 m_dxfPoint = 0;
  bool m_dxfMatricesNext = false;
};
ODDB_IMPL_OF(OdDbSpatialFilter, OdDbSpatialFilterImpl);
