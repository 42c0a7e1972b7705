// The table commands of the group "DrxDebug": testTable copies a selected table above itself,
// or builds a sample table; RECOMPUTETABLETABLE rebuilds the block of every table.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/tables/OdDbTable.h"

namespace
{
// The row types are passed one at a time to the overloads that take a row type. The overloads with
// a row and a column address single cells instead.
const int kRowTypes[] = {2, 4, 1};         // title, header, data
// Each edge is a bit of its own and is passed alone, so the four sides of a cell can keep
// different colours, weights and visibility.
const int kCellEdges[] = {1, 2, 4, 8};     // top, right, bottom, left

// The row-type settings the kit keeps per row type; the grid lines of a row type it does not
// keep apart from the cells'.
void copyRowTypeProperties(const OdDbTable* source, OdDbTable* target, int rowType)
{
  target->setTextStyle(source->textStyle(rowType), rowType);
  target->setAlignment(source->alignment(rowType), rowType);
  target->setTextHeight(source->textHeight(rowType), rowType);
  target->setContentColor(source->contentColor(rowType), rowType);
  target->setBackgroundColorNone(source->isBackgroundColorNone(rowType), rowType);
  target->setBackgroundColor(source->backgroundColor(rowType), rowType);
}

// Copies one cell. The target must already have the row and column, so copyTable sets its size
// first.
void copyCell(const OdDbTable* source, OdDbTable* target, int row, int column)
{
  OdUInt32 top = 0, bottom = 0, left = 0, right = 0;
  // The source reports the whole merged range, not just this cell, so the same merge is repeated
  // for each cell that reports one. A title across three columns gives top 0, bottom 0, left 0,
  // right 2.
  if (source->isMergedCell(OdUInt32(row), OdUInt32(column), &top, &bottom, &left, &right))
    target->mergeCells(top, bottom, left, right);
  target->setContentColor(row, column, source->contentColor(row, column));
  target->setBackgroundColorNone(row, column, source->isBackgroundColorNone(row, column));
  target->setBackgroundColor(row, column, source->backgroundColor(row, column));
  target->setAlignment(row, column, source->alignment(row, column));
  // Type 1 is a text cell, the only kind whose text, height and rotation are copied.
  if (source->cellType(row, column) == 1) {
    target->setTextStyle(row, column, source->textStyle(row, column));
    target->setTextString(OdUInt32(row), OdUInt32(column), source->textString(OdUInt32(row), OdUInt32(column)));
    target->setTextHeight(row, column, source->textHeight(row, column));
    target->setTextRotation(row, column, source->textRotation(row, column));
  } else {
    // Any other cell becomes a block cell.
    target->setCellType(row, column, 2);
    const OdDbObjectId blockId = source->blockTableRecordId(row, column);
    target->setBlockTableRecordId(row, column, blockId, false);
    target->setBlockScale(row, column, source->blockScale(row, column));
    target->setAutoScale(row, column, source->isAutoScale(row, column));
    target->setBlockRotation(row, column, source->blockRotation(row, column));
    // A null or unopenable block id gives a null record here, and the attribute values are then
    // skipped.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    if (!block.isNull() && block->hasAttributeDefinitions()) {
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        // Values are stored per attribute definition, keyed by its id. Source and target cells
        // name the same block, so the id found in this walk serves to read from one and write to
        // the other.
        if (OdDbAttributeDefinition::castFrom(entity.get()).isNull()) continue;
        OdString value;
        source->getBlockAttributeValue(row, column, it->objectId(), value);
        target->setBlockAttributeValue(row, column, it->objectId(), value);
      }
    }
  }
  // Cells are visited row by row, so a line between two neighbours is written twice: first as the
  // bottom or right edge of the earlier cell, then as the top or left edge of the later one.
  for (int edge : kCellEdges) target->setGridColor(row, column, edge, source->gridColor(row, column, edge));
  for (int edge : kCellEdges) target->setGridLineWeight(row, column, edge, source->gridLineWeight(row, column, edge));
  for (int edge : kCellEdges) target->setGridVisibility(row, column, edge, source->gridVisibility(row, column, edge));
}

