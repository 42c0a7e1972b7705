// OdDbProxyEntity: queries about the represented class, the edits its flags guard, drawing,
// moving and exploding through the stored graphics, and filing through the proxy data.
#include "database/proxy/OdDbProxyEntity.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/proxy/OdDbProxyEditGuard.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/proxy/OdGiDrawObjectForExplode2.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyEntityData.h"
#include "database/objects/OdDbProxyObject.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "database/filing/OdResBuf.h"
#include "database/proxy/OdDbProxyEntityImpl.h"
#include "database/proxy/OdGrDataDrawer.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/proxy/OdGrDataStream.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"

// Marks the state as a proxy's from construction on. The class joins two bases: the entity state,
// which owns the graphics bytes, and the proxy data, which holds the original class, the
// references and the version word. The proxy data reaches back to the entity part through the
// overrides here.
OdDbProxyEntityImpl::OdDbProxyEntityImpl() { setFlag(kOdDbImplProxy, true); }

// Lets the proxy data open the entity that holds it. A proxy without an id gives a null pointer,
// so callers must test the result; odDbWriteProxyGraphicsDxf then keeps the stored graphics as
// they are.
OdDbObjectPtr OdDbProxyEntityImpl::openOwnObject() const
{
  return m_id.isNull() ? OdDbObjectPtr() : m_id.openObject(OdDbObject::kForRead);
}

// The original class is answered only while m_bSaveAsOriginal is set and a class is known. The
// writers clear that flag when they finish, so at other times the proxy is filed under the class
// that was passed in.
OdRxClass* OdDbProxyEntityImpl::saveAsClass(OdRxClass* cls) const
{
  return (m_bSaveAsOriginal && !m_pOriginalClass.isNull()) ? m_pOriginalClass.get() : cls;
}

void OdDbProxyEntityImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // The entity part goes first on either path; the version then decides between keeping the proxy
  // and replacing it.
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  if (version >= kDbRelease13) {
    OdProxyStuff::prepareForSave(object, saveType, version);
    return;
  }
  // R12 and older hold no proxies: a block of the exploded graphics takes the proxy's place.
  if (OdDbEntity* entity = dynamic_cast<OdDbEntity*>(object)) odDbExplodeToAnonymousBlock(entity, version, true);
}

// The entity part is completed before the proxy data, the same order as in prepareForSave.
void OdDbProxyEntityImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  OdProxyStuff::completeLoad(object, loadType, version);
}

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbProxyEntity, OdDbProxyEntityImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbProxyEntity, OdDbProxyEntity_pseudoConstructor)

