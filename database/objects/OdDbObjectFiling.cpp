// Filing of the fields every object shares (owner, persistent reactors, extension dictionary,
// handle) and of its extended data, in DWG and DXF.
#include <cstring>
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/core/database/OdDbResBufDwg.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbSaveLosses.h"
#include "database/filing/OdDbDxfPointPairs.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/objects/OdXDataIterator.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/classes/OdDbReleaseDxfNames.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace {
// Kinds 0 to 9 carry extended data; the test is unsigned so that -1 is outside.
bool carriesXData(int kind) { return unsigned(kind) <= 9u; }

// By the class's place under the dimension-style record's class (one pointer walk, where
// names compared on each handle group written cost more than the group).
bool isDimStyle(const OdDbObject* object)
{
  const OdRxClass* dimStyle = OdDbDimStyleTableRecord::desc();
  return dimStyle && object->isA()->isDerivedFrom(dimStyle);
}

// The reports of damaged extended data: through the audit run when there is one, else a warning.
void reportXData(OdDbFiler* filer, OdDbObject* object, const OdString& value, OdResult defaultCode,
                 OdResult warningCode)
{
  OdDbDatabase* db = OdDbObjectImpl::getImpl(object)->database();
  if (OdDbAuditInfo* info = filer->auditInfo()) {
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditErrorsFixed(info, 1);
    OdDbAccess::auditPrintError(info, object, value, odDbFormatMessage(eInvalid),
                                odDbFormatMessage(defaultCode));
  } else if (warningCode == eOk) {
    OdString text = odDbObjectToStr(object);
    text += OD_T(": ");
    text += value;
    text += OD_T(" ");
    text += odDbFormatMessage(eInvalid);
    OdDbAccess::warning(db, text);
  } else {
    OdDbAccess::warningForObject(db, warningCode, OdDbObjectImpl::getImpl(object)->m_id);
  }
}

// A group of the application's extended data that belongs to no item: dropped, and the log
// names the group, the application and the object, in the words the program counts as a loss.
void strayXDataGroup(OdDbDatabase* db, const OdDbObject* object, const OdString& app, int code)
{
  if (!db) return;
  OdString text;
  text.format(OD_T("1 extended-data group%hsgroup %d of application %ls on %ls belongs to no item"),
              odDbSaveLeftOutNote(), code, app.c_str(), odDbObjectToStr(object).c_str());
  OdDbAccess::warning(db, text);
}

OdDbObjectId appIdOf(OdDbDatabase* db, const OdString& name)
{
  if (!db) throw OdError(eNoDatabase);
  return OdDbAccess::regAppId(db, name);
}
}  // namespace

// ---- DWG -------------------------------------------------------------------------------

