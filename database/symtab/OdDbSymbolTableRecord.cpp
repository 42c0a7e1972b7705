// OdDbSymbolTableRecord: run-time class, the name, the external-reference state and the
// erase and id-swap hooks.
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbStub.h"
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
