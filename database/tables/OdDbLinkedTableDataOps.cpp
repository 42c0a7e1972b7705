// OdDbLinkedTableData: the operations on the shape of the table (rows and columns with the
// merged ranges kept in step) and on the cells and their contents.
#include "database/tables/OdDbLinkedTableData.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "runtime/OdError.h"
#include <algorithm>

namespace
{
using Impl = OdDbLinkedTableDataImpl;

OdLinkedRow newRow(OdUInt32 columns)
{
  OdLinkedRow row;
  row.m_format.m_kind = OdCellFormat::kRow;
  row.m_cells.resize(columns);
  return row;
}

OdLinkedColumn newColumn()
{
  OdLinkedColumn column;
  column.m_format.m_kind = OdCellFormat::kColumn;
  return column;
}

// The two sides of a range along rows or along columns.
struct Span
{
  OdInt32& first;
  OdInt32& last;
};
Span spanOf(OdCellRange& range, bool rows)
{
  return rows ? Span{range.m_topRow, range.m_bottomRow} : Span{range.m_leftColumn, range.m_rightColumn};
}

// New rows or columns before the index: a range that starts there or beyond moves on; a range
// that starts just before the index and reaches it grows by the count.
void rangesAfterInsert(Impl& d, bool rows, OdInt32 index, OdInt32 count)
{
  for (OdCellRange& range : d.m_mergedRanges) {
    Span span = spanOf(range, rows);
    if (span.first >= index) {
      span.first += count;
      span.last += count;
    } else if (index > 0 && span.first == index - 1 && span.last >= index) {
      span.last += count;
    }
  }
}

// Rows or columns gone from the index on: ranges before stay, ranges after move back, ranges
// across shrink and go when nothing of them is left.
void rangesAfterDelete(Impl& d, bool rows, OdInt32 index, OdInt32 count, OdInt32 remaining)
{
  for (OdUInt32 i = d.m_mergedRanges.size(); i-- > 0;) {
    Span span = spanOf(d.m_mergedRanges[i], rows);
    if (span.last < index) continue;
    if (span.first >= index + count) {
      span.first -= count;
      span.last -= count;
      continue;
    }
    bool gone = span.first >= remaining;
    if (!gone) {
      span.last = span.last - count < index ? index - 1 : span.last - count;
      gone = span.last < span.first;
    }
    if (gone) d.m_mergedRanges.removeAt(i);
  }
}

OdLinkedCell& existingCell(Impl* d, int row, int column)
{
  OdLinkedCell* cell = d->cellAt(row, column);
  if (!cell) throw OdError(eInvalidInput);
  return *cell;
}

// A cell whose content may be changed.
OdLinkedCell& editableCell(Impl* d, int row, int column)
{
  OdLinkedCell& cell = existingCell(d, row, column);
  if ((cell.m_state & 0x3) != 0) throw OdError(eIsWriteProtected);
  return cell;
}

const OdCellContent* contentOf(const Impl* d, int row, int column, int index)
{
  const OdLinkedCell* cell = d->cellAt(row, column);
  if (!cell || index < 0 || OdUInt32(index) >= cell->m_contents.size()) return nullptr;
  return &cell->m_contents[OdUInt32(index)];
}

void makeText(OdCellContent& content, const OdString& text)
{
  content.m_contentType = OdCellContent::kValue;
  content.m_objectId = OdDbObjectId();
  content.m_value = OdValue();
  content.m_value.set(text);
}
}  // namespace

// ---- rows and columns -------------------------------------------------------------------------

int OdDbLinkedTableData::appendColumns(int count)
{
  if (count <= 0) throw OdError(eInvalidInput);
  Impl* d = writeImpl(this);
  const int old = int(d->numColumnsOfData());
  for (OdLinkedRow& row : d->m_rows) row.m_cells.resize(row.m_cells.size() + OdUInt32(count));
  for (int i = 0; i < count; ++i) d->m_columns.push_back(newColumn());
  return old;
}