OdDbProxyEntity::OdDbProxyEntity(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbProxyEntity::~OdDbProxyEntity() = default;

// The implementation derives from OdProxyStuff, so this is a plain upcast to the second base. It
// hands out a writable pointer even from a const proxy, which is what lets the const writers below
// clear m_bSaveAsOriginal.
OdProxyStuff* OdDbProxyEntity::proxyStuff() const { return implOf(this); }

namespace
{
// Without an original class the flags are 0, so every guarded edit is refused. With flags 0x5,
// erasing (0x1) and colour changes (0x4) pass, while a transform (0x2) is refused.
OdUInt32 flagsOf(const OdDbProxyEntity* proxy)
{
  const OdRxClass* cls = proxy->proxyStuff()->m_pOriginalClass.get();
  return cls ? cls->getProxyFlags() : 0;
}

bool allowed(const OdDbProxyEntity* proxy, OdUInt32 bit) { return (flagsOf(proxy) & bit) != 0; }

// Initial-exec for the reason given beside the block references' measuring guard.
__attribute__((tls_model("initial-exec"))) thread_local int t_repairScopes = 0;
}  // namespace

// The answer is false for a null entity and for one that is not a proxy, so the entity base can
// ask for whatever it holds. The class test must come before the cast, since only a proxy has the
// flags that allowed reads.
bool odDbProxyRefusesEdit(const OdDbEntity* entity, OdUInt32 allowedBit)
{
  if (t_repairScopes > 0 || !entity || !entity->isA()->isDerivedFrom(OdDbProxyEntity::desc())) return false;
  return !allowed(static_cast<const OdDbProxyEntity*>(entity), allowedBit);
}

// A count rather than a switch, so scopes may nest: with two open, the end of the inner one leaves
// 1 and the flags still do not hold. The count belongs to the thread, so proxies edited on other
// threads stay guarded. Each scope must end on the thread that opened it.
OdDbProxyRepairScope::OdDbProxyRepairScope() { ++t_repairScopes; }
OdDbProxyRepairScope::~OdDbProxyRepairScope() { --t_repairScopes; }

int OdDbProxyEntity::graphicsMetafileType() const
{
  assertReadEnabled();
  return implOf(this)->m_graphicsMetafileType;
}

int OdDbProxyEntity::proxyFlags() const
{
  assertReadEnabled();
  return int(flagsOf(this));
}

// The name comes from the original class, not from the proxy's own class; an empty string means
// that no class is known.
OdString OdDbProxyEntity::originalClassName() const
{
  assertReadEnabled();
  const OdRxClass* cls = proxyStuff()->m_pOriginalClass.get();
  return cls ? cls->getClassName() : OdString();
}

OdString OdDbProxyEntity::originalDxfName() const
{
  assertReadEnabled();
  const OdRxClass* cls = proxyStuff()->m_pOriginalClass.get();
  return cls ? cls->getDxfClassName() : OdString();
}

OdString OdDbProxyEntity::applicationDescription() const
{
  assertReadEnabled();
  const OdRxClass* cls = proxyStuff()->m_pOriginalClass.get();
  return cls ? cls->getApplicationName() : OdString();
}

// The array is emptied first, so ids from an earlier call do not remain. The ids come in the order
// of the stored references, with duplicates and null ids kept.
void OdDbProxyEntity::getReferences(OdArray<OdDbObjectId>& ids) const
{
  assertReadEnabled();
  ids.clear();
  for (const OdProxyReference& ref : proxyStuff()->m_references) ids.append(ref.id);
}

// ---- guarded edits ---------------------------------------------------------------------------

#define ODDB_GUARDED(bit, call)                              \
  if (!allowed(this, bit)) return eNotAllowedForThisProxy; \
  return call

OdResult OdDbProxyEntity::setColor(const OdCmColor& color, bool doSubents)
{
  // The comma expression drops whatever the base setter gives and returns eOk, so a colour edit
  // that passes the guard reports success. The outer parentheses are needed to keep the comma from
  // splitting the macro's arguments.
  ODDB_GUARDED(kColorChangeAllowed, (OdDbEntity::setColor(color, doSubents), eOk));
}
OdResult OdDbProxyEntity::setColorIndex(OdUInt16 index, bool doSubents)
{
  ODDB_GUARDED(kColorChangeAllowed, (OdDbEntity::setColorIndex(index, doSubents), eOk));
}
OdResult OdDbProxyEntity::setColorId(const OdDbObjectId& colorId, bool doSubents)
{
  ODDB_GUARDED(kColorChangeAllowed, (OdDbEntity::setColorId(colorId, doSubents), eOk));
}
OdResult OdDbProxyEntity::setLayer(const OdDbObjectId& layerId, bool doSubents, bool allowHiddenLayer)
{
  // From here on the base setter's own result is returned, so a caller may see a failure other
  // than eNotAllowedForThisProxy, for example one about the layer itself.
  ODDB_GUARDED(kLayerChangeAllowed, OdDbEntity::setLayer(layerId, doSubents, allowHiddenLayer));
}
OdResult OdDbProxyEntity::setLayer(const OdString& name, bool doSubents, bool allowHiddenLayer)
{
  ODDB_GUARDED(kLayerChangeAllowed, OdDbEntity::setLayer(name, doSubents, allowHiddenLayer));
}
OdResult OdDbProxyEntity::setLinetype(const OdDbObjectId& linetypeId, bool doSubents)
{
  ODDB_GUARDED(kLinetypeChangeAllowed, OdDbEntity::setLinetype(linetypeId, doSubents));
}
OdResult OdDbProxyEntity::setLinetype(const OdString& name, bool doSubents)
{
  ODDB_GUARDED(kLinetypeChangeAllowed, OdDbEntity::setLinetype(name, doSubents));
}
OdResult OdDbProxyEntity::setLinetypeScale(double scale, bool doSubents)
{
  ODDB_GUARDED(kLinetypeScaleChangeAllowed, OdDbEntity::setLinetypeScale(scale, doSubents));
}
OdResult OdDbProxyEntity::setVisibility(int visibility, bool doSubents)
{
  ODDB_GUARDED(kVisibilityChangeAllowed, OdDbEntity::setVisibility(visibility, doSubents));
}
OdResult OdDbProxyEntity::setLineWeight(OdInt16 lineWeight, bool doSubents)
{
  ODDB_GUARDED(kLineWeightChangeAllowed, OdDbEntity::setLineWeight(lineWeight, doSubents));
}
OdResult OdDbProxyEntity::setPlotStyleName(int kind, const OdDbObjectId& id, bool doSubents)
{
  // Both forms of the plot style edit test the same flag, as do both forms of the layer, linetype
  // and material edits; a new overload needs its guard too, or it would bypass the flag.
  ODDB_GUARDED(kPlotStyleNameChangeAllowed, OdDbEntity::setPlotStyleName(kind, id, doSubents));
}
OdResult OdDbProxyEntity::setPlotStyleName(const OdString& name, bool doSubents)
{
  ODDB_GUARDED(kPlotStyleNameChangeAllowed, OdDbEntity::setPlotStyleName(name, doSubents));
}
OdResult OdDbProxyEntity::setMaterial(const OdDbObjectId& materialId, bool doSubents)
{
  ODDB_GUARDED(kMaterialChangeAllowed, OdDbEntity::setMaterial(materialId, doSubents));
}
OdResult OdDbProxyEntity::setMaterial(const OdString& name, bool doSubents)
{
  ODDB_GUARDED(kMaterialChangeAllowed, OdDbEntity::setMaterial(name, doSubents));
}
#undef ODDB_GUARDED

// The argument is not looked at: erasing and bringing back need the same flag.
OdResult OdDbProxyEntity::subErase(bool) { return allowed(this, kEraseAllowed) ? eOk : eNotAllowedForThisProxy; }

// ---- graphics ------------------------------------------------------------------------------------
// Drawing is the entity base's: the class carries the stored-graphics extension.

namespace
{
// The record of the kept move in the extension dictionary, made when missing.
OdDbProxyEntityDataPtr keptMoveRecord(OdDbProxyEntity* proxy)
{
  // The dictionary must exist before its id can be opened below.
  proxy->createExtensionDictionary();
  // Opened for write since an entry may be added. The cast gives null when the object is missing
  // or of another class, and that is raised as an error rather than passed over.
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(proxy->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  if (dictionary.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbObjectPtr entry = dictionary->openAt(OdString(kOdDbProxyDataKey), OdDbObject::kForWrite);
  // An entry under the key is reused, so repeated moves gather in one record. An entry of a
  // foreign class raises an error instead of being overwritten, which would lose its data.
  if (!entry.isNull()) {
    OdDbProxyEntityData* found = dynamic_cast<OdDbProxyEntityData*>(entry.get());
    if (!found) throw OdError_NotThatKindOfClass(entry->isA(), OdDbProxyEntityData::desc());
    return OdDbProxyEntityDataPtr(found);
  }
  OdDbProxyEntityDataPtr made = OdDbProxyEntityData::createObject();
  dictionary->setAt(OdString(kOdDbProxyDataKey), made.get());
  return made;
}
}  // namespace

// Tests come before assertWriteEnabled, so a refused move leaves the proxy untouched. After them
// the steps run in order: record the graphics anew under the matrix, keep the matrix for the
// original class, then move the extended data. The class's own stored data is not changed, because
// its layout is not known here; the kept matrix stands in for that change.
OdResult OdDbProxyEntity::subTransformBy(const OdGeMatrix3d& xform)
{
  if (!allowed(this, kTransformAllowed)) return eNotAllowedForThisProxy;
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  assertWriteEnabled();
  OdDbEntityImpl* d = implOf(this);
  OdDbDatabase* db = d->database();
  if (!db) return eObjectNotInDatabase;
  // The version the drawing was read in, not the one it will be saved in, because the new stream
  // replaces one that belongs to that version.
  const OdInt32 version = db->originalFileVersion();
  // The stored graphics played through a moving recorder become the new graphics.
  OdGrDataSaverR14 folding(xform);
  OdGrDataTransformer moving(xform);
  // Both recorders are built with the matrix, but only the one chosen by the version is
  // initialised, played into and finished. The cast gives both branches of the conditional one
  // common type.
  OdGrDataSaver& saver = version < kDbRelease2000Early ? static_cast<OdGrDataSaver&>(folding) : moving;
  saver.init(db, version);
  odGrDataPlay(d->graphicsData(), &saver, db);
  // The new stream is gathered in a buffer of its own, since the player is still reading the old
  // bytes while the recorder writes. They are replaced only after finish has completed the stream.
  OdBinaryData moved;
  saver.finish(moved);
  d->setGraphicsData(moved);
  // A proxy without an id has no place for an extension dictionary, so only its graphics and
  // extended data move.
  if (!d->m_id.isNull()) {
    OdDbProxyEntityDataPtr kept = keptMoveRecord(this);
    OdGeMatrix3d total = kept->pendingTransform();
    total.postMultBy(xform);
    kept->setPendingTransform(total);
  }
  xDataTransformBy(xform);
  return eOk;
}

// Exploding needs no proxy flag. The collector draws the proxy and gathers the primitives its
// stored graphics play.
OdResult OdDbProxyEntity::subExplode(OdRxObjectPtrArray& entitySet) const
{
  return OdGiDrawObjectForExplode2().explode(this, entitySet);
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbProxyEntity::readDxf(OdDbDxfFiler* filer)
{
  OdResult result = OdDbEntity::readDxf(filer);
  if (result == eOk && filer->filerKind() == OdDbFiler::kFileFiler) result = restoreFromProxy(this, filer->controller());
  return result;
}

void OdDbProxyEntity::writeDxf(OdDbDxfFiler* filer) const
{
  // Must run before the base writes the record, because the record's class name is asked through
  // saveAsClass, which depends on m_bSaveAsOriginal.
  proxyStuff()->checkSaveAsOriginal(filer, true);
  OdDbEntity::writeDxf(filer);
  // Cleared here and not in writeDxfFields, so the flag holds for the whole record.
  proxyStuff()->m_bSaveAsOriginal = false;
}

OdResult OdDbProxyEntity::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdDbEntity::readDwgFields(filer);
  OdDbProxyEntityImpl* d = implOf(this);
  // Taken before the proxy data is read, since that read can set the class. It tells a first load
  // from a read into a proxy that already stands for a class.
  const bool hadClass = !d->m_pOriginalClass.isNull();
  OdResult result = d->readDwgProxyData(filer);
  // The metafile type and the restoring concern file reads only; for other filers the earlier type
  // stays.
  if (filer->filerKind() != OdDbFiler::kFileFiler) return result;
  // A stream no longer than its header has no records and so counts as no graphics, even though it
  // is not empty. Otherwise a PROXYGRAPHICS of 0 in the drawing gives the bounding box type, and
  // any other value, or no database, gives full graphics.
  if (d->graphicsData().size() <= kGrDataHeaderSize) d->m_graphicsMetafileType = kNoMetafile;
  else if (d->database() && OdDbDatabaseImpl::getImpl(d->database())->getPROXYGRAPHICS() == 0)
    d->m_graphicsMetafileType = kBoundingBox;
  else d->m_graphicsMetafileType = kFullGraphics;
  // Restoring is tried only when this read could have supplied the class for the first time.
  if (result == eOk && !hadClass) result = restoreFromProxy(this, filer->controller());
  return result;
}

void OdDbProxyEntity::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbEntity::writeDwgFields(filer);
  // Decided after the common entity fields and just before the proxy data, whose form depends on
  // it; cleared right after so that it does not leak into the next save.
  proxyStuff()->checkSaveAsOriginal(filer, false);
  proxyStuff()->writeDwgProxyData(filer);
  proxyStuff()->m_bSaveAsOriginal = false;
}

OdResult OdDbProxyEntity::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  OdResult result = OdDbEntity::readDxfFields(filer);
  OdProxyStuff* data = proxyStuff();
  // Either marker may head the proxy groups. When the entity's groups fail, a proxy that has no
  // class reports eNoClassId in place of that failure, and one with a class reports the failure
  // itself.
  if (result == eOk) return data->readDxfPart(filer, OD_T("AcDbProxyEntity"), OD_T("AcDbZombieEntity"), this);
  return data->m_pOriginalClass.isNull() ? eNoClassId : result;
}

void OdDbProxyEntity::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  // The entity's own groups are left out too, so the return comes before the base call.
  if (filer->fileVersion() <= kDbRelease12) return;
  OdDbEntity::writeDxfFields(filer);
  // Asked again here although writeDxf did so already, because this method can also be reached
  // without it. The flag stays set for writeDxf to clear.
  proxyStuff()->checkSaveAsOriginal(filer, true);
  proxyStuff()->writeDxfProxyData(filer, true);
}