namespace {
// The persistent reactors and the extension dictionary, in both directions. A file leaves out
// null reactors (and drops any it reads). The count is filed before the ids: in a file the
// ids travel in the reference stream, apart from the count.
template <class Io, class Self>
void fileReferencesDwg(Io& io, Self& d)
{
  const bool dropNull = io.isFile();
  OdUInt32 count = io.written([&] {
    OdUInt32 n = 0;
    for (const OdDbObjectId& id : d.persistentReactors())
      if (!dropNull || !id.isNull()) ++n;
    return n;
  });
  io.int32(count);
  // Irregular by nature: the reader grows the list in batches, the writer walks the list.
  if constexpr (Io::kReading) {
    d.clearPersistentReactors();
    // Raised in steps so that a damaged count cannot reserve a huge array at once.
    const OdUInt32 kBatch = 65535;
    for (OdUInt32 done = 0; done < count;) {
      const OdUInt32 batch = count - done < kBatch ? count - done : kBatch;
      OdArray<OdDbObjectId>& reactors = d.persistentReactorsForWrite();
      reactors.reserve(reactors.size() + batch);
      for (OdUInt32 i = 0; i < batch; ++i) {
        OdDbObjectId id;
        io.softPointer(id);
        if (!dropNull || !id.isNull()) reactors.append(id);
      }
      done += batch;
    }
  } else {
    for (const OdDbObjectId& id : d.persistentReactors())
      if (!dropNull || !id.isNull()) io.softPointer(id);
  }
  // An object outside a database has no extension dictionary.
  OdDbObjectId dictionary = d.m_id.isNull() ? OdDbObjectId() : d.m_extensionDictionary;
  // From version 24 a flag stands for a null dictionary; a file has no erased one.
  bool none = dictionary.isNull() || io.written([&] { return io.isFile() && dictionary.isErased(); });
  if (io.version() > kDbRelease2000) io.boolean(none);
  if (io.version() <= kDbRelease2000 || !none) io.hardOwnership(dictionary);
  io.onRead(d, [&](auto& self) { self.m_extensionDictionary = self.m_id.isNull() ? OdDbObjectId() : dictionary; });
}

// The owner read: a file's null owner lets the loader bring in objects still pending.
void takeOwner(OdDbDwgFiler* filer, OdDbObjectImpl& d, const OdDbObjectId& owner)
{
  OdDbStub* stub = d.m_id.stub();
  if (!stub) return;
  switch (filer->filerKind()) {
  case OdDbFiler::kFileFiler:
    if (!owner.isNull()) {
      d.setOwnerId(owner);
    } else if (OdDbFilerController* controller = filer->controller()) {
      // A loader sharing objects read-only between threads does not load on demand.
      OdDbDatabase* db = controller->database() ? controller->database() : d.database();
      const bool sharing = db && OdDbAccess::readOnlySharing(db);
      if (!controller->auditInfo() && !sharing && stub->ownerId().isNull())
        OdDbAccess::loadPendingObjects(controller, stub);
    }
    break;
  case OdDbFiler::kUndoFiler:
  case OdDbFiler::kWblockCloneFiler: d.setOwnerId(owner); break;
  default: stub->setOwnerId(owner); break;
  }
}

// The owner as the filer kind carries it: none for a copy, with the erase state first for
// undo, by a hard pointer for a wblock clone, by a soft pointer otherwise.
template <class Io, class Object>
void fileOwnerDwg(Io& io, Object* object, OdDbObjectImpl& d)
{
  const OdDbFiler::FilerType kind = io.kind();
  if (kind == OdDbFiler::kCopyFiler) return;
  OdDbStub* stub = d.m_id.stub();
  OdDbObjectId owner = io.written([&] { return stub ? stub->ownerId() : OdDbObjectId(); });
  if (kind == OdDbFiler::kUndoFiler) {
    OdUInt8 state = io.written([&] {
      return OdUInt8((object->isErased() ? 1 : 0) | (d.flag(kOdDbImplEraseToggledByUndo) ? 2 : 0));
    });
    io.uint8(state);
    io.onRead(*object, [&](auto& read) {
      read.erase((state & 1) != 0);
      if (state & 2) d.setFlag(kOdDbImplEraseToggledByUndo, true);
    });
  }
  if (kind == OdDbFiler::kWblockCloneFiler) io.hardPointer(owner);
  else io.softPointer(owner);
  io.onRead([&] { takeOwner(io.filer(), d, owner); });
}

}  // namespace

void OdDbObjectImpl::writeDwgReferences(OdDbDwgFiler* filer) const
{
  DwgWriter io(filer);
  fileReferencesDwg(io, *this);
}

void OdDbObjectImpl::readDwgReferences(OdDbDwgFiler* filer)
{
  DwgReader io(filer);
  fileReferencesDwg(io, *this);
}

void OdDbObject::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  DwgWriter io(filer, this);
  fileOwnerDwg(io, this, *impl);
  fileReferencesDwg(io, static_cast<const OdDbObjectImpl&>(*impl));
}

OdResult OdDbObject::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  DwgReader io(filer, this);
  fileOwnerDwg(io, this, *m_pImpl);
  fileReferencesDwg(io, *m_pImpl);
  return io.status();
}

void OdDbObjectImpl::writeDwgXData(OdDbDwgFiler* filer) const
{
  if (m_pXData) {
    OdDbXDataBuffer buffer = *m_pXData;
    buffer.convertLayout(filer->fileVersion() < kDbRelease2007Early, database());
    OdDbXDataBuffer::Record record;
    for (unsigned offset = 0; buffer.nextRecord(offset, record);) {
      OdDbObjectId appId = record.appId.isNull() ? appIdOf(database(), record.name) : record.appId;
      filer->writeInt16(OdInt16(record.dataSize));
      filer->writeHardPointerId(appId);
      filer->writeBytes(buffer.bytes().getPtr() + record.dataOffset, record.dataSize);
    }
  }
  filer->writeInt16(0);
}

