// The per-scale data of leaders, multileaders and feature control frames: a leader's vertices
// and offsets, a multileader's whole context record, a frame's location and direction. Their
// groups follow the annotation-scale layer's directly (no marker of their own).
#pragma once
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "runtime/OdArray.h"

class OdGeMatrix3d;

// Copied from a leader: its vertices, direction, offsets and hook-line flag.
class OdDbLeaderObjectContextData : public OdDbAnnotScaleObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbLeaderObjectContextData)

  // Getters need read access, setters write access.
  bool appendVertex(const OdGePoint3d& point);
  OdGeVector3d annotationOffset() const;
  OdGeVector3d blockOffset() const;
  void clearVertices();
  // 5 (invalid input) for an empty list, the point left as it was.
  OdResult lastVertex(OdGePoint3d& point) const;
  const OdArray<OdGePoint3d>& vertices() const;
  // OdError eInvalidInput outside the list.
  OdGePoint3d vertexAt(OdUInt32 index) const;
  bool hooklineOnHorizontalDirection() const;
  OdGeVector3d horizontalDirection() const;
  OdUInt32 numVertices() const;
  void removeLastVertex();
  OdResult setAnnotationOffset(const OdGeVector3d& offset);
  OdResult setBlockOffset(const OdGeVector3d& offset);
  // Shares the array's buffer.
  OdResult setVertices(const OdArray<OdGePoint3d>& vertices);
  OdResult setHooklineOnHorizontalDirection(bool on);
  OdResult setHorizontalDirection(const OdGeVector3d& direction);
  // OdError eInvalidInput outside the list.
  void setVertexAt(OdUInt32 index, const OdGePoint3d& point);
};
typedef OdSmartPtr<OdDbLeaderObjectContextData> OdDbLeaderObjectContextDataPtr;

// A multileader's context record for one scale (copied from a multileader), filed as the
// multileader files its own. DXF files of 2007 and older carry the record's "CONTEXT_DATA{"
// wrapper while SAVEFIDELITY is on; newer files never do.
class OdDbMLeaderObjectContextData : public OdDbAnnotScaleObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbMLeaderObjectContextData)
};
typedef OdSmartPtr<OdDbMLeaderObjectContextData> OdDbMLeaderObjectContextDataPtr;

// A feature control frame's location and x direction for one scale, copied from a frame.
class OdDbFcfObjectContextData : public OdDbAnnotScaleObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbFcfObjectContextData)

  OdGeVector3d direction() const;
  OdGePoint3d location() const;
  void setDirection(const OdGeVector3d& direction);
  void setLocation(const OdGePoint3d& location);
  // The location as a point, the direction as a vector (write access).
  void transformBy(const OdGeMatrix3d& xform);
};
typedef OdSmartPtr<OdDbFcfObjectContextData> OdDbFcfObjectContextDataPtr;
