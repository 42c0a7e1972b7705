// Filing of the fields every entity shares: DWG files of each release R13 to 2010, the fixed
// layout of the in-memory filers, DXF (subclass "AcDbEntity") and R12 DXF.
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "database/classes/OdDbKitClasses.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityChains.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbEntityLineWeights.h"
#include "database/entities/OdDbEntityResolvers.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilerController.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/layouts/OdDbLayout.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/proxy/OdGrDataStream.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbColor.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{

OdDbDatabase* databaseOf(const OdDbEntityImpl& d, OdDbFiler* filer)
{
  return d.database() ? d.database() : filer->database();
}

OdDbObjectId ownerOf(const OdDbEntityImpl& d)
{
  return d.m_id.isNull() ? OdDbObjectId() : d.m_id.stub()->ownerId();
}

OdUInt64 handleOf(const OdDbObjectId& id) { return id.isNull() ? 0 : OdUInt64(id.getHandle()); }

// A reference read from a file: null, without an object while nothing can load it, or (when
// erased objects do not count) erased. An erased layer still counts: a layer that stood for an
// annotation scale is erased by its own load step, and its entities are moved off it later.
bool isBadReference(const OdDbObjectId& id, OdDbFiler* filer, bool erasedIsBad = true)
{
  if (id.isNull()) return true;
  if (id.isValid()) return erasedIsBad && id.isErased();
  return filer->controller() == nullptr;
}

// The reports of bad references and colours met while reading a file.
void reportRead(OdDbFiler* filer, OdDbObject* object, const OdString& value, const OdString& repair,
                OdResult warningCode, const OdString& warningText)
{
  OdDbEntityImpl* d = implOf(static_cast<OdDbEntity*>(object));
  if (OdDbAuditInfo* info = filer->auditInfo()) {
    OdDbAccess::auditPrintError(info, object, value, odDbFormatMessage(eInvalid), repair);
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditErrorsFixed(info, 1);
  } else if (!warningText.isEmpty()) {
    OdDbAccess::warning(databaseOf(*d, filer), warningText);
  } else {
    OdDbAccess::warningForObject(databaseOf(*d, filer), warningCode, d->m_id);
  }
}

OdInt16 checkedIndex(OdInt32 index, OdDbFiler* filer, OdDbObject* object)
{
  if (index >= 0 && index <= 257) return OdInt16(index);
  OdString text = odDbObjectToStr(object);
  text += OD_T(": ");
  text += odDbFormatMessage(eColorIndex, int(index));
  reportRead(filer, object, odDbFormatMessage(eColorIndex, int(index)), odDbFormatMessage(eSetTo503, 256), eOk, text);
  return 256;
}

// The colour word of 2004 files on: index bits, then 0x2000 transparency, 0x8000 a packed
// colour follows, 0x4000 with it a colour object instead.
OdUInt16 colorWord(const OdDbEntityImpl& d)
{
  OdUInt16 word = OdUInt16(d.colorIndex() & 0x1FF);
  if ((d.transparencyValue() >> 24) != 0) word |= 0x2000;
  const OdDbObjectId named = d.colorId();
  if (named.isValid() && !named.isErased()) word |= 0xC000;
  else if (OdCmColorValue::colorMethod(d.m_color) == 0xC2 || OdCmColorValue::colorMethod(d.m_color) == 0xC4) word |= 0x8000;
  return word;
}

// The linetype scale, kept in the extras when it is not 1.0.
template <class Io, class Self>
void fileLinetypeScale(Io& io, Self& d)
{
  double scale = d.linetypeScaleValue();
  io.real(scale);
  io.onRead(d, [&](auto& self) { self.setLinetypeScaleValue(scale); });
}

// Two bits written first then second.
template <class Io>
void bits(Io& io, bool& first, bool& second)
{
  io.boolean(first);
  io.boolean(second);
}

// ---- DWG files -----------------------------------------------------------------------------------

