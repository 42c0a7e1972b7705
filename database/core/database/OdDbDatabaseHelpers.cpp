// Loading test, saved-by text, units conversion, the class iterator, the entity walk and the
// numbering of the table records.
#include "database/core/database/OdDbDatabaseHelpers.h"
#include <cstdint>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"

// Answers small questions about a drawing from its database record, walks its entities and numbers
// its symbol table records. The functions that take a database accept null and then give a neutral
// result or do nothing. The numbering is the one part that leaves state behind:
// odDbNumberTableRecords puts the numbers on the stubs of the records, and odDbTableRecordNumber
// reads them back, so it has to run first.
bool odDbIsDatabaseLoading(const OdDbDatabase* database)
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl && impl->isLoading();
}

// Digits come out lowest first and are appended in reverse: 205 is stored as 5, 0, 2. The loop
// body runs at least once, so 0 gives "0".
static void appendNumber(OdString& text, unsigned value)
{
  char digits[12];
  int n = 0;
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value);
  while (n) text += OdChar(digits[--n]);
}

OdString odDbSavedByText(const OdDbDatabase* database)
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) return OdString();
  OdUInt32 word = impl->m_savedByVersion;
  if (word & 0xFF) {
    OdString text(OD_T("Vidizu\u00AE for .dwg files "));
    for (int i = 0; i < 4; ++i) {
      if (i) text += OdChar('.');
      appendNumber(text, (word >> (8 * i)) & 0xFF);
    }
    return text;
  }
  if (impl->stateFlag(kDbSavedByAutoCAD)) return OdString(OD_T("AutoCAD"));
  return OdString();
}

double odDbUnitsConversionFactor(int fromUnits, int toUnits)
{
  // Metres per unit, by INSUNITS value.
  static const double kMetres[21] = {0,      0.0254, 0.3048, 1609.344, 0.001,   0.01,       1,
                                     1000,   2.54e-8, 2.54e-5, 0.9144,  1e-10,   1e-9,       1e-6,
                                     0.1,    10,     100,    1e9,      1.49598e11, 9.4605284e15, 3.08568025e16};
  // Keeps the index inside the table and keeps out unit 0, whose entry of 0 would be a zero
  // divisor. From 1 to 4 the factor is 0.0254 / 0.001 = 25.4.
  if (fromUnits < 1 || fromUnits > 20 || toUnits < 1 || toUnits > 20) return 1.0;
  return kMetres[fromUnits] / kMetres[toUnits];
}

OdRxDictionaryIteratorPtr odDbNewClassIterator(const OdDbDatabase* database)
{
  if (!database) return OdRxDictionaryIteratorPtr();
  return database->classDictionary()->createIterator(kOdRxDictIterSequential);
}

namespace
{
// The block's entity after the given one (its first when none is given); null when none follows.
OdDbObjectId firstEntityOf(const OdDbObjectId& blockId, const OdDbObjectId& after)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  if (block.isNull()) return OdDbObjectId();
  OdDbObjectIteratorPtr it = block->newIterator();
  if (!after.isNull()) {
    // The seek stops on the given entity itself, hence the step after it; an entity the iterator
    // can't find ends the walk of this block.
    if (!it->seek(after)) return OdDbObjectId();
    it->step();
  }
  return it->done() ? OdDbObjectId() : it->objectId();
}
}  // namespace

OdDbObjectId odDbNextEntityId(const OdDbObjectId& previous, OdDbDatabase* database)
{
  if (!database) return OdDbObjectId();
  const OdDbObjectId model = database->getModelSpaceId(), paper = database->getPaperSpaceId();
  if (previous.isNull()) {
    const OdDbObjectId first = firstEntityOf(model, OdDbObjectId());
    return first.isNull() ? firstEntityOf(paper, OdDbObjectId()) : first;
  }
  // Opened even when erased, since its owner tells which block to go on in.
  OdDbObjectPtr object = previous.openObject(OdDbObject::kForRead, true);
  if (object.isNull()) return OdDbObjectId();
  const OdDbObjectId owner = object->ownerId();
  const OdDbObjectId next = firstEntityOf(owner, previous);
  // Only the end of model space leads on to paper space; the end of any other block, paper space
  // included, ends the walk.
  if (next.isNull() && owner == model) return firstEntityOf(paper, OdDbObjectId());
  return next;
}

namespace
{
// The stub item that holds a record's number.
const OdUInt32 kRecordNumberItem = 0x10000;
}  // namespace

void odDbNumberTableRecords(OdDbDatabase* database)
{
  if (!database) return;
  const OdDbTableIndex order[] = {kBlockTable,    kLinetypeTable, kLayerTable,  kTextStyleTable, kViewTable,
                                  kUCSTable,      kViewportTable, kRegAppTable, kDimStyleTable,  kVXTable};
  for (OdDbTableIndex table : order) {
    OdDbSymbolTablePtr symbols =
        OdDbSymbolTable::castFrom(OdDbDatabaseImpl::getImpl(database)->m_tableIds[table].openObject().get());
    if (symbols.isNull()) continue;
    // Four block records get -2, -1, no number and 1: the count passes through 0, which is kept as
    // a missing item.
    intptr_t number = table == kBlockTable ? -2 : 0;
    for (OdDbSymbolTableIteratorPtr it = symbols->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbStub* stub = it->getRecordId().stub();
      // Number 0 is the absence of a number.
      if (stub && number == 0) stub->takeItem(kRecordNumberItem, true);
      else if (stub) stub->setItem(kRecordNumberItem, reinterpret_cast<void*>(number));
      ++number;
    }
  }
}

short odDbTableRecordNumber(const OdDbObjectId& id)
{
  OdDbStub* stub = id.stub();
  if (!stub) return 0;
  // The number is the stored pointer value itself, and a missing item reads as null and so as 0.
  // Passing false leaves the item in place for the next call.
  return short(reinterpret_cast<intptr_t>(stub->takeItem(kRecordNumberItem, false)));
}
