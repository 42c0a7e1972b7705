// The draw-order commands of the group "SORTENTS tests": SORTENTS_TEST swaps the first two
// model-space entities and lists the draw order; the others add test lines to the current
// space and move them below, above, to the front and to the back.
#include <initializer_list>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbSortentsTable.h"

namespace
{
// count lines from (0,0,0) to (1,1,0) with the drawing's defaults, appended to the current
// space; their ids go to the end of lines.
void addTestLines(OdDbDatabase* database, int count, OdArray<OdDbObjectId>& lines)
{
  for (int i = 0; i < count; ++i) {
    OdDbBlockTableRecordPtr space = exCustOpenAs<OdDbBlockTableRecord>(database->getActiveLayoutBTRId(), OdDbObject::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(database);
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    lines.append(space->appendEntity(line.get()));
  }
}

OdSmartPtr<OdDbSortentsTable> currentTable(OdDbDatabase* database)
{
  OdDbBlockTableRecordPtr space = exCustOpenAs<OdDbBlockTableRecord>(database->getActiveLayoutBTRId(), OdDbObject::kForWrite);
  return space->getSortentsTable(true);
}

OdArray<OdDbObjectId> some(const OdArray<OdDbObjectId>& lines, std::initializer_list<unsigned> indices)
{
  OdArray<OdDbObjectId> out;
  for (unsigned i : indices) out.append(lines[i]);
  return out;
}

enum class Move
{
  kBelow,
  kAbove
};

void placeInDrawOrder(OdDbDatabase* database, const OdArray<OdDbObjectId>& ids, const OdDbObjectId& target,
                      Move move)
{
  OdSmartPtr<OdDbSortentsTable> table = currentTable(database);
  if (move == Move::kBelow)
    table->moveBelow(ids, target);
  else
    table->moveAbove(ids, target);
}

OdDbDatabasePtr databaseOf(OdEdCommandContext* context)
{
  OdDbDatabasePtr database = OdDbCommandContext::cast(context)->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  return database;
}
}  // namespace

void exCustCmdSORTENTS_TEST(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  OdArray<OdDbObjectId> firstTwo;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done() && firstTwo.size() < 2; it->step()) firstTwo.append(it->objectId());
  if (firstTwo.size() < 2) return;
  model->getSortentsTable(true)->swapOrder(firstTwo[0], firstTwo[1]);
  OdDbSortentsEntryArray entries;
  model->getSortentsTable(true)->getDrawOrderEntries(entries);
  for (unsigned i = 0; i < entries.size(); ++i) {
    const OdUInt64 entity = entries[i].entityId.getHandle();
    OdString line;
    line.format(u"%I64X,%I64X", entries[i].sortHandle, entity);
    cmd.io->putString(line);
  }
}

void exCustCmdSORTENTS_TEST_Under(OdEdCommandContext* context)
{
  OdDbDatabasePtr database = databaseOf(context);
  OdArray<OdDbObjectId> lines;
  addTestLines(database.get(), 4, lines);
  placeInDrawOrder(database.get(), some(lines, {0, 1}), lines[2], Move::kBelow);
  placeInDrawOrder(database.get(), some(lines, {2}), lines[1], Move::kBelow);
  addTestLines(database.get(), 1, lines);
  placeInDrawOrder(database.get(), some(lines, {1, 4}), lines[2], Move::kBelow);
  addTestLines(database.get(), 1, lines);
  placeInDrawOrder(database.get(), some(lines, {2, 4}), lines[5], Move::kBelow);
}

void exCustCmdSORTENTS_TEST_Above(OdEdCommandContext* context)
{
  OdDbDatabasePtr database = databaseOf(context);
  OdArray<OdDbObjectId> lines;
  addTestLines(database.get(), 4, lines);
  placeInDrawOrder(database.get(), some(lines, {0, 1}), lines[2], Move::kAbove);
  placeInDrawOrder(database.get(), some(lines, {2}), lines[1], Move::kAbove);
  addTestLines(database.get(), 1, lines);
  placeInDrawOrder(database.get(), some(lines, {1, 4}), lines[2], Move::kAbove);
}

void exCustCmdSORTENTS_TEST_Front(OdEdCommandContext* context)
{
  OdDbDatabasePtr database = databaseOf(context);
  OdArray<OdDbObjectId> lines;
  addTestLines(database.get(), 3, lines);
  currentTable(database.get())->moveToTop(some(lines, {0, 1}));
  currentTable(database.get())->moveToTop(some(lines, {2}));
  addTestLines(database.get(), 1, lines);
  currentTable(database.get())->moveToTop(some(lines, {0, 3}));
}

void exCustCmdSORTENTS_TEST_Back(OdEdCommandContext* context)
{
  OdDbDatabasePtr database = databaseOf(context);
  OdArray<OdDbObjectId> lines;
  addTestLines(database.get(), 3, lines);
  currentTable(database.get())->moveToBottom(some(lines, {0, 1}));
}
