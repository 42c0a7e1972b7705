// Suns of the named views.
#include "database/entities/OdDbUpdateViewSuns.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"

// Walks the view table in iterator order and passes the entries that open as view records to the
// sun rule shared with viewport records.
void odDbUpdateViewSuns(OdDbDatabase* db)
{
  // A replay brings objects back from the undo records, so no new sun is made meanwhile.
  if (!db || OdDbAccess::isReplayingUndo(db)) return;
  OdDbViewTablePtr table = OdDbViewTable::castFrom(db->getViewTableId().openObject().get());
  if (table.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::castFrom(it->getRecord().get());
    if (!record.isNull()) odDbEnsureViewportSun(record.get());
  }
}