// The order matters: style and defaults first, then the size, then what is indexed by row or
// column, then row types and last the cells, so that a cell's own setting is not overwritten by a
// more general one.
void copyTable(OdDbDatabase* database, const OdDbTable* source)
{
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(database->getModelSpaceId(), OdDbObject::kForWrite);
  OdDbTablePtr target = OdDbTable::createObject();
  target->setDatabaseDefaults(database);
  target->setTableStyle(source->tableStyle());
  target->setColor(source->color(), true);
  target->setNumColumns(source->numColumns());
  target->setNumRows(source->numRows());
  for (OdUInt32 row = 0; row < source->numRows(); ++row) target->setRowHeight(row, source->rowHeight(row));
  for (OdUInt32 column = 0; column < source->numColumns(); ++column)
    target->setColumnWidth(column, source->columnWidth(column));
  OdGePoint3d at = source->position();
  // For a table that hangs down from its position, this leaves a gap of 2.0 above the source. With
  // the source at y 10 and a height of 24 the copy starts at y 36 and reaches down to 12.
  at.y += source->height() + 2.0;
  target->setPosition(at);
  target->setDirection(source->direction());
  target->setNormal(source->normal());
  for (int rowType : kRowTypes) copyRowTypeProperties(source, target.get(), rowType);
  for (int row = 0; row < int(source->numRows()); ++row)
    for (int column = 0; column < int(source->numColumns()); ++column) copyCell(source, target.get(), row, column);
  model->appendEntity(target.get());
  // The block that draws the table is built last, when all cells are filled and the table is in
  // the drawing.
  target->recomputeTableBlock(true);
}

void sampleTable(OdDbDatabase* database)
{
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(database->getModelSpaceId(), OdDbObject::kForWrite);
  OdDbTablePtr table = OdDbTable::createObject();
  OdDbDictionaryPtr named = exCustOpenAs<OdDbDictionary>(database->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
  OdDbDictionaryPtr styles = exCustOpenAs<OdDbDictionary>(named->getAt(OdString(u"ACAD_TABLESTYLE")), OdDbObject::kForRead);
  const OdDbObjectId standard = styles->getAt(OdString(u"Standard"));
  // A missing style ends in the open of the null id, as any other error of the build.
  standard.openObjectOrThrow();
  table->setTableStyle(standard);
  table->setDatabaseDefaults(model->database());
  table->setNumColumns(2);
  table->setNumRows(3);
  table->setColumnWidth(15.0);
  table->setRowHeight(8.0);
  table->setPosition(OdGePoint3d(1.4, 1.4, 0));
  model->appendEntity(table.get());
  table->recomputeTableBlock(true);
  // Index 3 equals the row count, so two rows of height 20 go in at the end, and the columns
  // likewise at index 2. The table grows from 3 by 2 to 5 rows by 4 columns.
  table->insertRows(3, 20.0, 2);
  table->insertColumns(2, 10.0, 2);
  // The column count is read after the insertion, so the merge spans columns 0 to 3 of the first
  // row.
  table->mergeCells(0, 0, 0, table->numColumns() - 1);
  // A second rebuild is needed because the new rows, columns and the merge came after the first
  // one.
  table->recomputeTableBlock(true);
}
}  // namespace

void exCustCmdtestTable(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 386);
  // A null selection becomes an empty array, so cancelling and picking nothing both end the
  // command silently.
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  if (ids.isEmpty()) return;
  OdDbObjectPtr object = ids[0].openObject(OdDbObject::kForWrite);
  // A name such as *T12 has *T as its first two characters. Any other block record is no table
  // either and leads to the sample table below.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  // A table's own block is only walked.
  if (!block.isNull() && block->getName().left(2) == OdString(u"*T")) {
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) it->entity();
    return;
  }
  OdDbTablePtr source = OdDbTable::castFrom(object.get());
  // Only the copying and building are guarded. Errors thrown by the selection or by the block walk
  // above leave the command.
  try {
    if (!source.isNull())
      copyTable(cmd.database.get(), source.get());
    else
      sampleTable(cmd.database.get());
  } catch (const OdError& error) {
    // Reported as a warning of the drawing's host; the command ends normally.
    if (OdDbHostAppServices* services = cmd.database->appServices())
      services->warningText(services->formatMessage(error.code()));
  }
}

// Opens what it finds for write and forces the rebuild even if a table has not changed.
void exCustCmdRECOMPUTETABLETABLE(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  cmd.database->startUndoRecord();
  OdDbSymbolTablePtr blocks = exCustOpenAs<OdDbSymbolTable>(cmd.database->getBlockTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    // Tables draw through anonymous blocks of their own, which the rebuild rewrites, so the walk
    // stays out of them. A table placed inside an anonymous block is therefore not rebuilt.
    if (block.isNull() || block->isAnonymous()) continue;
    for (OdDbObjectIteratorPtr entities = block->newIterator(); !entities->done(); entities->step()) {
      // An entity that does not open for write is passed over in the same way as one that is no
      // table.
      OdDbTablePtr table = OdDbTable::castFrom(entities->objectId().openObject(OdDbObject::kForWrite).get());
      if (!table.isNull()) table->recomputeTableBlock(true);
    }
  }
}
