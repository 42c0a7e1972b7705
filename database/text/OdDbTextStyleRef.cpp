// The text-style reference of the text entities: the style resolved on first use and its
// name in DXF.
#include "database/text/OdDbTextStyleRef.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

// Resolves a text's style reference and carries it through DXF by name instead of by id. A null id
// is replaced in the caller's own variable by the drawing's first text style, so the lookup is
// done once and later calls return the stored id. Reading uses the same resolution to name the
// kept style when it reports an unknown name.
OdDbObjectId odDbResolveTextStyle(OdDbObjectId& styleId, OdDbDatabase* database)
{
  if (styleId.isNull() && database) styleId = database->getFirstTextStyleId();
  return styleId;
}

OdString odDbTextStyleName(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(id.openObject().get());
  return record.isNull() ? OdString() : record->getName();
}

OdDbObjectId odDbReadTextStyleName(OdDbDxfFiler* filer, OdDbDatabase*& database, OdDbObject* entity,
                                   OdDbObjectId& keptStyle)
{
  OdString name;
  filer->readString(name);
  OdDbDatabase* db = database ? database : filer->database();
  if (!db) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
  const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(name);
  // An unknown name comes back as a null id, with or without audit information; the audit only
  // adds the report.
  if (!id.isNull()) return id;
  OdDbAuditInfo* info = filer->auditInfo();
  if (!info) return id;
  // The assignment goes through the reference, which is how odDbReadTextStyleNameFor sees that the
  // implementation must take the filer's database. It precedes the report because resolving the
  // kept style needs a database.
  if (!database) database = db;
  OdDbAccess::auditPrintError(info, entity, odDbFormatMessage(eTextStyle, name.c_str()), odDbFormatMessage(eInvalid),
                              odDbTextStyleName(odDbResolveTextStyle(keptStyle, database)));
  OdDbAccess::auditErrorsFound(info, 1);
  OdDbAccess::auditErrorsFixed(info, 1);
  return id;
}

void odDbWriteTextStyleName(OdDbDxfFiler* filer, const OdDbObjectId& style, OdDbDatabase* database)
{
  // Without a database the first style counts as null, so any style that is set gets written.
  const OdDbObjectId first = database ? database->getFirstTextStyleId() : OdDbObjectId();
  if (filer->includesDefaults() || filer->filerKind() == OdDbFiler::kBagFiler || style != first)
    filer->writeString(7, odDbTextStyleName(style));
}
