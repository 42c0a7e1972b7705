// OdDbCamera: run-time class, the view link (opening, refreshing, linking, the close-time
// steps and the view's sync), transform, highlight, the save step and the DWG and DXF filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbCamera.h"
#include <cmath>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbCameraImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/objects/render/OdDbSavedByMark.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbCamera, OdDbCameraImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbCamera, OdDbCamera_pseudoConstructor)

OdDbCamera::OdDbCamera(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbCamera::~OdDbCamera() = default;

namespace
{
const OdChar kCamerasLayer[] = OD_T("*temporary_system_cameras_layer");

OdDbAbstractViewportDataPtr viewData(const OdRxObject* view)
{
  OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::castFrom(view);
  if (data.isNull()) throw OdError_NotThatKindOfClass(view->isA(), OdDbAbstractViewportData::desc());
  return data;
}

OdDbViewTableRecordPtr openViewRecord(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  if (id.isNull()) return OdDbViewTableRecordPtr();
  return OdDbViewTableRecord::castFrom(id.openObject(mode).get());
}

// The drawing's view table holds no live record of the name.
bool nameFree(OdDbSymbolTable* table, const OdString& name) { return !table->has(name); }

// The smallest number N above every N of the table's names "Copy (N) of <name>", and at least 1.
int nextCopyNumber(OdDbSymbolTable* table, const OdString& name)
{
  const OdString pattern = OdString(OD_T("Copy () of ")) + name;
  const OdString head = pattern.left(6);             // "Copy ("
  const OdString tail = pattern.mid(6);              // ") of <name>"
  int next = 1;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(it->getRecordId().openObject().get());
    if (record.isNull()) continue;
    const OdString other = record->getName();
    if (other.getLength() <= pattern.getLength() || other.left(6) != head || other.right(tail.getLength()) != tail)
      continue;
    const OdString digits = other.mid(6, other.getLength() - 6 - tail.getLength());
    long value = 0;
    bool number = !digits.isEmpty();
    for (int i = 0; i < digits.getLength() && number; ++i) {
      const OdChar c = digits[i];
      number = c >= '0' && c <= '9' && value < 100000000;
      value = value * 10 + (c - '0');
    }
    if (number && value >= next) next = int(value) + 1;
  }
  return next;
}

// Adds the record under its name, else "Copy of <name>", else "Copy (N) of <name>".
OdDbObjectId addPendingView(OdDbSymbolTable* table, OdDbViewTableRecord* record)
{
  const OdString name = record->getName();
  OdString free = name;
  if (!nameFree(table, free)) {
    free = OdString(OD_T("Copy of ")) + name;
    if (!nameFree(table, free)) free.format(OD_T("Copy (%d) of %ls"), nextCopyNumber(table, name), name.c_str());
  }
  if (free != name) record->setName(free);
  return table->add(record);
}

// Links camera and view both ways without opening either again.
void link(OdDbCamera* camera, OdDbViewTableRecord* view)
{
  OdDbCameraImpl* d = writeImpl(camera);
  d->m_viewId = view->objectId();
  d->m_pendingView.release();
  if (view->camera() != camera->objectId()) view->setCamera(camera->objectId());
}

OdDbObjectId camerasLayer(OdDbDatabase* db)
{
  OdDbSymbolTablePtr layers = odDbOpenAs<OdDbSymbolTable>(db->getLayerTableId(), OdDbObject::kForRead);
  OdDbObjectId id = layers->getAt(OdString(kCamerasLayer));
  if (!id.isNull()) return id;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(OdString(kCamerasLayer));
  layers->upgradeOpen();
  return layers->add(layer.get());
}
}  // namespace

// ---- the implementation ----------------------------------------------------------------------

void OdDbCameraImpl::refreshFrom(OdDbCamera* camera)
{
  OdDbViewTableRecordPtr view = camera->openView(OdDbObject::kForRead);
  if (view.isNull()) return;
  OdDbAbstractViewportDataPtr data = viewData(view.get());
  m_target = data->target(view.get());
  m_eye = m_target + data->direction(view.get());
  m_lensLength = view->lensLength();
  m_horizontalFov = OdDbCamera::horizontalFieldOfViewOfLens(m_lensLength);
  m_verticalFov = OdDbCamera::verticalFieldOfViewOfLens(m_lensLength);
  m_twist = view->viewTwist();
  m_plottable = view->isCameraPlottable();
  m_frontClipOn = view->frontClipEnabled();
  m_frontClip = view->frontClipDistance();
  m_backClipOn = view->backClipEnabled();
  m_backClip = view->backClipDistance();
}

void OdDbCameraImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  const bool kept = (m_cameraFlags & kFromWblock) != 0;
  if (kept) OdDbEntityImpl::prepareForSave(object, saveType, version);
  if (kept && version > kDbRelease12) return;
  // The erase must not take the view along. R12 has no camera record: a camera that would be
  // saved is left out with a warning.
  const OdDbObjectId view = m_viewId;
  m_viewId = OdDbObjectId();
  try {
    if (kept)
      odDbLeaveOutOfSave(object);
    else
      object->erase(true);
  } catch (...) {
    m_viewId = view;
    throw;
  }
  m_viewId = view;
}

// ---- the view link ---------------------------------------------------------------------------

OdDbObjectId OdDbCamera::viewId() const { return readImpl(this)->m_viewId; }

void OdDbCamera::setViewId(const OdDbObjectId& id)
{
  OdDbCameraImpl* d = writeImpl(this);
  if (id == d->m_viewId) return;
  if (id.isNull()) {
    d->m_viewId = id;
    d->m_pendingView.release();
    return;
  }
  // Checked before anything changes: a refused id leaves the camera as it was.
  OdDbObjectPtr object = id.openObjectOrThrow(kForWrite);
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::castFrom(object.get());
  if (view.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbViewTableRecord::desc());
  d->m_viewId = id;
  d->m_pendingView.release();
  if (view->camera() != objectId()) view->setCamera(objectId());
}

OdDbViewTableRecordPtr OdDbCamera::openView(OdDbObject::OpenMode mode)
{
  OdDbCameraImpl* d = implOf(this);
  assertReadEnabled();
  if (!d->m_viewId.isNull()) return openViewRecord(d->m_viewId, mode);
  // A copy may know its drawing without being in it yet: residence decides.
  if (!objectId().isNull()) return OdDbViewTableRecordPtr();
  if (d->m_pendingView.isNull()) d->m_pendingView = OdDbViewTableRecord::createObject();
  return d->m_pendingView;
}

void OdDbCamera::updateFromView()
{
  OdDbCameraImpl* d = implOf(this);
  assertReadEnabled();
  if (!d->m_pendingView.isNull()) d->refreshFrom(this);
}

OdGePoint3d OdDbCamera::eye() const { return readImpl(this)->m_eye; }
OdGePoint3d OdDbCamera::target() const { return readImpl(this)->m_target; }
double OdDbCamera::lensLength() const { return readImpl(this)->m_lensLength; }
double OdDbCamera::horizontalFieldOfView() const { return readImpl(this)->m_horizontalFov; }
double OdDbCamera::verticalFieldOfView() const { return readImpl(this)->m_verticalFov; }
double OdDbCamera::twist() const { return readImpl(this)->m_twist; }
bool OdDbCamera::isPlottable() const { return readImpl(this)->m_plottable; }
bool OdDbCamera::isFrontClipOn() const { return readImpl(this)->m_frontClipOn; }
double OdDbCamera::frontClipDistance() const { return readImpl(this)->m_frontClip; }
bool OdDbCamera::isBackClipOn() const { return readImpl(this)->m_backClipOn; }
double OdDbCamera::backClipDistance() const { return readImpl(this)->m_backClip; }
bool OdDbCamera::isHighlighted() const
{
  return (readImpl(this)->m_cameraFlags & OdDbCameraImpl::kHighlighted) != 0;
}
bool OdDbCamera::isFromWblock() const
{
  return (readImpl(this)->m_cameraFlags & OdDbCameraImpl::kFromWblock) != 0;
}

double OdDbCamera::verticalFieldOfViewOfLens(double lens) { return 2.0 * std::atan(24.0 / (2.0 * lens)); }
double OdDbCamera::horizontalFieldOfViewOfLens(double lens) { return 2.0 * std::atan(35.0 / (2.0 * lens)); }
double OdDbCamera::extentAtDistance(double angle, double distance) { return 2.0 * distance * std::tan(angle / 2.0); }

