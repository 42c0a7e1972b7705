// OdDbLinkedTableData: the rows, columns, cells and cell contents of a table's content, with
// their custom data and data links.
#pragma once
#include "database/fields/OdDbField.h"
#include "database/fields/OdValue.h"
#include "database/tables/OdDbDataLink.h"
#include "database/tables/OdDbLinkedData.h"

struct OdCellRange;

class OdDbLinkedTableData : public OdDbLinkedData
{
public:
  KIT_RX_DECLARE(OdDbLinkedTableData);

  // Rows and the cells of row 0.
  virtual int numRows() const;
  virtual int numColumns() const;
  // Resizes to rows x columns: records kept where they exist, new rows and columns default
  // (their formats of the row and column kinds); merged ranges that no longer fit go. A
  // negative count: OdError eInvalidInput.
  virtual void setSize(int rows, int columns);
  // The contents of a cell: a missing cell raises eInvalidInput.
  virtual int numContents(int row, int column) const;
  // The value of the cell's first content (an empty value when there is none or the cell is
  // missing); setting it makes that content a value content, adding it when the cell has
  // none. A missing cell: eInvalidInput; a locked cell (state 0x1 or 0x2): eIsWriteProtected.
  virtual OdValue value(int row, int column) const;
  virtual void setValue(int row, int column, const OdValue& value);

  // Rows and columns added at the end (the old count returned) or inserted before the index
  // (a negative index or one past the last appends; the index returned); merged ranges keep
  // step. A count not above 0: eInvalidInput before anything changes.
  virtual int appendColumns(int count);
  virtual int insertColumns(int column, int count);
  virtual int appendRows(int count);
  virtual int insertRows(int row, int count);
  // Removes rows or columns from the index on (the count cut at the last one); the first
  // row or column never goes with all the others. A negative index, one past the last, or
  // the index 0 with a count above the others: eInvalidInput. Merged ranges shrink with them
  // and go when nothing of them is left.
  virtual void deleteColumns(int column, int count);
  virtual void deleteRows(int row, int count);
  // Always true: the arguments are not examined.
  virtual bool canInsert(int index, bool isRow) const;
  virtual bool canDelete(int index, int count, bool isRow) const;
  // The name of a column record (empty for none); setting one outside changes nothing.
  virtual OdString columnName(int column) const;
  virtual void setColumnName(int column, const OdString& name);
  // The cell exists and its content is not locked (state bits 0x1 and 0x2).
  virtual bool isContentEditable(int row, int column) const;
  // The cell's state (0 for none); the linked bit 0x4 keeps its old value. A missing cell:
  // eInvalidInput.
  virtual int cellState(int row, int column) const;
  virtual void setCellState(int row, int column, int state);
  virtual OdString toolTip(int row, int column) const;
  virtual void setToolTip(int row, int column, const OdString& text);
  // Inserts a new content (type 0) at the index and returns it; an index outside the
  // contents appends. A missing cell: eInvalidInput.
  virtual int createContent(int row, int column, int index);
  // Every content, or the one of the index (none there: nothing). A missing cell:
  // eInvalidInput (deleteContent: eIsWriteProtected), a locked one eIsWriteProtected.
  virtual void deleteContents(int row, int column);
  virtual void deleteContent(int row, int column, int index);
  // The content's type (1 value, 2 field, 4 block, 0 unset); past the contents 1 for the
  // index 0 and 0 for the others.
  virtual int contentTypeAt(int row, int column, int index) const;
  virtual int contentType(int row, int column) const;
  // The text of a value content (empty for the others and for none).
  virtual OdString textAt(int row, int column, int index) const;
  virtual OdString text(int row, int column) const;
  // Makes the content a value content of the text; setTextAt past the contents appends one,
  // setText makes content 0 when there is none. A missing cell: eInvalidInput; a locked one:
  // eIsWriteProtected.
  virtual void setTextAt(int row, int column, int index, const OdString& text);
  virtual void setText(int row, int column, const OdString& text);
  // The id of a field or block content (null for the others and for none).
  virtual OdDbObjectId fieldIdAt(int row, int column, int index) const;
  virtual OdDbObjectId fieldId(int row, int column) const;
  virtual OdDbObjectId blockTableRecordIdAt(int row, int column, int index) const;
  virtual OdDbObjectId blockTableRecordId(int row, int column) const;
  // Makes the content a field content of the id (the field is not opened); a missing cell
  // or content: eInvalidInput; a locked cell: eIsWriteProtected.
  virtual void setFieldIdAt(int row, int column, int index, const OdDbObjectId& id);
  virtual void setFieldId(int row, int column, const OdDbObjectId& id);
  // Makes the content a block content of the block record and lists the record's attribute
  // definitions that are not constant (values empty, positions from 1). The checks of
  // setFieldIdAt; a null id is taken without a list.
  virtual void setBlockTableRecordIdAt(int row, int column, int index, const OdDbObjectId& blockId);
  virtual void setBlockTableRecordId(int row, int column, const OdDbObjectId& blockId);
  // The value of a block content's attribute (the definition's own text when the content
  // holds none); empty for the other contents.
  virtual OdString blockAttributeValueAt(int row, int column, int index, const OdDbObjectId& attDefId) const;
  virtual OdString blockAttributeValue(int row, int column, const OdDbObjectId& attDefId) const;
  // A null definition: eInvalidInput; not a block content: eNotApplicable; a new definition
  // is appended after the last position.
  virtual void setBlockAttributeValueAt(int row, int column, int index, const OdDbObjectId& attDefId,
                                        const OdString& value);
  virtual void setBlockAttributeValue(int row, int column, const OdDbObjectId& attDefId, const OdString& value);