int OdDbLinkedTableData::insertColumns(int column, int count)
{
  if (count <= 0) throw OdError(eInvalidInput);
  Impl* d = writeImpl(this);
  const int columns = int(d->numColumnsOfData());
  if (column < 0 || column >= columns) return appendColumns(count);
  for (OdLinkedRow& row : d->m_rows) odInsertCopies(row.m_cells, OdUInt32(column), OdUInt32(count), OdLinkedCell());
  odInsertCopies(d->m_columns, std::min(OdUInt32(column), d->m_columns.size()), OdUInt32(count), newColumn());
  rangesAfterInsert(*d, false, column, count);
  return column;
}

int OdDbLinkedTableData::appendRows(int count)
{
  if (count <= 0) throw OdError(eInvalidInput);
  Impl* d = writeImpl(this);
  const int old = int(d->m_rows.size());
  const OdUInt32 columns = d->numColumnsOfData() ? d->numColumnsOfData() : d->m_columns.size();
  for (int i = 0; i < count; ++i) d->m_rows.push_back(newRow(columns));
  return old;
}

int OdDbLinkedTableData::insertRows(int row, int count)
{
  if (count <= 0) throw OdError(eInvalidInput);
  Impl* d = writeImpl(this);
  const int rows = int(d->m_rows.size());
  if (row < 0 || row >= rows) return appendRows(count);
  const OdUInt32 columns = d->numColumnsOfData();
  odInsertCopies(d->m_rows, OdUInt32(row), OdUInt32(count), newRow(columns));
  rangesAfterInsert(*d, true, row, count);
  return row;
}

void OdDbLinkedTableData::deleteColumns(int column, int count)
{
  const Impl* r = readImpl(this);
  const int columns = int(r->numColumnsOfData());
  if (column < 0 || column >= columns || count < 0 || (column == 0 && count > columns - 1)) throw OdError(eInvalidInput);
  Impl* d = writeImpl(this);
  if (column + count > columns) count = columns - column;
  if (count == 0) return;
  for (OdLinkedRow& row : d->m_rows) row.m_cells.removeSubArray(OdUInt32(column), OdUInt32(column + count - 1));
  if (OdUInt32(column) < d->m_columns.size())
    d->m_columns.removeSubArray(OdUInt32(column), std::min(OdUInt32(column + count), d->m_columns.size()) - 1);
  rangesAfterDelete(*d, false, column, count, columns - count);
}

void OdDbLinkedTableData::deleteRows(int row, int count)
{
  const int rows = int(readImpl(this)->m_rows.size());
  if (row < 0 || row >= rows || count < 0 || (row == 0 && count > rows - 1)) throw OdError(eInvalidInput);
  Impl* d = writeImpl(this);
  if (row + count > rows) count = rows - row;
  if (count == 0) return;
  d->m_rows.removeSubArray(OdUInt32(row), OdUInt32(row + count - 1));
  rangesAfterDelete(*d, true, row, count, rows - count);
}

bool OdDbLinkedTableData::canInsert(int, bool) const
{
  assertReadEnabled();
  return true;
}

bool OdDbLinkedTableData::canDelete(int, int, bool) const
{
  assertReadEnabled();
  return true;
}

OdString OdDbLinkedTableData::columnName(int column) const
{
  const Impl* d = readImpl(this);
  return column >= 0 && OdUInt32(column) < d->m_columns.size() ? d->m_columns[OdUInt32(column)].m_name : OdString();
}

void OdDbLinkedTableData::setColumnName(int column, const OdString& name)
{
  Impl* d = writeImpl(this);
  if (column >= 0 && OdUInt32(column) < d->m_columns.size()) d->m_columns[OdUInt32(column)].m_name = name;
}

// ---- cells ------------------------------------------------------------------------------------

bool OdDbLinkedTableData::isContentEditable(int row, int column) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  return cell && (cell->m_state & 0x3) == 0;
}

int OdDbLinkedTableData::cellState(int row, int column) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  return cell ? cell->m_state : 0;
}

void OdDbLinkedTableData::setCellState(int row, int column, int state)
{
  OdLinkedCell& cell = existingCell(writeImpl(this), row, column);
  cell.m_state = (state & ~0x4) | (cell.m_state & 0x4);
}

OdString OdDbLinkedTableData::toolTip(int row, int column) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  return cell ? cell->m_toolTip : OdString();
}