template <class Io, class Self>
void fileLinetypeAndLayer(Io& io, Self& d, OdDbObject* object, OdDbDatabase* db)
{
  OdDbObjectId layer = io.written([&] {
    const OdDbObjectId id = const_cast<OdDbEntityImpl&>(d).layerId();
    return id.isNull() ? OdDbAccess::layerZeroId(db) : id;
  });
  OdDbObjectId linetype = io.written([&] { return d.m_linetypeId; });
  // The drawing's special linetypes, each asked only where the bits need it.
  const auto byLayer = [db] { return db ? db->getLinetypeByLayerId() : OdDbObjectId(); };
  const auto byBlock = [db] { return db ? db->getLinetypeByBlockId() : OdDbObjectId(); };
  const auto continuous = [db] { return db ? db->getLinetypeContinuousId() : OdDbObjectId(); };
  if (io.version() <= kDbRelease14) {
    io.hardPointer(layer);
    bool isByLayer = linetype.isNull() || linetype == byLayer();
    io.boolean(isByLayer);
    if (!isByLayer) io.hardPointer(linetype);
    else io.onRead([&] { linetype = byLayer(); });
  } else {
    io.hardPointer(layer);
    bool first = false, second = false;
    io.onWrite([&] {
      if (linetype.isNull() || linetype == byLayer()) {
      } else if (linetype == byBlock()) {
        second = true;
      } else if (linetype == continuous()) {
        first = true;
      } else {
        first = second = true;
      }
    });
    bits(io, first, second);
    if (first && second) io.hardPointer(linetype);
    else io.onRead([&] { linetype = first ? continuous() : second ? byBlock() : byLayer(); });
  }
  // References that name no record of their table fall back to layer 0 and ByLayer.
  io.onRead(d, [&](auto& self) {
    if (isBadReference(layer, io.filer(), false)) {
      reportRead(io.filer(), object, odDbFormatMessage(eLayerId, odDbObjectIdToStr(layer).c_str()),
                 odDbFormatMessage(eSetToDefaultLayer, OD_T("0")), eInvalidLayer, OdString());
      layer = OdDbAccess::layerZeroId(db);
    }
    self.m_layerId = layer;
    if (isBadReference(linetype, io.filer())) {
      reportRead(io.filer(), object, odDbFormatMessage(eLineTypeId, odDbObjectIdToStr(linetype).c_str()),
                 odDbFormatMessage(eSetToDefaultLineType, OD_T("ByLayer")), eUndefinedLineType, OdString());
      linetype = byLayer();
    }
    self.m_linetypeId = linetype;
  });
}

template <class Io, class Self>
void fileColor(Io& io, Self& d, OdDbObject* object)
{
  if (io.version() <= kDbRelease2000) {
    OdInt16 index = io.written([&] { return OdInt16(d.colorIndex()); });
    io.int16(index);
    io.onRead(d, [&](auto& self) { self.setColorIndex(checkedIndex(index, io.filer(), object)); });
    return;
  }
  OdUInt16 word = io.written([&] { return OdUInt16(colorWord(d)); });
  io.int16(word);
  io.onRead(d, [&](auto& self) { self.setColorIndex(checkedIndex(word & 0x1FF, io.filer(), object)); });
  if (word & 0x8000) {
    if (word & 0x4000) {
      OdDbObjectId named = d.colorId();
      io.hardPointer(named);
      io.onRead(d, [&](auto& self) { self.setColorId(named); });
    } else {
      OdUInt32 packed = d.m_color;
      io.int32(packed);
      io.onRead(d, [&](auto& self) { self.m_color = packed; });
    }
  }
  if (word & 0x2000) {
    OdUInt32 transparency = d.transparencyValue();
    io.int32(transparency);
    io.onRead(d, [&](auto& self) { self.setTransparencyValue(transparency); });
  }
}

template <class Io, class Self>
void fileMaterialAndShadows(Io& io, Self& d, OdDbDatabase* db)
{
  bool first = false, second = false;
  io.onWrite([&] {
    const OdUInt8 kind = d.materialKind();
    const OdDbObjectId id = d.heldMaterialId();
    if ((id.isNull() && kind == 0) || (db && !id.isNull() && id == db->getMaterialByLayerId())) {
    } else if ((id.isNull() && kind == 1) || (db && !id.isNull() && id == db->getMaterialByBlockId())) {
      second = true;
    } else if ((id.isNull() && kind == 2) || (db && !id.isNull() && id == db->getMaterialGlobalId())) {
      first = true;
    } else {
      first = second = true;
    }
  });
  bits(io, first, second);
  if (first && second) {
    OdDbObjectId material = d.heldMaterialId();
    io.hardPointer(material);
    io.onRead(d, [&](auto& self) {
      self.setHeldMaterialId(material);
      self.setMaterialKind(3);
    });
  } else {
    io.onRead(d, [&](auto& self) {
      self.setHeldMaterialId(OdDbObjectId());
      self.setMaterialKind(first ? 2 : second ? 1 : 0);
    });
  }
  OdUInt8 shadows = d.shadowFlags();
  io.uint8(shadows);
  io.onRead(d, [&](auto& self) { self.setShadowFlags(shadows); });
}

template <class Io, class Self>
void filePlotStyle(Io& io, Self& d)
{
  // Kind 0 gives 0,0, 1 gives 1,0, 2 gives 0,1, 3 gives 1,1 and the id.
  const OdUInt8 kind = OdUInt8(d.m_plotStyleNameType & 3);
  bool first = (kind & 1) != 0, second = (kind & 2) != 0;
  bits(io, first, second);
  io.onRead(d, [&](auto& self) {
    self.m_plotStyleNameType = OdUInt8((first ? 1 : 0) | (second ? 2 : 0));
    self.setHeldPlotStyleNameId(OdDbObjectId());
  });
  if (first && second) {
    // A named style without its id is written as the drawing's "Normal" style.
    OdDbObjectId style = io.written([&] {
      return const_cast<OdDbEntityImpl&>(d).plotStyleNameId().isNull()
                 ? OdDbAccess::plotStyleIdOfType(d.database(), 2)
                 : d.heldPlotStyleNameId();
    });
    io.hardPointer(style);
    io.onRead(d, [&](auto& self) { self.setHeldPlotStyleNameId(style); });
  }
}

