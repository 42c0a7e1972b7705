// OdDbLinkedTableData: the operations on the shape of the table (rows and columns with the
// merged ranges kept in step) and on the cells and their contents.
#include "database/tables/OdDbLinkedTableData.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include <algorithm>
#include <vector>

namespace
{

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
void rangesAfterInsert(OdDbLinkedTableDataImpl& d, bool rows, OdInt32 index, OdInt32 count)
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
void rangesAfterDelete(OdDbLinkedTableDataImpl& d, bool rows, OdInt32 index, OdInt32 count, OdInt32 remaining)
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

OdLinkedCell& existingCell(OdDbLinkedTableDataImpl* d, int row, int column)
{
  OdLinkedCell* cell = d->cellAt(row, column);
  if (!cell) throw OdError(eInvalidInput);
  return *cell;
}

// A cell whose content may be changed.
OdLinkedCell& editableCell(OdDbLinkedTableDataImpl* d, int row, int column)
{
  OdLinkedCell& cell = existingCell(d, row, column);
  if ((cell.m_state & 0x3) != 0) throw OdError(eIsWriteProtected);
  return cell;
}

const OdCellContent* opsContentOf(const OdDbLinkedTableDataImpl* d, int row, int column, int index)
{
  const OdLinkedCell* cell = d->cellAt(row, column);
  return cell ? cell->contentAt(index) : nullptr;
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
  OdDbLinkedTableDataImpl* d = writeImpl(this);
  const int old = int(d->numColumnsOfData());
  for (OdLinkedRow& row : d->m_rows) row.m_cells.resize(row.m_cells.size() + OdUInt32(count));
  for (int i = 0; i < count; ++i) d->m_columns.push_back(newColumn());
  return old;
}

int OdDbLinkedTableData::insertColumns(int column, int count)
{
  if (count <= 0) throw OdError(eInvalidInput);
  OdDbLinkedTableDataImpl* d = writeImpl(this);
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
  OdDbLinkedTableDataImpl* d = writeImpl(this);
  const int old = int(d->m_rows.size());
  const OdUInt32 columns = d->numColumnsOfData() ? d->numColumnsOfData() : d->m_columns.size();
  for (int i = 0; i < count; ++i) d->m_rows.push_back(newRow(columns));
  return old;
}

int OdDbLinkedTableData::insertRows(int row, int count)
{
  if (count <= 0) throw OdError(eInvalidInput);
  OdDbLinkedTableDataImpl* d = writeImpl(this);
  const int rows = int(d->m_rows.size());
  if (row < 0 || row >= rows) return appendRows(count);
  const OdUInt32 columns = d->numColumnsOfData();
  odInsertCopies(d->m_rows, OdUInt32(row), OdUInt32(count), newRow(columns));
  rangesAfterInsert(*d, true, row, count);
  return row;
}

void OdDbLinkedTableData::deleteColumns(int column, int count)
{
  const OdDbLinkedTableDataImpl* r = readImpl(this);
  const int columns = int(r->numColumnsOfData());
  if (column < 0 || column >= columns || count < 0 || (column == 0 && count > columns - 1)) throw OdError(eInvalidInput);
  OdDbLinkedTableDataImpl* d = writeImpl(this);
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
  OdDbLinkedTableDataImpl* d = writeImpl(this);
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
  const OdDbLinkedTableDataImpl* d = readImpl(this);
  return column >= 0 && OdUInt32(column) < d->m_columns.size() ? d->m_columns[OdUInt32(column)].m_name : OdString();
}

void OdDbLinkedTableData::setColumnName(int column, const OdString& name)
{
  OdDbLinkedTableDataImpl* d = writeImpl(this);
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
  const OdCellContent* content = opsContentOf(readImpl(this), row, column, index);
  if (content) return content->m_contentType;
  return index == 0 ? OdCellContent::kValue : 0;
}

int OdDbLinkedTableData::contentType(int row, int column) const { return contentTypeAt(row, column, 0); }

OdString OdDbLinkedTableData::textAt(int row, int column, int index) const
{
  const OdCellContent* content = opsContentOf(readImpl(this), row, column, index);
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
  const OdCellContent* content = opsContentOf(readImpl(this), row, column, index);
  return content && content->m_contentType == OdCellContent::kField ? content->m_objectId : OdDbObjectId();
}

OdDbObjectId OdDbLinkedTableData::blockTableRecordIdAt(int row, int column, int index) const
{
  const OdCellContent* content = opsContentOf(readImpl(this), row, column, index);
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
OdCellContent& existingContent(OdDbLinkedTableDataImpl* d, int row, int column, int index)
{
  OdLinkedCell& cell = existingCell(d, row, column);
  OdCellContent* content = cell.contentAt(index);
  if (!content) throw OdError(eInvalidInput);
  if ((cell.m_state & 0x3) != 0) throw OdError(eIsWriteProtected);
  return *content;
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
  return attributeValue(opsContentOf(readImpl(this), row, column, index), attDefId);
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
  OdCellContent* content = cell.contentAt(index);
  if (!content) throw OdError(eNotApplicable);
  storeAttribute(*content, attDefId, value);
}

void OdDbLinkedTableData::setBlockAttributeValue(int row, int column, const OdDbObjectId& attDefId, const OdString& value)
{
  setBlockAttributeValueAt(row, column, 0, attDefId, value);
}

// ---- content formats and values ---------------------------------------------------------------

namespace
{
// The content of the index of a cell that holds at least one (a first one made when it holds
// none); an index past the contents: eInvalidInput.
OdCellContent& ensuredContent(OdLinkedCell& cell, int index)
{
  if (cell.m_contents.isEmpty()) cell.m_contents.push_back(OdCellContent());
  OdCellContent* content = cell.contentAt(index);
  if (!content) throw OdError(eInvalidInput);
  return *content;
}

// A cell whose format may be changed (state bits 0x10 and 0x20 clear).
OdLinkedCell& formatEditableCell(OdDbLinkedTableDataImpl* d, int row, int column)
{
  OdLinkedCell& cell = existingCell(d, row, column);
  if (cell.isFormatLocked()) throw OdError(eIsWriteProtected);
  return cell;
}
}  // namespace

void OdDbLinkedTableData::dataTypeAt(int row, int column, int index, int& dataType, int& unitType) const
{
  const OdDbLinkedTableDataImpl* d = readImpl(this);
  if (!d->cellAt(row, column)) throw OdError(eInvalidInput);
  const OdCellContent* content = opsContentOf(d, row, column, index);
  if (!content) throw OdError(eInvalidInput);
  dataType = content->m_format.m_dataType;
  unitType = content->m_format.m_unitType;
}

void OdDbLinkedTableData::dataType(int row, int column, int& dataType, int& unitType) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  if (!cell) throw OdError(eInvalidInput);
  const OdCellFormat fallback;
  const OdCellFormat& f = cell->m_contents.isEmpty() ? fallback : cell->m_contents[0].m_format;
  dataType = f.m_dataType;
  unitType = f.m_unitType;
}

void OdDbLinkedTableData::setDataTypeAt(int row, int column, int index, int dataType, int unitType)
{
  OdCellFormat& f = ensuredContent(editableCell(writeImpl(this), row, column), index).m_format;
  f.m_hasData = 1;
  f.m_unitType = unitType;
  f.m_dataType = dataType;
}

void OdDbLinkedTableData::setDataType(int row, int column, int dataType, int unitType)
{
  setDataTypeAt(row, column, 0, dataType, unitType);
}

OdString OdDbLinkedTableData::dataFormatAt(int row, int column, int index) const
{
  const OdCellContent* content = opsContentOf(readImpl(this), row, column, index);
  return content ? content->m_format.m_valueFormat : OdString();
}

OdString OdDbLinkedTableData::dataFormat(int row, int column) const { return dataFormatAt(row, column, 0); }

void OdDbLinkedTableData::setDataFormatAt(int row, int column, int index, const OdString& format)
{
  ensuredContent(formatEditableCell(writeImpl(this), row, column), index).m_format.m_valueFormat = format;
}

void OdDbLinkedTableData::setDataFormat(int row, int column, const OdString& format)
{
  setDataFormatAt(row, column, 0, format);
}

OdValue OdDbLinkedTableData::valueAt(int row, int column, int index, int) const
{
  const OdCellContent* content = opsContentOf(readImpl(this), row, column, index);
  return content ? content->m_value : OdValue();
}

void OdDbLinkedTableData::setValueAt(int row, int column, int index, const OdValue& value)
{
  OdLinkedCell& cell = editableCell(writeImpl(this), row, column);
  if (cell.m_contents.isEmpty()) index = 0;
  OdCellContent& content = ensuredContent(cell, index);
  content.m_value = value;
  content.m_contentType = OdCellContent::kValue;
}

void OdDbLinkedTableData::setValueWithOption(int row, int column, int index, const OdValue& value, int)
{
  assertWriteEnabled();
  setValueAt(row, column, index, value);
}

OdString OdDbLinkedTableData::textWithOption(int row, int column, int index, int) const
{
  assertReadEnabled();
  return textAt(row, column, index);
}

namespace
{
// A field content's object must be a field; it is opened and let go again.
void checkFieldContent(const OdCellContent* content)
{
  if (!content || content->m_contentType != OdCellContent::kField || content->m_objectId.isNull()) return;
  OdDbObjectPtr object = content->m_objectId.openObject();
  if (!object.isNull() && OdDbField::castFrom(object.get()).isNull())
    throw OdError_NotThatKindOfClass(object->isA(), OdDbField::desc());
}
}  // namespace

bool OdDbLinkedTableData::fieldContentQuery(int row, int column, int index) const
{
  checkFieldContent(opsContentOf(readImpl(this), row, column, index));
  return false;
}

OdString OdDbLinkedTableData::fieldContentString(int row, int column, int index) const
{
  const OdCellContent* content = opsContentOf(readImpl(this), row, column, index);
  if (!content) throw OdError(eInvalidInput);
  checkFieldContent(content);
  return OdString();
}

void OdDbLinkedTableData::setFieldContentString(int, int, int, const OdString&) { assertWriteEnabled(); }

OdDbFieldPtr OdDbLinkedTableData::getField(int row, int column, int index, OdDbObject::OpenMode mode) const
{
  const OdCellContent* content = opsContentOf(readImpl(this), row, column, index);
  if (!content || content->m_contentType != OdCellContent::kField || content->m_objectId.isNull())
    return OdDbFieldPtr();
  return OdDbField::castFrom(content->m_objectId.openObject(mode).get());
}

void OdDbLinkedTableData::unimplementedContentOperation(int, int, int, int)
{
  assertWriteEnabled();
  throw OdError(eNotImplementedYet);
}

void OdDbLinkedTableData::unimplementedCellOperation(int)
{
  assertWriteEnabled();
  throw OdError(eNotImplementedYet);
}

// ---- custom data ------------------------------------------------------------------------------

namespace
{
// The custom data word of a column (-1, column), a row (row, -1) or a cell; null for (-1, -1)
// and for what is missing.
template <class D>
auto customWord(D* d, int row, int column) -> decltype(&d->m_rows[0].m_customData)
{
  if (row == -1 && column == -1) return nullptr;
  if (row == -1) {
    if (column < 0 || OdUInt32(column) >= d->numColumnsOfData() || OdUInt32(column) >= d->m_columns.size())
      return nullptr;
    return &d->m_columns[OdUInt32(column)].m_customData;
  }
  if (column == -1) return row >= 0 && OdUInt32(row) < d->m_rows.size() ? &d->m_rows[OdUInt32(row)].m_customData : nullptr;
  auto* cell = d->cellAt(row, column);
  return cell ? &cell->m_customData : nullptr;
}

// The data map of a column (-1, column), a row (row, -1) or a cell; null when missing.
template <class D>
auto dataMapOf(D* d, int row, int column) -> decltype(&d->m_rows[0].m_dataMap)
{
  if (row == -1) {
    return column >= 0 && OdUInt32(column) < d->m_columns.size() ? &d->m_columns[OdUInt32(column)].m_dataMap : nullptr;
  }
  if (column == -1) return row >= 0 && OdUInt32(row) < d->m_rows.size() ? &d->m_rows[OdUInt32(row)].m_dataMap : nullptr;
  auto* cell = d->cellAt(row, column);
  return cell ? &cell->m_dataMap : nullptr;
}
}  // namespace

int OdDbLinkedTableData::customData(int row, int column) const
{
  const OdInt32* word = customWord(readImpl(this), row, column);
  return word ? *word : 0;
}

void OdDbLinkedTableData::setCustomData(int row, int column, int value)
{
  OdInt32* word = customWord(writeImpl(this), row, column);
  if (!word) throw OdError(eInvalidInput);
  *word = value;
}

OdValue OdDbLinkedTableData::customDataValue(int row, int column, const OdString& key) const
{
  const OdDataMap* map = dataMapOf(readImpl(this), row, column);
  if (!map) throw OdError(eInvalidInput);
  for (const OdDataMapItem& item : *map)
    if (item.m_key == key) return item.m_value;
  throw OdError(eKeyNotFound);
}

void OdDbLinkedTableData::setCustomDataValue(int row, int column, const OdString& key, const OdValue* value)
{
  OdDataMap* map = dataMapOf(writeImpl(this), row, column);
  if (!map) return;
  for (OdUInt32 i = 0; i < map->size(); ++i) {
    if ((*map)[i].m_key != key) continue;
    if (value) (*map)[i].m_value = *value;
    else map->removeAt(i);
    return;
  }
  if (!value) return;
  OdDataMapItem item;
  item.m_key = key;
  item.m_value = *value;
  map->push_back(item);
}

// ---- data links -------------------------------------------------------------------------------

namespace
{
// The origin of the linked range holding a linked cell: scanning back from the cell, row by
// row, the first origin whose extent reaches it. False when the cell is not linked or no
// origin covers it.
bool findLinkOrigin(const OdDbLinkedTableDataImpl* d, int& row, int& column)
{
  const OdLinkedCell* cell = d->cellAt(row, column);
  if (!cell || !(cell->m_state & 0x4)) return false;
  for (int r = row; r >= 0; --r)
    for (int c = column; c >= 0; --c) {
      const OdLinkedCell* origin = d->cellAt(r, c);
      if (origin && origin->m_hasDataLink && row < r + origin->m_linkedRowCount &&
          column < c + origin->m_linkedColumnCount) {
        row = r;
        column = c;
        return true;
      }
    }
  return false;
}

void unlink(OdLinkedCell& cell)
{
  cell.m_state &= ~0x5;
  cell.m_hasDataLink = 0;
  cell.m_dataLinkId = OdDbObjectId();
  cell.m_linkedRowCount = 0;
  cell.m_linkedColumnCount = 0;
}

// The data link of an id, opened for read: not one raises eNotThatKindOfClass.
OdDbDataLinkPtr openedDataLink(const OdDbObjectId& id)
{
  OdDbDataLinkPtr link = OdDbDataLink::castFrom(id.openObject().get());
  if (link.isNull()) throw OdError(eNotThatKindOfClass);
  return link;
}
}  // namespace

bool OdDbLinkedTableData::isLinked(int row, int column) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  return cell && (cell->m_state & 0x4) != 0;
}