bool OdDbObjectImpl::checkXDataSize(OdDbFiler* filer, OdDbObject* object, unsigned size) const
{
  if (size < 32768) return true;
  if (OdDbAuditInfo* info = filer->auditInfo()) {
    OdDbAccess::auditPrintError(info, object, odDbFormatMessage(eXDataSizeExceeded542, int(size)),
                                odDbFormatMessage(eNotLe, 32768), odDbFormatMessage(eRemoved));
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditErrorsFixed(info, 1);
  } else {
    OdDbAccess::warningForObject(database(), eXDataSizeExceeded, m_id);
  }
  return false;
}

void OdDbObjectImpl::readDwgXData(OdDbDwgFiler* filer, OdDbObject* object)
{
  unsigned size = OdUInt16(filer->readInt16());
  if (size == 0) {
    delete m_pXData;
    m_pXData = nullptr;
    return;
  }
  OdDbXDataBuffer buffer;
  buffer.setNarrow(filer->fileVersion() < kDbRelease2007Early);
  OdDbDatabase* db = database() ? database() : filer->database();
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  while (size != 0) {
    OdString name;
    OdDbObjectId appId;
    if (file) {
      OdUInt64 handle = filer->readHandle();
      appId = OdDbAccess::idFromHandle(db, handle, false);
      if (!appId.isNull()) name = OdDbAccess::regAppName(db, appId);
      if (name.isEmpty()) {
        // An application that no object names: one is made under "_APP" and the handle.
        name = OD_T("_APP");
        name += OdDbHandle(handle).ascii();
        appId = OdDbObjectId();
        if (db) {
          OdDbAccess::newRegApp(db, name);
          appId = OdDbAccess::regAppId(db, name);
        }
        reportXData(filer, object, odDbFormatMessage(eXDataItemRegApp, OdDbHandle(handle).ascii().c_str()), eCreated,
                    eOk);
      }
    } else {
      appId = filer->readHardPointerId();
      name = OdDbAccess::regAppName(db, appId);
      if (name.isEmpty()) {
        name = OD_T("_APP");
        name += appId.getHandle().ascii();
      }
    }
    OdBinaryData items;
    items.resize(size);
    filer->readBytes(items.mutableData(), size);
    if (!file || checkXDataSize(filer, object, size))
      buffer.replaceRecord(buffer.bytes().size(), name, items, appId.isNull() ? nullptr : db, appId);
    size = OdUInt16(filer->readInt16());
  }
  if (!m_pXData) m_pXData = new OdDbXDataBuffer();
  *m_pXData = buffer;
  if (m_pXData->isEmpty()) {
    delete m_pXData;
    m_pXData = nullptr;
  }
}

void OdDbObject::writeDwg(OdDbDwgFiler* filer) const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  writeDwgFields(filer);
  const int kind = filer->filerKind();
  if (!carriesXData(kind)) return;
  if (kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kIdFiler) {
    for (OdResBufPtr rb = impl->xData(OdString(), true); !rb.isNull(); rb = rb->next()) {
      if (rb->restype() == 1001) {
        OdResBufPtr app = OdResBuf::newRb(5006);
        app->setObjectId(appIdOf(impl->database(), rb->getString()));
        odDbDwgOutResBuf(filer, app.get());
      } else {
        odDbDwgOutResBuf(filer, rb.get());
      }
    }
    OdResBufPtr end = OdResBuf::newRb(-1);
    odDbDwgOutResBuf(filer, end.get());
    return;
  }
  if (kind == OdDbFiler::kWblockCloneFiler && filer->usesReferences() && impl->m_pXData) {
    // The applications and the layers the data names go along with the object.
    OdDbXDataBuffer::Record record;
    OdBinaryData bytes = impl->m_pXData->bytes();
    for (unsigned offset = 0; impl->m_pXData->nextRecord(offset, record);) {
      const OdDbObjectId appId = record.appId.isNull() ? appIdOf(impl->database(), record.name) : record.appId;
      filer->addReference(appId, OdDbDwgFiler::kHardPointerRef);
      OdXDataIterator it(bytes, record.dataOffset, record.dataOffset + record.dataSize, impl->m_pXData->isNarrow(),
                         true);
      while (!it.done()) {
        if (it.curRestype() != 1003) {
          it.next();
          continue;
        }
        OdResBufPtr layer = it.getCurResbuf(impl->database());
        const OdDbObjectId layerId = OdDbAccess::idFromHandle(impl->database(), layer->getHandle(), false);
        if (!layerId.isNull()) filer->addReference(layerId, OdDbDwgFiler::kHardPointerRef);
      }
    }
  }
  impl->writeDwgXData(filer);
}