void OdDbCamera::subClose()
{
  OdDbEntity::subClose();
  OdDbCameraImpl* d = implOf(this);
  OdDbDatabase* db = database();
  if (!db || objectId().isNull() || isUndoing()) return;
  if (!d->m_pendingView.isNull() && isWriteEnabled()) {
    OdDbViewTableRecordPtr pending = d->m_pendingView;
    OdDbSymbolTablePtr views = odDbOpenAs<OdDbSymbolTable>(db->getViewTableId(), kForWrite);
    // The camera is named before the record is added, so that the record's close finds it.
    // A record the table refuses (a view without a name) stays pending.
    pending->setCamera(objectId());
    d->m_viewId = addPendingView(views.get(), pending.get());
    d->m_pendingView.release();
  }
  if (odDbIsDatabaseLoading(db) || !isModified() || !isEraseStatusToggled() || !isErased() ||
      odDbSkipsReactorUpdates(db))
    return;
  if (d->m_viewId.isNull() || d->m_viewId.isErased()) return;
  if (OdDbObjectPtr view = d->m_viewId.openObject(kForWrite)) view->erase(true);
}

OdResult OdDbCamera::subErase(bool erasing)
{
  if (erasing) implOf(this)->m_cameraFlags &= OdUInt16(~OdDbCameraImpl::kHighlighted);
  return OdDbEntity::subErase(erasing);
}

void OdDbCamera::subHighlight(bool on, const OdDbFullSubentPath* subId, bool highlightAll) const
{
  OdDbCameraImpl* d = implOf(this);
  if (on)
    d->m_cameraFlags |= OdDbCameraImpl::kHighlighted;
  else
    d->m_cameraFlags &= OdUInt16(~OdDbCameraImpl::kHighlighted);
  // The frustum comes and goes with the highlight: the graphics are redrawn, which needs the
  // camera open for write (its close then tells the graphics); a camera that cannot be made
  // writable keeps its graphics flag as it is.
  OdDbCamera* self = const_cast<OdDbCamera*>(this);
  bool writable = isWriteEnabled() || objectId().isNull();
  if (!writable) {
    try {
      self->upgradeOpen();
      writable = isWriteEnabled();
    } catch (const OdError&) {
    }
  }
  if (writable) d->setFlag(kOdDbImplGraphicsModified, true);
  OdDbEntity::subHighlight(on, subId, highlightAll);
}

OdResult OdDbCamera::subGetGeomExtents(OdGeExtents3d&) const
{
  assertReadEnabled();
  return eInvalidExtents;
}

OdResult OdDbCamera::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbCameraImpl* d = writeImpl(this);
  if ((d->m_viewId.isNull() || d->m_viewId.isErased()) && d->m_pendingView.isNull()) return eOk;
  OdDbViewTableRecordPtr view = openView(kForWrite);
  if (view.isNull()) return eOk;
  OdDbAbstractViewportDataPtr data = viewData(view.get());
  OdGePoint3d target = data->target(view.get());
  OdGeVector3d direction = data->direction(view.get());
  OdGeVector3d up = data->upVector(view.get());
  target.transformBy(xform);
  direction.transformBy(xform);
  up.transformBy(xform);
  data->setView(view.get(), target, direction, up, data->fieldWidth(view.get()), data->fieldHeight(view.get()),
                data->isPerspective(view.get()), OdGeVector2d(0.0, 0.0));
  // A resident view brings the camera along when it closes.
  if (!d->m_pendingView.isNull()) d->refreshFrom(this);
  return eOk;
}

// ---- the view's sync -------------------------------------------------------------------------

