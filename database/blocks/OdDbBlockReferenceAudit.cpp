// OdDbBlockReference audit: the scale, and the inserted block, un-erased or made anew.
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/text/OdDbText.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTable.h"

namespace
{

// The block that stands in for a missing one: the table's record of the generated name, or a
// new record of that name holding a text with the name. A table that still lists the missing
// id gets the new record under that id, so that the table and every reference to the id find
// it; otherwise the record is added.
OdDbObjectId generatedBlock(OdDbDatabase* db, const OdDbObjectId& missing)
{
  const OdString name = odDbAuditGeneratedName(missing, db->appServices());
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  if (table.isNull()) return OdDbObjectId();
  const OdDbObjectId found = table->getAt(name);
  if (!found.isNull()) return found;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  record->setName(name);
  OdDbObjectId id;
  if (!missing.isNull() && missing.database() == db && !missing.stub()->object() && table->has(missing)) {
    OdDbStub* stub = missing.stub();
    stub->setObject(record.get());
    stub->setOwnerId(table->objectId());
    OdDbAccess::addClassOfObject(db, record.get());
    OdDbAccess::setModified(db);
    table->tableImpl()->markIndexUnsorted();
    id = missing;
  } else {
    id = table->add(record.get());
  }
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(name);
  record->appendOdDbEntity(text.get());
  return id;
}
}  // namespace

void OdDbBlockReference::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  if (!info) return;
  const bool fix = info->fixErrors();
  OdDbBlockReferenceImpl* impl = fix ? writeImpl(this) : implOf(this);
  if (!fix) assertReadEnabled();
  if (impl->attributes()) impl->attributes()->auditContainer(info, this);
  if (!OdDbBlockReferenceImpl::scaleValid(impl->m_scale)) {
    if (fix) {
      impl->validateScale(info, this);
    } else {
      OdGeScale3d kept = impl->m_scale;
      impl->validateScale(info, this);
      impl->m_scale = kept;
    }
  }

  OdDbObjectPtr object;
  const bool opens = !impl->m_blockId.isNull() && impl->m_blockId.openObjectResult(object, kForRead) == eOk &&
                     !OdDbBlockTableRecord::castFrom(object.get()).isNull();
  if (!opens) {
    OdDbObjectPtr erased;
    const bool isErased = !impl->m_blockId.isNull() &&
                          impl->m_blockId.openObjectResult(erased, kForRead, true) == eOk &&
                          !OdDbBlockTableRecord::castFrom(erased.get()).isNull() && erased->isErased();
    const OdString value = isErased ? odDbFormatMessage(eBlockTableRecordIsErased, odDbObjectToStr(erased.get()).c_str())
                                    : odDbFormatMessage(eBlockTableRecord, odDbObjectIdToStr(impl->m_blockId).c_str());
    info->errorsFound(1);
    info->printError(this, value, odDbFormatMessage(eInvalid), odDbFormatMessage(isErased ? eUnErased : eCreated));
    if (fix) {
      if (isErased) {
        erased = nullptr;
        OdDbObjectPtr record = impl->m_blockId.openObject(kForWrite, true);
        if (!record.isNull()) record->erase(false);
      } else if (OdDbDatabase* db = database()) {
        const OdDbObjectId replacement = generatedBlock(db, impl->m_blockId);
        impl->m_registered = false;
        impl->m_blockId = replacement;
      }
      info->errorsFixed(1);
    }
  }
  if (fix && !impl->m_id.isNull()) {
    OdDbBlockTableRecordPtr block = impl->openBlock(kForWrite);
    // A reference the block lists once stays where it is; one it does not list is added; one
    // it lists more than once has the block's whole list set right in one pass (taking each
    // reference out and adding it again scanned the list per reference).
    if (!block.isNull()) {
      OdDbBlockTableRecordImpl* blockImpl = implOf(block.get());
      const OdUInt32 entries = blockImpl->blockReferenceEntries(impl->m_id);
      if (entries == 0) {
        impl->m_registered = block->addBlockReferenceId(impl->m_id);
      } else {
        if (entries > 1) blockImpl->compactBlockReferences(block.get());
        impl->m_registered = true;
      }
    }
  }
}
