// Reference translation of copies and the pre-seeding of id maps.
#include "database/core/clone/OdDbCloneTranslate.h"

#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

OdDbObjectId odDbTranslateCloneReference(const OdDbIdMapping& map, const OdDbObjectId& id,
                                         const OdDbDatabase* filerDatabase)
{
  if (id.isNull()) return id;
  OdDbIdMapEntry entry(id, OdDbObjectId());
  if (map.lookup(entry)) return entry.value();
  return id.database() == filerDatabase ? id : OdDbObjectId();
}

OdDbCloneXlateFiler::OdDbCloneXlateFiler(const OdDbIdMapping* map) : m_pMap(map)
{
  setFilerKind(kIdXlateFiler);
}

OdDbObjectId OdDbCloneXlateFiler::translated(const OdDbObjectId& id) const
{
  return m_pMap ? odDbTranslateCloneReference(*m_pMap, id, database()) : id;
}

OdDbObjectId OdDbCloneXlateFiler::readSoftOwnershipId() { return translated(readId()); }
OdDbObjectId OdDbCloneXlateFiler::readHardOwnershipId() { return translated(readId()); }
OdDbObjectId OdDbCloneXlateFiler::readHardPointerId() { return translated(readId()); }
OdDbObjectId OdDbCloneXlateFiler::readSoftPointerId() { return translated(readId()); }

void odDbTranslateCopy(const OdDbIdMapping& map, OdDbObject* copy)
{
  if (!copy || !copy->isFilledByCopy()) return;
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(copy);
  const bool graphicsModified = impl->flag(kOdDbImplGraphicsModified);
  OdStaticRxObject<OdDbCloneXlateFiler> filer(&map);
  filer.setDatabase(map.sourceDatabase());
  copy->writeDwg(&filer);
  filer.rewind();
  filer.setDatabase(map.destinationDatabase());
  copy->readDwg(&filer);
  impl->setFlag(kOdDbImplFilledByCopy, false);
  impl->setFlag(kOdDbImplGraphicsModified, graphicsModified);
}

namespace {
bool usable(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }

void seed(OdDbIdMapping* map, const OdDbObjectId& from, const OdDbObjectId& to)
{
  if (from.isNull() || to.isNull()) return;
  map->assign(OdDbIdMapEntry(from, to, false, true));
}

// A standard dictionary: only when the source has one; the destination's is made when missing
// (create) or else both must have it.
void seedDictionary(OdDbIdMapping* map, OdDbDatabase* src, OdDbDatabase* dst,
                    OdDbObjectId (OdDbDatabase::*getter)(bool), bool create)
{
  OdDbObjectId from = (src->*getter)(false);
  if (!usable(from)) return;
  OdDbObjectId to = (dst->*getter)(create);
  if (usable(to)) seed(map, from, to);
}
}  // namespace

void odDbMapDatabaseObjects(OdDbIdMapping* map)
{
  if (!map) throw OdError(eNullObjectPointer);
  OdDbDatabase* src = map->sourceDatabase();
  OdDbDatabase* dst = map->destinationDatabase();
  if (src == dst || !dst) return;
  if (!src) throw OdError(eNoDatabase);
  OdDbIdMapEntry self(src->objectId(), OdDbObjectId());
  if (!self.key().isNull() && map->lookup(self) && self.isCloned()) return;

  seed(map, src->getLayerTableId(), dst->getLayerTableId());
  seed(map, src->getBlockTableId(), dst->getBlockTableId());
  seed(map, src->getLinetypeTableId(), dst->getLinetypeTableId());
  if (usable(src->getLinetypeByBlockId())) seed(map, src->getLinetypeByBlockId(), dst->getLinetypeByBlockId());
  if (usable(src->getLinetypeByLayerId())) seed(map, src->getLinetypeByLayerId(), dst->getLinetypeByLayerId());
  seed(map, src->getDimStyleTableId(), dst->getDimStyleTableId());
  seed(map, src->getRegAppTableId(), dst->getRegAppTableId());
  seed(map, src->getTextStyleTableId(), dst->getTextStyleTableId());
  seed(map, src->getViewTableId(), dst->getViewTableId());
  seed(map, src->getViewportTableId(), dst->getViewportTableId());
  seed(map, src->getUCSTableId(), dst->getUCSTableId());
  seed(map, src->getNamedObjectsDictionaryId(), dst->getNamedObjectsDictionaryId());

  seedDictionary(map, src, dst, &OdDbDatabase::getGroupDictionaryId, true);
  seedDictionary(map, src, dst, &OdDbDatabase::getLayoutDictionaryId, true);
  seedDictionary(map, src, dst, &OdDbDatabase::getPlotSettingsDictionaryId, true);
  seedDictionary(map, src, dst, &OdDbDatabase::getPlotStyleNameDictionaryId, true);
  seedDictionary(map, src, dst, &OdDbDatabase::getMLineStyleDictionaryId, true);
  seedDictionary(map, src, dst, &OdDbDatabase::getColorDictionaryId, false);
  seedDictionary(map, src, dst, &OdDbDatabase::getTableStyleDictionaryId, false);
  seedDictionary(map, src, dst, &OdDbDatabase::getMLeaderStyleDictionaryId, false);
}
