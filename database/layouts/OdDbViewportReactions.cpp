// A viewport entity and the entity that clips it (the viewport is one of the entity's persistent
// reactors), and the viewport's audit.
#include "database/layouts/OdDbViewport.h"

#include <cmath>

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Keeps a viewport and its clip entity in step and audits the viewport's stored values.
// setNonRectClipEntityId makes the viewport a persistent reactor of the entity, and through that
// link the entity's changes arrive in erased and modified. Both first check that the sender is the
// current clip entity and is not being undone, then open the viewport for write before changing
// it. The audit stands apart: it reports each bad value and repairs it only when fixing is on.
const OdUInt32 kReactionsNonRectClipOn = 0x10000;
const OdUInt32 kReactionsPerspectiveOn = 0x1;
const double kReactionsTolerance = 1e-10;

// The object must not be null: the exception asks it for its class.
OdDbEntityPtr asEntity(const OdDbObjectPtr& object)
{
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  return entity;
}

bool isClipEntity(const OdDbViewport* viewport, const OdDbObject* object)
{
  const OdDbObjectId& clip = readImpl(viewport)->m_clipEntityId;
  return object && !clip.isNull() && object->objectId() == clip;
}

// A notification reaches the viewport open for notification only: it is opened for write
// through its id while it changes (null when it is write-enabled already).
OdDbObjectPtr openForChange(OdDbViewport* viewport)
{
  // The caller has to hold the returned pointer until its last change, since releasing it closes
  // the viewport again.
  if (viewport->isWriteEnabled()) return OdDbObjectPtr();
  return viewport->objectId().openObjectOrThrow(OdDbObject::kForWrite, true);
}

void report(OdDbAuditInfo* info, OdDbObject* object, const OdString& value, const OdString& validation,
            const OdString& fallback)
{
  OdDbAccess::auditPrintError(info, object, value, validation, fallback);
}

OdString formatted(const OdChar* format, double value)
{
  OdString text;
  text.format(format, value);
  return text;
}

}  // namespace

void OdDbViewport::setNonRectClipEntityId(const OdDbObjectId& id)
{
  if (id == readImpl(this)->m_clipEntityId) return;
  OdDbViewportImpl* impl = writeImpl(this);
  const OdDbObjectId self = objectId();
  // Without an id there is nothing to register as a reactor, and during a load the links are left
  // alone. The id and the status bit below are set in either case.
  const bool linking = !self.isNull() && !odDbIsDatabaseLoading(database());
  if (linking && !impl->m_clipEntityId.isNull()) {
    OdDbObjectPtr old;
    // Opened even when erased, so that an entity unerased later does not go on notifying a
    // viewport it no longer clips.
    if (impl->m_clipEntityId.openObjectResult(old, kForWrite, true) == eOk) asEntity(old)->removePersistentReactor(self);
  }
  if (linking && !id.isNull()) {
    OdDbObjectPtr clip;
    // Read access is enough to look for the reactor; the entity is upgraded, and so marked as
    // changed, only when the link is absent.
    if (id.openObjectResult(clip, kForRead, true) == eOk) {
      OdDbEntityPtr entity = asEntity(clip);
      if (!entity->hasPersistentReactor(self)) {
        entity->upgradeOpen();
        entity->addPersistentReactor(self);
      }
    }
  }
  impl->m_clipEntityId = id;
  // The status bit follows the id: 0x88060 becomes 0x98060 with a clip entity and returns to
  // 0x88060 when the id is null.
  impl->m_status = id.isNull() ? (impl->m_status & ~kReactionsNonRectClipOn) : (impl->m_status | kReactionsNonRectClipOn);
}

void OdDbViewport::erased(const OdDbObject* object, bool erasing)
{
  if (!isClipEntity(this, object) || object->isUndoing()) return;
  // Stops the echo: when the viewport's own erase reached the clip entity first, the states
  // already agree here.
  if (isErased() == erasing) return;
  OdDbObjectPtr self = openForChange(this);
  erase(erasing);
}

void OdDbViewport::modified(const OdDbObject* object)
{
  if (!isClipEntity(this, object) || object->isUndoing()) return;
  OdDbDatabase* db = database();
  if (!db || odDbIsDatabaseLoading(db)) return;
  const OdDbEntity* clip = OdDbEntity::castFrom(object).get();
  if (!clip) return;
  // Starts inside out, so extents that were never filled give negative sizes and fail the size
  // test below.
  OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  if (clip->getGeomExtents(extents) != eOk) return;
  const double dx = extents.maxPoint().x - extents.minPoint().x;
  const double dy = extents.maxPoint().y - extents.minPoint().y;
  // Written as a negated comparison so that NaN is refused too. A flat clip entity, such as a
  // horizontal line, leaves the viewport unchanged; dy is also a divisor further down.
  if (!(dx > kReactionsTolerance && dy > kReactionsTolerance)) return;
  const OdGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;

  OdDbObjectPtr self = openForChange(this);
  OdDbViewportImpl* impl = writeImpl(this);
  const bool perspective = (impl->m_status & kReactionsPerspectiveOn) != 0;
  // A pure move keeps the view as it is, so the model travels with the frame. The old height must
  // be positive because the view height is divided by it.
  if (!perspective && impl->m_height > kReactionsTolerance &&
      (std::fabs(impl->m_width - dx) > 1e-6 || std::fabs(impl->m_height - dy) > 1e-6)) {
    // The model shows at the same scale and place: the view grows with the viewport and its
    // centre moves as the viewport's centre moves (both in the view's own axes).
    const double viewHeight = impl->m_viewHeight / impl->m_height * dy;
    // A 10 by 5 viewport with view height 20 that becomes 20 by 10 gets view height 20 / 5 * 10 =
    // 40, still 4 model units per paper unit. If its centre moved 5 to the right, the view centre
    // moves 5 / 10 * 40 = 20.
    impl->m_viewCenter.x += (centre.x - impl->m_centerPoint.x) / dy * viewHeight;
    impl->m_viewCenter.y += (centre.y - impl->m_centerPoint.y) / dy * viewHeight;
    impl->m_viewHeight = viewHeight;
  }
  // Stored last, because the steps above need the old centre and size.
  impl->m_centerPoint = centre;
  impl->m_height = dy;
  impl->m_width = dx;
}