void OdDbLinkedTableData::setToolTip(int row, int column, const OdString& text)
{
  existingCell(writeImpl(this), row, column).m_toolTip = text;
}

// ---- contents ---------------------------------------------------------------------------------

int OdDbLinkedTableData::createContent(int row, int column, int index)
{
  OdLinkedCell& cell = existingCell(writeImpl(this), row, column);
  if (index < 0 || OdUInt32(index) >= cell.m_contents.size()) {
    cell.m_contents.push_back(OdCellContent());
    return int(cell.m_contents.size()) - 1;
  }
  cell.m_contents.insertAt(OdUInt32(index), OdCellContent());
  return index;
}

void OdDbLinkedTableData::deleteContents(int row, int column)
{
  editableCell(writeImpl(this), row, column).m_contents.clear();
}

void OdDbLinkedTableData::deleteContent(int row, int column, int index)
{
  OdLinkedCell* cell = writeImpl(this)->cellAt(row, column);
  if (!cell || (cell->m_state & 0x3) != 0) throw OdError(eIsWriteProtected);
  if (index >= 0 && OdUInt32(index) < cell->m_contents.size()) cell->m_contents.removeAt(OdUInt32(index));
}

int OdDbLinkedTableData::contentTypeAt(int row, int column, int index) const
{
  const OdCellContent* content = contentOf(readImpl(this), row, column, index);
  if (content) return content->m_contentType;
  return index == 0 ? OdCellContent::kValue : 0;
}

int OdDbLinkedTableData::contentType(int row, int column) const { return contentTypeAt(row, column, 0); }

OdString OdDbLinkedTableData::textAt(int row, int column, int index) const
{
  const OdCellContent* content = contentOf(readImpl(this), row, column, index);
  if (!content || content->m_contentType != OdCellContent::kValue) return OdString();
  OdString text;
  if (!content->m_value.get(text)) text = content->m_value.formattedValue();
  return text;
}

OdString OdDbLinkedTableData::text(int row, int column) const { return textAt(row, column, 0); }

void OdDbLinkedTableData::setTextAt(int row, int column, int index, const OdString& text)
{
  OdLinkedCell& cell = editableCell(writeImpl(this), row, column);
  if (index < 0 || OdUInt32(index) >= cell.m_contents.size()) {
    cell.m_contents.push_back(OdCellContent());
    index = int(cell.m_contents.size()) - 1;
  }
  makeText(cell.m_contents[OdUInt32(index)], text);
}

void OdDbLinkedTableData::setText(int row, int column, const OdString& text)
{
  OdLinkedCell& cell = editableCell(writeImpl(this), row, column);
  if (cell.m_contents.isEmpty()) cell.m_contents.push_back(OdCellContent());
  makeText(cell.m_contents[0], text);
}

OdDbObjectId OdDbLinkedTableData::fieldIdAt(int row, int column, int index) const
{
  const OdCellContent* content = contentOf(readImpl(this), row, column, index);
  return content && content->m_contentType == OdCellContent::kField ? content->m_objectId : OdDbObjectId();
}

OdDbObjectId OdDbLinkedTableData::blockTableRecordIdAt(int row, int column, int index) const
{
  const OdCellContent* content = contentOf(readImpl(this), row, column, index);
  return content && content->m_contentType == OdCellContent::kBlock ? content->m_objectId : OdDbObjectId();
}

OdDbObjectId OdDbLinkedTableData::fieldId(int row, int column) const { return fieldIdAt(row, column, 0); }
OdDbObjectId OdDbLinkedTableData::blockTableRecordId(int row, int column) const
{
  return blockTableRecordIdAt(row, column, 0);
}

namespace
{
// The content of the index of an editable cell; a missing one: eInvalidInput.
OdCellContent& existingContent(Impl* d, int row, int column, int index)
{
  OdLinkedCell& cell = existingCell(d, row, column);
  if (index < 0 || OdUInt32(index) >= cell.m_contents.size()) throw OdError(eInvalidInput);
  if ((cell.m_state & 0x3) != 0) throw OdError(eIsWriteProtected);
  return cell.m_contents[OdUInt32(index)];
}

// Calls the step for each attribute definition of the block record that opens, in order.
template <class Step>
void forEachAttributeDefinition(const OdDbObjectId& blockId, Step step)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  if (block.isNull() || !block->hasAttributeDefinitions()) return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(it->objectId().openObject().get());
    if (!definition.isNull() && step(*definition)) return;
  }
}

