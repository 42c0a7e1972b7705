// The container part of polylines and meshes.
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/entities/OdDbEntity.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "runtime/OdError.h"

OdEntityContainer* OdPolylineBaseImpl::entityContainer() { return this; }
OdDbObjectImpl* OdPolylineBaseImpl::ownerImpl() { return this; }

void OdPolylineBaseImpl::subObjModified(OdDbObject* owner, const OdDbObject* subObject)
{
  OdDbCurveImpl::subObjModified(owner, subObject);
  notifySubObjModified(owner, subObject);
}

OdDbDatabase* odDbDrawingDatabase(const OdDbObjectImpl* impl, const OdGiCommonDraw* draw)
{
  if (impl->database()) return impl->database();
  OdRxObject* object = draw && draw->context() ? draw->context()->database() : nullptr;
  return OdDbDatabase::castFrom(object).get();
}

bool odDbDrawContinuous(OdDbDatabase* db, OdGiSubEntityTraits& traits)
{
  if (!db) return false;
  traits.setLineType(db->getLinetypeContinuousId());
  return db->getSPLFRAME();
}

void odDbFillFacesWhenShaded(OdGiCommonDraw* draw)
{
  if (draw && draw->regenType() == kOdGiRenderCommand) draw->subEntityTraits().setFillType(kOdGiFillAlways);
}

OdGePoint3dArray odDbSplineFitSamples(OdGePoint3dArray frame, int degree, bool closed, int segments, int& asked)
{
  const int n = int(frame.size());
  OdGeDoubleArray knots;
  if (closed) {
    for (int i = 0; i < degree; ++i) {
      const OdGePoint3d again = frame[i];
      frame.push_back(again);
    }
    const int count = n + 2 * degree + 1;
    for (int j = 0; j < count; ++j) knots.push_back(double(j) / count);
    asked = segments * n;
  } else {
    if (n - degree - 1 < 0) {
      const OdGePoint3d second = frame[1];
      frame.insertAt(1, second);
    }
    const int points = int(frame.size());
    for (int i = 0; i <= degree; ++i) knots.push_back(0.0);
    for (int j = 1; j <= points - degree - 1; ++j) knots.push_back(double(j) / (points - degree));
    for (int i = 0; i <= degree; ++i) knots.push_back(1.0);
    asked = (points - degree) * segments + 1;
  }
  OdGeNurbCurve3d curve(degree, OdGeKnotVector(knots, 1e-9), frame, closed);
  OdGePoint3dArray samples;
  curve.getSamplePoints(asked, samples);
  return samples;
}

void odDbCloseOwnedList(OdPolylineBaseImpl& impl, const OdDbObject* owner)
{
  if (!impl.flag(kOdDbImplModified) && !impl.flag(kOdDbImplGraphicsModified)) return;
  if (odDbIsDatabaseLoading(impl.database())) return;
  impl.createSeqEnd();
}

bool odDbAuditTooFewVertices(OdDbAuditInfo* info, const OdDbObject* owner, OdDbDatabase* db, int count)
{
  if (count >= 2) return false;
  info->errorsFound(1);
  OdString value, validation, repair;
  value.format(odDbAuditMessage(db, eHasOnlyVertices).c_str(), count);
  validation.format(odDbAuditMessage(db, eNotGe).c_str(), 2);
  repair.format(odDbAuditMessage(db, eVerticesAdded).c_str(), 2 - count);
  info->printError(owner, value, validation, repair);
  return info->fixErrors();
}

namespace
{
// The name of the layer or linetype; empty when it cannot be read.
template <class F>
OdString nameOr(F read)
{
  try {
    return read();
  } catch (const OdError&) {
    return OdString();
  }
}
}  // namespace

void odDbAuditPolylineFamily(OdDbAuditInfo* info, OdPolylineBaseImpl& impl, OdDbEntity* owner)
{
  if (!info || !owner) return;
  OdDbDatabase* db = impl.database();
  const bool fix = info->fixErrors();
  impl.auditContainer(info, owner);
  const OdString shouldMatch = odDbAuditMessage(db, eShouldMatchToOwner);
  const OdDbObjectId layerId = owner->layerId(), linetypeId = owner->linetypeId();
  const OdString layerName = nameOr([&] { return owner->layer(); });
  const OdString linetypeName = nameOr([&] { return owner->linetype(); });
  const OdCmColor color = owner->color();
  int reports = 0;
  const OdArray<OdDbObjectId> ids = impl.toArray();
  for (const OdDbObjectId& id : ids) {
    if (id.isNull() || id.isErased()) continue;
    OdDbEntityPtr sub = OdDbEntity::castFrom(id.openObject(OdDbObject::kForRead).get());
    if (sub.isNull() || !OdDbFaceRecord::castFrom(sub.get()).isNull()) continue;
    const OdString subLayer = nameOr([&] { return sub->layer(); });
    const OdString subLinetype = nameOr([&] { return sub->linetype(); });
    const bool layerDiffers = subLayer.isEmpty() || sub->layerId() != layerId;
    const bool linetypeDiffers = subLinetype.isEmpty() || sub->linetypeId() != linetypeId;
    const bool colorDiffers = !(sub->color() == color);
    OdString value, repair;
    if (layerDiffers) {
      value.format(odDbAuditMessage(db, eLayerDoesntMatchToOwner).c_str(), subLayer.c_str());
      repair.format(odDbAuditMessage(db, eSetToDefaultLayer).c_str(), layerName.c_str());
      info->printError(sub.get(), value, shouldMatch, repair);
      ++reports;
    }
    if (linetypeDiffers) {
      value.format(odDbAuditMessage(db, eLineTypeDoesntMatchToOwner).c_str(), subLinetype.c_str());
      repair.format(odDbAuditMessage(db, eSetToDefaultLineType).c_str(), linetypeName.c_str());
      info->printError(sub.get(), value, shouldMatch, repair);
      ++reports;
    }
    if (colorDiffers) {
      value.format(odDbAuditMessage(db, eColorDoesntMatchToOwner).c_str(), int(sub->colorIndex()));
      repair.format(odDbAuditMessage(db, eSetTo503).c_str(), int(owner->colorIndex()));
      info->printError(sub.get(), value, shouldMatch, repair);
      ++reports;
    }
    if (!fix || !(layerDiffers || linetypeDiffers || colorDiffers)) continue;
    sub = nullptr;
    sub = OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get());
    if (sub.isNull()) continue;
    if (layerDiffers) sub->setLayer(layerId, false, true);
    if (linetypeDiffers) sub->setLinetype(linetypeId, false);
    if (colorDiffers) sub->setColor(color, false);
  }
  const OdInt16 type = impl.m_curveType;
  if (type != 0 && type != 5 && type != 6 && type != 8) {
    OdString value, validation, repair;
    value.format(odDbAuditMessage(db, eCurvesAndSmoothSurfaceType).c_str(), int(type));
    validation.format(odDbAuditMessage(db, eNotOr500).c_str(), 0, 5, 6, 8);
    repair.format(odDbAuditMessage(db, eSetTo503).c_str(), 0);
    info->printError(owner, value, validation, repair);
    ++reports;
    if (fix) {
      owner->assertWriteEnabled();
      impl.m_curveType = 0;
    }
  }
  if (!reports) return;
  info->errorsFound(reports);
  if (fix) info->errorsFixed(reports);
}