OdResult OdDbObject::readDwg(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdResult result = readDwgFields(filer);
  if (result != eOk) return result;
  const int kind = filer->filerKind();
  if (!carriesXData(kind)) return eOk;
  OdDbObjectImpl* impl = m_pImpl;
  if (kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kIdFiler) {
    delete impl->m_pXData;
    impl->m_pXData = nullptr;
    OdResBufPtr head, tail;
    for (;;) {
      OdResBufPtr rb = odDbReadResBuf(filer);
      if (rb->restype() == -1) break;
      if (head.isNull()) head = rb;
      else tail->setNext(rb.get());
      tail = rb;
    }
    // Applications come by id (5006), as the filer translated them.
    if (!head.isNull()) impl->setXData(head.get(), true, 65535, true);
    return eOk;
  }
  impl->readDwgXData(filer, this);
  return eOk;
}

// ---- DXF -------------------------------------------------------------------------------

OdDbObjectId odDbLiveExtensionDictionary(const OdDbObjectImpl* impl)
{
  if (impl->m_id.isNull() || impl->m_extensionDictionary.isErased()) return OdDbObjectId();
  return impl->m_extensionDictionary;
}

namespace {
using ObjectRows = DxfRows<OdDbObjectImpl>;

// Nothing of an object outside a database goes to DXF.
void writeHandleGroup(OdDbDxfFiler* filer, const OdDbObjectImpl& d, const OdDbObject* object)
{
  if (!d.m_id.isNull()) filer->writeHandle(isDimStyle(object) ? 105 : 5, d.m_id.getHandle());
}

// The reactors and the extension dictionary, each in its brace group.
void writeBraceGroups(OdDbDxfFiler* filer, const OdDbObjectImpl& d, const OdDbObject*)
{
  if (d.m_id.isNull()) return;
  if (!d.persistentReactors().isEmpty()) {
    filer->writeString(102, OdString(OD_T("{ACAD_REACTORS")));
    const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
    for (const OdDbObjectId& id : d.persistentReactors())
      if (!file || !id.isNull()) filer->writeObjectId(330, id);
    filer->writeString(102, OdString(OD_T("}")));
  }
  OdDbObjectId dictionary = odDbLiveExtensionDictionary(&d);
  if (!dictionary.isNull()) {
    filer->writeString(102, OdString(OD_T("{ACAD_XDICTIONARY")));
    filer->writeObjectId(360, dictionary);
    filer->writeString(102, OdString(OD_T("}")));
  }
}

// A brace group runs to its matching brace; nested brace groups count. Only the reactor and
// extension-dictionary groups are taken.
// Whether the current group's text is the name: compared in place when the filer holds it as
// its own characters, else read as text.
bool textIsName(OdDbDxfFiler* filer, const char* name)
{
  const char* bytes = nullptr;
  size_t size = 0;
  if (filer->valueAsOwnBytes(bytes, size)) return size == std::strlen(name) && std::memcmp(bytes, name, size) == 0;
  return filer->readString() == OdString(name);
}

// The first character of the current group's text (0 for an empty one), in place when the
// filer holds it as its own characters.
OdChar firstCharOfText(OdDbDxfFiler* filer)
{
  const char* bytes = nullptr;
  size_t size = 0;
  if (filer->valueAsOwnBytes(bytes, size)) return size ? OdChar(static_cast<unsigned char>(bytes[0])) : OdChar(0);
  const OdString text = filer->readString();
  return text.isEmpty() ? OdChar(0) : text[0];
}

void readBraceGroup(OdDbDxfFiler* filer, OdDbObjectImpl& d, OdDbObject*)
{
  const bool reactors = textIsName(filer, "{ACAD_REACTORS");
  if (!reactors && !textIsName(filer, "{ACAD_XDICTIONARY")) return;
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  for (int depth = 1; depth > 0 && !filer->atObjectEnd();) {
    int inner = filer->nextCode();
    if (inner == 102) {
      const OdChar first = firstCharOfText(filer);
      if (first == OdChar('{')) ++depth;
      else if (first == OdChar('}')) --depth;
    } else if (reactors && inner == 330) {
      OdDbObjectId id = filer->readObjectId();
      if (!file || !id.isNull()) d.persistentReactorsForWrite().append(id);
    } else if (!reactors && inner == 360) {
      d.m_extensionDictionary = filer->readObjectId();
    }
  }
}

void writeOwnerGroup(OdDbDxfFiler* filer, const OdDbObjectImpl& d, const OdDbObject*)
{
  if (!d.m_id.isNull()) filer->writeObjectId(330, d.m_id.stub()->ownerId());
}

void readOwnerGroup(OdDbDxfFiler* filer, OdDbObjectImpl& d, OdDbObject* object)
{
  OdDbObjectId owner = filer->readObjectId();
  // An object read before it joins a database has no stub to keep the owner in.
  if (!d.m_id.isNull()) object->setOwnerId(owner);
}

// The entity name and the handle are the record's own (read by whoever reads the record).
void passGroup(OdDbDxfFiler*, OdDbObjectImpl&, OdDbObject*) {}

void readOtherGroup(OdDbDxfFiler* filer, OdDbObjectImpl& d, OdDbObject*, int code) { d.readUnknownDxfGroup(filer, code, 0); }

const DxfTable<OdDbObjectImpl> kObjectDxf(nullptr, {
    ObjectRows::custom(0, passGroup, nullptr),
    ObjectRows::custom(5, passGroup, writeHandleGroup),
    ObjectRows::custom(105, passGroup, nullptr),
    ObjectRows::custom(102, readBraceGroup, writeBraceGroups),
    ObjectRows::custom(330, readOwnerGroup, writeOwnerGroup),
}, readOtherGroup);
}  // namespace