void makeBlock(OdCellContent& content, const OdDbObjectId& blockId)
{
  content.m_contentType = OdCellContent::kBlock;
  content.m_objectId = blockId;
  content.m_value = OdValue();
  content.m_format.m_propertyMask = OdCellFormat::kScale;
  content.m_format.m_hasData = 1;
  OdInt32 position = 0;
  forEachAttributeDefinition(blockId, [&](const OdDbAttributeDefinition& definition) {
    if (!definition.isConstant()) {
      OdCellAttribute attribute;
      attribute.m_attDefId = definition.objectId();
      attribute.m_index = ++position;
      content.m_attributes.push_back(attribute);
    }
    return false;
  });
}

OdString attributeValue(const OdCellContent* content, const OdDbObjectId& attDefId)
{
  if (!content || content->m_contentType != OdCellContent::kBlock) return OdString();
  for (const OdCellAttribute& attribute : content->m_attributes)
    if (attribute.m_attDefId == attDefId) return attribute.m_value;
  OdString text;
  if (!content->m_objectId.isNull())
    forEachAttributeDefinition(content->m_objectId, [&](const OdDbAttributeDefinition& definition) {
      if (definition.objectId() != attDefId) return false;
      text = definition.textString();
      return true;
    });
  return text;
}

void storeAttribute(OdCellContent& content, const OdDbObjectId& attDefId, const OdString& value)
{
  if (content.m_contentType != OdCellContent::kBlock) throw OdError(eNotApplicable);
  for (OdCellAttribute& attribute : content.m_attributes)
    if (attribute.m_attDefId == attDefId) {
      attribute.m_value = value;
      return;
    }
  OdCellAttribute attribute;
  attribute.m_attDefId = attDefId;
  attribute.m_value = value;
  attribute.m_index = content.m_attributes.isEmpty() ? 1 : content.m_attributes.last().m_index + 1;
  content.m_attributes.push_back(attribute);
}
}  // namespace

void OdDbLinkedTableData::setFieldIdAt(int row, int column, int index, const OdDbObjectId& id)
{
  OdCellContent& content = existingContent(writeImpl(this), row, column, index);
  content.m_contentType = OdCellContent::kField;
  content.m_objectId = id;
  content.m_value = OdValue();
  content.m_attributes.clear();
}

void OdDbLinkedTableData::setFieldId(int row, int column, const OdDbObjectId& id) { setFieldIdAt(row, column, 0, id); }

void OdDbLinkedTableData::setBlockTableRecordIdAt(int row, int column, int index, const OdDbObjectId& blockId)
{
  makeBlock(existingContent(writeImpl(this), row, column, index), blockId);
}

void OdDbLinkedTableData::setBlockTableRecordId(int row, int column, const OdDbObjectId& blockId)
{
  setBlockTableRecordIdAt(row, column, 0, blockId);
}

OdString OdDbLinkedTableData::blockAttributeValueAt(int row, int column, int index, const OdDbObjectId& attDefId) const
{
  return attributeValue(contentOf(readImpl(this), row, column, index), attDefId);
}

OdString OdDbLinkedTableData::blockAttributeValue(int row, int column, const OdDbObjectId& attDefId) const
{
  return blockAttributeValueAt(row, column, 0, attDefId);
}

void OdDbLinkedTableData::setBlockAttributeValueAt(int row, int column, int index, const OdDbObjectId& attDefId,
                                                   const OdString& value)
{
  if (attDefId.isNull()) throw OdError(eInvalidInput);
  OdLinkedCell& cell = editableCell(writeImpl(this), row, column);
  if (index < 0 || OdUInt32(index) >= cell.m_contents.size()) throw OdError(eNotApplicable);
  storeAttribute(cell.m_contents[OdUInt32(index)], attDefId, value);
}

void OdDbLinkedTableData::setBlockAttributeValue(int row, int column, const OdDbObjectId& attDefId, const OdString& value)
{
  setBlockAttributeValueAt(row, column, 0, attDefId, value);
}