int OdDbLinkedTableData::dataLinkIds(const OdCellRange& range, OdDbObjectIdArray& ids) const
{
  const OdDbLinkedTableDataImpl* d = readImpl(this);
  if (!d->cellAt(range.m_bottomRow, range.m_rightColumn) || !d->cellAt(range.m_topRow, range.m_leftColumn)) return 0;
  for (int r = range.m_topRow; r <= range.m_bottomRow; ++r)
    for (int c = range.m_leftColumn; c <= range.m_rightColumn; ++c) {
      const OdLinkedCell* cell = d->cellAt(r, c);
      if (cell && cell->m_hasDataLink) ids.push_back(cell->m_dataLinkId);
    }
  return int(ids.size());
}

OdDbObjectId OdDbLinkedTableData::dataLinkId(int row, int column) const
{
  const OdDbLinkedTableDataImpl* d = readImpl(this);
  if (!findLinkOrigin(d, row, column)) return OdDbObjectId();
  return d->cellAt(row, column)->m_dataLinkId;
}

OdDbDataLinkPtr OdDbLinkedTableData::getDataLink(int row, int column, OdDbObject::OpenMode mode) const
{
  const OdDbObjectId id = dataLinkId(row, column);
  if (id.isNull()) return OdDbDataLinkPtr();
  return OdDbDataLink::castFrom(id.openObject(mode).get());
}

