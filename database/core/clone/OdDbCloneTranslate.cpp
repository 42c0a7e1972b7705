// Reference translation of copies and the pre-seeding of id maps.
#include "database/core/clone/OdDbCloneTranslate.h"

#include "database/objects/OdDbDictionary.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/clone/OdDbInsertMerge.h"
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

// A record or dictionary that only matters when the source's is live.
void seedLive(OdDbIdMapping* map, const OdDbObjectId& from, const OdDbObjectId& to)
{
  if (usable(from)) seed(map, from, to);
}

typedef OdDbObjectId (*DictionaryGetter)(OdDbDatabase* database, bool create);

// A standard dictionary: only when the source has one; the destination's is made when missing
// (create) or else both must have it.
OdDbObjectId seedDictionary(OdDbIdMapping* map, OdDbDatabase* src, OdDbDatabase* dst, DictionaryGetter getter,
                            bool create)
{
  OdDbObjectId from = getter(src, false);
  if (!usable(from)) return OdDbObjectId();
  OdDbObjectId to = getter(dst, create);
  if (!usable(to)) return OdDbObjectId();
  seed(map, from, to);
  return from;
}

OdDbObjectId defaultEntryOf(const OdDbObjectId& dictionaryId)
{
  OdDbObjectPtr object = dictionaryId.openObject();
  OdDbDictionaryWithDefault* dictionary = dynamic_cast<OdDbDictionaryWithDefault*>(object.get());
  return dictionary ? dictionary->defaultId() : OdDbObjectId();
}

#define MEMBER(Name) [](OdDbDatabase* db, bool create) { return db->get##Name##DictionaryId(create); }
#define BY_KEY(Key) [](OdDbDatabase* db, bool create) { return odDbDictionaryByKey(db, OdString(OD_T(Key)), create); }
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
  seedLive(map, src->getLayerZeroId(), dst->getLayerZeroId());
  const OdDbObjectId defpoints = src->getLayerDefpointsId(false);
  if (usable(defpoints)) seed(map, defpoints, dst->getLayerDefpointsId(true));

  seed(map, src->getBlockTableId(), dst->getBlockTableId());
  seed(map, src->getModelSpaceId(), dst->getModelSpaceId());
  if (map->deepCloneContext() != 11) seed(map, src->getPaperSpaceId(), dst->getPaperSpaceId());

  seed(map, src->getLinetypeTableId(), dst->getLinetypeTableId());
  seedLive(map, src->getLinetypeContinuousId(), dst->getLinetypeContinuousId());
  seedLive(map, src->getLinetypeByBlockId(), dst->getLinetypeByBlockId());
  seedLive(map, src->getLinetypeByLayerId(), dst->getLinetypeByLayerId());

  seed(map, src->getDimStyleTableId(), dst->getDimStyleTableId());
  seed(map, src->getRegAppTableId(), dst->getRegAppTableId());
  seedLive(map, src->getRegAppAcadId(), dst->getRegAppAcadId());
  seed(map, src->getTextStyleTableId(), dst->getTextStyleTableId());
  seed(map, src->getViewTableId(), dst->getViewTableId());
  seed(map, src->getViewportTableId(), dst->getViewportTableId());
  seed(map, src->getUCSTableId(), dst->getUCSTableId());
  seed(map, src->getNamedObjectsDictionaryId(), dst->getNamedObjectsDictionaryId());

  seedDictionary(map, src, dst, MEMBER(Group), true);
  seedDictionary(map, src, dst, MEMBER(Layout), true);
  seedDictionary(map, src, dst, MEMBER(PlotSettings), true);
  if (!seedDictionary(map, src, dst, MEMBER(PlotStyleName), true).isNull())
    seedLive(map, defaultEntryOf(src->getPlotStyleNameDictionaryId(false)),
             defaultEntryOf(dst->getPlotStyleNameDictionaryId(false)));
  seedDictionary(map, src, dst, MEMBER(MLineStyle), true);

  seedDictionary(map, src, dst, BY_KEY("ACAD_IMAGE_DICT"), false);
  seedDictionary(map, src, dst, MEMBER(Color), false);
  seedDictionary(map, src, dst, BY_KEY("ACAD_MATERIAL"), false);
  seedDictionary(map, src, dst, MEMBER(TableStyle), false);
  seedDictionary(map, src, dst, MEMBER(MLeaderStyle), false);
  seedDictionary(map, src, dst, MEMBER(ScaleList), false);
  seedDictionary(map, src, dst, BY_KEY("ACAD_VISUALSTYLE"), false);
}
#undef MEMBER
#undef BY_KEY