void odDbSyncViewCamera(OdDbViewTableRecord* view)
{
  if (!view) throw OdError(eNullObjectPointer);
  OdDbDatabase* db = view->database();
  if (!db || view->objectId().isNull() || view->isPaperspaceView()) return;
  const OdDbObjectId cameraId = view->camera();
  if (view->perspectiveEnabled()) {
    if (!cameraId.isNull() && !cameraId.isErased()) {
      if (OdDbCameraPtr camera = OdDbCamera::castFrom(cameraId.openObject(OdDbObject::kForWrite).get())) {
        implOf(camera.get())->refreshFrom(camera.get());
        return;
      }
    }
    // A view without a live camera gets one.
    const OdDbObjectId layer = camerasLayer(db);
    OdDbBlockTableRecordPtr model = odDbOpenAs<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDbObject::kForWrite);
    OdDbCameraPtr camera = odDbCreateObject<OdDbCamera>();
    camera->setDatabaseDefaults(db);
    camera->setLayer(layer, true, true);
    model->appendEntity(camera.get());
    link(camera.get(), view);
    implOf(camera.get())->refreshFrom(camera.get());
    return;
  }
  if (cameraId.isNull()) return;
  view->setCamera(OdDbObjectId());
  if (cameraId.isErased()) return;
  if (OdDbCameraPtr camera = OdDbCamera::castFrom(cameraId.openObject(OdDbObject::kForWrite).get())) {
    camera->setViewId(OdDbObjectId());
    camera->erase(true);
  }
}

void odDbSyncAllCameras(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr views = odDbOpenAs<OdDbSymbolTable>(database->getViewTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = views->newIterator(); !it->done(); it->step()) {
    OdDbViewTableRecordPtr view = openViewRecord(it->getRecordId(), OdDbObject::kForWrite);
    if (!view.isNull()) odDbSyncViewCamera(view.get());
  }
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbCamera::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbCameraImpl* d = implOf(this);
  switch (filer->filerKind()) {
    case OdDbFiler::kWblockCloneFiler:
      // The id read still names the source's view: the translation that follows relinks.
      d->m_cameraFlags |= OdDbCameraImpl::kFromWblock;
      d->m_viewId = filer->readHardPointerId();
      d->m_pendingView.release();
      break;
    case OdDbFiler::kFileFiler:
    case OdDbFiler::kIdXlateFiler: {
      d->m_viewId = filer->readHardPointerId();
      d->m_pendingView.release();
      OdDbViewTableRecordPtr view = openViewRecord(d->m_viewId, kForWrite);
      if (!view.isNull() && view->camera() != objectId()) view->setCamera(objectId());
      break;
    }
    case OdDbFiler::kCopyFiler: {
      // The link, then the view's own fields when the source had a view. A copy outside a
      // drawing takes them into its pending view; a camera in a drawing (a record replayed
      // onto it) keeps its link and leaves its view record alone.
      const OdDbObjectId linked = filer->readHardPointerId();
      if (!objectId().isNull()) d->m_viewId = linked;
      if (!filer->readBool()) break;
      OdDbViewTableRecordPtr view = objectId().isNull() ? openView(kForWrite) : OdDbViewTableRecordPtr();
      const OdResult read = view.isNull() ? OdDbViewTableRecord::createObject()->readDwgFields(filer)
                                          : view->readDwgFields(filer);
      if (read != eOk) return read;
      if (!d->m_pendingView.isNull()) d->refreshFrom(this);
      break;
    }
    default: break;
  }
  return eOk;
}

void OdDbCamera::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbCameraImpl* d = readImpl(this);
  OdDbEntity::writeDwgFields(filer);
  switch (filer->filerKind()) {
    case OdDbFiler::kFileFiler:
    case OdDbFiler::kIdXlateFiler:
    case OdDbFiler::kWblockCloneFiler: filer->writeHardPointerId(d->m_viewId); break;
    case OdDbFiler::kCopyFiler: {
      filer->writeHardPointerId(d->m_viewId);
      OdDbViewTableRecordPtr view = const_cast<OdDbCamera*>(this)->openView(kForRead);
      filer->writeBool(!view.isNull());
      if (!view.isNull()) view->writeDwgFields(filer);
      break;
    }
    default: break;
  }
}

// The DWG link to the view depends on the filer's kind (a copy carries the view's own
// fields): both DWG bodies are written by hand. DXF holds the entity's common fields only.
ODDB_DEFINE_FILING_FORMS(OdDbCamera, OdDbEntity, , OWN, OWN, NONE, NONE, NONE, NONE)