void OdDbObject::writeDxfFields(OdDbDxfFiler* filer) const
{
  kObjectDxf.writeRows(filer, *assertReadEnabled(), this);
}

OdResult OdDbObject::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  m_pImpl->clearPersistentReactors();
  return kObjectDxf.readRows(filer, *m_pImpl, this);
}

OdResult OdDbObject::readDxfFieldsR12(OdDbDxfFiler*) { return eNotApplicable; }
void OdDbObject::writeDxfFieldsR12(OdDbDxfFiler*) const {}

void OdDbObjectImpl::writeDxfXData(OdDbDxfFiler* filer, const OdDbObject*) const
{
  if (!m_pXData) return;
  OdBinaryData bytes = m_pXData->bytes();
  OdDbXDataBuffer::Record record;
  for (unsigned offset = 0; m_pXData->nextRecord(offset, record);) {
    filer->writeString(1001, record.name);
    OdXDataIterator it(bytes, record.dataOffset, record.dataOffset + record.dataSize, m_pXData->isNarrow(), false);
    try {
      while (!it.done()) it.writeDxfItem(filer);
    } catch (const OdError&) {
      OdDbAccess::warningForObject(database(), eInvalidGroupCode, m_id);
    }
  }
}

void OdDbObjectImpl::readDxfXData(OdDbDxfFiler* filer, OdDbObject* object, bool clear)
{
  if (clear && m_pXData) {
    delete m_pXData;
    m_pXData = new OdDbXDataBuffer();
    setFlag(kOdDbImplXDataModified, true);
  }
  if (filer->atObjectEnd()) return;
  OdDbDatabase* db = database() ? database() : filer->database();
  const bool bag = filer->filerKind() == OdDbFiler::kBagFiler;
  if (!bag) {
    while (!filer->atXData() && !filer->atObjectEnd()) filer->nextCode();
  }
  OdDbDxfPointPairs* pairs = dynamic_cast<OdDbDxfPointPairs*>(filer);
  bool changed = false;
  while (!filer->atObjectEnd() && filer->atXData()) {
    filer->nextCode();
    OdString name = filer->readString();
    if (filer->auditInfo() && db && OdDbAccess::newRegApp(db, name))
      reportXData(filer, object, odDbFormatMessage(eXDataItemRegApp, name.c_str()), eCreated, eOk);
    const bool narrow = m_pXData ? m_pXData->isNarrow() : false;
    OdBinaryData items;
    OdXDataIterator it(items, 0, 0, narrow, false);
    while (!filer->atObjectEnd()) {
      int code = filer->nextCode();
      if (code == 1001 || (bag && code < 1000)) {
        filer->pushBack();
        break;
      }
      // The y and z groups of a point belong to the point's own group (1010 to 1013) and come
      // with it: one on its own belongs to no item and goes, said.
      if (code >= 1020 && code <= 1039) {
        strayXDataGroup(db, object, name, code);
        continue;
      }
      filer->pushBack();
      bool taken = false;
      try {
        taken = it.readDxfItem(filer);
      } catch (const OdError&) {
      }
      // A point of an R12 file with a second y and z: the pair the filer did not keep, when its
      // values differ, is named.
      bool withZ = false;
      if (const int dropped = pairs ? pairs->takeDroppedPointPair(withZ) : 0) {
        strayXDataGroup(db, object, name, dropped);
        if (withZ) strayXDataGroup(db, object, name, dropped + 10);
      }
      if (!taken)
        reportXData(filer, object, odDbFormatMessage(eXDataContainsInvalidGroupcode, code), eRemoved, eInvalidGroupCode);
    }
    changed = true;
    if (!checkXDataSize(filer, object, items.size())) continue;
    if (!m_pXData) m_pXData = new OdDbXDataBuffer();
    // Kept by id inside a database: an application the file did not register is registered
    // here, so its data is not lost.
    OdDbObjectId appId;
    if (database() && !items.isEmpty() && (m_pXData->keepsAppsById() || m_pXData->isEmpty())) {
      appId = OdDbAccess::regAppId(database(), name);
      if (appId.isNull() && !name.isEmpty() && OdDbAccess::newRegApp(database(), name))
        appId = OdDbAccess::regAppId(database(), name);
    }
    unsigned at = m_pXData->bytes().size();
    OdDbXDataBuffer::Record found;
    for (unsigned next = 0, start = 0; m_pXData->nextRecord(next, found); start = next) {
      if ((!appId.isNull() && found.appId == appId) || found.name.compareNoCase(name) == 0) {
        at = start;
        break;
      }
    }
    m_pXData->replaceRecord(at, name, items, appId.isNull() ? nullptr : database(), appId);
  }
  if (m_pXData && m_pXData->isEmpty()) {
    delete m_pXData;
    m_pXData = nullptr;
  }
  if (changed || clear) setFlag(kOdDbImplXDataModified, true);
}

