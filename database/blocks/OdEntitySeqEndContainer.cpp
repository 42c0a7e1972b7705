// The entity list closed by a sequence end: the sequence end made, walked to, filed and
// audited after the list, and reached by property changes and release conversions.
#include "database/blocks/OdEntitySeqEndContainer.h"

#include "database/blocks/OdDbSequenceEnd.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectTexts.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

namespace
{
// The sequence end opened for write (erased too), handed to the change.
template <class Change>
void onSeqEnd(const OdEntitySeqEndContainer& list, Change change)
{
  if (list.m_sequenceEndId.isNull()) return;
  OdDbEntityPtr end = OdDbEntity::castFrom(list.m_sequenceEndId.openObject(OdDbObject::kForWrite, true).get());
  if (!end.isNull()) change(end.get());
}
}  // namespace

void OdEntitySeqEndContainer::setSubentsColorIndex(OdUInt16 index)
{
  OdEntityContainer::setSubentsColorIndex(index);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setColorIndex(index, false); });
}
void OdEntitySeqEndContainer::setSubentsColor(const OdCmColor& color)
{
  OdEntityContainer::setSubentsColor(color);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setColor(color, false); });
}
void OdEntitySeqEndContainer::setSubentsTransparency(OdUInt32 transparency)
{
  OdEntityContainer::setSubentsTransparency(transparency);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setTransparency(transparency, false); });
}
void OdEntitySeqEndContainer::setSubentsDatabaseDefaults(OdDbDatabase* database)
{
  OdEntityContainer::setSubentsDatabaseDefaults(database);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setDatabaseDefaults(database, false); });
}
void OdEntitySeqEndContainer::setSubentsColorId(const OdDbObjectId& colorId)
{
  OdEntityContainer::setSubentsColorId(colorId);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setColorId(colorId, false); });
}
void OdEntitySeqEndContainer::setSubentsLayer(const OdDbObjectId& layerId)
{
  OdEntityContainer::setSubentsLayer(layerId);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setLayer(layerId, false, true); });
}
void OdEntitySeqEndContainer::setSubentsLinetype(const OdDbObjectId& linetypeId)
{
  OdEntityContainer::setSubentsLinetype(linetypeId);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setLinetype(linetypeId, false); });
}
void OdEntitySeqEndContainer::setSubentsMaterial(const OdDbObjectId& materialId)
{
  OdEntityContainer::setSubentsMaterial(materialId);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setMaterial(materialId, false); });
}
void OdEntitySeqEndContainer::setSubentsVisualStyle(const OdDbObjectId& visualStyleId, int index)
{
  OdEntityContainer::setSubentsVisualStyle(visualStyleId, index);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setVisualStyle(visualStyleId, index, false); });
}
void OdEntitySeqEndContainer::setSubentsPlotStyleName(int kind, const OdDbObjectId& id)
{
  OdEntityContainer::setSubentsPlotStyleName(kind, id);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setPlotStyleName(kind, id, false); });
}
void OdEntitySeqEndContainer::setSubentsMaterialMapper(const OdGiMapperData* mapper)
{
  OdEntityContainer::setSubentsMaterialMapper(mapper);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setMaterialMapper(mapper, false); });
}
void OdEntitySeqEndContainer::setSubentsLinetypeScale(double scale)
{
  OdEntityContainer::setSubentsLinetypeScale(scale);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setLinetypeScale(scale, false); });
}
void OdEntitySeqEndContainer::setSubentsVisibility(int visibility)
{
  OdEntityContainer::setSubentsVisibility(visibility);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setVisibility(visibility, false); });
}
void OdEntitySeqEndContainer::setSubentsLineWeight(OdInt16 lineWeight)
{
  OdEntityContainer::setSubentsLineWeight(lineWeight);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setLineWeight(lineWeight, false); });
}
void OdEntitySeqEndContainer::copySubentsPropertiesFrom(const OdDbEntity* source)
{
  OdEntityContainer::copySubentsPropertiesFrom(source);
  onSeqEnd(*this, [&](OdDbEntity* end) { end->setPropertiesFrom(source, false); });
}

void OdEntitySeqEndContainer::restoreSubentsAfterLoad(int format, int version)
{
  OdEntityContainer::restoreSubentsAfterLoad(format, version);
  OdDbSequenceEndPtr end = openSeqEnd(OdDbObject::kForWrite);
  if (!end.isNull()) OdDbObjectImpl::getImpl(end.get())->completeLoad(end.get(), format, version);
}