// Works on a separate buffer, so recording the graphics for another version changes what is
// written but not what the proxy holds. A missing or empty buffer is written as an empty stream,
// so the size group and its chunk are present in any case.
void odDbWriteProxyGraphicsDxf(OdDbDxfFiler* filer, OdProxyStuff& data)
{
  OdBinaryData* stored = data.graphicsBuffer();
  OdBinaryData graphics = stored && stored->size() > 0 ? *stored : odGrDataEmptyStream();
  const OdInt32 target = filer->fileVersion();
  OdDbDatabase* db = filer->database();
  const OdInt32 original = db ? db->originalFileVersion() : 0;
  // Recorded again only for a real file, when the drawing came from a release after 2000 that is
  // newer than the target, and when there are records to convert. A 2010 drawing written as 2004
  // is recorded for 2004; written as 2013 it keeps its bytes.
  if (filer->filerKind() == OdDbFiler::kFileFiler && original > kDbRelease2000 && original > target && graphics.size() > kGrDataHeaderSize) {
    OdDbObjectPtr own = data.openOwnObject();
    if (const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(own.get())) odDbRecordGrData(entity, graphics, target);
  }
  // The size goes out as 64 bits in group 160 for targets after 2007, else as 32 bits in group 92.
  // It must be that of the buffer written next, hence after the recording above.
  if (target > kDbRelease2007) filer->writeInt64(160, OdInt64(graphics.size()));
  else filer->writeInt32(92, OdInt32(graphics.size()));
  filer->writeBinaryChunk(310, graphics);
}

