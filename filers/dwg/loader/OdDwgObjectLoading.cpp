// OdDwgFileLoader: object records: the deferred loaders of the object map, one record read
// into an object (or a proxy when its class is unknown), and the final load of everything the
// load queue reaches.
#include <cstdarg>
#include <cstring>
#include <utility>
#include <vector>
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/blocks/OdDbUnchainedEntities.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdDbRecordFiling.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbStub.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "filers/dwg/OdDwgFileDependencyCheck.h"
#include "runtime/OdCodePage.h"
#include "filers/dwg/loader/OdObjLoadResolver.h"
#include "filers/dwg/loader/OdObjLoadResolverBlock.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxKitState.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Batches of references up to this many keep their room for the next batch.
const OdUInt32 kKeptBatchRoom = 4096;
// Record bytes up to this many keep their room for the next record.
const OdUInt32 kKeptRecordRoom = 64 * 1024;

OdRxClass* registeredClass(const OdChar* name)
{
  OdRxDictionary* classes = odKitClassDictionary();
  OdRxObjectPtr entry = classes ? classes->valueByKey(name) : OdRxObjectPtr();
  return dynamic_cast<OdRxClass*>(entry.get());
}

OdDbHostAppServices* hostOf(OdDbDatabase* database) { return database ? database->appServices() : nullptr; }

OdString formatted(OdDbDatabase* database, OdResult code, ...)
{
  OdString text = hostOf(database) ? hostOf(database)->formatMessage(code) : odErrorMessageText(code);
  va_list args;
  va_start(args, code);
  OdString out;
  out.formatV(text.c_str(), args);
  va_end(args);
  return out;
}

OdString plain(OdDbDatabase* database, OdResult code)
{
  return hostOf(database) ? hostOf(database)->formatMessage(code) : odErrorMessageText(code);
}

// Undo recording stays off while a record becomes an object.
struct UndoPause
{
  OdDbDatabase* database;
  explicit UndoPause(OdDbDatabase* db) : database(db) { OdDbRecordFiling::suspendUndo(database); }
  ~UndoPause() { OdDbRecordFiling::resumeUndo(database); }
};

// Takes the next object slot for the duration of one load.
struct SlotUse
{
  size_t& depth;
  explicit SlotUse(size_t& d) : depth(d) { ++depth; }
  ~SlotUse() { --depth; }
};

// The bytes a record buffer holds past the record: its CRC, then zero bytes up to the eight
// after the last byte that a word load there takes.
const OdUInt64 kRecordTail = 8;

bool isEntityClass(const OdRxClass* cls)
{
  if (!cls) return false;
  if (const OdProxyClass* proxy = dynamic_cast<const OdProxyClass*>(cls)) return proxy->isEntity();
  return OdDbEntity::desc() && cls->isDerivedFrom(OdDbEntity::desc());
}
}  // namespace

// ---- object map entries --------------------------------------------------------------------

void OdDwgFileLoader::installDeferredLoader(OdUInt64 handle, OdUInt32 offset)
{
  if (!handle) throw OdError(eInvalidInput);
  OdDbObjectId id = OdDbAccess::idFromHandle(database(), handle, true);
  OdDbStub* stub = id.stub();
  if (!stub) throw OdError(eInvalidInput);
  if (!m_pResolvers || m_pResolvers->isFull()) {
    if (m_pResolvers) m_pResolvers->release();
    m_pResolvers = nullptr;
    m_pResolvers = OdObjLoadResolverBlock::create();
  }
  OdSmartPtr<OdObjLoadResolver> resolver = m_pResolvers->make(stub, offset);
  stub->setFlags(kOdDbStubNotLoaded1, true);
  stub->setObjectPointer(resolver.get());
}

// ---- type numbers --------------------------------------------------------------------------

OdRxClass* OdDwgFileLoader::classForType(OdUInt16 type) const
{
  if (type == 0) throw OdError(eInvalidInput);
  if (type < OdDbDwgClassMap::kNumEntries) return odDbDwgClassSlot(type);
  if (type == 83) {
    if (version() == kDbRelease2004 && maintenance() == 0) return registeredClass(OD_T("AcDbColor"));
    return nullptr;
  }
  if (type == OdDbDwgClassMap::kProxyEntityType) {
    OdRxClass* cls = registeredClass(OD_T("AcDbProxyEntity"));
    return cls ? cls : OdDbProxyObject::desc();
  }
  if (type == OdDbDwgClassMap::kProxyObjectType) return OdDbProxyObject::desc();
  if (type >= 500) return classByNumber(type);
  return nullptr;
}