  // The custom data of a column (-1, column), a row (row, -1) or a cell: 0 for (-1, -1) and a
  // missing cell; setting it there raises eInvalidInput.
  virtual int customData(int row, int column) const;
  virtual void setCustomData(int row, int column, int value);
  // The value of a key (compared exactly) in the data map of the column, row or cell: a
  // missing column, row or cell raises eInvalidInput, a missing key eKeyNotFound. Setting
  // replaces or appends the entry, a null value removes it; a missing column, row or cell
  // changes nothing.
  virtual OdValue customDataValue(int row, int column, const OdString& key) const;
  virtual void setCustomDataValue(int row, int column, const OdString& key, const OdValue* value);

  // A cell's content formats: the data and unit types, and the format text, of a content
  // (data type 512 and unit type 0 for a cell without contents). A missing cell or content:
  // eInvalidInput. Setting them gives an empty cell its first content; a content index at or
  // past the contents then raises eInvalidInput. Setting the types marks the format as holding
  // data and needs an unlocked content (eIsWriteProtected), setting the format text an
  // unlocked format (state 0x10 and 0x20).
  virtual void dataTypeAt(int row, int column, int index, int& dataType, int& unitType) const;
  virtual void dataType(int row, int column, int& dataType, int& unitType) const;
  virtual void setDataTypeAt(int row, int column, int index, int dataType, int unitType);
  virtual void setDataType(int row, int column, int dataType, int unitType);
  // Empty for a missing cell or content.
  virtual OdString dataFormatAt(int row, int column, int index) const;
  virtual OdString dataFormat(int row, int column) const;
  virtual void setDataFormatAt(int row, int column, int index, const OdString& format);
  virtual void setDataFormat(int row, int column, const OdString& format);
  // A copy of the content's value (empty when missing); the option is not examined.
  virtual OdValue valueAt(int row, int column, int index, int option = 0) const;
  // Makes the content a value content of a copy of the value; a cell without contents gets
  // content 0 whatever the index, otherwise an index past the contents raises eInvalidInput.
  virtual void setValueAt(int row, int column, int index, const OdValue& value);
  virtual void setValueWithOption(int row, int column, int index, const OdValue& value, int option);
  virtual OdString textWithOption(int row, int column, int index, int option) const;
  // The field text of a content: always false and empty (a field content's object must be a
  // field: OdError_NotThatKindOfClass otherwise; fieldContentString raises eInvalidInput for a
  // missing cell or content); setting it changes nothing.
  virtual bool fieldContentQuery(int row, int column, int index) const;
  virtual OdString fieldContentString(int row, int column, int index) const;
  virtual void setFieldContentString(int row, int column, int index, const OdString& text);
  // The field of a field content opened in the mode; null for the others.
  virtual OdDbFieldPtr getField(int row, int column, int index, OdDbObject::OpenMode mode) const;
  // Placeholders of operations without a defined effect: OdError eNotImplementedYet.
  virtual void unimplementedContentOperation(int row, int column, int first, int second);
  virtual void unimplementedCellOperation(int argument);

  // The cell lies in a data-linked range (state 0x4).
  virtual bool isLinked(int row, int column) const;
  // Appends the data links of the range's origin cells, row by row, and gives the length of
  // the array; a range whose corner cells are missing gives 0 and leaves the array alone.
  virtual int dataLinkIds(const OdCellRange& range, OdDbObjectIdArray& ids) const;
  // The data link of the linked range holding the cell, opened in the mode (null when there is
  // none or the object is not a data link), and its id.
  virtual OdDbDataLinkPtr getDataLink(int row, int column, OdDbObject::OpenMode mode) const;
  virtual OdDbObjectId dataLinkId(int row, int column) const;
  // A data link: eNotImplementedYet; any other object: OdError_NotThatKindOfClass.
  virtual void setDataLinkForRange(const OdCellRange& range, const OdDbObjectId& dataLinkId, bool flag);
  // Links the cell as the origin of a range (its extent and options kept): a null id or a
  // missing cell raises eInvalidInput, an id that is not a data link
  // OdError_NotThatKindOfClass. The flag is not examined.
  virtual void setDataLink(int row, int column, const OdDbObjectId& dataLinkId, bool flag);
  // The linked range holding the cell; all -1 for none.
  virtual OdCellRange dataLinkRange(int row, int column) const;
  // Unlinks every linked cell, or every cell of the range holding the cell (none:
  // eInvalidInput): state bits 0x1 and 0x4 and the link fields cleared, the options kept.
  virtual void removeAllDataLinks();
  virtual void removeDataLink(int row, int column);
  virtual void unimplementedDataLinkUpdate(int first, int second);
  virtual void unimplementedDataLinkUpdate2(int first, int second);

  // No rows, columns, fields or merged ranges.
  virtual void clear();
  // Copies the source's cells of the range whole over the cells from the target range's
  // top-left corner on, with their rows' styles and formats (flags: 0x1000000 the row heights,
  // 0x2000000 the column widths, 0x8000000 the table format, 0x10000 leaves the merged ranges
  // that start in the range out). A target too small: nothing; a source range outside the
  // source: eInvalidIndex. The option is not examined.
  virtual void copyRange(const OdDbLinkedTableData* source, int flags, const OdCellRange& sourceRange,
                         const OdCellRange& targetRange, int option = 0);
  // The whole source to (0, 0).
  virtual void copyFrom(const OdDbLinkedTableData* source, int flags);

  // After the linked data: columns, rows and cells, then the field ids (owned). In DXF
  // every column, row, cell and content also carries its formatted and table sub-records.
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbLinkedTableData(OdDbObjectImpl* impl);
  ~OdDbLinkedTableData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLinkedTableData> OdDbLinkedTableDataPtr;