// The links a file record of R2000 or older gives: those the writer keeps in its owner's
// chain, else those the entity holds (given by an owner whose chain was not kept).
template <class Io>
OdDbEntityLinks writtenLinks(Io& io, OdDbEntityImpl& d)
{
  OdDbEntityLinks links;
  if (!d.hasLinks()) {
    OdDbFilerController* controller = io.filer()->controller();
    OdDbEntityChains* chains = controller ? controller->entityChains() : nullptr;
    if (chains && chains->take(d.m_id.stub(), links.m_previous, links.m_next)) return links;
  }
  return d.takeLinks();
}

template <class Io, class Self>
void fileDwgFile(Io& io, Self& d, OdDbObject* object, OdDbDatabase* db)
{
  const int version = io.version();
  if (version <= kDbRelease14) fileLinetypeAndLayer(io, d, object, db);
  if (version <= kDbRelease2000) {
    const bool resident = !d.m_id.isNull();
    if (resident) {
      const OdUInt64 own = handleOf(d.m_id);
      OdDbEntityLinks links = io.written([&] { return writtenLinks(io, const_cast<OdDbEntityImpl&>(d)); });
      bool noLinks = handleOf(links.m_previous) == own - 1 && handleOf(links.m_next) == own + 1;
      io.boolean(noLinks);
      if (noLinks) {
        io.onRead([&] {
          links.m_previous = OdDbAccess::idFromHandle(db, own - 1, false);
          links.m_next = OdDbAccess::idFromHandle(db, own + 1, false);
        });
      } else {
        io.softPointer(links.m_previous);
        io.softPointer(links.m_next);
      }
      io.onRead(d, [&](auto& self) {
        self.setLinks(links.m_previous, links.m_next);
        // The loading goes on along the chain: the owner names only its first and last entity.
        OdDbDwgFiler* filer = io.filer();
        if (!links.m_next.isNull() && filer->usesReferences())
          filer->addReference(links.m_next, OdDbDwgFiler::kSoftOwnershipRef);
      });
    } else {
      io.constInt32(0);
      io.constInt32(0);
    }
  }
  fileColor(io, d, object);
  fileLinetypeScale(io, d);
  bool invisible = d.isInvisible();
  if (version <= kDbRelease14) {
    // Up to R14 the visibility closes the entity part.
    OdInt16 visibility = invisible ? 1 : 0;
    io.int16(visibility);
    io.onRead(d, [&](auto& self) { self.setInvisible(visibility != 0); });
    return;
  }
  {
    fileLinetypeAndLayer(io, d, object, db);
    if (version > kDbRelease2004) fileMaterialAndShadows(io, d, db);
    filePlotStyle(io, d);
    if (version > kDbRelease2007) {
      for (int i = 0; i < 3; ++i) {
        OdDbObjectId style = d.visualStyleId(i);
        bool set = !style.isNull();
        io.boolean(set);
        if (set) io.hardPointer(style);
        io.onRead(d, [&](auto& self) { self.setVisualStyleId(i, set ? style : OdDbObjectId()); });
      }
    }
    OdInt16 visibility = invisible ? 1 : 0;
    io.int16(visibility);
    io.onRead(d, [&](auto& self) { self.setInvisible(visibility != 0); });
    io.converted(d.m_lineWeight, [](auto weight) { return OdUInt8(odDbEntityLineWeightIndex(weight)); },
                 odDbEntityLineWeightOfIndex, [](auto& inner, auto& v) { inner.uint8(v); });
  }
}

