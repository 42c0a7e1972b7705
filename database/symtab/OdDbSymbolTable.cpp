// OdDbSymbolTable: lookups by name, adding records and the iterator.
#include "database/symtab/OdDbSymbolTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbFilerController.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableIteratorImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbSymbolTable)

OdDbSymbolTable::OdDbSymbolTable(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSymbolTable::~OdDbSymbolTable() = default;

OdDbSymbolTableImpl* OdDbSymbolTable::tableImpl() const { return static_cast<OdDbSymbolTableImpl*>(m_pImpl); }

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const
{
  assertReadEnabled();
  return tableImpl()->findId(name, getErasedRecord);
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OpenMode mode, bool getErasedRecord) const
{
  const OdDbObjectId id = getAt(name, getErasedRecord);
  if (id.isNull()) return OdDbSymbolTableRecordPtr();
  OdDbObjectPtr record = id.openObject(mode, getErasedRecord);
  return OdDbSymbolTableRecord::castFrom(record.get());
}

bool OdDbSymbolTable::has(const OdDbObjectId& id) const
{
  assertReadEnabled();
  return tableImpl()->indexOfId(id) >= 0;
}

bool OdDbSymbolTable::has(const OdString& name) const
{
  assertReadEnabled();
  OdUInt32 at = 0;
  return tableImpl()->findLive(name, false, at);
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const
{
  assertReadEnabled();
  // A resident table lives as long as its stub; a table outside a database is held.
  const OdDbObject* holder = m_pImpl->m_id.isNull() ? this : nullptr;
  OdDbSymbolTableIteratorImpl* walk = new OdDbSymbolTableIteratorImpl(holder, &tableImpl()->m_items);
  OdDbSymbolTableIteratorPtr iterator = odDbNewSymbolTableIterator(walk);
  walk->start(true, true);
  walk->start(atBeginning, skipErased);
  return iterator;
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  OdDbSymbolTableImpl* impl = tableImpl();
  OdDbDatabase* database = impl->database();
  if (!database) throw OdError(eNoDatabase);
  if (!impl->isRecordClass(record->isA())) throw OdError(eNotThatKindOfClass);
  const bool unique = impl->requiresUniqueName(record);
  const OdString name = record->getName();
  if (unique && name.isEmpty()) throw OdError(eEmptyRecordName);
  assertWriteEnabled();
  OdUInt32 at = 0;
  if (impl->findLive(name, false, at) && unique) throw OdError_DuplicateRecordName(impl->m_items[impl->m_index[at]].m_id);

  OdDbObjectImpl* recordImpl = OdDbObjectImpl::getImpl(record);
  OdDbObjectId id = recordImpl->m_id;
  if (!id.isNull()) {
    if (recordImpl->database() != database) throw OdError(eWrongDatabase);
    record->setOwnerId(impl->m_id);
  } else {
    id = OdDbAccess::addObject(database, record, impl->m_id);
    if (id.isNull()) throw OdError(eNoDatabase);
  }
  impl->appendItem(id, at);
  return id;
}

// ---- filing ----------------------------------------------------------------------------

namespace
{
// The id a file gets for a record: none for a dependent one when the drawing does not keep
// external-reference layer settings.
OdDbObjectId filedRecordId(const OdDbObjectId& id, bool dropDependent)
{
  if (!dropDependent || id.isNull()) return id;
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, false);
  if (object.isNull()) return OdDbObjectId();
  OdDbSymbolTableRecordImpl* record = odDbRecordImpl(object.get());
  if (!record) throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTableRecord::desc());
  return record->isDependent() ? OdDbObjectId() : id;
}

// The record count and the records. A null id read keeps its place (without an index
// entry); a file's trailing null ids are dropped.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSymbolTableImpl> fileDwg(Io& io, Self& d)
{
  OdInt32 count = OdInt32(d.m_items.size());
  io.int32(count);
  if (count < 0) throw OdError(eInvalidInput);
  io.onRead(d, [](auto& self) { self.clearItems(); });
  const bool dropDependent = io.written([&] { return io.isFile() && !OdDbAccess::visRetain(d.database()); });
  for (OdInt32 i = 0; i < count; ++i) {
    OdDbObjectId id = io.written([&] { return filedRecordId(d.m_items[OdUInt32(i)].m_id, dropDependent); });
    io.softOwnership(id);
    io.onRead(d, [&](auto& self) {
      if (!id.isNull()) self.appendItemUnsorted(id);
      else self.m_items.append(OdSymbolTableItem());
    });
  }
  io.onRead(d, [&](auto& self) {
    if (io.isFile())
      while (!self.m_items.isEmpty() && self.m_items.last().m_id.isNull()) self.m_items.removeLast();
  });
}


void writeRecordTypeName(OdDbDxfFiler* filer, const OdDbSymbolTableImpl& d, const OdDbObject*)
{
  filer->writeString(2, d.recordTypeName());
}

// A table writes the object's own groups itself: its handle, reactors, extension dictionary
// and owner come after the record type name.
void writeObjectGroups(OdDbDxfFiler* filer, const OdDbSymbolTableImpl& d, const OdDbObject* object)
{
  if (d.m_id.isNull()) return;
  filer->writeHandle(5, d.m_id.getHandle());
  const OdArray<OdDbObjectId>& reactors = d.persistentReactors();
  if (!reactors.isEmpty()) {
    filer->writeString(102, OdString(OD_T("{ACAD_REACTORS")));
    for (unsigned i = 0; i < reactors.size(); ++i) filer->writeObjectId(330, reactors[i]);
    filer->writeString(102, OdString(OD_T("}")));
  }
  const OdDbObjectId dictionary = object->extensionDictionary();
  if (!dictionary.isNull()) {
    filer->writeString(102, OdString(OD_T("{ACAD_XDICTIONARY")));
    filer->writeObjectId(360, dictionary);
    filer->writeString(102, OdString(OD_T("}")));
  }
  filer->writeObjectId(330, d.m_id.stub()->ownerId());
}

const OdChar kTableClass[] = OD_T("AcDbSymbolTable");

void writeMarker(OdDbDxfFiler* filer, const OdDbSymbolTableImpl&, const OdDbObject*)
{
  filer->writeSubclassMarker(OdString(kTableClass));
}

// Groups are read by the records; the table's own are skipped.
const DxfTable<OdDbSymbolTableImpl> kTableDxf(
    kTableClass, {
                     DxfRows<OdDbSymbolTableImpl>::custom(2, nullptr, &writeRecordTypeName).r12(),
                     DxfRows<OdDbSymbolTableImpl>::custom(5, nullptr, &writeObjectGroups),
                     DxfRows<OdDbSymbolTableImpl>::custom(100, nullptr, &writeMarker),
                     DxfRows<OdDbSymbolTableImpl>::computed<int>(
                         70, [](const OdDbSymbolTableImpl& d) { return int(d.m_items.size()); }),
                     DxfRows<OdDbSymbolTableImpl>::computed<int>(
                         70, [](const OdDbSymbolTableImpl& d) { return int(d.m_index.size()); })
                         .r12Only(),
                 });
}  // namespace

