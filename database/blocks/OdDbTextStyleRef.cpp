// The DXF style name of the text entities.
#include "database/blocks/OdDbTextStyleRef.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

void odDbReadDxfTextStyleName(OdDbDxfFiler* filer, TextStyleRef<OdDbEntityImpl>& text, OdDbObject* object)
{
  OdString name;
  filer->readString(name);
  OdDbDatabase* db = text.m_pDatabase ? text.m_pDatabase : filer->database();
  if (!db) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
  const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(name);
  if (!id.isNull()) {
    text.setTextStyleId(id);
    return;
  }
  OdDbAuditInfo* info = filer->auditInfo();
  if (!info) return;
  if (!text.m_pDatabase) text.m_pDatabase = db;
  if (text.m_textStyleId.isNull()) text.m_textStyleId = db->getFirstTextStyleId();
  OdDbSymbolTableRecordPtr kept = OdDbSymbolTableRecord::castFrom(text.m_textStyleId.openObject().get());
  OdDbAccess::auditPrintError(info, object, odDbFormatMessage(eTextStyle, name.c_str()), odDbFormatMessage(eInvalid),
                              kept.isNull() ? OdString() : kept->getName());
  OdDbAccess::auditErrorsFound(info, 1);
  OdDbAccess::auditErrorsFixed(info, 1);
}