// The fixed layout of every filer that is not a file.
template <class Io, class Self>
void fileDwgMemory(Io& io, Self& d, OdDbObject* object, OdDbDatabase* db)
{
  OdDbObjectId named = d.colorId();
  io.hardPointer(named);
  io.onRead(d, [&](auto& self) { self.setColorId(named); });
  io.int32(d.m_color);
  OdUInt32 transparency = d.transparencyValue();
  io.int32(transparency);
  io.onRead(d, [&](auto& self) { self.setTransparencyValue(transparency); });
  fileLinetypeScale(io, d);
  // The writer files the ids the getters give (which resolve a pending name).
  io.converted(d.m_layerId, [&](const OdDbObjectId&) { return const_cast<OdDbEntityImpl&>(d).layerId(); },
               [](const OdDbObjectId& id) { return id; }, [](auto& inner, auto& v) { inner.hardPointer(v); });
  io.converted(
      d.m_linetypeId, [&](const OdDbObjectId&) { return const_cast<OdDbEntityImpl&>(d).linetypeId(); },
      [](const OdDbObjectId& id) { return id; }, [](auto& inner, auto& v) { inner.hardPointer(v); });
  io.uint8(d.m_plotStyleNameType);
  OdDbObjectId plotStyle = d.heldPlotStyleNameId();
  io.hardPointer(plotStyle);
  io.onRead(d, [&](auto& self) { self.setHeldPlotStyleNameId(plotStyle); });
  for (int i = 0; i < 3; ++i) {
    OdDbObjectId style = d.visualStyleId(i);
    io.hardPointer(style);
    io.onRead(d, [&](auto& self) { self.setVisualStyleId(i, style); });
  }
  OdDbObjectId material = d.heldMaterialId();
  io.hardPointer(material);
  io.onRead(d, [&](auto& self) { self.setHeldMaterialId(material); });
  OdUInt8 flags = OdUInt8(d.m_entityFlags & ~kOdDbEntityMapperCached);
  io.uint8(flags);
  io.onRead(d, [&](auto& self) { self.m_entityFlags = flags; });
  io.int16(d.m_lineWeight);
  const OdDbFiler::FilerType kind = io.kind();
  if (kind == OdDbFiler::kPageFiler) {
    OdDbEntityLinks links = io.written([&] { return const_cast<OdDbEntityImpl&>(d).takeLinks(); });
    io.softPointer(links.m_previous);
    io.softPointer(links.m_next);
    io.onRead(d, [&](auto& self) { self.setLinks(links.m_previous, links.m_next); });
  }
  if (kind == OdDbFiler::kCopyFiler || kind == OdDbFiler::kUndoFiler || kind == OdDbFiler::kBagFiler ||
      kind == OdDbFiler::kPageFiler || kind == OdDbFiler::kDeepCloneFiler || kind == OdDbFiler::kWblockCloneFiler) {
    OdBinaryData graphics = d.graphicsData();
    OdUInt32 count = graphics.size();
    io.int32(count);
    io.bytes(graphics, count);
    io.onRead(d, [&](auto& self) { self.setGraphicsData(graphics); });
  }
  bool hasMap = d.contextDataManagerIfMade() != nullptr;
  io.boolean(hasMap);
  // Irregular by nature: the map files itself through its own reader and writer. A copy
  // without its own map gets one, so that the data are read and the fields after them stay in step.
  if constexpr (Io::kReading) {
    // An entity whose map is made on demand and was filed without one has the empty map.
    if (!hasMap) d.dropContextDataMapMadeOnDemand();
    if (hasMap && !d.contextDataManagerIfMade()) d.createContextDataMap();
    if (hasMap) d.contextDataManagerIfMade()->readFromFiler(io.filer(), object);
  } else {
    if (hasMap) d.contextDataManagerIfMade()->writeToFiler(io.filer());
  }
  (void)db;
}
}  // namespace

void odDbWriteEntityChain(DwgWriter& io, const OdLinkedArray<OdDbObjectId>& ids)
{
  OdArray<OdDbObjectId> live;
  live.reserve(ids.size());
  for (const OdDbObjectId& id : ids)
    if (!id.isNull() && !id.isErased()) live.push_back(id);
  io.softPointer(live.isEmpty() ? OdDbObjectId() : live.first());
  io.softPointer(live.isEmpty() ? OdDbObjectId() : live.last());
  OdDbFilerController* controller = io.filer()->controller();
  OdDbEntityChains* chains = controller ? controller->entityChains() : nullptr;
  // A writer that keeps chains gives each entity its links from the chain as the entity is
  // written (one id an entity); else each entity holds its pair until then.
  for (OdUInt32 i = 0; i < live.size(); ++i) {
    OdDbObjectPtr object = live[i].openObject(OdDbObject::kForRead);
    if (OdDbEntity* entity = OdDbEntity::castFrom(object.get()).get()) {
      OdDbEntityImpl* links = OdDbEntityImpl::getImpl(entity);
      links->takeLinks();  // links an earlier file gave are replaced
      if (!chains)
        links->setLinks(i ? live[i - 1] : OdDbObjectId(), i + 1 < live.size() ? live[i + 1] : OdDbObjectId());
    }
    io.filer()->addReference(live[i], OdDbDwgFiler::kHardOwnershipRef);
  }
  // The chain moves to the writer unless it cannot be kept (live stays whole then).
  if (!chains || chains->keep(std::move(live))) return;
  // An entity in two chains: the pairs go to the entities, the later chain's winning.
  for (OdUInt32 i = 0; i < live.size(); ++i) {
    OdDbObjectPtr object = live[i].openObject(OdDbObject::kForRead);
    if (OdDbEntity* entity = OdDbEntity::castFrom(object.get()).get())
      OdDbEntityImpl::getImpl(entity)->setLinks(i ? live[i - 1] : OdDbObjectId(),
                                                i + 1 < live.size() ? live[i + 1] : OdDbObjectId());
  }
}