void OdDbSymbolTable::writeDxfFields(OdDbDxfFiler* filer) const
{
  kTableDxf.writeRows(filer, *static_cast<const OdDbSymbolTableImpl*>(assertReadEnabled()), this);
}

OdResult OdDbSymbolTable::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  return kTableDxf.readRows(filer, *tableImpl(), this);
}

// The table writes the common object groups among its own (DXF), and R12 reads its rows
// without the R12 forms.
ODDB_DEFINE_FILING_FORMS(OdDbSymbolTable, OdDbObject, kTableDxf, DEF, DEF, DEF, OWN, OWN, DEF)

void OdDbSymbolTable::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxf(filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) return;
  const bool visRetain = OdDbAccess::visRetain(tableImpl()->database());
  for (OdDbSymbolTableIteratorPtr it = newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (record.isNull()) continue;
    if (!visRetain && record->isDependent()) continue;
    record->writeDxf(filer);
  }
  filer->writeString(0, OdString(OD_T("ENDTAB")));
}

namespace
{
// A record that add refused, reported for the audit or as a host warning.
void reportIgnored(OdDbDxfFiler* filer, OdDbDatabase* database, OdDbObject* record, const OdString& text)
{
  if (OdDbAuditInfo* info = filer->controller() ? filer->controller()->auditInfo() : nullptr) {
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditErrorsFixed(info, 1);
    OdDbAccess::auditPrintError(info, record, text, odDbFormatMessage(eInvalid), odDbFormatMessage(eIgnored));
    return;
  }
  OdDbAccess::warning(
      database, odDbObjectToStr(record) + OD_T(": ") + text + OD_T(" - ") + odDbFormatMessage(eIgnored));
}
const OdUInt64 kNoPosition = ~OdUInt64(0);

// Where the filer stands in its stream; kNoPosition for a filer that cannot tell.
OdUInt64 positionOf(OdDbDxfFiler* filer)
{
  try {
    return filer->tell();
  } catch (const OdError&) {
    return kNoPosition;
  }
}

// Reads the object's group 0 and every group up to the next group 0.
void skipObject(OdDbDxfFiler* filer)
{
  filer->nextCode();
  while (filer->nextCode() != 0) {
  }
  filer->pushBack();
}
}  // namespace

OdResult OdDbSymbolTable::readDxf(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbObject::readDxf(filer);
  if (result != eOk) return result;
  OdDbSymbolTableImpl* impl = tableImpl();
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  const bool dropDependent = file && !OdDbAccess::visRetain(impl->database());
  OdDbFilerController* controller = filer->controller();
  for (;;) {
    if (filer->nextCode() != 0) throw OdError(eBadDxfSequence);
    const OdString text = filer->readString();
    if (text == OdString(OD_T("ENDTAB"))) return eOk;
    filer->pushBack();
    // Without a loader nothing would consume the group: the table cannot be read.
    if (!controller) throw OdError(eBadDxfSequence);
    const OdUInt64 before = positionOf(filer);
    OdDbObjectPtr object = controller->loadDxfObject(filer);
    if (object.isNull()) {
      // A loader that made nothing and read nothing would meet the same object again: the
      // object is passed over here.
      if (before != kNoPosition && positionOf(filer) == before) skipObject(filer);
      continue;
    }
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(object.get());
    if (record.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTableRecord::desc());
    if (dropDependent && record->recordImpl()->isDependent()) continue;
    try {
      add(record.get());
    } catch (const OdError& e) {
      if (e.code() == eDuplicateRecordName) {
        if (filer->fileVersion() <= kDbRelease12) {
          OdUInt32 at = 0;
          if (impl->findLive(record->recordImpl()->name(), false, at)) {
            OdDbObjectPtr existing = impl->m_items[impl->m_index[at]].m_id.openObject(kForWrite);
            if (!existing.isNull()) existing->copyFrom(record.get());
          }
          if (record->isDatabaseResident()) record->erase(true);
        } else {
          reportIgnored(filer, impl->database(), record.get(),
                        odDbFormatMessage(eDuplicateRecordName617, record->recordImpl()->name().c_str()));
        }
      } else if (e.code() == eEmptyRecordName) {
        reportIgnored(filer, impl->database(), record.get(), odDbFormatMessage(eRecordNameIsEmpty));
      } else {
        throw;
      }
    }
  }
}
