// Proxy data: the stand-in class descriptor, the class-list queries, and the filing of the
// stored data of an unknown class.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbProxyData.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/filing/OdBagFiler.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilerController.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObject.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbProxyEntityData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdDbProxyMarkers.h"
#include "database/core/io/OdDbClassNumbers.h"
#include <cstdint>
#include <vector>
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxKitState.h"
#include "runtime/OdStaticRxObject.h"

// ---- class list queries ------------------------------------------------------------------

// The drawing's class dictionary: a class's number is 500 plus its id there.
int odDbClassNumber(OdDbDatabase* database, const OdString& className)
{
  if (!database) return -1;
  const OdUInt32 id = database->classDictionary()->idOfKey(className);
  return id == kOdRxDictNoId ? -1 : int(500 + id);
}

OdRxClass* odDbClassOfNumber(OdDbDatabase* database, int classNumber)
{
  if (!database || classNumber < 500) return nullptr;
  OdRxObjectPtr value = database->classDictionary()->valueById(OdUInt32(classNumber - 500));
  return static_cast<OdRxClass*>(value.get());
}

OdRxClass* odDbClassOfName(OdDbDatabase* database, const OdString& className)
{
  int number = odDbClassNumber(database, className);
  return number < 0 ? nullptr : odDbClassOfNumber(database, number);
}

// ---- stand-in class descriptor -------------------------------------------------------------

KIT_RX_DEFINE(OdProxyClass, OdRxClass);

OdProxyClass::OdProxyClass() = default;
OdProxyClass::~OdProxyClass() = default;

OdProxyClassPtr OdProxyClass::create(const OdString& className, const OdString& dxfName, const OdString& appName,
                                     OdUInt32 proxyFlags, bool isEntity)
{
  OdProxyClassPtr cls(new OdRxObjectImpl<OdProxyClass>(), kOdRxObjAttach);
  cls->m_className = className;
  cls->m_dxfName = dxfName;
  cls->m_appName = appName;
  cls->m_proxyFlags = proxyFlags;
  cls->m_bEntity = isEntity;
  return cls;
}

void OdProxyClass::copyFrom(const OdRxObject* other)
{
  const OdRxClass* source = dynamic_cast<const OdRxClass*>(other);
  if (!source) throw OdError(eObjectHasWrongType);
  m_className = source->getClassName();
  m_dxfName = source->getDxfClassName();
  m_appName = source->getApplicationName();
  m_proxyFlags = source->getProxyFlags();
  m_dwgVersion = source->getDwgVersion(&m_maintVersion);
  const OdProxyClass* proxy = dynamic_cast<const OdProxyClass*>(other);
  m_zombieFlagAsRead = proxy ? proxy->m_zombieFlagAsRead : -1;
  if (proxy) {
    m_bEntity = proxy->m_bEntity;
  } else {
    m_bEntity = false;
    for (const OdRxClass* c = source; c; c = c->getParentClass()) {
      if (c->getClassName().compare(OD_T("AcDbEntity")) == 0 || c->getClassName().compare(OD_T("OdDbEntity")) == 0) m_bEntity = true;
    }
  }
}

bool OdProxyClass::inheritsFrom(const OdRxClass* other) const
{
  if (!other) return false;
  if (other == this) return true;
  const OdRxClass* base = m_bEntity ? OdDbEntity::desc() : OdDbObject::desc();
  return base && base->inheritsFrom(other);
}

OdRxObjectPtr OdProxyClass::createInstance() const
{
  OdRxDictionary* classes = odKitClassDictionary();
  OdRxObjectPtr entry = classes ? classes->valueByKey(m_className) : OdRxObjectPtr();
  const OdRxClass* registered = dynamic_cast<const OdRxClass*>(entry.get());
  if (registered && registered != this && !dynamic_cast<const OdProxyClass*>(registered))
    return registered->createInstance();
  if (m_bEntity) return OdRxObjectPtr(OdDbProxyEntity::createObject().get());
  return OdRxObjectPtr(OdDbProxyObject::createObject().get());
}

OdRxClass* OdProxyClass::getParentClass() const { return OdRxObject::desc(); }

OdUInt32 OdProxyClass::getDwgVersion(OdUInt32* maintVersion) const
{
  if (maintVersion) *maintVersion = m_maintVersion;
  return m_dwgVersion;
}

// ---- proxy data ----------------------------------------------------------------------------