OdResult OdDbEntity::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdDbEntityImpl* d = implOf(this);
  OdDbDatabase* db = databaseOf(*d, filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) {
    OdResult result = OdDbObject::readDwgFields(filer);
    if (result != eOk) return result;
    DwgReader io(filer, this);
    fileDwgMemory(io, *d, this, db);
    return io.status();
  }
  const bool first = filer->readBool();
  const bool second = filer->readBool();
  if (!first && !second) {
    OdResult result = OdDbObject::readDwgFields(filer);
    if (result != eOk) return result;
  } else {
    const OdDbObjectId space = second ? OdDbAccess::paperSpaceId(db) : OdDbAccess::modelSpaceId(db);
    if (!d->m_id.isNull()) d->setOwnerId(space);
    d->readDwgReferences(filer);
  }
  DwgReader io(filer, this);
  fileDwgFile(io, *d, this, db);
  // The colour of a colour object is the one the entity shows.
  if (io.status() == eOk && !d->colorId().isNull()) {
    OdDbObjectPtr named = d->colorId().openObject(OdDbObject::kForRead);
    if (!named.isNull()) {
      const OdDbColor* color = dynamic_cast<const OdDbColor*>(named.get());
      if (!color) throw OdError_NotThatKindOfClass(named->isA(), OdDbColor::desc());
      d->m_color = color->entityColor();
    }
  }
  return io.status();
}

void OdDbEntity::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbEntityImpl* d = implOf(this);
  OdDbDatabase* db = databaseOf(*d, filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) {
    OdDbObject::writeDwgFields(filer);
    DwgWriter io(filer, this);
    fileDwgMemory(io, static_cast<const OdDbEntityImpl&>(*d), const_cast<OdDbEntity*>(this), db);
    return;
  }
  const OdDbObjectId owner = ownerOf(*d);
  const bool model = !owner.isNull() && owner == OdDbAccess::modelSpaceId(db);
  const bool paper = !owner.isNull() && !model && owner == OdDbAccess::paperSpaceId(db);
  filer->writeBool(model);
  filer->writeBool(paper);
  if (!model && !paper) OdDbObject::writeDwgFields(filer);
  else d->writeDwgReferences(filer);
  DwgWriter io(filer, this);
  fileDwgFile(io, static_cast<const OdDbEntityImpl&>(*d), const_cast<OdDbEntity*>(this), db);
}

// ---- DXF -------------------------------------------------------------------------------------------

