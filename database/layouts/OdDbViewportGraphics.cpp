// What a viewport entity does as an entity of its paper space: its frame, extents and
// transformation, and its registration with its layout when it is closed after a change.
#include "database/layouts/OdDbViewport.h"

#include <cmath>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "graphics/gs/OdGsView.h"

namespace
{
// Answers whether a viewport is its layout's own and keeps that one a plain sheet view, passes a
// viewport's UCS on to the drawing, and draws, measures and transforms the frame. Flag bits link
// the first part: odDbOverallViewportViewChanges finds what departs from a plain sheet view, and
// the reset and graphics-view functions act on the same bits. The entity overrides ask
// odDbIsOverallViewport before drawing or measuring. Closing after a change ties it together:
// subClose registers the viewport with its layout, links its clip entity, activates it when it is
// the current one, and carries an erase over to the clip entity.
const double kTolerance = 1e-10;
// The default status 0x88060 has neither this bit nor the perspective bit set, so a new viewport
// is rectangular and shows a parallel view.
const OdUInt32 kNonRectClipOn = 0x10000;
const OdUInt32 kPerspectiveOn = 0x1;

}  // namespace

// Goes from the viewport to its owner block, on to the block's layout, and compares ids there. An
// id that is null or does not open gives false instead of an exception, so drawing and extents can
// ask this of a viewport that is not yet in a database.
bool odDbIsOverallViewport(const OdDbViewport* viewport)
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

OdUInt32 odDbOverallViewportViewChanges(const OdDbViewport* viewport)
{
  if (!odDbIsOverallViewport(viewport)) return 0;
  const OdDbViewportImpl* impl = readImpl(viewport);
  OdUInt32 flags = 0;
  // Only the direction counts, not its length: (0,0,5) still passes as plan view. A twist within
  // 1e-10 of zero counts as none.
  if (!impl->m_viewDirection.isCodirectionalTo(OdGeVector3d::kZAxis) || std::fabs(impl->m_twistAngle) > kTolerance)
    flags |= 1;
  if (impl->m_renderMode != 0) flags |= 2;
  if ((impl->m_status & kPerspectiveOn) != 0) flags |= 4;
  // The bits add up: a twisted viewport in perspective with render mode 0 gives 1 | 4 = 5.
  return flags;
}

void odDbResetOverallViewportView(OdDbViewport* viewport, OdUInt32 flags)
{
  OdDbViewportImpl* impl = writeImpl(viewport);
  if (flags & 1) {
    impl->m_viewDirection = OdGeVector3d::kZAxis;
    impl->m_twistAngle = 0.0;
  }
  if (flags & 2) impl->m_renderMode = 0;
  if (flags & 4) impl->m_status &= ~kPerspectiveOn;
}

OdUInt32 odDbSetGsViewForOverallViewport(OdGsView* view, const OdDbViewport* viewport)
{
  const OdUInt32 flags = odDbOverallViewportViewChanges(viewport);
  // The flags come back even for a null view, so a caller can learn what would change without
  // having a view to set.
  if (!flags || !view) return flags;
  OdAbstractViewPEPtr viewData = OdAbstractViewPE::castFrom(view);
  if (viewData.isNull()) throw OdError_NotThatKindOfClass(view->isA(), OdAbstractViewPE::desc());
  OdAbstractViewPEPtr sheetData = OdAbstractViewPE::castFrom(viewport);
  if (sheetData.isNull()) throw OdError_NotThatKindOfClass(viewport->isA(), OdAbstractViewPE::desc());
  if (flags & (1 | 4)) {
    const OdGePoint2d centre = viewport->viewCenter();
    // In plan view the view's axes run along world X and Y, so the centre can be added to the
    // target directly: target (10,20,0) with centre (3,4) gives (13,24,0).
    const OdGePoint3d target = viewport->viewTarget() + OdGeVector3d(centre.x, centre.y, 0.0);
    viewData->setView(view, target, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, sheetData->fieldWidth(viewport),
                      sheetData->fieldHeight(viewport), false, OdGeVector2d(0.0, 0.0));
  }
  if (flags & 2) viewData->setRenderMode(view, 0);
  return flags;
}

