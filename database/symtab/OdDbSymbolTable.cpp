// OdDbSymbolTable: lookups by name, adding records and the iterator.
#include "database/symtab/OdDbSymbolTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/filers/OdDbFilerController.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableIteratorImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableServices.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbSymbolTable, OdDbObject, OD_T("AcDbSymbolTable"))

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
  OdDbDatabase* database = impl->m_pDatabase;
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
    if (recordImpl->m_pDatabase != database) throw OdError(eWrongDatabase);
    record->setOwnerId(impl->m_id);
  } else {
    id = odDbAddObject(database, record, impl->m_id);
    if (id.isNull()) throw OdError(eNoDatabase);
  }
  impl->appendItem(id, at);
  return id;
}

// ---- filing ----------------------------------------------------------------------------

void OdDbSymbolTable::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  const OdDbSymbolTableImpl* impl = tableImpl();
  const OdUInt32 count = impl->m_items.size();
  filer->writeInt32(OdInt32(count));
  const bool dropDependent = filer->filerKind() == OdDbFiler::kFileFiler &&
                             !odDbSymbolTableServices().visRetain(impl->m_pDatabase);
  for (OdUInt32 i = 0; i < count; ++i) {
    OdDbObjectId id = impl->m_items[i].m_id;
    if (dropDependent && !id.isNull()) {
      OdDbObjectPtr object = id.openObject(kForRead, false);
      if (object.isNull()) {
        id = OdDbObjectId();
      } else {
        OdDbSymbolTableRecordImpl* record = odDbRecordImpl(object.get());
        if (!record) throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTableRecord::desc());
        if (record->isDependent()) id = OdDbObjectId();
      }
    }
    filer->writeSoftOwnershipId(id);
  }
}

OdResult OdDbSymbolTable::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  assertWriteEnabled();
  OdDbSymbolTableImpl* impl = tableImpl();
  const OdInt32 count = filer->readInt32();
  if (count < 0) throw OdError(eInvalidInput);
  impl->clearItems();
  impl->m_items.reserve(OdUInt32(count));
  for (OdInt32 i = 0; i < count; ++i) {
    const OdDbObjectId id = filer->readSoftOwnershipId();
    if (!id.isNull()) {
      impl->appendItemUnsorted(id);
    } else {
      impl->m_items.append(OdSymbolTableItem());  // a placeholder without index entry
    }
  }
  if (filer->filerKind() == OdDbFiler::kFileFiler) {
    while (!impl->m_items.isEmpty() && impl->m_items.last().m_id.isNull()) impl->m_items.removeLast();
  }
  return eOk;
}

void OdDbSymbolTable::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbSymbolTableImpl* impl = static_cast<const OdDbSymbolTableImpl*>(assertReadEnabled());
  filer->writeString(2, impl->recordTypeName());
  if (!impl->m_id.isNull()) {
    filer->writeHandle(5, impl->m_id.getHandle());
    if (!impl->m_persistentReactors.isEmpty()) {
      filer->writeString(102, OdString(OD_T("{ACAD_REACTORS")));
      for (unsigned i = 0; i < impl->m_persistentReactors.size(); ++i)
        filer->writeObjectId(330, impl->m_persistentReactors[i]);
      filer->writeString(102, OdString(OD_T("}")));
    }
    const OdDbObjectId dictionary = extensionDictionary();
    if (!dictionary.isNull()) {
      filer->writeString(102, OdString(OD_T("{ACAD_XDICTIONARY")));
      filer->writeObjectId(360, dictionary);
      filer->writeString(102, OdString(OD_T("}")));
    }
    filer->writeObjectId(330, impl->m_id.stub()->ownerId());
  }
  filer->writeSubclassMarker(OdString(OD_T("AcDbSymbolTable")));
  filer->writeInt16(70, OdInt16(impl->m_items.size()));
}

OdResult OdDbSymbolTable::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclass(OdString(OD_T("AcDbSymbolTable")))) {
    while (!filer->atEndOfObjectData()) filer->nextCode();
  }
  return eOk;
}

OdResult OdDbSymbolTable::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  while (!filer->atEndOfObjectData()) filer->nextCode();
  return eOk;
}

void OdDbSymbolTable::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const OdDbSymbolTableImpl* impl = tableImpl();
  assertReadEnabled();
  filer->writeString(2, impl->recordTypeName());
  filer->writeInt16(70, OdInt16(impl->m_index.size()));
}

void OdDbSymbolTable::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxf(filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) return;
  const bool visRetain = odDbSymbolTableServices().visRetain(tableImpl()->m_pDatabase);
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
  OdDbDatabaseLink& link = odDbLink();
  if (OdDbAuditInfo* info = filer->controller() ? filer->controller()->auditInfo() : nullptr) {
    link.auditErrorsFound(info, 1);
    link.auditErrorsFixed(info, 1);
    link.auditPrintError(info, record, text, odDbFormatMessage(eInvalid), odDbFormatMessage(eIgnored));
    return;
  }
  link.warning(database, odDbObjectToStr(record) + OD_T(": ") + text + OD_T(" - ") + odDbFormatMessage(eIgnored));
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
  const bool dropDependent = file && !odDbSymbolTableServices().visRetain(impl->m_pDatabase);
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
        if (filer->fileVersion() <= 16) {
          OdUInt32 at = 0;
          if (impl->findLive(record->recordImpl()->name(), false, at)) {
            OdDbObjectPtr existing = impl->m_items[impl->m_index[at]].m_id.openObject(kForWrite);
            if (!existing.isNull()) existing->copyFrom(record.get());
          }
          if (record->isDatabaseResident()) record->erase(true);
        } else {
          reportIgnored(filer, impl->m_pDatabase, record.get(),
                        odDbFormatMessage(eDuplicateRecordName617, record->recordImpl()->name().c_str()));
        }
      } else if (e.code() == eEmptyRecordName) {
        reportIgnored(filer, impl->m_pDatabase, record.get(), odDbFormatMessage(eRecordNameIsEmpty));
      } else {
        throw;
      }
    }
  }
}
