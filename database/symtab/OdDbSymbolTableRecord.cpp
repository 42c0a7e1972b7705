// OdDbSymbolTableRecord: run-time class, the name, the external-reference state and the
// erase and id-swap hooks.
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTableServices.h"
#include "runtime/OdRxClass.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbSymbolTableRecord, OdDbObject, OD_T("AcDbSymbolTableRecord"))

OdDbSymbolTableRecord::OdDbSymbolTableRecord(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSymbolTableRecord::~OdDbSymbolTableRecord() = default;

OdDbSymbolTableRecordImpl* OdDbSymbolTableRecord::recordImpl() const
{
  return static_cast<OdDbSymbolTableRecordImpl*>(m_pImpl);
}

OdString OdDbSymbolTableRecord::getName() const
{
  assertReadEnabled();
  return recordImpl()->name();
}

void OdDbSymbolTableRecord::setName(const OdString& name)
{
  assertWriteEnabled();
  recordImpl()->validateName(name);
  recordImpl()->setName(name);
}

bool OdDbSymbolTableRecord::isDependent() const
{
  assertReadEnabled();
  return recordImpl()->isDependent();
}

bool OdDbSymbolTableRecord::isResolved() const
{
  assertReadEnabled();
  return recordImpl()->isResolved();
}

OdDbObjectId OdDbSymbolTableRecord::xrefBlockId() const
{
  assertReadEnabled();
  return recordImpl()->m_xrefBlockId;
}

void OdDbSymbolTableRecord::setXrefBlockId(const OdDbObjectId& xrefBlockId)
{
  recordImpl()->setXrefBlockId(xrefBlockId, this);
}

namespace
{
// The owner table of a resident record opened in the mode, or null.
OdDbSymbolTable* ownerTable(const OdDbObjectImpl* impl, OdDbObjectPtr& holder, OdDbObject::OpenMode mode)
{
  if (impl->m_id.isNull()) return nullptr;
  holder = impl->m_id.stub()->ownerId().openObject(mode, true);
  return dynamic_cast<OdDbSymbolTable*>(holder.get());
}
}  // namespace

OdResult OdDbSymbolTableRecord::subErase(bool erasing)
{
  OdResult result = OdDbObject::subErase(erasing);
  if (result != eOk || erasing) return result;
  OdDbObjectPtr holder;
  OdDbSymbolTable* table = ownerTable(m_pImpl, holder, kForRead);
  if (!table) return eOk;
  OdDbSymbolTableImpl* tableImpl = table->tableImpl();
  if (!tableImpl->requiresUniqueName(this)) return eOk;
  OdUInt32 at = 0;
  if (tableImpl->findLive(recordImpl()->name(), false, at) && tableImpl->m_items[tableImpl->m_index[at]].m_id != m_pImpl->m_id)
    return eDuplicateRecordName;
  return eOk;
}

void OdDbSymbolTableRecord::swapIdHook(const OdDbObjectId& otherId, bool swapXData, bool swapExtDict)
{
  OdDbObject::swapIdHook(otherId, swapXData, swapExtDict);
  OdDbObjectPtr holder;
  if (OdDbSymbolTable* table = ownerTable(m_pImpl, holder, kForRead)) table->tableImpl()->markIndexUnsorted();
}

// ---- filing ----------------------------------------------------------------------------

void OdDbSymbolTableRecord::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  const OdDbSymbolTableRecordImpl* impl = recordImpl();
  filer->writeString(impl->name());
  const bool dependent = impl->isDependent();
  if (filer->filerKind() != OdDbFiler::kFileFiler) {
    filer->writeUInt8(impl->m_flags);
  } else if (filer->fileVersion() > 25) {
    filer->writeInt16(OdInt16(dependent ? 0x100 : 0));
  } else {
    filer->writeBool(true);
    filer->writeInt16(OdInt16(impl->isResolved() ? 1 : 0));
    filer->writeBool(dependent);
  }
  filer->writeHardPointerId(dependent ? impl->m_xrefBlockId : OdDbObjectId());
}

OdResult OdDbSymbolTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbSymbolTableRecordImpl* impl = recordImpl();
  impl->setNameField(filer->readString());
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  if (!file) {
    impl->m_flags = filer->readUInt8();
  } else if (filer->fileVersion() > 25) {
    impl->setFlagBit(kOdDbRecordDependent, (filer->readInt16() & 0x100) != 0);
  } else {
    impl->setFlagBit(kOdDbRecordReferenced, filer->readBool());
    impl->setFlagBit(kOdDbRecordResolved, (filer->readInt16() & 1) != 0);
    impl->setFlagBit(kOdDbRecordDependent, filer->readBool());
  }
  impl->m_xrefBlockId = filer->readHardPointerId();
  if (file && impl->isDependent()) {
    impl->setResolved(false);
    if (!impl->m_xrefBlockId.isNull() || impl->name().find(OdChar('|')) > 0) {
      if (!odDbSymbolTableServices().visRetain(filer->database() ? filer->database() : impl->m_pDatabase)) {
        erase(true);
        return eObjectWasErased;
      }
    } else {
      impl->setFlagBit(kOdDbRecordDependent, false);
    }
  }
  return eOk;
}

void OdDbSymbolTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  const OdDbSymbolTableRecordImpl* impl = recordImpl();
  filer->writeSubclassMarker(OdString(OD_T("AcDbSymbolTableRecord")));
  OdRxClass* cls = isA();
  const OdString className = cls ? cls->getClassName() : OdString();
  if (!className.isEmpty()) filer->writeSubclassMarker(className);
  const OdString name = impl->nameForFiling();
  if (name.isEmpty() && !(className == OdString(OD_T("AcDbTextStyleTableRecord")) && (impl->flags() & 0x01)))
    throw OdError(eInvalidSymbolTableName);
  filer->writeString(2, name);
  if (className != OdString(OD_T("AcDbBlockTableRecord"))) filer->writeInt16(70, OdInt16(impl->flags() & 0xBF));
}

OdResult OdDbSymbolTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclass(OdString(OD_T("AcDbSymbolTableRecord")))) {
    while (!filer->atEndOfObjectData()) filer->nextCode();
  }
  return eOk;
}

void OdDbSymbolTableRecord::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFieldsR12(filer);
  const OdDbSymbolTableRecordImpl* impl = recordImpl();
  filer->writeString(2, impl->nameForFiling());
  filer->writeInt16(70, OdInt16(impl->flags() & 0xBF));
}
