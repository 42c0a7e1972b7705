// The container part of polylines and meshes.
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/entities/OdDbEntity.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "runtime/OdError.h"

OdEntityContainer::~OdEntityContainer() = default;

OdEntityContainer* OdPolylineBaseImpl::entityContainer() { return this; }
OdDbObjectImpl* OdPolylineBaseImpl::ownerImpl() { return this; }

void OdEntityContainer::appendEntity(OdDbObject* owner, OdDbEntity* entity)
{
  if (!owner || !entity) throw OdError(eNullEntityPointer);
  const OdDbObjectId ownerId = owner->objectId();
  const OdDbObjectId id = entity->objectId();
  if (id.isNull()) throw OdError(eObjectNotInDatabase);
  for (const OdDbObjectId& held : m_entityIds)
    if (held == id) return;
  if (entity->ownerId() != ownerId) entity->setOwnerId(ownerId);
  m_entityIds.push_back(id);
}

OdDbDatabase* odDbDrawingDatabase(const OdDbObjectImpl* impl, const OdGiCommonDraw* draw)
{
  if (impl->m_pDatabase) return impl->m_pDatabase;
  OdRxObject* object = draw && draw->context() ? draw->context()->database() : nullptr;
  return OdDbDatabase::castFrom(object).get();
}

bool odDbDrawContinuous(OdDbDatabase* db, OdGiSubEntityTraits& traits)
{
  if (!db) return false;
  traits.setLineType(db->getLinetypeContinuousId());
  return db->getSPLFRAME();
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
  if (odDbIsDatabaseLoading(impl.m_pDatabase)) return;
  odDbCloseSubEntities(impl, owner);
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
// A property of an owned entity read for the audit; a read that fails stands for a mismatch.
template <class Fn>
bool readsAs(Fn read, OdString& value)
{
  try {
    value = read();
    return true;
  } catch (const OdError&) {
    return false;
  }
}
}  // namespace

void odDbAuditPolylineFamily(OdDbAuditInfo* info, OdDbEntity* owner, OdPolylineBaseImpl& impl)
{
  if (!info) return;
  OdDbDatabase* db = impl.m_pDatabase;
  const bool fix = info->fixErrors();
  auto text = [db](OdResult code) { return odDbAuditMessage(db, code); };
  auto format = [&](OdResult code, const OdString& value) {
    OdString out;
    out.format(text(code).c_str(), value.c_str());
    return out;
  };
  auto formatInt = [&](OdResult code, int value) {
    OdString out;
    out.format(text(code).c_str(), value);
    return out;
  };
  const OdString ownerLayer = owner->layer(), ownerLinetype = owner->linetype();
  const OdDbObjectId ownerLayerId = owner->layerId(), ownerLinetypeId = owner->linetypeId();
  const OdInt16 ownerColor = owner->colorIndex();
  for (OdDbObjectIteratorPtr it = odDbSubEntityIterator(impl); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(fix ? OdDbObject::kForWrite : OdDbObject::kForRead);
    if (entity.isNull() || OdDbFaceRecord::castFrom(entity.get()).get()) continue;
    OdString layer, linetype;
    const bool layerRead = readsAs([&] { return entity->layer(); }, layer);
    if (!layerRead || entity->layerId() != ownerLayerId) {
      info->errorsFound(1);
      info->printError(entity.get(), format(eLayerDoesntMatchToOwner, layer), text(eShouldMatchToOwner),
                       format(eSetToDefaultLayer, ownerLayer));
      if (fix && entity->setLayer(ownerLayerId, false, true) == eOk) info->errorsFixed(1);
    }
    const bool linetypeRead = readsAs([&] { return entity->linetype(); }, linetype);
    if (!linetypeRead || entity->linetypeId() != ownerLinetypeId) {
      info->errorsFound(1);
      info->printError(entity.get(), format(eLineTypeDoesntMatchToOwner, linetype), text(eShouldMatchToOwner),
                       format(eSetToDefaultLineType, ownerLinetype));
      if (fix && entity->setLinetype(ownerLinetypeId, false) == eOk) info->errorsFixed(1);
    }
    const OdInt16 color = entity->colorIndex();
    if (color != ownerColor) {
      info->errorsFound(1);
      info->printError(entity.get(), formatInt(eColorDoesntMatchToOwner, color), text(eShouldMatchToOwner),
                       formatInt(eSetTo503, ownerColor));
      if (fix) {
        entity->setColor(owner->color(), false);
        info->errorsFixed(1);
      }
    }
  }
  const OdInt16 type = impl.m_curveType;
  if (type == 0 || type == 5 || type == 6 || type == 8) return;
  info->errorsFound(1);
  OdString validation;
  validation.format(text(eNotOr500).c_str(), 0, 5, 6, 8);
  info->printError(owner, formatInt(eCurvesAndSmoothSurfaceType, type), validation, formatInt(eSetTo503, 0));
  if (!fix) return;
  owner->assertWriteEnabled();
  impl.m_curveType = 0;
  info->errorsFixed(1);
}
