// What a viewport entity does as an entity of its paper space: its frame, extents and
// transformation, and its registration with its layout when it is closed after a change.
#include "database/layouts/OdDbViewport.h"

#include <cmath>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"

namespace
{
const double kTolerance = 1e-10;
const OdUInt32 kNonRectClipOn = 0x10000;

// Whether the viewport is the first of its layout's viewport list: the sheet's own.
bool isOverallViewport(const OdDbViewport* viewport)
{
  if (viewport->objectId().isNull() || viewport->ownerId().isNull()) return false;
  OdDbObjectPtr owner;
  if (viewport->ownerId().openObjectResult(owner, OdDbObject::kForRead) != eOk) return false;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(owner.get());
  OdDbObjectPtr object;
  if (block.isNull() || block->getLayoutId().isNull() ||
      block->getLayoutId().openObjectResult(object, OdDbObject::kForRead) != eOk)
    return false;
  OdDbLayoutPtr layout = OdDbLayout::castFrom(object.get());
  return !layout.isNull() && layout->overallViewportId() == viewport->objectId();
}
}  // namespace

bool OdDbViewport::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbViewportImpl* impl = readImpl(this);
  if ((impl->m_status & kNonRectClipOn) != 0 || isOverallViewport(this)) return true;
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  if (OdDbDatabase* db = database()) traits.setLineType(db->getLinetypeContinuousId());
  traits.setLineWeight(OdDb::kLnWt000);
  traits.setFillType(kOdGiFillNever);
  const OdGePoint3d& c = impl->m_centerPoint;
  const double w = impl->m_width / 2.0, h = impl->m_height / 2.0;
  const OdGePoint3d corners[4] = {OdGePoint3d(c.x - w, c.y - h, 0.0), OdGePoint3d(c.x - w, c.y + h, 0.0),
                                  OdGePoint3d(c.x + w, c.y + h, 0.0), OdGePoint3d(c.x + w, c.y - h, 0.0)};
  worldDraw->geometry().polygon(4, corners);
  return true;
}

OdResult OdDbViewport::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdDbViewportImpl* impl = readImpl(this);
  if (isOverallViewport(this)) return eNullExtents;
  const OdGePoint3d& c = impl->m_centerPoint;
  const double w = impl->m_width / 2.0, h = impl->m_height / 2.0;
  extents = OdGeExtents3d();
  extents.addPoint(OdGePoint3d(c.x - w, c.y - h, c.z));
  extents.addPoint(OdGePoint3d(c.x + w, c.y + h, c.z));
  return extents.isValidExtents() ? eOk : eNullExtents;
}

OdResult OdDbViewport::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbViewportImpl* impl = writeImpl(this);
  const double width = (xform * OdGeVector3d(impl->m_width, 0.0, 0.0)).length();
  const double height = (xform * OdGeVector3d(0.0, impl->m_height, 0.0)).length();
  if (std::fabs(width) < kTolerance || std::fabs(height) < kTolerance) return eInvalidInput;
  impl->m_centerPoint.transformBy(xform);
  impl->m_width = width;
  impl->m_height = height;
  xDataTransformBy(xform);
  return eOk;
}

void OdDbViewport::subClose()
{
  OdDbEntity::subClose();
  OdDbDatabase* db = database();
  if (!db || !isWriteEnabled() || objectId().isNull() || odDbIsDatabaseLoading(db)) return;
  OdDbViewportImpl* impl = implOf(this);
  if (isNewObject() || (isModified() && impl->m_renumberPending)) {
    impl->m_renumberPending = false;
    OdDbLayoutImpl::viewportClosed(this);
  }
}