void OdEntitySeqEndContainer::prepareSubentsForSave(int format, int version)
{
  OdEntityContainer::prepareSubentsForSave(format, version);
  OdDbSequenceEndPtr end = openSeqEnd(OdDbObject::kForWrite);
  if (!end.isNull()) OdDbObjectImpl::getImpl(end.get())->prepareForSave(end.get(), format, version);
}

OdDbSequenceEndPtr OdEntitySeqEndContainer::openSeqEnd(OdDbObject::OpenMode mode) const
{
  if (m_sequenceEndId.isNull()) return OdDbSequenceEndPtr();
  OdDbObjectPtr object;
  if (m_sequenceEndId.openObjectResult(object, mode) != eOk || object.isNull()) return OdDbSequenceEndPtr();
  OdDbSequenceEndPtr end = OdDbSequenceEnd::castFrom(object.get());
  if (end.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSequenceEnd::desc());
  return end;
}

bool OdEntitySeqEndContainer::createSeqEnd()
{
  // A sequence end that is erased (as one that a damaged file lost) is missing as well.
  if (!m_sequenceEndId.isNull() && !m_sequenceEndId.isErased()) return false;
  const OdDbObjectId owner = ownerId();
  OdDbDatabase* db = ownerDatabase();
  if (owner.isNull() || owner.isErased() || !db) return false;
  if (!OdDbSequenceEnd::desc()) throw OdError(eNotInitializedYet);
  OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
  if (const OdDbEntityImpl* properties = dynamic_cast<const OdDbEntityImpl*>(ownerImpl()))
    OdDbEntityImpl::getImpl(end.get())->copyPropertiesFrom(*properties);
  m_sequenceEndId = db->addObject(end.get(), owner);
  return true;
}

void OdEntitySeqEndContainer::auditContainer(OdDbAuditInfo* info, OdDbObject* owner)
{
  if (!info || !owner) return;
  auditList(info, owner);
  if (!needsSeqEnd()) return;
  OdDbObjectPtr end;
  const bool opens = !m_sequenceEndId.isNull() && m_sequenceEndId.openObjectResult(end, OdDbObject::kForRead) == eOk &&
                     !OdDbSequenceEnd::castFrom(end.get()).isNull();
  if (opens) return;
  end = nullptr;
  OdDbDatabase* db = owner->database();
  info->errorsFound(1);
  OdString value;
  value.format(odDbAuditMessage(db, eEntryObject).c_str(), OD_T("SEQEND"));
  info->printError(owner, value, odDbAuditMessage(db, eInvalid), odDbAuditMessage(db, eCreated));
  if (!info->fixErrors()) return;
  m_sequenceEndId = OdDbObjectId();
  if (createSeqEnd()) info->errorsFixed(1);
}

OdDbObjectId OdEntitySeqEndContainer::nextSubentityOrSeqEnd(const OdDbObjectId& id)
{
  if (id.isNull() || id == m_sequenceEndId) return OdDbObjectId();
  resolveChain();
  Position at = find(id);
  if (!at.valid()) return OdDbObjectId();
  for (at.forward(); at.valid(); at.forward())
    if (!at.value().isNull() && !at.value().isErased()) return at.value();
  return m_sequenceEndId;
}

void OdEntitySeqEndContainer::dwgOut(DwgWriter& io) const
{
  dwgOutList(io);
  if (io.kind() == OdDbFiler::kUndoFiler) return;
  io.hardOwnership(io.kind() == OdDbFiler::kCopyFiler ? OdDbObjectId() : m_sequenceEndId);
}

void OdEntitySeqEndContainer::dwgIn(DwgReader& io)
{
  dwgInList(io);
  if (io.kind() == OdDbFiler::kUndoFiler) return;
  OdDbObjectId end;
  io.hardOwnership(end);
  if (io.kind() != OdDbFiler::kCopyFiler) m_sequenceEndId = end;
}

void OdEntitySeqEndContainer::dxfOut(OdDbDxfFiler* filer) const
{
  if (filer->filerKind() != OdDbFiler::kFileFiler) return;
  dxfOutSubentities(filer);
  OdDbSequenceEndPtr end = openSeqEnd(OdDbObject::kForRead);
  if (!end.isNull()) end->writeDxf(filer);
}