namespace {
// The original class of a proxy: a stand-in class of a file's class list, or a built class
// whose record was kept as a proxy (an entity that an older release held only so).
bool isEntityClass(const OdRxClass* cls)
{
  if (const OdProxyClass* proxy = dynamic_cast<const OdProxyClass*>(cls)) return proxy->isEntity();
  return cls && cls->isDerivedFrom(OdDbEntity::desc());
}

OdInt32 filerVersionWord(const OdDbFiler* filer)
{
  OdInt32 maintenance = 0;
  OdInt32 version = filer->fileVersion(&maintenance);
  return OdInt32(OdUInt32(version & 0xFFFF) | (OdUInt32(maintenance) << 16));
}

// A byte array with its bit count: the byte count, the bit count, the bytes. A negative
// count raises OdError eInvalidInput.
template <class Io, class Bytes, class Bits>
void fileBits(Io& io, Bytes& bytes, Bits& bits)
{
  OdInt32 length = OdInt32(bytes.length());
  OdInt32 count = OdInt32(bits);
  io.int32(length);
  io.int32(count);
  io.onRead(bits, [&](auto& read) {
    if (length < 0 || count < 0) throw OdError(eInvalidInput);
    read = OdUInt32(count);
  });
  io.bytes(bytes, OdUInt32(length));
}

// The form of filers that never leave the process: the class travels as its address.
template <class Io, class Self>
void fileMemoryDwg(Io& io, Self& d)
{
  io.boolean(d.m_bWrapped);
  io.boolean(d.m_bDataIsDxf);
  if (io.kind() != OdDbFiler::kWblockCloneFiler) {
    io.converted(
        d.m_pOriginalClass, [](const OdRxClassPtr& cls) { return OdInt64(reinterpret_cast<std::intptr_t>(cls.get())); },
        [](OdInt64 address) {
          OdRxObject* object = reinterpret_cast<OdRxObject*>(std::intptr_t(address));
          OdRxClass* cls = dynamic_cast<OdRxClass*>(object);
          if (object && !cls) throw OdError(eNotThatKindOfClass);
          return cls;
        },
        [](auto& inner, auto& address) { inner.int64(address); });
  }
  io.int32(d.m_versionWord);
  fileBits(io, d.m_data, d.m_dataBits);
  fileBits(io, d.m_strings, d.m_stringBits);
  OdInt32 count = OdInt32(d.m_references.length());
  io.int32(count);
  io.onRead(d, [&](auto& read) {
    if (count < 0) throw OdError(eInvalidInput);
    read.m_references.clear();
  });
  for (OdInt32 i = 0; i < count; ++i) {
    OdProxyReference ref = io.written([&] { return d.m_references[OdUInt32(i)]; }, OdProxyReference{OdDbObjectId(), 0});
    io.uint8(ref.kind);
    io.reference(ref.kind, ref.id);
    io.onRead(d, [&](auto& read) { read.m_references.append(ref); });
  }
}

// A byte array cut to the bytes its bit count covers.
void cutToBits(OdBinaryData& bytes, OdUInt32 bits)
{
  OdUInt32 keep = OdUInt32((OdUInt64(bits) + 7) / 8);
  if (bytes.length() > keep) bytes.resize(keep);
}
}  // namespace

OdProxyStuff::OdProxyStuff() = default;
OdProxyStuff::~OdProxyStuff() = default;

void* OdProxyStuff::graphicsOwner() const { return nullptr; }

bool OdProxyStuff::savesAsOriginal(OdInt32 release, bool dxfFiler, OdDbDatabase* database) const
{
  const OdInt32 stored = OdInt32(m_versionWord & 0xFFFF);
  return m_bDataIsDxf == dxfFiler && (stored == release || (stored < release && release <= kDbRelease14)) &&
         (!dxfFiler || dxfGroupsReadable(database));
}

void OdProxyStuff::checkSaveAsOriginal(const OdDbFiler* filer, bool dxfFiler)
{
  m_bSaveAsOriginal = filer->filerKind() == OdDbFiler::kFileFiler &&
                      savesAsOriginal(filer->fileVersion(), dxfFiler, filer->database());
}

void OdProxyStuff::writeDwgProxyData(OdDbDwgFiler* filer) const
{
  if (filer->filerKind() == OdDbFiler::kFileFiler) {
    writeDwgFileRecord(filer);
    return;
  }
  DwgWriter io(filer);
  fileMemoryDwg(io, *this);
}

OdResult OdProxyStuff::readDwgProxyData(OdDbDwgFiler* filer)
{
  if (filer->filerKind() == OdDbFiler::kFileFiler) return readDwgFileRecord(filer);
  DwgReader io(filer);
  fileMemoryDwg(io, *this);
  return io.status();
}

// ---- DWG file records -------------------------------------------------------------------------

namespace {
const OdProxyDwgStreamServices* s_streamServices = nullptr;

const OdProxyDwgStreamServices& streamServicesFor(OdDbDwgFiler* filer)
{
  if (!s_streamServices) throw OdError_NotThatKindOfClass(filer->isA(), OdDbDwgFiler::desc());
  return *s_streamServices;
}

// 2007 and later records keep their texts in a string stream of their own.
bool hasStringLayout(OdUInt32 version) { return version >= kDbRelease2007; }

// The head of a proxy's file record. R14 and older: the proxy class id (498 an entity, 499 an
// object) and the class number, the data being DXF-coded. Later: the class number, the class
// name from version 24, the version word and the data-form flag; DXF-coded data repeats the
// class id and number.
struct ProxyHead
{
  OdInt32 classId;
  OdInt32 number;
  OdString name;  // "cn:" and the class name; read and dropped
  OdUInt32 versionWord;
  bool dataIsDxf;
};

template <class Io>
void fileProxyHead(Io& io, ProxyHead& h)
{
  if (io.version() <= kDbRelease14) {
    io.int32(h.classId);
    io.int32(h.number);
    return;
  }
  io.int32(h.number);
  if (io.version() > kDbRelease2000) io.text(h.name);
  io.int32(h.versionWord);
  io.boolean(h.dataIsDxf);
  if (!h.dataIsDxf) return;
  OdInt32 classId = h.classId, number = h.number;  // the repeat is read and dropped
  io.int32(classId);
  io.int32(number);
}
}  // namespace

void odDbSetProxyDwgStreamServices(const OdProxyDwgStreamServices* services) { s_streamServices = services; }
const OdProxyDwgStreamServices* odDbProxyDwgStreamServices() { return s_streamServices; }

