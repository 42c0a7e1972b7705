// -PURGE: erases the unused records of the chosen symbol tables, by name or all, asking for
// each or reporting each. Whether a record is used is the database's purge to decide.
#include "commands/db/DbCommands.h"

#include "commands/db/DbCommandsMessages.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

namespace
{
// The kind word of a record: its class name without "AcDb" and "TableRecord", lower case.
OdString recordKindName(const OdDbObject* record)
{
  // For example, AcDbLayerTableRecord becomes "layer". Lower-casing comes last because the two
  // replacements look for mixed-case text.
  OdString name = record->isA()->getClassName();
  name.replace(u"AcDb", u"");
  name.replace(u"TableRecord", u"");
  name.makeLower();
  return name;
}

OdString recordName(const OdDbObject* record)
{
  OdDbSymbolTableRecordPtr symbol = OdDbSymbolTableRecord::castFrom(record);
  if (symbol.isNull()) throw OdError_NotThatKindOfClass(record->isA(), OdDbSymbolTableRecord::desc());
  return symbol->getName();
}

// False for "*" (every record); else the names between the commas, blanks trimmed, empty
// ones kept.
bool parsePurgeNames(const OdString& answer, OdArray<OdString>& names)
{
  // Only an answer that is exactly * selects every record. In "A,*" the star is an ordinary name,
  // looked up like the others.
  if (answer == OdString(u"*")) return false;
  int start = 0;
  for (;;) {
    // For "A, B,,C" the start moves from 0 to 2, 5 and 6, giving A, B, an empty name and C. The
    // part is appended before the test that ends the loop, so the text after the last comma is
    // kept, and an empty answer gives one empty name.
    const int comma = answer.find(u',', start);
    OdString part = comma < 0 ? answer.mid(start) : answer.mid(start, comma - start);
    part.trimLeft(u' ');
    part.trimRight(u' ');
    names.append(part);
    if (comma < 0) break;
    start = comma + 1;
  }
  return true;
}

OdDbSymbolTablePtr openTable(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(object.get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTable::desc());
  return table;
}

// Appends to candidates, so that the choice All can gather several tables into one list. The names
// are read only when named is true; a name the table lacks is passed over without a message, which
// lets All try each name in every table.
void collectRecords(const OdDbObjectId& tableId, bool named, const OdArray<OdString>& names,
                    OdArray<OdDbObjectId>& candidates)
{
  OdDbSymbolTablePtr table = openTable(tableId);
  if (named) {
    for (const OdString& name : names) {
      const OdDbObjectId id = table->getAt(name);
      if (!id.isNull()) candidates.append(id);
    }
    return;
  }
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) candidates.append(it->getRecordId());
}
}  // namespace

void dbCommandPurge(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbDatabasePtr database = drawing->database();
  if (database.isNull()) throw OdError(eNoDatabase);

  // The answer is the keyword's position counted from 0, so the second string and the switch must
  // keep the same order: LAyers is 2 and All is 9.
  const OdInt32 kind = io->getKeyword(
      OdString(u"Enter type of unused objects to purge "
               u"[Blocks/Dimstyles/LAyers/LTypes/Plotstyles/Regapps/SHapes/textSTyles/Mlinestyles/All]:"),
      OdString(u"Blocks Dimstyles LAyers LTypes Plotstyles Regapps SHapes textSTyles Mlinestyles All"), -1, 0);
  OdArray<OdString> names;
  const bool named = parsePurgeNames(io->getString(OdString(u"Enter name(s) to purge <*>:"), 1, OdString(u"*")), names);

  OdArray<OdDbObjectId> candidates(100, -100);
  // Positions here differ from the keyword positions, as kinds without a table leave gaps: Regapps
  // is keyword 5 but entry 4, and textSTyles is keyword 7 but entry 5.
  const OdDbObjectId tables[] = {database->getBlockTableId(),   database->getDimStyleTableId(),
                                 database->getLayerTableId(),   database->getLinetypeTableId(),
                                 database->getRegAppTableId(),  database->getTextStyleTableId()};
  // The tables of each kind in the keyword order; Plotstyles, SHapes and Mlinestyles have none.
  switch (kind) {
    case 0: collectRecords(tables[0], named, names, candidates); break;
    case 1: collectRecords(tables[1], named, names, candidates); break;
    case 2: collectRecords(tables[2], named, names, candidates); break;
    case 3: collectRecords(tables[3], named, names, candidates); break;
    case 5: collectRecords(tables[4], named, names, candidates); break;
    case 7: collectRecords(tables[5], named, names, candidates); break;
    case 9:
      for (const OdDbObjectId& table : tables) collectRecords(table, named, names, candidates);
      break;
    default: break;
  }

  const OdInt32 verify = io->getKeyword(OdString(u"Verify each name to be purged? [Yes/No] <Y>:"),
                                        odDbCommandsText(kMsgYesNo), 0, 0);
  // Cuts the list down to the records that can go. It has to run before the loop, which does not
  // check for use itself.
  database->purge(candidates);
  for (const OdDbObjectId& id : candidates) {
    OdDbObjectPtr record;
    // An id that cannot be opened for writing is skipped, so that one such record does not stop
    // the others.
    if (id.openObjectResult(record, OdDbObject::kForWrite) != eOk || record.isNull()) continue;
    const OdString kindWord = recordKindName(record.get());
    const OdString name = recordName(record.get());
    OdString text;
    if (verify == 0) {
      text.format(u"Purge %ls \"%ls\"? <N>", kindWord.c_str(), name.c_str());
      // Index 1, No, is the default, so an empty answer keeps the record; only a Yes reaches the
      // erase.
      if (io->getKeyword(text, odDbCommandsText(kMsgYesNo), 1, 0) != 0) continue;
    } else {
      text.format(u"Deleting %ls \"%ls\".", kindWord.c_str(), name.c_str());
      io->putString(text);
    }
    record->erase();
  }
}
