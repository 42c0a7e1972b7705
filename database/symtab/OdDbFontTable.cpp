// OdDbFontTable: run-time class and construction.
#include "database/symtab/OdDbFontTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbFontTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"

// Finds or adds font table records by file name: odDbFontRecordId looks first and adds only on a
// miss, while odDbAddAlternateFontRecord adds without a lookup.
ODDB_DEFINE_MAP_CLASS(OdDbFontTable, OdDbSymbolTableImpl)

OdDbFontTable::OdDbFontTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbFontTable::~OdDbFontTable() = default;

OdDbObjectId odDbFontRecordId(OdDbSymbolTable* fontTable, const OdString& name, bool create)
{
  if (!fontTable || name.isEmpty()) return OdDbObjectId();
  const OdDbObjectId found = fontTable->getAt(name);
  if (!found.isNull() || !create) return found;
  // Write access is asked for only when a record is about to be added, so a hit works on a table
  // open for read, even with create set.
  fontTable->assertWriteEnabled();
  OdDbFontTableRecordPtr record = OdDbFontTableRecord::createObject();
  record->setName(name);
  return fontTable->add(record.get());
}

void odDbAddAlternateFontRecord(OdDbSymbolTable* fontTable, const OdString& alternateFont)
{
  if (!fontTable || alternateFont.isEmpty()) return;
  OdDbFontTableRecordPtr record = OdDbFontTableRecord::createObject();
  record->setName(alternateFont);
  fontTable->add(record.get());
}