void OdProxyStuff::writeDwgFileRecord(OdDbDwgFiler* filer) const
{
  OdProxyStuff* self = const_cast<OdProxyStuff*>(this);
  const OdProxyDwgStreamServices& services = streamServicesFor(filer);
  const OdInt32 target = filer->fileVersion();
  const OdUInt32 stored = m_versionWord & 0xFFFF;
  if (!m_bSaveAsOriginal) {
    const OdString name = m_pOriginalClass.isNull() ? OdString() : m_pOriginalClass->getClassName();
    const int number = odDbClassNumber(filer->database(), name);
    if (number < 0) throw OdError(eInvalidKey);
    ProxyHead head{isEntityClass(m_pOriginalClass.get()) ? 498 : 499, number, OdString(OD_T("cn:")) + name,
                   m_versionWord, m_bDataIsDxf};
    DwgWriter io(filer);
    fileProxyHead(io, head);
  }

  // The stored bits; strings of a 2007-layout record go to the string stream of a 2007 or
  // later file, and into the data with their trailer for an older one.
  OdBinaryData data = m_data;
  OdUInt32 dataBits = m_dataBits;
  bool stringsDone = m_stringBits == 0;
  if (!m_bDataIsDxf && target <= kDbRelease2004 && stored > kDbRelease2004) {
    if (!services.mergeStrings) throw OdError_NotThatKindOfClass(filer->isA(), OdDbDwgFiler::desc());
    services.mergeStrings(data, dataBits, m_strings, m_stringBits);
    stringsDone = true;
  }
  if (!services.writeBits || !services.writeBits(filer, data, dataBits))
    throw OdError_NotThatKindOfClass(filer->isA(), OdDbDwgFiler::desc());
  // A filer without a string stream (the proxy filer of a restore) takes its texts from the
  // record directly.
  if (!stringsDone && target > kDbRelease2004 && services.writeStringBits) services.writeStringBits(filer, m_strings, m_stringBits);

  for (const OdProxyReference& ref : m_references) {
    switch (ref.kind) {
    case kProxySoftPointer: filer->writeSoftPointerId(ref.id); break;
    case kProxyHardPointer: filer->writeHardPointerId(ref.id); break;
    case kProxySoftOwner: filer->writeSoftOwnershipId(ref.id); break;
    case kProxyHardOwner: filer->writeHardOwnershipId(ref.id); break;
    default: break;
    }
  }
  self->m_bSaveAsOriginal = false;
}

OdResult OdProxyStuff::readDwgFileRecord(OdDbDwgFiler* filer)
{
  const OdProxyDwgStreamServices* services = s_streamServices;
  OdInt32 maintenance = 0;
  const OdInt32 version = filer->fileVersion(&maintenance);
  if (!m_pOriginalClass.isNull()) {
    // Read as the unknown class itself: no proxy record precedes the data.
    m_versionWord = OdUInt32(version & 0xFFFF) | (OdUInt32(maintenance) << 16);
    m_bDataIsDxf = false;
  } else {
    ProxyHead head{0, 0, OdString(), m_versionWord, true};
    DwgReader io(filer);
    fileProxyHead(io, head);
    const int number = head.number & 0xFFFF;
    if (version > kDbRelease14) m_versionWord = head.versionWord;
    m_bDataIsDxf = head.dataIsDxf;
    OdRxClass* cls = odDbClassOfNumber(filer->database(), number);
    if (!cls && number == 83 && (m_versionWord & 0xFFFF) == kDbRelease2004) {
      OdRxDictionary* classes = odKitClassDictionary();
      OdRxObjectPtr entry = classes ? classes->valueByKey(OD_T("AcDbColor")) : OdRxObjectPtr();
      cls = dynamic_cast<OdRxClass*>(entry.get());
    }
    if (!cls) throw OdError(eNoClassId);
    m_pOriginalClass = cls;
  }

  bool hasStrings = false;
  if (!services || !services->readRemainingBits ||
      !services->readRemainingBits(filer, m_data, m_dataBits, m_strings, m_stringBits, hasStrings))
    throw OdError_NotThatKindOfClass(filer->isA(), OdDbDwgFiler::desc());
  if (!hasStrings) {
    m_strings.clear();
    m_stringBits = 0;
    const OdUInt32 stored = m_versionWord & 0xFFFF;
    if (version > kDbRelease14 && version <= kDbRelease2004 && hasStringLayout(stored) && !m_bDataIsDxf && services->splitStrings)
      services->splitStrings(m_data, m_dataBits, m_strings, m_stringBits);
  }

  m_references.clear();
  OdDbObjectId id;
  OdInt32 kind = 0;
  while (services->readNextReference && services->readNextReference(filer, id, kind)) {
    m_references.append(OdProxyReference{id, kind});
    if (!id.isNull() && kind != kProxySoftPointer) filer->addReference(id, OdDbDwgFiler::ReferenceType(kind));
  }
  return eOk;
}

OdResBufPtr OdProxyStuff::dxfGroups(OdDbDatabase* database) const
{
  const OdProxyDwgStreamServices* services = s_streamServices;
  if (services && services->unpackDxfGroups) return services->unpackDxfGroups(database, *this);
  return odXrecordUnpack(m_data, false);
}