// ---- one record ---------------------------------------------------------------------------

OdDbObjectPtr OdDwgFileLoader::loadObject(OdUInt64 offset)
{
  if (m_depth == m_slots.size()) {
    ObjectSlot* slot = new ObjectSlot;
    slot->stream = newObjectStream();
    m_slots.push_back(slot);
  }
  ObjectSlot& slot = *m_slots[m_depth];
  SlotUse use(m_depth);
  OdDbObjectPtr object = loadObjectAt(offset, *slot.stream, slot.record);
  // The room of a large record (a block's list of entities) goes: kept, it would stay for the
  // whole load. The next record opens the stream anew.
  if (slot.record.bytes.size() > kKeptRecordRoom) {
    slot.record.bytes = OdBinaryData();
    slot.record.bitCount = 0;
  }
  return object;
}

OdDbObjectPtr OdDwgFileLoader::loadObjectAt(OdUInt64 offset, OdDwgFileSplitStream& split, OdDwgBitBuffer& record)
{
  OdDbDatabase* db = database();
  OdDbAuditInfo* audit = auditInfo();
  if (offset >= objectMapAddress) {
    if (audit) {
      audit->errorsFound(1);
      audit->printError(plain(db, eDwgFile), formatted(db, eObjectHasInvalidOffset, u"Unknown", OdUInt32(offset)),
                        OdString(), plain(db, eResize));
    }
    ++m_counts.failed;
    return OdDbObjectPtr();
  }
  OdStreamBuf& s = objectSource();
  OdStreamWithCrc16* crc = findCrc16Stream(&s);
  OdDbObjectPtr object;
  // The record being read, for the reports; an inner load keeps the outer one's.
  struct Reading
  {
    OdDwgFileLoader& loader;
    OdDbObjectId id;
    OdRxClass* cls;
    OdUInt64 bytes;
    OdDwgBitBuffer* record;
    OdInt64 graphicsLeft;
    bool made;
    Reading(OdDwgFileLoader& l, OdDwgBitBuffer& bits)
        : loader(l), id(l.m_readingId), cls(l.m_readingClass), bytes(l.m_recordBytes), record(l.m_record),
          graphicsLeft(l.m_graphicsLeft), made(l.m_objectMade)
    {
      loader.m_readingId = OdDbObjectId();
      loader.m_readingClass = nullptr;
      loader.m_objectMade = false;
      loader.m_record = &bits;
    }
    ~Reading()
    {
      loader.m_readingId = id;
      loader.m_readingClass = cls;
      loader.m_recordBytes = bytes;
      loader.m_record = record;
      loader.m_graphicsLeft = graphicsLeft;
      loader.m_objectMade = made;
    }
  } reading(*this, record);
  try {
    s.seek(OdInt64(offset), kOdSeekFromStart);
    if (crc) crc->setCrc(0xC0C1);
    // MS: 15 bits per little-endian word, bit 15 set while another word follows.
    const int maxWords = version() <= kDbRelease2007 ? 2 : 5;
    OdUInt64 size = 0;
    for (int word = 0;; ++word) {
      if (word == maxWords) throw OdError(eDwgFileNeedsRecovery);
      OdUInt8 b[2];
      s.getBytes(b, 2);
      const OdUInt16 value = OdUInt16(b[0] | (b[1] << 8));
      size |= OdUInt64(value & 0x7FFF) << (15 * word);
      if (!(value & 0x8000)) break;
    }
    OdUInt64 handleBits = 0;
    if (version() > kDbRelease2007) {
      for (int i = 0, shift = 0;; ++i, shift += 7) {
        if (i == 10) throw OdError(eDwgFileNeedsRecovery);
        const OdUInt8 b = s.getByte();
        handleBits |= OdUInt64(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
      }
    }
    const OdUInt64 left = recordBytesLeft(s, s.tell());
    if (size > left) size = oversizedRecord(offset, size, left);
    // The record's bytes and the stored CRC after them are read over the buffer's room in one
    // read (no zero fill first); the stream's bits end before the CRC, and zero bytes after it
    // make room for a word load at the record's last byte. A read that fails empties the buffer.
    OdBinaryData& buffer = record.bytes;
    buffer.resizeForOverwrite(OdUInt32(size + kRecordTail));
    try {
      s.getBytes(buffer.mutableData(), OdUInt32(size + 2));
    } catch (...) {
      buffer.clear();
      record.bitCount = 0;
      throw;
    }
    std::memset(buffer.mutableData() + size + 2, 0, kRecordTail - 2);
    // Records of 512 MB and more are cut to the bits a 32-bit count holds.
    record.bitCount = size >= 0x20000000u ? 0xFFFFFFFFu : OdUInt32(size * 8);
    if (crc && crc->crc() != 0) recordCrcMismatch();
    m_recordBytes = size;

    split.openForRead(record, this);
    split.useHandleStream(true);
    if (version() > kDbRelease2007) {
      if (handleBits > size * 8) throw OdError(eDwgFileNeedsRecovery);
      split.setHandleStart(size * 8 - handleBits);
    }
    object = createObjectFromStream(split);
  } catch (const OdError&) {
    ++m_counts.failed;
    const OdDbObjectId id = m_readingId;
    if (m_bStrict) addMismatch(id, nullptr, kRecordUnread, 0);
    if (audit) reportDroppedRecord(id, m_objectMade);
    if (OdDbStub* stub = id.stub()) stub->setFlags(kOdDbStubNotLoaded1, false);
    if (!audit) throw;
    return OdDbObjectPtr();
  }
  if (object.isNull()) return object;
  if (isPartialLoad()) {
    OdDbRecordFiling::recordFilePosition(db, object->objectId().stub(), OdUInt32(offset));
  } else {
    meterProgress();
  }
  return object;
}

OdUInt64 OdDwgFileLoader::recordBytesLeft(OdStreamBuf& s, OdUInt64 at)
{
  const OdUInt64 length = s.length();
  return at < length ? length - at : 0;
}

OdUInt64 OdDwgFileLoader::oversizedRecord(OdUInt64 offset, OdUInt64 size, OdUInt64 left)
{
  OdDbAuditInfo* audit = auditInfo();
  if (!audit) throw OdError(eDwgFileNeedsRecovery);
  OdDbDatabase* db = database();
  audit->errorsFound(1);
  audit->printError(plain(db, eDwgFile), formatted(db, eObjectAtAddressHasInvalidSize, OdUInt32(offset), int(size)),
                    OdString(), plain(db, eResize));
  return left > 2 ? left - 2 : 0;
}

const OdDwgFileLoader::ClassReading& OdDwgFileLoader::classReading(const OdRxClass* cls)
{
  auto known = m_classReading.find(cls);
  if (known != m_classReading.end()) return known->second;
  ClassReading reading;
  reading.proxy = odDbClassFilingPending(cls) || dynamic_cast<const OdProxyClass*>(cls);
  reading.object = OdDbObject::desc() && cls->isDerivedFrom(OdDbObject::desc());
  reading.entity = OdDbEntity::desc() && cls->isDerivedFrom(OdDbEntity::desc());
  return m_classReading.emplace(cls, reading).first->second;
}

OdDbObjectPtr OdDwgFileLoader::createObjectFromStream(OdDwgFileSplitStream& split)
{
  OdDbDatabase* db = database();
  const OdUInt16 type = split.readObjectType();
  if (version() >= kDbRelease2000Early) split.locateStringStream();
  const OdUInt64 handle = split.readHandle();
  const OdDbObjectId id = recordId(handle);
  OdDbStub* stub = id.stub();
  if (!stub) {
    if (OdDbAuditInfo* audit = auditInfo()) {
      audit->errorsFound(1);
      audit->errorsFixed(1);
      audit->printError(plain(db, eDwgFile), plain(db, eNullObjectId), OdString(), plain(db, eSkip));
    } else if (OdDbHostAppServices* host = hostOf(db)) {
      host->warningByCode(eNullObjectId);
    }
    ++m_counts.failed;
    return OdDbObjectPtr();
  }
  split.setCurrentObject(id);
  m_readingId = id;
  OdRxClass* cls = classForType(type);
  m_readingClass = cls;
  if (!cls && !auditInfo() && type > 0 && type < OdDbDwgClassMap::kNumEntries) {
    // A fixed type number that no class has (other programs write records they cannot give
    // in the file's release so): the record is left out and the read notes it.
    OdString found;
    found.format(OD_T("Object %ls of type %d, which no class has"), odDbObjectIdToStr(id).c_str(), int(type));
    odDbNoteLoadRepair(db, OdDbObjectId(), plain(db, eDwgFile), found, plain(db, eInvalid), plain(db, eRemoved));
    stub->setFlags(kOdDbStubNotLoaded1, false);
    ++m_counts.failed;
    split.setCurrentObject(OdDbObjectId());
    return OdDbObjectPtr();
  }
  if (!cls) throw OdError(eDwgFileNeedsRecovery);

  UndoPause pause(db);
  // A class of the file the kit does not know (its stand-in class), one it lists but has not
  // built (no pseudo-constructor) or one that does not file its own fields yet reads into a
  // proxy from the start: the proxy keeps the record for the save.
  const ClassReading& reading = classReading(cls);
  OdDbObjectPtr object;
  if (!reading.proxy) {
    OdRxObjectPtr made = cls->createInstance();
    // An instance of a database object's class is one (its class says so) unless the class
    // made something else; any other class's instance is asked.
    if (reading.object && made.get() && made->isA() == cls) object = static_cast<OdDbObject*>(made.get());
    else object = OdDbObject::castFrom(made.get());
  }
  // A marked proxy (of a DXF-zombie class) stands for the record's class; a plain proxy
  // record names its class itself.
  if (OdProxyStuff* data = object.isNull() || object->isA() == cls ? nullptr : OdDbRecordFiling::proxyData(object.get()))
    if (data->m_pOriginalClass.isNull()) data->m_pOriginalClass = cls;
  // The object first made, kept beside the proxy that takes its place (null until one does).
  OdDbObjectPtr first;
  bool proxy = false;
  OdResult result = eMakeMeProxy;
  try {
    OdUInt64 dataAt = 0, handlesAt = 0;
    OdInt64 stringsAt = -1;
    split.streamPositions(dataAt, stringsAt, handlesAt);
    if (!object.isNull()) {
      stub->setObject(object.get());
      stub->setFlags(kOdDbStubNotLoaded1, false);
      m_objectMade = true;
      result = readObjectBody(split, object.get(), reading);
    }
    if (result == eMakeMeProxy) {
      const bool entity = isEntityClass(cls);
      OdRxClass* proxyClass = entity ? registeredClass(OD_T("AcDbProxyEntity")) : nullptr;
      if (!proxyClass) proxyClass = OdDbProxyObject::desc();
      OdDbObjectPtr replacement =
          OdDbObject::castFrom(proxyClass ? proxyClass->createInstance().get() : nullptr);
      if (replacement.isNull()) throw OdError(eDwgFileNeedsRecovery);
      if (OdProxyStuff* data = OdDbRecordFiling::proxyData(replacement.get()))
        data->m_pOriginalClass = cls;
      if (!object.isNull()) {
        object->handOverTo(replacement.get(), true, true);
      } else {
        stub->setObject(replacement.get());
        stub->setFlags(kOdDbStubNotLoaded1, false);
      }
      m_objectMade = true;
      first = object;
      object = replacement;
      split.seekStreams(dataAt, stringsAt, handlesAt);
      result = readObjectBody(split, object.get(), reading);
      proxy = true;
    }
  } catch (...) {
    OdDbObject* partial = object.isNull() ? first.get() : object.get();
    bool failed = false;
    try {
      throw;
    } catch (const OdError&) {
      failed = true;
    } catch (...) {
    }
    // A record whose fields failed may keep its partly read object (recovery does so).
    if (failed && partial && stub->object() == partial && keepsPartialRecord(partial)) {
      markRecordRead(partial, stub);
      ++m_counts.loaded;
      split.setCurrentObject(OdDbObjectId());
      return object.isNull() ? first : object;
    }
    OdDbObjectPtr keep(partial);
    // The partly read objects leave the stub closed, so that letting them go runs none of
    // the steps of closing a read object.
    for (OdDbObject* partial : {first.get(), object.get()}) {
      if (!partial) continue;
      OdDbRecordFiling::detachPartial(partial, stub);
    }
    if (stub->object() == object.get() || stub->object() == first.get()) stub->setObjectPointer(nullptr);
    stub->setFlags(kOdDbStubNotLoaded1, false);
    if (failed) {
      OdDbObjectPtr replacement = replaceFailedRecord(keep.get(), stub);
      if (!replacement.isNull()) {
        ++m_counts.loaded;
        split.setCurrentObject(OdDbObjectId());
        return replacement;
      }
    }
    throw;
  }

  // What the reading left unread is told before the completion of a large record (a block's
  // list of entities, which the completion loads): its bytes then go before the entities are
  // read, not after (kept, they would add to the load's peak). Strict reading measures the
  // record after the completion.
  const bool toldEarly = result == eOk && !m_bStrict && m_record && m_record->bytes.size() > kKeptRecordRoom;
  const bool unreadEarly = toldEarly && leftUnread(split);
  if (toldEarly) {
    m_record->bytes = OdBinaryData();
    m_record->bitCount = 0;
  }
  // A symbol table's step leaves out its records while the loader is attached: each record
  // runs its own when it is read.
  if (result == eOk) OdDbRecordFiling::completeLoad(object.get(), 0, version());
  // The completion may hand the identity to a new object (an old 2D polyline becomes a
  // lightweight one): what the id now holds is what was loaded.
  if (stub->object() != object.get())
    if (OdDbObject* successor = dynamic_cast<OdDbObject*>(stub->object())) object = successor;
  markRecordRead(object.get(), stub);
  ++m_counts.loaded;
  if (proxy) ++m_counts.proxies;

  if (result == eOk) {
    if (m_bStrict) checkRecordSizes(split, id, object.get());
    // What the object's reading left unread is reported once.
    if (toldEarly ? unreadEarly : leftUnread(split))
      if (OdDbHostAppServices* host = hostOf(db)) host->warningForObject(eObjectImproperlyRead, id);
  }
  split.setCurrentObject(OdDbObjectId());
  return object;
}

bool OdDwgFileLoader::leftUnread(OdDwgFileSplitStream& split)
{
  if (split.tellBits() != split.endBits()) return true;
  if (!split.usesHandleStream()) return false;
  OdDwgFileStream& handles = split.handleStream();
  const OdUInt64 position = handles.tellBits();
  OdUInt64 end = handles.endBits();
  if (end > position) end -= (end - position) % 8;
  try {
    if (handles.tellBits() < end) {
      OdUInt64 value = 0;
      handles.readHandleRefCode(value);
      return true;
    }
  } catch (const OdError&) {
    return true;
  }
  return false;
}

OdResult OdDwgFileLoader::readObjectBody(OdDwgFileSplitStream& split, OdDbObject* object, const ClassReading& reading)
{
  m_graphicsLeft = 0;
  split.useHandleStream(false);
  OdDbRecordFiling::readXData(object, &split);
  split.useHandleStream(true);
  OdDbEntity* entity = object->isA() != m_readingClass ? odDbKindOf<OdDbEntity>(object)
                       : reading.entity                ? static_cast<OdDbEntity*>(object)
                                                       : nullptr;
  // A proxy object can stand for an entity class (there is no proxy entity class to take
  // it): the record is an entity's all the same.
  OdProxyStuff* proxyData = entity ? nullptr : OdDbRecordFiling::proxyData(object);
  const bool entityRecord = entity || (proxyData && isEntityClass(proxyData->m_pOriginalClass.get()));
  if (entityRecord && split.readBool()) {
    const OdUInt64 size = version() <= kDbRelease2007 ? OdUInt64(split.readRawLong()) : OdUInt64(split.readInt64());
    // The graphics must lie within the record before room is made for them.
    if (size && size >= m_recordBytes) invalidGraphicsLength(object, size);
    if (size > split.bytesLeft()) throw OdError(eObjectImproperlyRead);
    OdBinaryData& graphics = entity ? OdDbRecordFiling::entityGraphics(entity) : m_graphicsScratch;
    graphics.resize(OdUInt32(size));
    if (size) split.readBytes(graphics.mutableData(), OdUInt32(size));
    // The stream starts with its own total size in bytes.
    if (m_bStrict) {
      OdInt64 total = 0;
      if (size >= 4)
        total = OdInt64(OdUInt32(graphics[0]) | (OdUInt32(graphics[1]) << 8) | (OdUInt32(graphics[2]) << 16) |
                        (OdUInt32(graphics[3]) << 24));
      m_graphicsLeft = (OdInt64(size) - total) * 8;
    }
  }
  if (version() <= kDbRelease14) split.locateStringStream();
  // Such a proxy keeps the entity's common fields with the class's own data and references.
  if (entityRecord && !entity) return proxyData->readDwgProxyData(&split);
  return object->readDwgFields(&split);
}

// ---- strict reading ------------------------------------------------------------------------------

void OdDwgFileLoader::keepFileDependencyList(const OdUInt8* data, OdUInt64 size, bool wide)
{
  OdFileDependenciesAsRead list;
  const int codePage = OdDbAccess::codePage(database());
  if (odDwgReadFileDependencyList(data, size, wide, codePage ? codePage : int(kCpCnt), list))
    odDbKeepFileDependenciesAsRead(database(), std::move(list));
}

void OdDwgFileLoader::checkFileDependencyList(const OdUInt8* data, OdUInt64 size)
{
  const std::string fault = odDwgFileDependencyListFault(data, size);
  if (!fault.empty()) addSectionFault("AcDb:FileDepList: " + fault);
}

void OdDwgFileLoader::addMismatch(const OdDbObjectId& id, const OdDbObject* object, RecordPart part, OdInt64 bitsLeft)
{
  OdRxClass* cls = m_readingClass;
  if (object) {
    const OdProxyStuff* data = OdDbRecordFiling::proxyData(object);
    cls = data && !data->m_pOriginalClass.isNull() ? data->m_pOriginalClass.get() : object->isA();
  }
  m_mismatches.push_back(
      RecordMismatch{id.isNull() ? 0 : OdUInt64(id.getHandle()), cls ? cls->getClassName() : OdString(u"Unknown"), part,
                     bitsLeft});
}

void OdDwgFileLoader::checkRecordSizes(OdDwgFileSplitStream& split, const OdDbObjectId& id, const OdDbObject* object)
{
  const auto left = [](const OdDwgStream& s) { return OdInt64(s.endBits()) - OdInt64(s.tellBits()); };
  if (const OdInt64 data = left(split)) addMismatch(id, object, kRecordData, data);
  if (OdDwgR21Stream* strings = split.stringStream())
    if (strings->isBound())
      if (const OdInt64 rest = left(*strings)) addMismatch(id, object, kRecordStrings, rest);
  // References fill whole bytes: what follows the last one is the padding of the record.
  if (split.usesHandleStream()) {
    const OdInt64 handles = left(split.handleStream());
    if (handles < 0 || handles >= 8) addMismatch(id, object, kRecordHandles, handles);
  }
  if (m_graphicsLeft) addMismatch(id, object, kRecordGraphics, m_graphicsLeft);
}

// ---- records that do not read well ----------------------------------------------------------

void OdDwgFileLoader::reportDroppedRecord(const OdDbObjectId& id, bool)
{
  OdDbDatabase* db = database();
  OdDbAuditInfo* audit = auditInfo();
  if (!audit) return;
  audit->errorsFound(1);
  OdString name = m_readingClass ? m_readingClass->getClassName() : OdString(u"Unknown");
  name += odDbObjectIdToStr(id);
  audit->printError(plain(db, eDwgFile), formatted(db, eObjectHasInvalidData, name.c_str()), OdString(),
                    plain(db, eRemoved));
}

OdDbObjectId OdDwgFileLoader::recordId(OdUInt64 handle)
{
  return handle ? OdDbAccess::idFromHandle(database(), handle, false) : OdDbObjectId();
}

void OdDwgFileLoader::invalidGraphicsLength(OdDbObject*, OdUInt64) {}

bool OdDwgFileLoader::keepsPartialRecord(OdDbObject*) { return false; }

OdDbObjectPtr OdDwgFileLoader::replaceFailedRecord(OdDbObject*, OdDbStub*) { return OdDbObjectPtr(); }

void OdDwgFileLoader::markRecordRead(OdDbObject* object, OdDbStub* stub)
{
  OdDbRecordFiling::markRead(object);
  stub->setFlags(kOdDbStubAsRead, true);
}

OdUInt16 OdDwgFileLoader::recordTypeAt(OdUInt64 offset)
{
  if (version() > kDbRelease2007 || offset >= objectMapAddress) return 0;
  OdStreamBuf& s = objectSource();
  try {
    s.seek(OdInt64(offset), kOdSeekFromStart);
    // The size (MS, at most two words here), then the type as a BS: two bits of code, most
    // significant first, then a little-endian short (0), a byte (1), nothing for 0 (2) or 256 (3).
    for (int word = 0; word < 2; ++word) {
      OdUInt8 b[2];
      s.getBytes(b, 2);
      if (!(b[1] & 0x80)) break;
      if (word == 1) return 0;
    }
    OdUInt8 head[3];
    s.getBytes(head, 3);
    const OdUInt32 bits = OdUInt32(head[0]) << 16 | OdUInt32(head[1]) << 8 | head[2];
    const OdUInt32 code = bits >> 22, byte = (bits >> 14) & 0xFF, word = (bits >> 6) & 0xFFFF;
    if (code == 1) return OdUInt16(byte);
    if (code == 2) return 0;
    if (code == 3) return 256;
    return OdUInt16((word >> 8) | (word & 0xFF) << 8);
  } catch (const OdError&) {
    return 0;
  }
}

bool OdDwgFileLoader::adoptUnreachedSuns()
{
  OdDbDatabase* db = database();
  OdRxDictionary* classes = db ? db->classDictionary() : nullptr;
  const OdUInt32 number = classes ? classes->idOfKey(OdString(OD_T("AcDbSun"))) : kOdRxDictNoId;
  if (number == kOdRxDictNoId) return false;
  std::vector<std::pair<OdDbObjectId, OdUInt32>> waiting;
  OdDbLoaderAccess::forEachNotLoaded(db, [&](OdDbStub* stub) {
    if (const OdObjLoadResolver* resolver = dynamic_cast<const OdObjLoadResolver*>(stub->object()))
      waiting.emplace_back(OdDbObjectId(stub), resolver->offset());
  });
  bool read = false;
  for (const auto& each : waiting) {
    if (recordTypeAt(each.second) != number + 500) continue;
    OdDbObjectPtr sun = each.first.openObject(OdDbObject::kForRead, true);
    OdDbLoaderAccess::adoptSunOfOwner(sun.get());
    read = true;
  }
  return read;
}

// ---- the whole load ---------------------------------------------------------------------------

void OdDwgFileLoader::loadAllObjects()
{
  OdDbDatabase* db = database();
  if (!db) return;
  OdDbHostAppProgressMeter* meter = progressMeter();
  const bool partial = isPartialLoad();
  if (meter && !partial) {
    OdString text;
    const OdString fileName = db->getFilename();
    if (fileName.isEmpty()) {
      text = plain(db, eLoadingDwgFileTo);
    } else {
      OdString name = fileName;
      name.replace(u'\\', u'/');
      const int slash = name.reverseFind(u'/');
      if (slash >= 0) name = name.mid(slash + 1);
      text = plain(db, eLoadingFromTo);
      text.replace(u"%s", name.c_str());
    }
    meter->start(text);
    meter->setLimit(int(db->idCount()));
  }
  // Opening an object may queue further references, and an object that looks for its owner
  // takes the queue over; the queue is taken in batches until it stays empty.
  // The batch takes the queue's room over and the queue the batch's, so that the two rooms are
  // kept from batch to batch and the queue is never copied (a 2004 block queues all its
  // entities at once).
  OdArray<TypedId> batch;
  const auto loadQueued = [&] {
    while (!references().isEmpty()) {
      takeReferences(batch);
      for (const TypedId& queued : batch) {
        const OdDbObjectId id = queued.id();
        OdDbStub* stub = id.stub();
        if (!stub || !stub->flagsSet(kOdDbStubNotLoaded1)) continue;
        OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
      }
      // The room of a large block's batch goes with it: held to the end, it would add to the
      // load's peak.
      if (batch.size() > kKeptBatchRoom) batch = OdArray<TypedId>();
    }
  };
  loadQueued();
  // Up to R2000 the load reaches a block's entities along their chain of links; entities a
  // cut chain leaves out are found by their owner.
  if (version() <= kDbRelease2000 && !partial && odDbAdoptUnchainedEntities(db, auditInfo())) loadQueued();
  if (version() <= kDbRelease2004 && !partial && adoptUnreachedSuns()) loadQueued();
  if (meter && !partial) meter->stop();
}