namespace
{
// The first block table record up the owner chain, or null.
OdDbObjectId blockOf(const OdDbEntityImpl& d)
{
  OdDbObjectId owner = ownerOf(d);
  for (int depth = 0; !owner.isNull() && depth < 64; ++depth) {
    OdDbObjectPtr object = owner.openObject(OdDbObject::kForRead, true);
    if (object.isNull()) return OdDbObjectId();
    if (object->isA()->isDerivedFrom(OdDbBlockTableRecord::desc())) return owner;
    owner = object->ownerId();
  }
  return OdDbObjectId();
}

// Group 6 unless the linetype is unset or "ByLayer"; the two special names in upper case
// for R14 and older.
void writeLinetypeName(OdDbDxfFiler* filer, const OdDbEntityImpl& d, bool upperCase)
{
  OdDbDatabase* db = d.database();
  const OdDbObjectId linetype = d.m_linetypeId;
  if (linetype.isNull() || !db || linetype == db->getLinetypeByLayerId()) return;
  OdString name;
  if (linetype == db->getLinetypeContinuousId()) name = upperCase ? OD_T("CONTINUOUS") : OD_T("Continuous");
  else if (linetype == db->getLinetypeByBlockId()) name = upperCase ? OD_T("BYBLOCK") : OD_T("ByBlock");
  else name = odDbSymbolTableRecordName(linetype);
  filer->writeString(6, name);
}

// The space as the bag filer gives it: an entity of a layout's block has 67 = 1 unless the block
// is the model space, and 410 its layout's name; any other entity has 67 = 0.
void writeBagSpace(OdDbDxfFiler* filer, const OdDbObjectId& block, OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(block.openObject().get());
  OdDbLayoutPtr layout =
      record.isNull() ? OdDbLayoutPtr() : OdDbLayout::castFrom(record->getLayoutId().openObject().get());
  if (layout.isNull()) {
    filer->writeInt16(67, 0);
    return;
  }
  filer->writeInt16(67, db && block == db->getModelSpaceId() ? 0 : 1);
  filer->writeString(410, layout->getLayoutName());
}

// An entity of an application's class carries its graphics recorded for the file's version:
// the byte count (160 above 27, else 92), then the bytes as 310 chunks. So does an entity of
// the kit's own classes that came with stored graphics (multileaders, tables, meshes, images,
// wipeouts, underlays): a reader that does not know its kind draws them. They are made again
// by the entity's own drawing, which follows every change since the load; an entity the kit
// draws nothing of writes them as it read them. Only files take them; the other filers keep
// the stored graphics their own way.
void writeApplicationGraphics(OdDbDxfFiler* filer, const OdDbEntityImpl& d, const OdDbObject* object,
                              OdDbDatabase* db)
{
  const OdDbEntity* entity = odDbKindOf<const OdDbEntity>(object);
  if (!entity || !db || filer->filerKind() != OdDbFiler::kFileFiler) return;
  const int version = filer->fileVersion();
  OdBinaryData graphics;
  odDbApplicationGrData(entity, graphics, version);
  const bool stored = !d.graphicsData().isEmpty() && !entity->isA()->isDerivedFrom(OdDbProxyEntity::desc());
  if (graphics.isEmpty() && version > kDbRelease14 && stored) {
    // Graphics that came without a record (a light's) go out as they came; others are made
    // again, and what the kit does not draw goes out as it came too.
    if (d.graphicsData().size() > kGrDataHeaderSize) odDbRecordGrData(entity, graphics, version);
    if (graphics.size() <= kGrDataHeaderSize) graphics = d.graphicsData();
  }
  // R13 and R14 graphics are not recorded anew: a file of the release the drawing was read from
  // takes them as they came (an image's or a wipeout's).
  if (graphics.isEmpty() && version > kDbRelease12 && version <= kDbRelease14 && stored && db->originalFileVersion() == version)
    graphics = d.graphicsData();
  if (graphics.isEmpty()) return;
  if (version > kDbRelease2007) filer->writeInt64(160, OdInt64(graphics.size()));
  else filer->writeInt32(92, OdInt32(graphics.size()));
  filer->writeBinaryChunk(310, graphics);
}

void writeEntityDxf(OdDbDxfFiler* filer, const OdDbEntityImpl& d, const OdDbObject* object)
{
  OdDbEntityImpl& e = const_cast<OdDbEntityImpl&>(d);
  const int version = filer->fileVersion();
  const bool defaults = filer->includesDefaults();
  OdDbDatabase* db = d.database();
  const OdDbObjectId block = blockOf(d);
  // The paper space block is looked up by name: model space, which is kept, is ruled out first.
  const bool inPaper = !block.isNull() && block != OdDbAccess::modelSpaceId(db) && block == OdDbAccess::paperSpaceId(db);
  if (filer->filerKind() == OdDbFiler::kBagFiler) writeBagSpace(filer, block, db);
  else if (inPaper) filer->writeInt16(67, 1);
  const OdDbObjectId layer = e.layerId();
  if (!layer.isNull() && !layer.isErased()) filer->writeString(8, odDbSymbolTableRecordName(layer));
  writeLinetypeName(filer, d, version <= kDbRelease14);
  if (version > kDbRelease2004 && (defaults || d.materialKind() != 0)) filer->writeObjectId(347, e.materialId());
  if (defaults || OdCmColorValue::colorMethod(d.m_color) != 0xC0) {
    // A colour object gives the colour its names.
    const OdDbObjectId namedId = d.colorId();
    OdDbObjectPtr named = namedId.isNull() ? OdDbObjectPtr() : namedId.openObject(OdDbObject::kForRead);
    const OdDbColor* colorObject = dynamic_cast<const OdDbColor*>(named.get());
    OdCmColor color;
    if (colorObject) color = colorObject->cmColor();
    else color.setColor(d.m_color);
    color.writeDxf(filer);
  }
  const OdUInt32 transparency = d.transparencyValue();
  if (version > kDbRelease2000 && transparency > 0xFFFFFFu) filer->writeInt32(440, OdInt32(transparency));
  if (d.isInvisible()) filer->writeInt16(60, 1);
  const double linetypeScale = d.linetypeScaleValue();
  if (defaults || linetypeScale != 1.0) filer->writeDouble(48, linetypeScale);
  if (version > kDbRelease14) {
    if (d.m_lineWeight != -1) filer->writeInt16(370, d.m_lineWeight);
    if (d.m_plotStyleNameType == 3) filer->writeObjectId(390, e.plotStyleNameId());
    else if (d.m_plotStyleNameType != 0) filer->writeInt16(380, d.m_plotStyleNameType);
  }
  if (version > kDbRelease2004 && (defaults || d.shadowFlags() != 0)) filer->writeUInt8(284, d.shadowFlags());
  writeApplicationGraphics(filer, d, object, db);
}

void writeEntityDxfR12(OdDbDxfFiler* filer, const OdDbEntityImpl& d, const OdDbObject* object)
{
  OdDbEntityImpl& e = const_cast<OdDbEntityImpl&>(d);
  const int version = filer->fileVersion();
  OdDbDatabase* db = d.database();
  const bool blockEnd = object && OdString(object->isA()->getClassName()) == OdString(OD_T("AcDbBlockEnd"));
  if (version > kDbRelease9 && !d.m_id.isNull() && !(blockEnd && version <= kDbRelease10))
    filer->writeHandle(5, OdUInt64(d.m_id.getHandle()));
  // 67 when the entity, or any owner up to the model space, lies in the paper space.
  const OdDbObjectId paper = OdDbAccess::paperSpaceId(db), model = OdDbAccess::modelSpaceId(db);
  OdDbObjectId owner = ownerOf(d);
  for (int depth = 0; !owner.isNull() && owner != model && depth < 64; ++depth) {
    if (owner == paper) {
      filer->writeInt16(67, 1);
      break;
    }
    OdDbObjectPtr object = owner.openObject(OdDbObject::kForRead, true);
    if (object.isNull()) break;
    owner = object->ownerId();
  }
  filer->writeString(8, odDbSymbolTableRecordName(e.layerId()));
  writeLinetypeName(filer, d, true);
  if (OdCmColorValue::colorMethod(d.m_color) != 0xC0) filer->writeInt16(62, d.colorIndex());
}

void readLinetype(OdDbDxfFiler* filer, OdDbEntityImpl&, OdDbObject* object)
{
  odDbSetEntityLinetypeByName(OdDbEntity::castFrom(object).get(), filer->readString(), filer);
}
void readLayer(OdDbDxfFiler* filer, OdDbEntityImpl& d, OdDbObject* object)
{
  // A name that a DXF load met before, in bytes that are its own characters, takes its layer
  // without being read as text.
  if (OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer)) {
    const char* bytes = nullptr;
    size_t size = 0;
    OdDbDatabase* db = d.database() ? d.database() : filer->database();
    if (db && filer->valueAsOwnBytes(bytes, size) && size > 0) {
      const OdDbObjectId known = loader->knownLayer(db, bytes, size);
      if (!known.isNull()) {
        d.setLayerId(known);
        return;
      }
    }
  }
  odDbSetEntityLayerByName(OdDbEntity::castFrom(object).get(), filer->readString(), filer);
}
void readColor(OdDbDxfFiler* filer, OdDbEntityImpl& d, OdDbObject* object)
{
  filer->pushBack();
  OdCmColor color;
  color.readDxf(filer, 0, object);
  d.m_color = color.color();
  d.setColorId(OdDbObjectId());
  if (!color.colorName().isEmpty())
    odDbSetEntityColorNameDxf(OdDbEntity::castFrom(object).get(), color.bookAndColorName(), filer);
}
void readOwnerSpace(OdDbEntityImpl& d, OdInt16 inPaper, OdDbObject*)
{
  if (d.m_id.isNull()) return;
  const OdDbObjectId owner = ownerOf(d);
  const OdDbObjectId model = OdDbAccess::modelSpaceId(d.database()), paper = OdDbAccess::paperSpaceId(d.database());
  if (inPaper != 0 && !owner.isNull() && owner == model && !paper.isNull()) d.setOwnerId(paper);
  else if (inPaper == 0 && !owner.isNull() && owner == paper && !model.isNull()) d.setOwnerId(model);
}
void readGraphicsChunk(OdDbDxfFiler* filer, OdDbEntityImpl& d, OdDbObject*)
{
  OdBinaryData chunk;
  filer->readBinaryChunk(chunk);
  d.graphicsDataForWrite().append(chunk);
}
void readMaterial(OdDbDxfFiler* filer, OdDbEntityImpl& d, OdDbObject*)
{
  d.setMaterialId(filer->readObjectId());
}
void readVisualStyle(OdDbDxfFiler* filer, OdDbEntityImpl& d, OdDbObject*)
{
  d.setVisualStyleId(0, filer->readObjectId());
}
void readPlotStyleId(OdDbDxfFiler* filer, OdDbEntityImpl& d, OdDbObject*)
{
  d.setHeldPlotStyleNameId(filer->readObjectId());
  d.m_plotStyleNameType = 3;
}
// A group read and dropped.
void readIgnored(OdDbDxfFiler* filer, OdDbEntityImpl&, OdDbObject*) { filer->readString(); }
// The owner that a result-buffer list of a sequence end names (-2); other groups no row
// reads are passed over.
void readOtherGroup(OdDbDxfFiler* filer, OdDbEntityImpl& d, OdDbObject* object, int code)
{
  if (code == -2 && object && filer->filerKind() == OdDbFiler::kBagFiler && !OdDbSequenceEnd::castFrom(object).isNull())
    d.setOwnerId(filer->readObjectId());
}