OdRxClass* OdDbProxyEntity::saveAsClass(OdRxClass* given) const { return implOf(this)->saveAsClass(given); }

OdDbObjectPtr OdDbProxyEntity::cloneForDeepClone(OdDbIdMapping* mapping) const
{
  // A null result means that no copy is made, so one protected proxy does not stop the cloning of
  // a larger set. The wblock form below raises an error instead.
  if (!allowed(this, kCloningAllowed)) return OdDbObjectPtr();
  return OdDbEntity::cloneForDeepClone(mapping);
}

OdDbObjectPtr OdDbProxyEntity::cloneForWblock(OdDbIdMapping* mapping) const
{
  if (!proxyStuff()->wblockCloneAllowed(mapping)) throw OdError(eNotAllowedForThisProxy);
  return OdDbEntity::cloneForWblock(mapping);
}

// Works in two passes. The first writes only the common entity fields and measures their bits and
// references; the second lets odDbFillProxyRecord write the whole entity and uses that measure to
// skip to the class's own data. It returns null when a stream service is missing or the split
// cannot be found.
OdDbProxyEntityPtr odDbCreateProxyEntityForVersion(const OdDbEntity* entity, OdInt32 version, OdInt32 maintenance)
{
  if (!entity) throw OdError(eNullObjectPointer);
  const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
  if (!services || !services->createProxyFiler) return OdDbProxyEntityPtr();
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  proxy->setPropertiesFrom(entity, true);
  // The common fields of an entity are written alone first: their bits and references are
  // where the class's data starts. They are passed over, not read back, since a proxy that is
  // not in a drawing reads the older versions' entity links otherwise than they were written.
  OdUInt32 baseBits = 0, baseStringBits = 0, baseReferences = 0;
  {
    OdProxyStuff* record = proxy->proxyStuff();
    // The version sits in the low 16 bits and the maintenance number above it: version 27 with
    // maintenance 5 gives 0x5001B. It is set before the filer is made, which is given this record.
    record->m_versionWord = OdUInt32(version & 0xFFFF) | (OdUInt32(maintenance) << 16);
    OdSmartPtr<OdDbDwgFiler> filer(services->createProxyFiler(entity->database(), record), kOdRxObjAttach);
    if (filer.isNull()) return OdDbProxyEntityPtr();
    OdBinaryData bytes, strings;
    const bool stringLayout = version >= kDbRelease2007;
    services->openProxyFilerForWrite(filer.get(), bytes, stringLayout ? &strings : nullptr);
    // The qualified call avoids the virtual one, so only the entity base's fields are written and
    // none of the derived class's.
    entity->OdDbEntity::writeDwgFields(filer.get());
    services->endProxyFiler(filer.get(), &baseBits, &baseStringBits);
    // The bytes just written are opened again only to count the references; their values are not
    // used.
    services->openProxyFilerForRead(filer.get(), bytes, baseBits, stringLayout ? &strings : nullptr);
    OdDbObjectId id;
    OdInt32 kind = 0;
    while (services->readNextReference(filer.get(), id, kind)) ++baseReferences;
    services->endProxyFiler(filer.get(), nullptr, nullptr);
  }
  // The common fields hold no texts of the string stream; were there any, the split would not
  // be known.
  if (baseStringBits != 0) return OdDbProxyEntityPtr();
  // Leaves the filer at the first bit and the first reference of the class's data. Bits and
  // references are skipped separately, because the references are read through a call of their
  // own. It captures by reference, so it must not outlive this function.
  const auto passOver = [&](OdDbObject*, OdDbDwgFiler* filer) {
    for (OdUInt32 i = 0; i < baseBits; ++i) filer->readBool();
    OdDbObjectId id;
    OdInt32 kind = 0;
    for (OdUInt32 i = 0; i < baseReferences; ++i) services->readNextReference(filer, id, kind);
    return eOk;
  };
  if (!odDbFillProxyRecord(entity, proxy.get(), version, maintenance, passOver)) return OdDbProxyEntityPtr();
  OdResBufPtr xdata = entity->xData();
  if (!xdata.isNull()) proxy->setXData(xdata.get());
  // Graphics the entity already holds are taken over; only an entity without any is drawn into a
  // new stream for the version.
  OdBinaryData graphics = OdDbEntityImpl::getImpl(entity)->graphicsData();
  if (graphics.isEmpty()) odDbRecordGrData(entity, graphics, version);
  implOf(proxy.get())->setGraphicsData(graphics);
  return proxy;
}