void OdDbViewport::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbDatabase* db = database();
  const OdDbViewportImpl* impl = readImpl(this);
  int problems = 0;
  const OdString notPositive(OD_T("Not >0"));

  // The negated comparison catches NaN as well as zero and negative widths; a width of -3 is
  // reported and, when fixing, becomes 1.
  if (!(impl->m_width > kReactionsTolerance)) {
    ++problems;
    report(info, this, formatted(OD_T("Width (%g)"), impl->m_width), notPositive, formatted(OD_T("Set to %g"), 1.0));
    if (fix) writeImpl(this)->m_width = 1.0;
  }
  if (!(impl->m_height > kReactionsTolerance)) {
    ++problems;
    report(info, this, formatted(OD_T("Height (%g)"), impl->m_height), notPositive, formatted(OD_T("Set to %g"), 1.0));
    if (fix) writeImpl(this)->m_height = 1.0;
  }
  // Default snap step: 10 in a metric drawing, 0.5 otherwise or without a database.
  const double step = db && db->getMEASUREMENT() == 1 ? 10.0 : 0.5;
  if (impl->m_snapIncrement.x < 1e-13) {
    ++problems;
    report(info, this, formatted(OD_T("Snap X increment %g"), impl->m_snapIncrement.x), notPositive,
           formatted(OD_T("Set to %g"), step));
    if (fix) {
      OdDbViewportImpl* w = writeImpl(this);
      w->m_snapIncrement.x = w->m_snapIncrement.y >= 1e-13 ? w->m_snapIncrement.y : step;
    }
  }
  if (impl->m_snapIncrement.y < 1e-13) {
    ++problems;
    report(info, this, formatted(OD_T("Snap Y increment %g"), impl->m_snapIncrement.y), notPositive,
           formatted(OD_T("Set to %g"), step));
    if (fix) {
      OdDbViewportImpl* w = writeImpl(this);
      // Unfixed, the x increment may still be below the bound: the step then serves both.
      w->m_snapIncrement.y = w->m_snapIncrement.x >= 1e-13 ? w->m_snapIncrement.x : step;
    }
  }
  // Only the sheet's own viewport is tied to layer 0; others may be on any layer.
  if (db && odDbIsOverallViewport(this) && layerId() != db->getLayerZeroId()) {
    ++problems;
    OdString value, fallback;
    value.format(OD_T("Layer Id %ls"), layerId().getHandle().ascii().c_str());
    fallback.format(OD_T("Set to default Layer \"%ls\""), OD_T("0"));
    report(info, this, value, fallback, fallback);
    if (fix) {
      assertWriteEnabled();
      setLayer(db->getLayerZeroId(), false, true);
    }
  }
  // The axes matter only when the viewport keeps its own UCS, so zero axes are accepted otherwise.
  if (impl->m_ucsPerViewport && (impl->m_ucsXAxis.isZeroLength() || impl->m_ucsYAxis.isZeroLength())) {
    ++problems;
    report(info, this, OdString(OD_T("Viewport saved UCS")), OdString(OD_T("Invalid")), OdString());
    if (fix) {
      OdDbViewportImpl* w = writeImpl(this);
      // With both axes lost the world axes step in. With one left, it is kept and the other
      // becomes some perpendicular to it, so the UCS plane may differ from the one once meant.
      if (w->m_ucsXAxis.isZeroLength() && w->m_ucsYAxis.isZeroLength()) {
        w->m_ucsXAxis = OdGeVector3d(1, 0, 0);
        w->m_ucsYAxis = OdGeVector3d(0, 1, 0);
      } else if (w->m_ucsXAxis.isZeroLength()) {
        w->m_ucsXAxis = w->m_ucsYAxis.perpVector();
      } else {
        w->m_ucsYAxis = w->m_ucsXAxis.perpVector();
      }
    }
  }
  // The totals go to the audit once, at the end. With fixing on, each problem counted above was
  // also repaired, so the same number serves for both.
  if (problems) {
    OdDbAccess::auditErrorsFound(info, problems);
    if (fix) OdDbAccess::auditErrorsFixed(info, problems);
  }
}