void OdDbLinkedTableData::setDataLinkForRange(const OdCellRange&, const OdDbObjectId& dataLinkId, bool)
{
  openedDataLink(dataLinkId);
  throw OdError(eNotImplementedYet);
}

void OdDbLinkedTableData::setDataLink(int row, int column, const OdDbObjectId& dataLinkId, bool)
{
  if (dataLinkId.isNull()) throw OdError(eInvalidInput);
  openedDataLink(dataLinkId);
  OdLinkedCell& cell = existingCell(writeImpl(this), row, column);
  cell.m_hasDataLink = 1;
  cell.m_dataLinkId = dataLinkId;
  cell.m_state |= 0x4;
}

OdCellRange OdDbLinkedTableData::dataLinkRange(int row, int column) const
{
  const OdDbLinkedTableDataImpl* d = readImpl(this);
  OdCellRange range;
  if (!findLinkOrigin(d, row, column)) return range;
  const OdLinkedCell* origin = d->cellAt(row, column);
  range.m_topRow = row;
  range.m_leftColumn = column;
  range.m_bottomRow = row + origin->m_linkedRowCount - 1;
  range.m_rightColumn = column + origin->m_linkedColumnCount - 1;
  return range;
}

void OdDbLinkedTableData::removeAllDataLinks()
{
  OdDbLinkedTableDataImpl* d = writeImpl(this);
  const OdUInt32 columns = d->numColumnsOfData();
  for (OdLinkedRow& row : d->m_rows)
    for (OdUInt32 c = 0; c < columns && c < row.m_cells.size(); ++c)
      if (row.m_cells[c].m_state & 0x4) unlink(row.m_cells[c]);
}

