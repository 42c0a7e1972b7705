// A path level with a sub-entity marker, and a hatch of horizontal dashes each drawn under a
// marker of its own, as the highlight tests use them.
#pragma once
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/hatches/OdDbHatch.h"
#include "graphics/gi/OdGiPathNode.h"

// One path level: an object id, the level above and a marker.
struct IdPath : OdGiPathNode
{
  IdPath(OdDbStub* id, const OdGiPathNode* up, OdGsMarker marker = kNullSubentIndex) : m_id(id), m_up(up), m_marker(marker) {}
  const OdGiPathNode* parent() const override { return m_up; }
  OdDbStub* persistentDrawableId() const override { return m_id; }
  const OdGiDrawable* transientDrawable() const override { return nullptr; }
  OdGsMarker selectionMarker() const override { return m_marker; }
  OdDbStub* m_id;
  const OdGiPathNode* m_up;
  OdGsMarker m_marker;
};

// A hatch of dashes one unit apart across the rectangle from (x0, y0) to (x1, y1), appended to
// the space; the dash i + 1 is drawn under the sub-entity marker i + 1. Null when the loop is
// refused.
inline OdDbObjectId appendMarkedDashes(OdDbDatabase* db, OdDbBlockTableRecord* space, double x0, double y0, double x1,
                                       double y1)
{
  OdDbHatchPtr dashes = OdDbHatch::createObject();
  dashes->setDatabaseDefaults(db);
  dashes->setPatternAngle(0.0);
  dashes->setPatternSpace(1.0);
  dashes->setPattern(OdDbHatch::kUserDefined, OD_T("_USER"));
  OdArray<OdGePoint2d> corners;
  for (const OdGePoint2d& p : {OdGePoint2d(x0, y0), OdGePoint2d(x1, y0), OdGePoint2d(x1, y1), OdGePoint2d(x0, y1)})
    corners.push_back(p);
  if (dashes->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, corners, OdArray<double>()) != eOk)
    return OdDbObjectId();
  return space->appendEntity(dashes.get());
}