void odDbActivateOverallViewport(OdDbViewport* viewport)
{
  if (const OdUInt32 flags = odDbOverallViewportViewChanges(viewport)) {
    // The upgrade happens only when something has to be reset; a viewport that is already plain
    // stays in the mode it was opened in.
    if (!viewport->isWriteEnabled()) viewport->upgradeOpen();
    odDbResetOverallViewportView(viewport, flags);
  }
  const OdDbViewportImpl* impl = readImpl(viewport);
  OdDbDatabase* db = viewport->database();
  if (!db || !impl->m_ucsPerViewport) return;
  db->setPELEVATION(impl->m_elevation);
  // The orthographic type has meaning only relative to its base UCS. When the drawing's
  // paper-space base is a different one, 0 is passed instead.
  const OdInt16 type = OdInt16(impl->m_baseUcsId == db->getPUCSBASE() ? impl->m_orthoUcsType : 0);
  // When the drawing does not take the UCS, the layout keeps its old one too, so the two stay in
  // step.
  if (!db->setPaperSpaceUcs(impl->m_ucsOrigin, impl->m_ucsXAxis, impl->m_ucsYAxis, impl->m_namedUcsId, type)) return;
  OdDbObjectPtr owner = viewport->ownerId().openObjectOrThrow(OdDbObject::kForRead);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(owner.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbBlockTableRecord::desc());
  OdDbObjectPtr object = block->getLayoutId().openObjectOrThrow(OdDbObject::kForWrite);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(object.get());
  if (layout.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayout::desc());
  layout->assertWriteEnabled();
  // Assigns the OdUCSInfo base part alone; the layout's other data is untouched. implOf gives bare
  // access, hence the write check just before.
  static_cast<OdUCSInfo&>(*implOf(layout.get())) = static_cast<const OdUCSInfo&>(*impl);
}

void odDbActivateModelViewport(OdDbViewport* viewport, bool skipUcsFollow)
{
  const OdDbViewportImpl* impl = readImpl(viewport);
  OdDbDatabase* db = viewport->database();
  if (!db || !impl->m_ucsPerViewport) return;
  db->setELEVATION(impl->m_elevation);
  const OdInt16 type = OdInt16(impl->m_baseUcsId == db->getUCSBASE() ? impl->m_orthoUcsType : 0);
  if (!db->setModelSpaceUcs(impl->m_ucsOrigin, impl->m_ucsXAxis, impl->m_ucsYAxis, impl->m_namedUcsId, type) ||
      skipUcsFollow)
    return;
  // The viewports of the layout that follow the UCS turn to its plan view.
  const OdGeVector3d normal = impl->m_ucsXAxis.crossProduct(impl->m_ucsYAxis);
  // Angle from the UCS X axis to the normal's reference perpendicular, measured about the normal;
  // as view twist it brings the UCS X axis level. With normal Z and perpendicular X, an unrotated
  // UCS gives 0 and one turned by 90 degrees gives 270 degrees, in radians.
  const double twist = impl->m_ucsXAxis.angleTo(normal.perpVector(), normal);
  OdDbObjectPtr owner = viewport->ownerId().openObjectOrThrow(OdDbObject::kForRead);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(owner.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbBlockTableRecord::desc());
  OdDbObjectPtr object = block->getLayoutId().openObjectOrThrow(OdDbObject::kForRead);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(object.get());
  if (layout.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayout::desc());
  OdArray<OdDbObjectId> ids;
  layout->getViewportArray(ids);
  // Starts at 1 because entry 0 is the sheet's own viewport, which must stay a plain sheet view.
  for (OdUInt32 i = 1; i < ids.size(); ++i) {
    if (ids[i].isNull() || ids[i].isErased()) continue;
    OdDbViewportPtr other;
    // The activated viewport may be in the list itself. It is already open, so the pointer at hand
    // is used; opening its id for write a second time would conflict.
    if (ids[i] == viewport->objectId()) {
      other = viewport;
    } else {
      other = OdDbViewport::castFrom(ids[i].openObjectOrThrow(OdDbObject::kForWrite).get());
      if (other.isNull()) throw OdError(eNotThatKindOfClass);
    }
    if (!other->isUcsFollowModeOn() || other->isLocked()) continue;
    OdDbViewportImpl* w = writeImpl(other.get());
    // Target and centre both go to the origin, so the plan view is centred there; the view height,
    // and with it the scale, stays.
    w->m_viewTarget = OdGePoint3d(0, 0, 0);
    w->m_viewCenter = OdGePoint2d(0, 0);
    w->m_viewDirection = normal;
    w->m_twistAngle = twist;
  }
}

OdUInt32 OdDbViewport::subSetAttributes(OdGiDrawableTraits* traits) const
{
  const OdUInt32 flags = OdDbEntity::subSetAttributes(traits);
  const OdDbViewportImpl* impl = readImpl(this);
  OdDbStub* renderSettings = nullptr;
  OdDbObjectPtr shadePlot;
  // The shade plot id may name something other than render settings. Such an object, or one that
  // does not open, leaves the stub null.
  if (!impl->m_shadePlotId.isNull() && impl->m_shadePlotId.openObjectResult(shadePlot, kForRead) == eOk &&
      !OdDbRenderSettings::castFrom(shadePlot.get()).isNull())
    renderSettings = impl->m_shadePlotId.stub();
  odDbSetViewportTraits(*impl, database(), traits, renderSettings);
  return flags;
}

