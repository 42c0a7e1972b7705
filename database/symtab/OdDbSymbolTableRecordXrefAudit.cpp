// The audit of a record's external-reference state: the dependent flag, the block of the
// external reference and the vertical bar of XREF|NAME must agree.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError.h"

namespace
{
// Gives null for a null id, an open that raises OdError or an object that is no block, so callers
// test one result and a broken id cannot stop the audit.
OdDbBlockTableRecordPtr openBlock(const OdDbObjectId& id)
{
  if (id.isNull()) return OdDbBlockTableRecordPtr();
  OdDbObjectPtr object;
  try {
    object = id.openObject(OdDbObject::kForRead, false);
  } catch (const OdError&) {
    return OdDbBlockTableRecordPtr();
  }
  return OdDbBlockTableRecord::castFrom(object.get());
}

// The live block of the name in the database's block table, or null.
OdDbBlockTableRecordPtr blockNamed(OdDbDatabase* database, const OdString& name)
{
  const OdDbObjectId tableId = OdDbAccess::blockTableId(database);
  OdDbObjectPtr table = tableId.isNull() ? OdDbObjectPtr() : tableId.openObject(OdDbObject::kForRead, false);
  OdDbSymbolTable* blocks = dynamic_cast<OdDbSymbolTable*>(table.get());
  return blocks ? openBlock(blocks->getAt(name, false)) : OdDbBlockTableRecordPtr();
}

// The owner table sorts its name index again before its next lookup.
void markOwnerUnsorted(const OdDbObjectId& id)
{
  if (id.isNull()) return;
  OdDbObjectPtr owner = id.stub()->ownerId().openObject(OdDbObject::kForRead, true);
  if (OdDbSymbolTableImpl* table = OdDbSymbolTableImpl::getImpl(owner.get())) table->markIndexUnsorted();
}

// Attached and overlaid references both count. The block is dereferenced unchecked, so callers
// test for null first.
bool isExternalReference(const OdDbBlockTableRecord* block)
{
  return block->isFromExternalReference() || block->isFromXrefOverlay();
}
}  // namespace

