// The implementation of the spatial filter: the clip boundary record's fields plus what the
// filter alone keeps. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/OdGiClipBoundary.h"

class OdDbSpatialFilter;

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
  // The boundary an inverted filter draws and files: the keyhole, built on first use around
  // the drawn extents of the clipped reference (or the clip-space extents when the filter has
  // no reference) and kept; the stored boundary when no keyhole can be built (then the cache
  // stays empty).
  const OdGePoint2dArray& invertedBoundary(const OdDbSpatialFilter* filter) const;
  // The box of the boundary with z from the back to the front plane (-1e300 and 1e300 where a
  // plane is off), kept until the clip changes. Raises 254 with fewer than 2 boundary points.
  OdGeExtents3d clipSpaceExtents() const;
  // With SAVEROUNDTRIP on (files above R12), an inverted filter holding its keyhole files it
  // as its boundary and keeps the true boundary in the round-trip record.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // The record, when there and matching, makes the filter inverted again: the loaded boundary
  // becomes the keyhole, the record's points the boundary.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  bool m_hasPerspective = false;
  OdGePoint3d m_perspectiveEye;
  bool m_inverted = false;
  mutable OdGePoint2dArray m_invertedBoundary;  // the keyhole boundary of an inverted clip, when built
  mutable OdGeExtents3d m_clipExtents;          // clipSpaceExtents, while m_clipExtentsValid
  mutable bool m_clipExtentsValid = false;
  mutable bool m_buildingKeyhole = false;       // invertedBoundary is measuring the reference
  bool m_enabled = true;

  // DXF reading state: the next boundary point's index, and whether a 73 or the front
  // distance came (a later 40 starts the two matrices).
  OdUInt32 m_dxfPoint = 0;
  bool m_dxfMatricesNext = false;
};
ODDB_IMPL_OF(OdDbSpatialFilter, OdDbSpatialFilterImpl);