using EntityRows = DxfRows<OdDbEntityImpl>;
const DxfTable<OdDbEntityImpl> kEntityDxf(
    OD_T("AcDbEntity"),
    {
        EntityRows::custom(8, nullptr, &writeEntityDxf),
        EntityRows::custom(8, nullptr, &writeEntityDxfR12).r12Only(),
        EntityRows::custom(6, &readLinetype, nullptr).r12(),
        EntityRows::custom(8, &readLayer, nullptr).r12(),
        EntityRows::prop<double>(39, nullptr, [](OdDbEntityImpl& d, double v) { d.setThickness(v); }).r12(),
        EntityRows::prop<double>(48, nullptr, [](OdDbEntityImpl& d, double v) { d.setLinetypeScaleValue(v); })
            .r12(),
        EntityRows::prop<OdInt16>(60, nullptr, [](OdDbEntityImpl& d, OdInt16 v) { d.setInvisible(v != 0); })
            .r12(),
        EntityRows::custom(62, &readColor, nullptr).r12(),
        EntityRows::custom(420, &readColor, nullptr).r12(),
        EntityRows::prop<OdInt16>(67, nullptr, &readOwnerSpace).r12(),
        // The announced byte count of the stored graphics: the 310 groups that follow carry them.
        EntityRows::prop<OdInt32>(92, nullptr, [](OdDbEntityImpl&, OdInt32) {}).r12(),
        EntityRows::prop<OdInt64>(160, nullptr, [](OdDbEntityImpl&, OdInt64) {}).r12(),
        EntityRows::prop<OdInt32>(284, nullptr,
                                  [](OdDbEntityImpl& d, OdInt32 v) { d.setShadowFlags(OdUInt8(v)); })
            .r12(),
        EntityRows::custom(310, &readGraphicsChunk, nullptr).r12(),
        EntityRows::custom(347, &readMaterial, nullptr).r12(),
        EntityRows::custom(348, &readVisualStyle, nullptr).r12(),
        EntityRows::prop<OdInt16>(370, nullptr, [](OdDbEntityImpl& d, OdInt16 v) { d.m_lineWeight = v; })
            .r12(),
        EntityRows::prop<OdInt16>(
            380, nullptr, [](OdDbEntityImpl& d, OdInt16 v) { d.m_plotStyleNameType = OdUInt8(v & 3); })
            .r12(),
        EntityRows::custom(390, &readPlotStyleId, nullptr).r12(),
        EntityRows::prop<OdInt32>(440, nullptr,
                                  [](OdDbEntityImpl& d, OdInt32 v) { d.setTransparencyValue(OdUInt32(v)); })
            .r12(),
        EntityRows::custom(480, &readIgnored, nullptr).r12(),
        EntityRows::custom(481, &readIgnored, nullptr).r12(),
    },
    &readOtherGroup);
}  // namespace