// Works in two stages. The first settles whether the record depends on an external reference, by
// comparing flag 0x10, the stored block id and the text before the bar; the second makes the name
// agree with that verdict. Every mismatch is reported, but fields change only when the audit fixes
// errors.
void OdDbSymbolTableRecordImpl::auditXrefDependence(OdDbAuditInfo* info)
{
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbObjectPtr self = m_id.isNull() ? OdDbObjectPtr() : m_id.openObject(OdDbObject::kForRead, true);
  OdDbObjectPtr writer;
  // Repairs go through the record opened for write (undo and the modified mark).
  auto forRepair = [&]() {
    // Opened at the first repair and then reused, so a record without repairs, or an audit that
    // only reports, never opens it for write.
    if (writer.isNull() && !m_id.isNull()) writer = m_id.openObject(OdDbObject::kForWrite, true);
  };
  int reports = 0;
  auto report = [&](const OdString& value, const OdString& defaultValue) {
    OdDbAccess::auditPrintError(info, self.get(), value, odDbFormatMessage(eInvalid), defaultValue);
    ++reports;
  };

  const OdString current = name();
  // For "SITE|WALL" bar is 4 and before is "SITE". Without a bar it is -1; a leading bar gives 0
  // and leaves before empty, so no block is looked up by name.
  const int bar = current.find(OdChar('|'));
  const OdString before = bar > 0 ? current.left(bar) : OdString();
  OdDbBlockTableRecordPtr block;  // the external reference's block at hand
  // The verdict is kept apart from the flag, because a report-only run leaves the flag alone and
  // the name stage must still reach the same result.
  bool belongs = isDependent();
  bool dependenceRemoved = false;

  if (!isDependent()) {
    if (!m_xrefBlockId.isNull()) {
      block = openBlock(m_xrefBlockId);
      // The stored id and the name prefix back each other here, so the flag is taken as the wrong
      // part and the link is kept.
      if (!block.isNull() && bar >= 1 && block->getName() == before) {
        report(odDbFormatMessage(eIsNotExternallyDependentOnAnXref621, odDbObjectIdToStr(m_xrefBlockId).c_str()),
               odDbFormatMessage(eSetToTrue));
        belongs = true;
        if (fix) {
          forRepair();
          setFlagBit(kOdDbRecordDependent, true);
        }
      } else {
        block.release();
        report(odDbFormatMessage(eIsNotExternallyDependentOnAnXref, odDbObjectIdToStr(m_xrefBlockId).c_str()),
               odDbFormatMessage(eSetToNull));
        if (fix) {
          forRepair();
          m_xrefBlockId = OdDbObjectId();
        }
      }
    } else if (bar > 0) {
      OdDbBlockTableRecordPtr found = blockNamed(database(), before);
      if (!found.isNull() && isExternalReference(found.get())) {
        block = found;
        report(odDbFormatMessage(eIsNotExternallyDependentOnAnXref621, odDbObjectIdToStr(found->objectId()).c_str()),
               odDbFormatMessage(eSetToTrue));
        belongs = true;
        if (fix) {
          forRepair();
          setFlagBit(kOdDbRecordDependent, true);
          // The resolved bit is copied from the block, since it has meaning only together with
          // 0x10.
          setResolved(found->isResolved());
          m_xrefBlockId = found->objectId();
        }
      }
    }
  } else {
    // A dependent record whose block does not open gets a second chance through its name prefix
    // before the dependence is given up.
    block = openBlock(m_xrefBlockId);
    if (block.isNull() && bar > 0) {
      OdDbBlockTableRecordPtr found = blockNamed(database(), before);
      if (!found.isNull() && found->isFromExternalReference() && !found->pathName().isEmpty()) {
        block = found;
        report(odDbFormatMessage(eIsExternallyDependentOnAnXrefBut620, before.c_str()), odDbFormatMessage(eCreated));
        if (fix) {
          forRepair();
          m_xrefBlockId = found->objectId();
        }
      }
    }
    // A block just found by name passes this test, having met the same conditions above, so one
    // audit never restores a link and then removes it.
    if (block.isNull() || !isExternalReference(block.get()) || block->pathName().isEmpty()) {
      report(odDbFormatMessage(eIsExternallyDependentOnAnXrefBut, odDbObjectIdToStr(m_xrefBlockId).c_str()),
             odDbFormatMessage(eRemovedDependence));
      // Set even without fixing, so that a record such as "SITE|WALL" goes on to the bar check
      // below and its name is reported too.
      dependenceRemoved = true;
      if (fix) {
        forRepair();
        setFlagBit(kOdDbRecordDependent, false);
        setResolved(false);
        m_xrefBlockId = OdDbObjectId();
      }
    }
  }

  if (!dependenceRemoved && belongs) {
    if (bar < 0 && !block.isNull()) {
      // With block "SITE" the name "WALL" becomes "SITE|WALL".
      const OdString repaired = block->getName() + OD_T("|") + current;
      report(odDbFormatMessage(eIsExternallyDependentOnAnXrefBut622, current.c_str()), repaired);
      if (fix) {
        forRepair();
        setNameField(repaired);
        // setNameField leaves the table's index untouched, so the index must be marked or lookups
        // would rely on the old name's order.
        markOwnerUnsorted(m_id);
      }
    }
  } else if (bar >= 1) {
    const OdString generated = odDbGeneratedRecordName(m_id);
    report(odDbFormatMessage(eNonXrefDependentRecordContainsVerticalBar), generated);
    if (fix) {
      forRepair();
      setNameField(generated);
      markOwnerUnsorted(m_id);
    }
  }

  if (reports > 0) {
    OdDbAccess::auditErrorsFound(info, reports);
    // Each report above is paired with its own repair under fix, so the same count serves for both
    // totals.
    if (fix) OdDbAccess::auditErrorsFixed(info, reports);
  }
}
