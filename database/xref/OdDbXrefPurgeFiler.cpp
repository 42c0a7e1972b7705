// The purge filers of external-reference reloads and the sweep of the dependent records.
#include "database/xref/OdDbXrefPurgeFiler.h"

#include <vector>

#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Decides which dependent records outlive a reload by passing the resolved state from user to
// used. The sweep writes each surviving record into a filer, whose hard-pointer callback marks the
// records it receives. Tables must therefore be swept users first: layers, then linetypes, then
// text styles.
template <class T>
OdDbXrefPurgeFiler<T>::~OdDbXrefPurgeFiler() = default;

// Null ids and ids that cannot be opened are skipped, so a pointer to an erased record does not
// stop the sweep.
template <class T>
void OdDbXrefPurgeFiler<T>::writeHardPointerId(const OdDbObjectId& id)
{
  OdDbObjectPtr object;
  if (id.isNull() || id.openObjectResult(object, OdDbObject::kForRead) != eOk) return;
  OdSmartPtr<T> record = T::castFrom(object.get());
  if (record.isNull() || !record->isDependent()) return;
  record->upgradeOpen();
  setIsResolved(record.get(), true);
}

// The template bodies live in this source, so a filer for another record class needs its own
// instantiation here.
template class OdDbXrefPurgeFiler<OdDbLinetypeTableRecord>;
template class OdDbXrefPurgeFiler<OdDbTextStyleTableRecord>;

void setIsResolved(OdDbSymbolTableRecord* record, bool resolved)
{
  record->assertWriteEnabled();
  record->recordImpl()->setResolved(resolved);
}

void sweepDependentRecords(const OdDbObjectId& tableId, const OdDbObjectId& xrefBlockId, OdDbDwgFiler* filer)
{
  OdDbObjectPtr object = tableId.openObjectOrThrow(OdDbObject::kForRead);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(object.get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTable::desc());
  std::vector<OdDbObjectId> ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true))
    ids.push_back(it->getRecordId());
  for (const OdDbObjectId& id : ids) {
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(id.openObjectOrThrow(OdDbObject::kForRead).get());
    if (record.isNull() || !record->isDependent() || record->xrefBlockId() != xrefBlockId) continue;
    if (!record->isResolved()) {
      record->upgradeOpen();
      record->erase();
    } else if (filer) {
      // Nothing is stored: if SITE|WALLS survives and points to SITE|DASHED, this call marks that
      // linetype, and the linetype sweep then keeps it.
      record->writeDwgFields(filer);
    }
  }
}