void OdDbObject::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (filer->filerKind() == OdDbFiler::kFileFiler && !impl->m_id.isNull()) {
    if (impl->flag(kOdDbImplModified) || impl->flag(kOdDbImplGraphicsModified)) throw OdError_WasOpenForWrite(impl->m_id);
    OdDbStub* stub = impl->m_id.stub();
    if (stub->flagsSet(kOdDbStubDxfWritten)) {
      OdDbAccess::warning(impl->database(), odDbFormatMessage(eDuplicateOwnershipOfReference,
                                                               odDbObjectIdToStr(impl->m_id).c_str()));
      return;
    }
    stub->setFlags(kOdDbStubDxfWritten, true);
  }
  if (OdDbFilerController* controller = filer->controller()) controller->meterProgress();
  impl->beforeDxfOut(filer);
  OdRxClass* cls = saveAsClass(isA());
  const OdInt32 version = filer->fileVersion();
  if (cls) filer->writeString(0, odDbDxfNameForRelease(cls, version));
  if (version > kDbRelease12) writeDxfFields(filer);
  else writeDxfFieldsR12(filer);
  if (impl->hasXDataFor(version)) {
    filer->onXDataStart();
    impl->writeDxfXData(filer, this);
  }
}

OdResult OdDbObject::readDxf(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const bool bag = filer->filerKind() == OdDbFiler::kBagFiler;
  if (bag) m_pImpl->readDxfXData(filer, this, true);
  OdResult result = filer->fileVersion() <= kDbRelease12 ? readDxfFieldsR12(filer) : readDxfFields(filer);
  if (result != eOk) return result;
  m_pImpl->readDxfXData(filer, this, !bag);
  return eOk;
}