OdResult OdDbViewport::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // The frame is stored as a width and a height, which cannot hold a skewed shape, so the matrix
  // is refused before any copy is made.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  return OdDbEntity::subGetTransformedCopy(xform, copy);
}

bool OdDbViewport::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbViewportImpl* impl = readImpl(this);
  // True without any geometry tells the caller that drawing is complete, so nothing is asked for
  // per view.
  if ((impl->m_status & kNonRectClipOn) != 0 || odDbIsOverallViewport(this)) return true;
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  if (OdDbDatabase* db = database()) traits.setLineType(db->getLinetypeContinuousId());
  traits.setLineWeight(OdDb::kLnWt000);
  traits.setFillType(kOdGiFillNever);
  const OdGePoint3d& c = impl->m_centerPoint;
  const double w = impl->m_width / 2.0, h = impl->m_height / 2.0;
  // The corners run around the frame, which the polygon needs to avoid crossing itself. Centre
  // (5,4) with size 6 by 2 gives (2,3), (2,5), (8,5), (8,3).
  const OdGePoint3d corners[4] = {OdGePoint3d(c.x - w, c.y - h, 0.0), OdGePoint3d(c.x - w, c.y + h, 0.0),
                                  OdGePoint3d(c.x + w, c.y + h, 0.0), OdGePoint3d(c.x + w, c.y - h, 0.0)};
  worldDraw->geometry().polygon(4, corners);
  return true;
}

OdResult OdDbViewport::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdDbViewportImpl* impl = readImpl(this);
  // The sheet's own viewport reports no extents, so it does not enlarge the extents of the paper
  // space it belongs to.
  if (odDbIsOverallViewport(this)) return eNullExtents;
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
  // A vector ignores the matrix's translation, and its length ignores rotation, so only scaling
  // changes the size: 6 by 2 scaled by 2 becomes 12 by 4, while a quarter turn leaves 6 by 2.
  const double width = (xform * OdGeVector3d(impl->m_width, 0.0, 0.0)).length();
  const double height = (xform * OdGeVector3d(0.0, impl->m_height, 0.0)).length();
  // Tested before any field is assigned, so a refused transformation leaves centre and size as
  // they were. A viewport that already has no width or height is refused as well, even for a plain
  // move.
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
  // What follows changes other objects, so it is limited to a viewport with a database and an id
  // that is open for write, and is left out while the file is being loaded.
  if (!db || !isWriteEnabled() || objectId().isNull() || odDbIsDatabaseLoading(db)) return;
  OdDbViewportImpl* impl = implOf(this);
  // A new viewport registers on its first close; later closes do so only when a renumbering was
  // asked for. The flag is cleared before the call, so the request is served once.
  if (isNewObject() || (isModified() && impl->m_renumberPending)) {
    impl->m_renumberPending = false;
    OdDbLayoutImpl::viewportClosed(this);
  }
  // A clip entity given before the viewport had an id learns of it now.
  if (isNewObject() && !impl->m_clipEntityId.isNull()) {
    OdDbObjectPtr clip;
    if (impl->m_clipEntityId.openObjectResult(clip, kForWrite, true) == eOk && !clip->hasPersistentReactor(objectId()))
      clip->addPersistentReactor(objectId());
  }
  // An undo restores the other objects from their own records, so nothing is passed on from here
  // during one.
  if (!isModified() || isUndoing()) return;
  // The active viewport of the current paper layout brings the drawing's UCS in line with its
  // own: the sheet's viewport the paper-space UCS, another the model-space one.
  if (db->getTILEMODE() == 0 && ownerId() == db->getPaperSpaceId() && !isErased() && status() == 1) {
    if (number(true) == 1) odDbActivateOverallViewport(this);
    else odDbActivateModelViewport(this, false);
  }
  // Erased or unerased while open: the clip entity follows (its notification back finds the
  // viewport in the same state and does nothing).
  const OdDbObjectId clipId = impl->m_clipEntityId;
  // The ids are compared first, so a clip entity already in the viewport's state is left alone;
  // this is what ends the mutual notification.
  if (isEraseStatusToggled() && !clipId.isNull() && clipId.isErased() != isErased()) {
    OdDbObjectPtr clip;
    // The third argument allows opening an erased entity, needed only when the viewport has been
    // unerased and the clip entity must come back with it.
    if (clipId.openObjectResult(clip, kForWrite, !isErased()) == eOk) clip->erase(isErased());
  }
}
