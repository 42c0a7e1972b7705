// The implementation of the leader: the dimension-style reference over the curve
// implementation, the annotation link and the leader's own geometry record.
// Internal to database/.
#pragma once
#include "database/annotation/OdDbContextDataManager.h"
#include "database/dimensions/OdDbDimStyleRef.h"
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"

class OdDbLeader;
class OdDbObject;
class OdGiCommonDraw;

// The geometry of a leader at one annotation scale.
class OdDbLeaderObjectContextDataImpl
{
public:
  OdArray<OdGePoint3d> m_vertices;  // arrow tip first
  OdGeVector3d m_annotationOffset;  // DXF 213
  OdGeVector3d m_blockOffset;       // DXF 212
  OdGeVector3d m_xDirection;        // DXF 211
  bool m_hookLineOnXDir = false;    // DXF 74
  double m_scaleRatio = 1.0;
};

class OdDbLeaderImpl : public DimStyleRef<OdDbCurveImpl>
{
public:
  OdDbLeaderImpl()
  {
    m_defaultContext.m_xDirection = OdGeVector3d(1.0, 0.0, 0.0);
    m_defaultContext.m_hookLineOnXDir = true;
    createContextDataMap();
  }

  // The record that vertex and offset queries and changes use: for an annotative leader the
  // record of its context data for the current annotation scale (in a draw that is not for
  // extents, the scale of the paper-space viewport drawn into), its scale ratio set to the
  // default scale over its own; else, and without such data, the leader's own record.
  OdDbLeaderObjectContextDataImpl& contextData(const OdDbLeader* leader, OdGiCommonDraw* draw = nullptr) const;
  // The record of the leader context data object for an annotative leader, else null; an
  // object of another class throws OdError_NotThatKindOfClass.
  OdDbLeaderObjectContextDataImpl* contextDataFor(const OdDbLeader* leader, const OdDbObject* data) const;
  // The leader's own record takes the vertices (shared), offsets, direction and hook side of
  // the leader context data; an object of another class throws OdError_NotThatKindOfClass.
  void setFromContextData(const OdDbObject* data);
  // Runs fn on the record of each of the leader's annotation-scale context data.
  template <class Fn>
  void forEachScaleRecord(Fn fn);

  // The hook-line flag from the record's last segment: a text or frame annotation, a straight
  // path of two vertices or more whose last segment is more than 15 degrees off the
  // annotation's direction (and less than 165).
  void updateHookLineFlag(const OdDbLeaderObjectContextDataImpl& record);
  // Moves the record's last vertex after the annotation: beside a text (on the side of the
  // vertex before it, its attachment and the hook side following), after a block reference by
  // the offsets. The record takes the annotation's direction and the leader its size.
  OdResult followAnnotation(OdDbLeaderObjectContextDataImpl& record, OdDbObject* annotation, OdDbLeader* leader);
  // The point projected orthogonally onto the leader's plane.
  OdGePoint3d onPlane(const OdGePoint3d& point) const;

  // R12 and older cannot hold a leader: it becomes its drawn geometry. R13 and R14 know no
  // leader arrow block: its name goes into the DIMBLK (or, with DIMSAH, DIMBLK1) override.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // The arrow block back from such an override; the annotation's size refreshed.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  double m_annotationHeight = 0.0;  // DXF 40
  double m_annotationWidth = 0.0;   // DXF 41
  OdInt16 m_leaderColorIndex = -1;  // DXF 77; -1 none
  OdDbObjectId m_annotationId;      // DXF 340
  OdGePoint3d m_planeOrigin;
  OdGeVector3d m_normal = OdGeVector3d(0.0, 0.0, 1.0);  // DXF 210
  OdUInt8 m_annotationType = 3;                         // 0 MText, 1 tolerance, 2 block reference, 3 none
  OdUInt8 m_splined = 0;                                // DXF 72
  OdUInt8 m_arrowHeadOn = 1;                            // DXF 71
  OdUInt8 m_hasHookLine = 0;                            // DXF 75
  OdDbLeaderObjectContextDataImpl m_defaultContext;
};
ODDB_IMPL_OF(OdDbLeader, OdDbLeaderImpl);

// Whether the object is a leader context data object, and its record (it must be one).
// Defined with the data's implementation.
bool odDbIsLeaderContextData(const OdDbObject* object);
OdDbLeaderObjectContextDataImpl& odDbLeaderRecordOf(OdDbObject* data);

template <class Fn>
void OdDbLeaderImpl::forEachScaleRecord(Fn fn)
{
  OdDbContextDataSubManager* scales = odDbAnnotationScalesOf(contextDataManager());
  if (!scales) return;
  scales->editEach(nullptr, [&](OdDbObject* object) {
    if (odDbIsLeaderContextData(object)) fn(odDbLeaderRecordOf(object));
  });
}