bool odDbReadEntityDxfGroup(OdDbDxfFiler* filer, OdDbObject* entity, int code)
{
  const DxfRow* row = kEntityDxf.find(code, true);
  if (!row) return false;
  row->m_read(*row, filer, OdDbObjectImpl::getImpl(entity), entity, -1);
  return true;
}

OdResult OdDbEntity::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  OdDbEntityImpl* d = implOf(this);
  OdBinaryData kept = d->graphicsData();
  if (!kept.isEmpty()) d->graphicsDataForWrite().clear();
  result = kEntityDxf.read(filer, *d, this);
  if (d->graphicsData().isEmpty()) d->setGraphicsData(kept);
  return result;
}

OdResult OdDbEntity::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  OdDbEntityImpl* d = implOf(this);
  OdBinaryData kept = d->graphicsData();
  OdResult result = kEntityDxf.readR12(filer, *d, this);
  d->setGraphicsData(kept);  // R12 brings no stored graphics
  return result;
}

// By hand: the DWG bodies (the owner's space bits of a file, the memory filers' own form) and
// the DXF readings, which keep the stored graphics a file leaves out (R12 brings none).
ODDB_DEFINE_FILING_FORMS(OdDbEntity, OdDbObject, kEntityDxf, OWN, OWN, OWN, DEF, OWN, DEF)

OdResult OdDbEntity::readDxf(OdDbDxfFiler* filer)
{
  OdDbEntityImpl* d = implOf(this);
  if (filer->filerKind() == OdDbFiler::kFileFiler && !d->m_id.isNull()) {
    const OdDbObjectId model = OdDbAccess::modelSpaceId(databaseOf(*d, filer));
    if (!model.isNull()) d->setOwnerId(model);
  }
  return OdDbObject::readDxf(filer);
}

void OdDbEntity::writeDxf(OdDbDxfFiler* filer) const
{
  if (filer->fileVersion() <= kDbRelease12) {
    // Only the entity kinds of R12 (class numbers 1 to 37) are written there.
    OdRxClass* cls = saveAsClass(isA());
    OdDbDwgClassMap* map = odDbGetDwgClassMap();
    const OdUInt16 number = cls && map ? map->classNumber(cls) : 0;
    if (number < 1 || number > 37) return;
  }
  OdDbObject::writeDxf(filer);
}