bool OdProxyStuff::dxfGroupsReadable(OdDbDatabase* database) const
{
  if (!m_bDataIsDxf) return false;
  try {
    dxfGroups(database);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

void OdProxyStuff::setDxfGroups(OdDbDatabase* database, const OdResBuf* chain)
{
  m_data.clear();
  m_strings.clear();
  m_stringBits = 0;
  const OdProxyDwgStreamServices* services = s_streamServices;
  if (services && services->packDxfGroups) {
    // The ids of the groups become the references, in order.
    m_references.clear();
    services->packDxfGroups(database, *this, chain);
    return;
  }
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) odXrecordPackItem(m_data, rb, false);
  m_dataBits = m_data.length() * 8;
}

void OdProxyStuff::writeOriginalDxfData(OdDbDxfFiler* filer) const
{
  OdDbDatabase* database = filer->database();
  for (OdResBufPtr rb = dxfGroups(database); !rb.isNull(); rb = rb->next()) {
    const int code = rb->restype();
    if (odDxfIsIdKind(odDxfGroupCodeKind(code))) {
      filer->writeObjectId(
          code, database ? OdDbAccess::idFromHandle(database, rb->getHandle(), false) : OdDbObjectId());
    } else {
      filer->writeResBuf(rb.get());
    }
  }
}

namespace
{
// The proxy as its DXF groups see it: which bits the next binary chunks belong to, and the
// failure that ends reading (an unknown class).
struct ProxyDxf
{
  enum Target { kNone, kGraphics, kData, kStrings };
  OdProxyStuff& d;
  bool isEntity;
  // Writing: the data goes out as its DXF groups.
  bool groups = false;
  Target target = kNone;
  OdResult status = eOk;
};
using P = ProxyDxf;

void writeMarker(OdDbDxfFiler* filer, const P& c, const OdDbObject*)
{
  if (filer->fileVersion() < kDbRelease14) filer->writeSubclassMarker(c.isEntity ? OD_T("AcDbZombieEntity") : OD_T("AcDbZombieObject"));
  else filer->writeSubclassMarker(c.isEntity ? OD_T("AcDbProxyEntity") : OD_T("AcDbProxyObject"));
}

// The class by its number in the drawing's class list, or by name without a controller.
void writeClass(OdDbDxfFiler* filer, const P& c, const OdDbObject*)
{
  const OdString name = c.d.m_pOriginalClass.isNull() ? OdString() : c.d.m_pOriginalClass->getClassName();
  if (!filer->controller()) {
    filer->writeString(1, name);
    return;
  }
  const int number = odDbClassNumber(filer->database(), name);
  if (number < 0) throw OdError(eInvalidKey);
  filer->writeInt32(91, number);
}
void takeClass(P& c, OdRxClass* cls)
{
  if (!cls) c.status = eNoClassId;
  else c.d.m_pOriginalClass = cls;
}
void readClassNumber(OdDbDxfFiler* filer, P& c, OdDbObject* proxy)
{
  const OdInt32 number = filer->readInt32();
  OdRxClass* cls = odDbClassOfNumber(filer->database(), number);
  if (!cls)
    if (OdDbAuditInfo* audit = filer->auditInfo()) {
      OdDbAccess::auditPrintError(audit, proxy, odDbFormatMessage(eMessage527, OD_T("Proxy Class Id"), int(number)),
                                  odDbFormatMessage(eInvalid), odDbFormatMessage(eSkip));
      OdDbAccess::auditErrorsFound(audit, 1);
      OdDbAccess::auditErrorsFixed(audit, 1);
    }
  takeClass(c, cls);
}
void readClassName(OdDbDxfFiler* filer, P& c, OdDbObject*) { takeClass(c, odDbClassOfName(filer->database(), filer->readString())); }

// The data: the original groups, or the string bits and chunks (2007 and later), the data
// bits and chunks and the references, with a closing 94 after references.
void writeData(OdDbDxfFiler* filer, const P& c, const OdDbObject*)
{
  const OdProxyStuff& d = c.d;
  if (c.isEntity) odDbWriteProxyGraphicsDxf(filer, c.d);
  if (c.groups) {
    d.writeOriginalDxfData(filer);
    return;
  }
  const OdInt32 target = filer->fileVersion();
  if (target >= kDbRelease2007 && d.m_stringBits > 0) {
    if (target > kDbRelease2007) filer->writeInt64(162, d.m_stringBits);
    else filer->writeInt32(96, OdInt32(d.m_stringBits));
    filer->writeBinaryChunk(311, d.m_strings);
  }
  // Before 2007 the strings of a 2007-layout record travel inside the data, with their trailer
  // (the reader splits them out again).
  OdBinaryData data = d.m_data;
  OdUInt32 dataBits = d.m_dataBits;
  const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
  if (!d.m_bDataIsDxf && target < kDbRelease2007 && (d.m_versionWord & 0xFFFF) > kDbRelease2004 && services && services->mergeStrings)
    services->mergeStrings(data, dataBits, d.m_strings, d.m_stringBits);
  if (target > kDbRelease2007) filer->writeInt64(161, dataBits);
  else filer->writeInt32(93, OdInt32(dataBits));
  if (dataBits > 0) filer->writeBinaryChunk(310, data);
  for (const OdProxyReference& ref : d.m_references) {
    if (ref.kind >= 0 && ref.kind <= 3) filer->writeObjectId(330 + 10 * ref.kind, ref.id);
  }
  if (!d.m_references.isEmpty()) filer->writeInt32(94, 0);
}

void readChunk(OdDbDxfFiler* filer, P& c, OdDbObject*)
{
  OdBinaryData chunk;
  filer->readBinaryChunk(chunk);
  if (c.target == P::kData) c.d.m_data.append(chunk);
  else if (c.target == P::kStrings) c.d.m_strings.append(chunk);
  else if (c.target == P::kGraphics && c.d.graphicsBuffer()) c.d.graphicsBuffer()->append(chunk);
}
// The graphics size starts the entity's graphics anew.
void startGraphics(P& c)
{
  c.target = P::kGraphics;
  if (OdBinaryData* graphics = c.d.graphicsBuffer()) graphics->clear();
}
template <int kCode>
void readReference(OdDbDxfFiler* filer, P& c, OdDbObject*)
{
  c.d.m_references.append(OdProxyReference{filer->readObjectId(), (kCode - 330) / 10});
}
void dropGroup(OdDbDxfFiler* filer, P&, OdDbObject*, int)
{
  filer->pushBack();
  filer->nextResBuf();
}

using ProxyDataRows = DxfRows<P>;
const DxfTable<P> kProxyDxf(
    nullptr,
    {
        ProxyDataRows::custom(100, nullptr, &writeMarker),
        ProxyDataRows::computed<int>(
            90, [](const P& c) { return isEntityClass(c.d.m_pOriginalClass.get()) ? 498 : 499; }),
        ProxyDataRows::custom(91, &readClassNumber, &writeClass),
        ProxyDataRows::custom(1, &readClassName, nullptr),
        ProxyDataRows::prop<OdInt64>(
            95, [](const P& c) { return OdInt64(c.d.m_versionWord); },
            [](P& c, OdInt64 v) { c.d.m_versionWord = OdUInt32(v); })
            .since(22),
        ProxyDataRows::prop<int>(
            70, [](const P& c) { return c.groups ? 1 : 0; }, [](P& c, int v) { c.d.m_bDataIsDxf = v != 0; })
            .since(22),
        ProxyDataRows::custom(
            93,
            [](OdDbDxfFiler* filer, P& c, OdDbObject*) {
              c.d.m_dataBits = OdUInt32(filer->readInt32());
              c.target = P::kData;
            },
            &writeData),
        ProxyDataRows::custom(
            161,
            [](OdDbDxfFiler* filer, P& c, OdDbObject*) {
              c.d.m_dataBits = OdUInt32(filer->readInt64());
              c.target = P::kData;
            },
            nullptr),
        ProxyDataRows::custom(
            96,
            [](OdDbDxfFiler* filer, P& c, OdDbObject*) {
              c.d.m_stringBits = OdUInt32(filer->readInt32());
              c.target = P::kStrings;
            },
            nullptr),
        ProxyDataRows::custom(
            162,
            [](OdDbDxfFiler* filer, P& c, OdDbObject*) {
              c.d.m_stringBits = OdUInt32(filer->readInt64());
              c.target = P::kStrings;
            },
            nullptr),
        // The graphics go to an entity's graphics and are dropped for an object.
        ProxyDataRows::custom(
            92,
            [](OdDbDxfFiler* filer, P& c, OdDbObject*) {
              filer->readInt32();
              startGraphics(c);
            },
            nullptr),
        ProxyDataRows::custom(
            160,
            [](OdDbDxfFiler* filer, P& c, OdDbObject*) {
              filer->readInt64();
              startGraphics(c);
            },
            nullptr),
        ProxyDataRows::custom(310, &readChunk, nullptr),
        ProxyDataRows::custom(311, &readChunk, nullptr),
        ProxyDataRows::custom(330, &readReference<330>, nullptr),
        ProxyDataRows::custom(340, &readReference<340>, nullptr),
        ProxyDataRows::custom(350, &readReference<350>, nullptr),
        ProxyDataRows::custom(360, &readReference<360>, nullptr),
    },
    &dropGroup, [](const P& c) { return c.status != eOk; });
}  // namespace

void OdProxyStuff::writeDxfProxyData(OdDbDxfFiler* filer, bool isEntity) const
{
  OdProxyStuff* self = const_cast<OdProxyStuff*>(this);
  if (m_bSaveAsOriginal) {
    // An entity's graphics close its common groups, before the class's own.
    if (isEntity && self->graphicsBuffer() && !self->graphicsBuffer()->isEmpty()) odDbWriteProxyGraphicsDxf(filer, *self);
    writeOriginalDxfData(filer);
    self->m_bSaveAsOriginal = false;
    return;
  }
  ProxyDxf proxy{*self, isEntity};
  proxy.groups = dxfGroupsReadable(filer->database());
  kProxyDxf.writeRows(filer, proxy);
  self->m_bSaveAsOriginal = false;
}

OdResult OdProxyStuff::readDxfProxyData(OdDbDxfFiler* filer, OdDbObject* proxyObject)
{
  m_data.clear();
  m_strings.clear();
  m_references.clear();
  m_dataBits = m_stringBits = 0;
  ProxyDxf proxy{*this, false};
  kProxyDxf.readRows(filer, proxy, proxyObject);
  if (proxy.status != eOk) return proxy.status;
  cutToBits(m_data, m_dataBits);
  cutToBits(m_strings, m_stringBits);
  // Data of 2007 or later written to an older file carries its strings inside: split out again.
  const OdInt32 version = filer->fileVersion();
  const OdProxyDwgStreamServices* services = s_streamServices;
  if (!m_bDataIsDxf && !m_bWrapped && (m_versionWord & 0xFFFF) > kDbRelease2007Early && version > kDbRelease14 && version <= kDbRelease2004 &&
      m_strings.isEmpty() && services && services->splitStrings) {
    // Data without a string trailer (damaged, or written by a program that kept the strings
    // elsewhere) stays as it was read: the proxy keeps every bit and the read goes on. The
    // split assigns nothing before the trailer has been read.
    try {
      services->splitStrings(m_data, m_dataBits, m_strings, m_stringBits);
    } catch (const OdError&) {
      m_strings.clear();
      m_stringBits = 0;
    }
  }
  if (m_bDataIsDxf) {
    if (filer->nextCode() == 100) {
      filer->pushBack();
      // The groups keep the layout of the release that 95 names, not the file's.
      const OdUInt32 stored = m_versionWord;
      const OdResult result = readOriginalDxfData(filer);
      if (stored != 0) m_versionWord = stored;
      return result;
    }
    filer->pushBack();
  }
  return m_pOriginalClass.isNull() ? eNoClassId : eOk;
}

OdResult OdProxyStuff::readDxfPart(OdDbDxfFiler* filer, const OdChar* proxyMarker, const OdChar* zombieMarker,
                                   OdDbObject* proxy)
{
  OdResult result = (filer->atSubclass(proxyMarker) || filer->atSubclass(zombieMarker)) ? readDxfProxyData(filer, proxy)
                                                                                       : readOriginalDxfData(filer);
  return m_pOriginalClass.isNull() ? eNoClassId : result;
}

bool OdProxyStuff::wblockCloneAllowed(OdDbIdMapping* mapping) const
{
  if (!m_pOriginalClass.isNull() && (m_pOriginalClass->getProxyFlags() & 0x80)) return true;
  const int context = OdDbAccess::idMapContext(mapping);
  return context == 3 || context == 6 || context == 9 || context == 10 || (context == 7 && OdDbAccess::idMapFlag(mapping));
}

OdResult OdProxyStuff::readOriginalDxfData(OdDbDxfFiler* filer)
{
  m_bDataIsDxf = true;
  m_versionWord = OdUInt32(filerVersionWord(filer));
  OdResBufPtr first, last;
  while (!filer->atObjectEnd() && !filer->atXData()) {
    OdResBufPtr rb = filer->nextResBuf();
    if (last.isNull()) first = rb;
    else last->setNext(rb.get());
    last = rb;
  }
  setDxfGroups(filer->database(), first.get());
  return m_pOriginalClass.isNull() ? eNoClassId : eOk;
}

// ---- round trip through R14 and older files ---------------------------------------------------

namespace {
const OdChar* const kRoundTripMarker = OD_T("AcadProxyRoundTripData");

OdResBufPtr newGroup(int code)
{
  return OdResBuf::newRb(code);
}
}  // namespace

void OdProxyStuff::makeWrapper(OdDbDatabase* database)
{
  m_bWrapped = true;
  const bool entity = graphicsOwner() != nullptr;
  OdRxClass* wrapper = odDbProxyMarkerClass(entity ? OdDbProxyMarker::kEntityWrapper : OdDbProxyMarker::kObjectWrapper);
  if (!wrapper) return;
  m_pOriginalClass = wrapper;
  // The record names its class by its number in the list.
  if (database) odDbAddClass(database, wrapper, false);
}

void OdProxyStuff::prepareForSave(OdDbObject* object, int saveFormat, OdInt32 saveVersion)
{
  if (!object) return;
  const OdInt32 stored = OdInt32(m_versionWord & 0xFFFF);
  if (saveVersion < stored && saveVersion <= kDbRelease14) recordRoundTrip(object);
  // The objects the proxy owns through its references prepare themselves too, each once (the
  // ids are taken first: a step may change the references).
  std::vector<OdDbObjectId> owned;
  for (const OdProxyReference& ref : m_references)
    if ((ref.kind & 2) != 0 && !ref.id.isNull() && !ref.id.isErased()) owned.push_back(ref.id);
  for (const OdDbObjectId& id : owned) {
    OdDbObjectPtr entry = id.openObject(OdDbObject::kForWrite);
    if (!entry.isNull()) OdDbObjectImpl::prepareOnceForSave(entry.get(), saveFormat, saveVersion);
  }
}

void OdProxyStuff::recordRoundTrip(OdDbObject* object)
{
  OdDbDatabase* db = OdDbObjectImpl::getImpl(object)->database();
  const OdString name = m_pOriginalClass.isNull() ? OdString() : m_pOriginalClass->getClassName();
  const int number = odDbClassNumber(db, name);

  OdResBufPtr marker = newGroup(1000);
  marker->setString(kRoundTripMarker);
  OdResBufPtr classNumber = newGroup(1071);
  classNumber->setInt32(number < 0 ? 0 : (number & 0xFFFF));
  OdResBufPtr version = newGroup(1071);
  version->setInt32(OdInt32(m_versionWord));
  OdResBufPtr format = newGroup(1070);
  format->setInt16(OdInt16(m_bDataIsDxf ? 1 : 0));
  marker->setNext(classNumber.get());
  classNumber->setNext(version.get());
  version->setNext(format.get());
  appendAcadXData(object, marker.get());
  makeWrapper(db);
}

OdResult OdProxyStuff::completeLoad(OdDbObject* object, int, OdInt32 loadVersion, OdDbFilerController* loadController)
{
  if (!object) return eOk;
  OdDbDatabase* db = OdDbObjectImpl::getImpl(object)->database();
  bool found = false;
  OdResBufPtr head = object->xData(OD_T("ACAD"));
  for (OdResBufPtr before = head, rb = head.isNull() ? OdResBufPtr() : head->next(); !rb.isNull();
       before = rb, rb = rb->next()) {
    if (rb->restype() != 1000 || rb->getString() != OdString(kRoundTripMarker)) continue;
    OdResBufPtr number = rb->next();
    OdResBufPtr version = number.isNull() ? OdResBufPtr() : number->next();
    OdResBufPtr format = version.isNull() ? OdResBufPtr() : version->next();
    if (number.isNull() || number->restype() != 1071 || version.isNull() || version->restype() != 1071 ||
        format.isNull() || format->restype() != 1070)
      break;
    OdRxClass* cls = odDbClassOfNumber(db, number->getInt32());
    if (!cls) break;
    m_pOriginalClass = cls;
    m_versionWord = OdUInt32(version->getInt32());
    m_bDataIsDxf = format->getInt16() != 0;
    m_bWrapped = false;
    before->setNext(format->next().get());
    object->setXData(head.get());
    found = true;
    break;
  }

  const OdUInt32 stored = m_versionWord & 0xFFFF;
  const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
  if (stored >= kDbRelease2007 && loadVersion <= kDbRelease14 && m_strings.isEmpty() && !m_bDataIsDxf && services && services->splitStrings) {
    try {
      services->splitStrings(m_data, m_dataBits, m_strings, m_stringBits);
    } catch (const OdError&) {
      const OdString text = odDbFormatMessage(eProxyObjectOfAC21VersionUsesUnexpected);
      if (OdDbAuditInfo* audit = loadController ? loadController->auditInfo() : nullptr) {
        OdDbAccess::auditPrintError(audit, object, text, odDbFormatMessage(eInvalid),
                                    odDbFormatMessage(eSkip));
        OdDbAccess::auditErrorsFound(audit, 1);
        OdDbAccess::auditErrorsFixed(audit, 1);
      } else {
        OdDbAccess::warning(db, text);
      }
    }
  }
  return found ? restoreFromProxy(object, loadController) : eOk;
}

// ---- restoring a proxy to its class ----------------------------------------------------------

namespace {
// Classes whose proxies cannot be kept once their data fails to read back: the classes with a
// fixed DWG object type, the proxies themselves, scales and materials.
bool isDroppedWhenUnreadable(const OdString& name)
{
  static const OdChar* const kNames[] = {
#define ODDB_MAP_CLASS(type, cls, parent, className, dxf, app, ver, maint, flags) OD_T(className),
#define ODDB_MAP_PENDING(type, cls, parent, className, dxf, app, ver, maint, flags) OD_T(className),
#include "database/classes/DbClasses.def"
#undef ODDB_MAP_PENDING
#undef ODDB_MAP_CLASS
      OD_T("AcDbProxyEntity"), OD_T("AcDbProxyObject"), OD_T("AcDbScale"), OD_T("AcDbMaterial")};
  for (const OdChar* known : kNames)
    if (name == OdString(known)) return true;
  return false;
}

void reportRestoreFailure(OdDbObject* proxy, OdDbFilerController* controller, const OdString& className, bool dropped)
{
  const OdString text = odDbFormatMessage(eCantRestoreFromProxy, className.c_str());
  OdDbAuditInfo* audit = controller ? controller->auditInfo() : nullptr;
  if (audit) {
    OdDbAccess::auditPrintError(audit, proxy, text, odDbFormatMessage(eInvalid),
                                odDbFormatMessage(dropped ? eRemoved : eSkip));
    OdDbAccess::auditErrorsFound(audit, 1);
    if (OdDbAccess::auditFixErrors(audit)) OdDbAccess::auditErrorsFixed(audit, 1);
  } else {
    OdDbAccess::warning(OdDbObjectImpl::getImpl(proxy)->database(), text);
  }
}
}  // namespace

namespace {
// The proxy writes itself as its original class into a proxy filer; the new object takes the
// proxy's identity and reads those bits, with the record's strings, as its own fields.
void restoreDwgCoded(OdDbObject* proxy, OdDbObject* restored, OdProxyStuff& data,
                     const OdProxyDwgStreamServices& services)
{
  OdDbObjectImpl* proxyImpl = OdDbObjectImpl::getImpl(proxy);
  OdSmartPtr<OdDbDwgFiler> filer(services.createProxyFiler(proxyImpl->database(), &data), kOdRxObjAttach);
  if (filer.isNull()) throw OdError(eNullObjectPointer);
  OdBinaryData bytes;
  services.openProxyFilerForWrite(filer.get(), bytes, nullptr);
  data.checkSaveAsOriginal(filer.get(), false);
  proxy->writeDwgFields(filer.get());
  OdUInt32 bits = 0;
  services.endProxyFiler(filer.get(), &bits, nullptr);
  OdDbObjectImpl::getImpl(restored)->m_extensionDictionary.setNull();
  proxy->handOverTo(restored, true, true);
  services.openProxyFilerForRead(filer.get(), bytes, bits, data.m_strings.isEmpty() ? nullptr : &data.m_strings);
  const OdResult result = restored->readDwgFields(filer.get());
  services.endProxyFiler(filer.get(), nullptr, nullptr);
  if (result != eOk) throw OdError(result);
}
}  // namespace

namespace {
// An entity read as its own class takes the move its proxy was given.
void applyKeptMove(OdDbObject* restored)
{
  if (OdDbEntity* entity = dynamic_cast<OdDbEntity*>(restored)) odDbApplyPendingProxyTransform(entity);
}
}  // namespace

OdResult restoreFromProxy(OdDbObject* proxy, OdDbFilerController* loadController)
{
  if (!proxy) throw OdError(eNullObjectPointer);
  OdProxyStuff* data = OdDbObjectImpl::getImpl(proxy)->proxyStuff();
  if (!data || data->m_pOriginalClass.isNull()) return eOk;
  if ((data->m_versionWord & 0xFFFF) > kDbRelease2010) return eOk;
  const OdString className = data->m_pOriginalClass->getClassName();

  OdRxDictionary* classes = odKitClassDictionary();
  OdRxObjectPtr entry = classes ? classes->valueByKey(className) : OdRxObjectPtr();
  const OdRxClass* registered = dynamic_cast<const OdRxClass*>(entry.get());
  // A class that files only its common part would lose the rest: the proxy stays.
  if (odDbClassFilingPending(registered)) return eOk;
  OdRxObjectPtr made = registered ? registered->createInstance() : OdRxObjectPtr();
  if (made.isNull()) return eOk;
  OdDbObjectPtr restored(dynamic_cast<OdDbObject*>(made.get()));
  if (restored.isNull()) throw OdError_NotThatKindOfClass(made->isA(), OdDbObject::desc());
  if (OdDbObjectImpl::getImpl(restored.get())->proxyStuff()) return eOk;
  // Data kept in the drawing's bit-stream form needs those streams to be read back.
  const OdProxyDwgStreamServices* services = s_streamServices;
  if (!data->m_bDataIsDxf && !(services && services->createProxyFiler)) return eOk;
  OdDbObjectImpl* proxyImpl = OdDbObjectImpl::getImpl(proxy);
  // Only a resident proxy has an identity to hand over.
  if (proxyImpl->m_id.isNull()) return eOk;
  try {
    if (!data->m_bDataIsDxf) {
      restoreDwgCoded(proxy, restored.get(), *data, *services);
      applyKeptMove(restored.get());
      return eOk;
    }
    // The common fields go across through a copy filer.
    OdStaticRxObject<OdDbDwgMemoryFiler> copy;
    copy.setFilerKind(OdDbFiler::kCopyFiler);
    copy.setDatabase(proxyImpl->database());
    proxy->OdDbObject::writeDwgFields(&copy);
    copy.rewind();
    OdResult result = restored->OdDbObject::readDwgFields(&copy);
    if (result != eOk) throw OdError(result);

    // Then the class reads its own groups from the stored data.
    OdStaticRxObject<OdBagFiler> groups;
    // The reader stands on the object's type item; the stored groups follow it.
    OdResBufPtr chain = OdResBuf::newRb(0);
    chain->setString(data->m_pOriginalClass->getDxfClassName());
    chain->setNext(data->dxfGroups(proxyImpl->database()).get());
    groups.setup(proxyImpl->database(), OdInt32(data->m_versionWord & 0xFFFF), chain.get());
    groups.nextCode();
    result = restored->readDxfFields(&groups);
    if (result != eOk) throw OdError(result);

    OdDbObjectImpl::getImpl(restored.get())->m_extensionDictionary.setNull();
    proxy->handOverTo(restored.get(), true, true);
    applyKeptMove(restored.get());
  } catch (const OdError&) {
    if (proxyImpl->m_id.isNull() && !OdDbObjectImpl::getImpl(restored.get())->m_id.isNull())
      restored->handOverTo(proxy, true, true);
    restored.release();
    const bool dropped = isDroppedWhenUnreadable(className);
    reportRestoreFailure(proxy, loadController, className, dropped);
    if (!dropped) return eOk;
    if (OdDbStub* stub = proxyImpl->m_id.stub()) stub->setFlags(kOdDbStubErased, true);
    return eObjectToBeDeleted;
  }
  return eOk;
}

namespace
{
// A record that only carries the version the stream answers.
struct VersionRecord : OdProxyStuff
{
  OdDbObjectPtr openOwnObject() const override { return OdDbObjectPtr(); }
};

// The stream over one record of version 29, maintenance release 6.
struct VersionStream
{
  explicit VersionStream(OdDbDatabase* database)
  {
    m_services = odDbProxyDwgStreamServices();
    if (!m_services || !m_services->createProxyFiler) return;
    m_record.m_versionWord = 29u | (6u << 16);
    m_filer.attach(m_services->createProxyFiler(database, &m_record));
  }
  const OdProxyDwgStreamServices* m_services = nullptr;
  VersionRecord m_record;
  OdSmartPtr<OdDbDwgFiler> m_filer;
};
}  // namespace

bool odDbWriteThroughBitStream(OdDbDatabase* database, const std::function<void(OdDbDwgFiler*)>& write,
                               OdBinaryData& bytes, OdUInt32& bits)
{
  VersionStream stream(database);
  if (stream.m_filer.isNull()) return false;
  OdBinaryData written;
  stream.m_services->openProxyFilerForWrite(stream.m_filer.get(), written, nullptr);
  write(stream.m_filer.get());
  bits = 0;
  stream.m_services->endProxyFiler(stream.m_filer.get(), &bits, nullptr);
  written.resize((bits + 7) / 8);
  bytes = written;
  return true;
}

bool odDbReadThroughBitStream(OdDbDatabase* database, const OdBinaryData& bytes, OdUInt32 bits,
                              const std::function<void(OdDbDwgFiler*)>& read)
{
  VersionStream stream(database);
  if (stream.m_filer.isNull()) return false;
  stream.m_services->openProxyFilerForRead(stream.m_filer.get(), bytes, bits, nullptr);
  read(stream.m_filer.get());
  stream.m_services->endProxyFiler(stream.m_filer.get(), nullptr, nullptr);
  return true;
}