void OdDbLinkedTableData::removeDataLink(int row, int column)
{
  OdDbLinkedTableDataImpl* d = writeImpl(this);
  if (!findLinkOrigin(d, row, column)) throw OdError(eInvalidInput);
  const OdLinkedCell& origin = *d->cellAt(row, column);
  const int lastRow = row + origin.m_linkedRowCount - 1, lastColumn = column + origin.m_linkedColumnCount - 1;
  for (int r = row; r <= lastRow; ++r)
    for (int c = column; c <= lastColumn; ++c)
      if (OdLinkedCell* cell = d->cellAt(r, c)) unlink(*cell);
}

void OdDbLinkedTableData::unimplementedDataLinkUpdate(int, int) { throw OdError(eNotImplementedYet); }
void OdDbLinkedTableData::unimplementedDataLinkUpdate2(int, int) { throw OdError(eNotImplementedYet); }

// ---- clearing and copying ---------------------------------------------------------------------

void OdDbLinkedTableData::clear()
{
  OdDbLinkedTableDataImpl* d = writeImpl(this);
  d->m_rows.clear();
  d->m_columns.clear();
  d->m_fieldIds.clear();
  d->m_mergedRanges.clear();
}

void OdDbLinkedTableData::copyRange(const OdDbLinkedTableData* source, int flags, const OdCellRange& from,
                                    const OdCellRange& to, int)
{
  OdDbLinkedTableDataImpl* d = writeImpl(this);
  if (!source) throw OdError(eInvalidInput);
  const OdDbLinkedTableDataImpl* s =
      static_cast<const OdDbLinkedTableDataImpl*>(OdDbObjectImpl::getImpl(source));
  const int tr = to.m_topRow, tc = to.m_leftColumn;
  const int height = from.m_bottomRow - from.m_topRow + 1, width = from.m_rightColumn - from.m_leftColumn + 1;
  if (d->m_rows.isEmpty() || tr < 0 || tc < 0 || int(d->m_rows.size()) < tr + height ||
      int(d->numColumnsOfData()) < tc + width)
    return;
  if (height <= 0 || width <= 0 || !s->cellAt(from.m_topRow, from.m_leftColumn) ||
      !s->cellAt(from.m_bottomRow, from.m_rightColumn))
    throw OdError(eInvalidIndex);
  // The source may be this data: its rows are read from a copy.
  const OdArray<OdLinkedRow> rows = s->m_rows;
  const OdArray<OdLinkedColumn> columns = s->m_columns;
  for (int i = from.m_topRow; i <= from.m_bottomRow; ++i) {
    const OdLinkedRow& in = rows[OdUInt32(i)];
    OdLinkedRow& out = d->m_rows[OdUInt32(tr + i - from.m_topRow)];
    for (int j = from.m_leftColumn; j <= from.m_rightColumn; ++j) {
      const OdUInt32 target = OdUInt32(tc + j - from.m_leftColumn);
      if (OdUInt32(j) >= in.m_cells.size() || target >= out.m_cells.size()) throw OdError(eInvalidIndex);
      out.m_cells[target] = in.m_cells[OdUInt32(j)];
    }
    out.m_cellStyleId = in.m_cellStyleId;
    out.m_format = in.m_format;
    if (flags & 0x1000000) out.m_height = in.m_height;
  }
  if (flags & 0x2000000)
    for (int j = from.m_leftColumn; j <= from.m_rightColumn; ++j)
      if (OdUInt32(j) < columns.size() && OdUInt32(tc + j - from.m_leftColumn) < d->m_columns.size())
        d->m_columns[OdUInt32(tc + j - from.m_leftColumn)].m_width = columns[OdUInt32(j)].m_width;
  if (flags & 0x8000000) d->m_tableFormat = s->m_tableFormat;
  if (flags & 0x10000) return;
  // The ranges whose top-left cell lies in the source range, in the order of their top-left
  // cells row by row (a range reaching past it is copied whole).
  std::vector<OdCellRange> moved;
  for (const OdCellRange& range : s->m_mergedRanges)
    if (from.m_topRow <= range.m_topRow && range.m_topRow <= from.m_bottomRow &&
        from.m_leftColumn <= range.m_leftColumn && range.m_leftColumn <= from.m_rightColumn)
      moved.push_back(range);
  std::stable_sort(moved.begin(), moved.end(), [](const OdCellRange& a, const OdCellRange& b) {
    return a.m_topRow != b.m_topRow ? a.m_topRow < b.m_topRow : a.m_leftColumn < b.m_leftColumn;
  });
  for (OdCellRange range : moved) {
    range.m_topRow += tr - from.m_topRow;
    range.m_bottomRow += tr - from.m_topRow;
    range.m_leftColumn += tc - from.m_leftColumn;
    range.m_rightColumn += tc - from.m_leftColumn;
    d->m_mergedRanges.push_back(range);
  }
}

void OdDbLinkedTableData::copyFrom(const OdDbLinkedTableData* source, int flags)
{
  assertWriteEnabled();
  if (!source) throw OdError(eInvalidInput);
  const OdDbLinkedTableDataImpl* s =
      static_cast<const OdDbLinkedTableDataImpl*>(OdDbObjectImpl::getImpl(source));
  OdCellRange whole;
  whole.m_topRow = whole.m_leftColumn = 0;
  whole.m_bottomRow = int(s->m_rows.size()) - 1;
  whole.m_rightColumn = int(s->numColumnsOfData()) - 1;
  OdCellRange origin;
  origin.m_topRow = origin.m_leftColumn = 0;
  copyRange(source, flags, whole, origin);
}
