// OdDbTable: the table entity: a block reference whose anonymous block shows a grid of rows and
// columns of cells, with the grid description its files carry.
#pragma once
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/fields/OdValue.h"
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbDataLink;
class OdDbField;
class OdDbLinkedTableData;
struct OdCellGridProperties;
struct OdCellRange;

class OdDbTable : public OdDbBlockReference
{
public:
  KIT_RX_DECLARE(OdDbTable);

  // The table keeps its rows, columns, cells, contents and merges in its table content
  // object; the operations below work on it. Queries give a neutral value (0, empty, null)
  // for a row or column that does not exist; changes raise OdError.

  // The table style (null for none); setting a null or erased id: eInvalidInput.
  OdDbObjectId tableStyle() const;
  void setTableStyle(const OdDbObjectId& id);
  // The direction of the rows (unit length); setting one normalizes it (a zero vector goes to
  // the geometry error handler).
  OdGeVector3d direction() const;
  void setDirection(const OdGeVector3d& direction);
  OdUInt32 numRows() const;
  OdUInt32 numColumns() const;
  // Resize keeping the cells that stay (new rows and columns default, sized 0); a merged
  // range that no longer fits is undone. A count of 0: OdError eInvalidInput.
  void setNumRows(OdUInt32 rows);
  void setNumColumns(OdUInt32 columns);
  void setSize(OdUInt32 rows, OdUInt32 columns);
  // The sums of the column widths and of the row heights; setting one scales every column or
  // row by the same factor (sizes that sum to 0 stay). A value not above 0 raises
  // eInvalidInput before anything else.
  double width() const;
  void setWidth(double width);
  double height() const;
  void setHeight(double height);
  // Every column, or every row, to one size (not above 0: eInvalidInput).
  void setColumnWidth(double width);
  void setRowHeight(double height);
  // 0 for a row or column outside the grid; setting a size not above 0 raises eInvalidInput,
  // one outside the grid eInvalidIndex.
  double rowHeight(OdUInt32 row) const;
  void setRowHeight(OdUInt32 row, double height);
  double columnWidth(OdUInt32 column) const;
  void setColumnWidth(OdUInt32 column, double width);
  // The table-wide cell margins (the content's table-level margins of the kinds 1 and 2; set:
  // 1 and 4, 2 and 8), 0.06 without a value or a table style; no value is checked.
  double horzCellMargin() const;
  void setHorzCellMargin(double margin);
  double vertCellMargin() const;
  void setVertCellMargin(double margin);
  // 0 rows run top to bottom, 1 bottom to top; any value but 0 reverses.
  int flowDirection() const;
  void setFlowDirection(int direction);
  // Columns or rows of the size inserted before the index (a negative index or one past the
  // last appends); the first new index is returned. A size of no magnitude (1e-10 or less),
  // or a count not above 0: eInvalidInput. Merged ranges keep step.
  int insertColumns(int column, double width, int count);
  int insertRows(int row, double height, int count);
  // Removes columns or rows from the index on (the count cut at the last). A negative index,
  // one past the last, or removing every column or row: eInvalidInput.
  void deleteColumns(int column, int count);
  void deleteRows(int row, int count);
  // The text of the cell's first content when that is a value (empty otherwise); setting one
  // makes the cell's first content a value of the text. A cell outside the grid:
  // eInvalidInput; a locked cell: eIsWriteProtected.
  OdString textString(OdUInt32 row, OdUInt32 column) const;
  void setTextString(OdUInt32 row, OdUInt32 column, const OdString& text);
  // Merges the cells of the range: a range outside the grid or upside down raises
  // eInvalidInput before anything changes; a range that starts where a merged range starts,
  // or ends where one ends, replaces it; one that cuts or meets any other merged range
  // raises eInvalidInput and changes nothing (merged ranges never overlap). One cell: nothing.
  void mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn);
  // Undoes every merged range that holds a cell of the range (the corners in either order); a
  // corner outside the grid: eInvalidInput.
  void unmergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn);
  // Whether the cell lies in a merged range, and that range (the cell itself when not merged).
  bool isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* minRow = nullptr, OdUInt32* maxRow = nullptr,
                    OdUInt32* minColumn = nullptr, OdUInt32* maxColumn = nullptr) const;
  // The merged range holding the cell (all -1 for none).
  OdCellRange getMergeRange(int row, int column) const;
  // 1 outside merged ranges; the range's rows or columns for its top-left cell; 0 for the
  // cells it covers, for which isCoveredByMerge is true.
  int mergedRowSpan(int row, int column) const;
  int mergedColumnSpan(int row, int column) const;
  bool isCoveredByMerge(int row, int column) const;
  // 1 text (also an empty cell), 2 block, 3 several contents of other kinds, 0 unknown.
  int cellType(int row, int column) const;
  // An empty cell gets a first content: a block content without a block for 2, a value
  // with the empty text for 1; a cell with contents is left alone.
  void setCellType(int row, int column, int cellType);
  // Removes every content of the cell.
  void deleteCellContent(int row, int column);
  // The field of the cell's first content (null when it is none); setting one makes the
  // first content a field content (made when the cell has none).
  OdDbObjectId fieldId(int row, int column) const;
  void setFieldId(int row, int column, const OdDbObjectId& fieldId);
  // The rotation of the first content in quarter turns (0 to 3; another angle gives 0);
  // setting one takes 1, 2 or 3 and any other value as 0.
  int textRotation(int row, int column) const;
  void setTextRotation(int row, int column, int rotation);
  // The block of the cell's first content, its scale, rotation (radians), fitting to the
  // cell and attribute values. Setting the block makes the first content a block content
  // (made when the cell has none) listing the block's attribute definitions.
  OdDbObjectId blockTableRecordId(int row, int column) const;
  void setBlockTableRecordId(int row, int column, const OdDbObjectId& blockId, bool autoFit);
  double blockScale(int row, int column) const;
  void setBlockScale(int row, int column, double scale);
  double blockRotation(int row, int column) const;
  void setBlockRotation(int row, int column, double angle);
  bool isAutoScale(int row, int column) const;
  void setAutoScale(int row, int column, bool autoScale);
  void getBlockAttributeValue(int row, int column, const OdDbObjectId& attDefId, OdString& value) const;
  void setBlockAttributeValue(int row, int column, const OdDbObjectId& attDefId, const OdString& value);
  // The content's formats of a cell, row (column -1), column (row -1) or the table (both
  // -1), with the content's cascade and checks. Clearing a level's overrides drops them all,
  // those of its grid edges too. Turning a background off sets the method none; turning it
  // on makes it by colour of its index (a former none by block).
  int alignment(int row, int column) const;
  void setAlignment(int row, int column, int alignment);
  bool isBackgroundColorNone(int row, int column) const;
  void setBackgroundColorNone(int row, int column, bool none);
  OdCmColor backgroundColor(int row, int column) const;
  void setBackgroundColor(int row, int column, const OdCmColor& color);
  OdCmColor contentColor(int row, int column) const;
  void setContentColor(int row, int column, const OdCmColor& color);
  OdDbObjectId textStyle(int row, int column) const;
  void setTextStyle(int row, int column, const OdDbObjectId& textStyle);
  double textHeight(int row, int column) const;
  void setTextHeight(int row, int column, double height);
  void clearCellOverrides(int row, int column);
  // By row type (1 data, 2 title, 4 header): the row-level value of the title row, the header
  // row or the first data row, and without such a row alignment 1, no background, colours
  // by layer, the null text style and height 0. The setters write the row level of the title
  // row, the header row and every data row from the first one (bits 1, 2, 4 of rowTypes; a
  // type without its row is skipped). Turning a background on by row type keeps its colour.
  int alignment(int rowType) const;
  bool isBackgroundColorNone(int rowType) const;
  OdCmColor backgroundColor(int rowType) const;
  OdCmColor contentColor(int rowType) const;
  OdDbObjectId textStyle(int rowType) const;
  double textHeight(int rowType) const;
  void setAlignment(int alignment, int rowTypes);
  void setBackgroundColorNone(bool none, int rowTypes);
  void setBackgroundColor(const OdCmColor& color, int rowTypes);
  void setContentColor(const OdCmColor& color, int rowTypes);
  void setTextStyle(const OdDbObjectId& textStyle, int rowTypes);
  void setTextHeight(double height, int rowTypes);
  // Data types and formats by row type are not kept by the table (the cells' contents hold
  // them): the getters leave their outputs alone or give the empty text, the setters do
  // nothing.
  void getDataType(int& dataType, int& unitType, int rowType) const;
  void setDataType(int dataType, int unitType, int rowTypes);
  void setDataType(int dataType, int unitType);
  OdString format(int rowType) const;
  void setFormat(const OdString& format, int rowTypes);
  void setFormat(const OdString& format);
  // The four corners of the cell in the drawing: top-left, top-right, bottom-left,
  // bottom-right of the whole merged range at its top-left cell (four equal points at the
  // other cells of a range); without isOuterCell, inside the table-wide margins. A row or
  // column outside the grid: eInvalidInput.
  void getCellExtents(int row, int column, bool isOuterCell, OdGePoint3dArray& corners) const;
  // The point the cell's content hangs from for its alignment, inside the margins; the
  // insertion point for an alignment outside 1 to 9. The checks of getCellExtents.
  OdGePoint3d attachmentPoint(int row, int column) const;
  // Maps the table's own plane (x along the rows, y up across them for flowUp, down
  // otherwise, origin at the insertion point) to the drawing.
  OdGeMatrix3d tableCoordinateSystem(bool flowUp) const;
  // The cell under a pick: the line through the point along the view vector meets the
  // table's plane and the point found is placed among the rows and columns (a row from its
  // top edge up to its bottom edge, the bottom edge itself belonging to the next row). A
  // line along the plane gives false and writes nothing; a point outside the rows or
  // columns gives false with -1 for the index not found. A cell of a merged range gives
  // the range's top-left cell. The apertures are not used. The longer form gives content 0
  // and item 1 for a hit, 0 and 0 otherwise.
  bool hitTest(const OdGePoint3d& point, const OdGeVector3d& viewVector, double xAperture, double yAperture,
               int& row, int& column) const;
  bool hitTest(const OdGePoint3d& point, const OdGeVector3d& viewVector, double xAperture, double yAperture,
               int& row, int& column, int& contentIndex, int& hitItem) const;
  // Selection by picks (the view x vector, the pick-first flag, the selection mode and the
  // include flag are not used). Each call that gives out a path appends one path holding the
  // table alone (sub-entity type 0, index 0) to the array when one is given.
  // The cell under the pick (hitTest); a miss gives eSubSelectionSetEmpty, or the cell
  // (0, 0) when picks outside are allowed.
  OdResult select(const OdGePoint3d& point, const OdGeVector3d& viewVector, const OdGeVector3d& viewXVector,
                  double xAperture, double yAperture, bool allowOutside, bool inPickFirst, int& row, int& column,
                  OdDbFullSubentPathArray* paths = nullptr) const;
  // The range of a window: the first corner must hit a cell (eOutOfRange otherwise); a
  // second corner outside the table widens the range towards the side it lies on (a line
  // along the plane: eOutOfRange); the corners are widened to the merged ranges holding them.
  OdResult selectSubRegion(const OdGePoint3d& first, const OdGePoint3d& second, const OdGeVector3d& viewVector,
                           const OdGeVector3d& viewXVector, double xAperture, double yAperture, int mode,
                           bool includeCurrent, bool inPickFirst, int& minRow, int& maxRow, int& minColumn,
                           int& maxColumn, OdDbFullSubentPathArray* paths = nullptr) const;
  // The table's path when it has a sub-selection; true in every case.
  bool appendSubSelectionPath(OdDbFullSubentPathArray& paths) const;
  // The neighbour of the cell: 3 left, 4 down, 5 up, any other right (left and right wrap to
  // column 0 of the previous or next row), leaving a merged range from its edge and landing on
  // a range's first cell. A negative index or a move off the table: eInvalidInput, the cell
  // unchanged (the path is still appended at the table's edge).
  OdResult selectNextCell(int direction, int& row, int& column, OdDbFullSubentPathArray* paths = nullptr,
                          bool textCellsOnly = true) const;
  // The border of a cell's grid edge (1 top, 2 inside horizontal, 4 bottom, 8 left, 16
  // inside vertical, 32 right; the lowest bit given) through the content's formats: its line
  // style (1 single, 2 double), the spacing of a double line, lineweight, colour and
  // visibility (0 visible). A cell outside the grid or no edge bit: eInvalidInput.
  int gridLineStyle(int row, int column, int gridEdge) const;
  double gridDoubleLineSpacing(int row, int column, int gridEdge) const;
  int cellGridLineWeight(int row, int column, int gridEdge) const;
  OdCmColor cellGridColor(int row, int column, int gridEdge) const;
  int cellGridVisibility(int row, int column, int gridEdge) const;
  // Overrides of the cell's own border on every grid edge of the bits.
  void setCellGridLineWeight(int row, int column, int gridEdges, int lineWeight);
  void setCellGridColor(int row, int column, int gridEdges, const OdCmColor& color);
  void setCellGridVisibility(int row, int column, int gridEdges, int visibility);
  // The same by the older edge mask (1 top, 2 right, 4 bottom, 8 left; other bits dropped).
  int gridLineWeight(int row, int column, int edgeMask) const;
  void setGridLineWeight(int row, int column, int edgeMask, int lineWeight);
  OdCmColor gridColor(int row, int column, int edgeMask) const;
  void setGridColor(int row, int column, int edgeMask, const OdCmColor& color);
  int gridVisibility(int row, int column, int edgeMask) const;
  void setGridVisibility(int row, int column, int edgeMask, int visibility);
  // The least width of the column, or height of the row, that every cell's content needs
  // (texts of their own lines, blocks at their scale), margins included, and at least one
  // line of the row's text height; for an index past the last, one line of the table's text
  // height with its margins.
  double minimumColumnWidth(OdUInt32 column) const;
  double minimumRowHeight(OdUInt32 row) const;
  // The sums of the least widths of all columns and heights of all rows.
  double minimumTableWidth() const;
  double minimumTableHeight() const;
  // No content with a text, a field or a block (a cell outside the grid is empty).
  bool isEmpty(int row, int column) const;

  // Row types (1 data, 2 title, 4 header, 0 another) by the cell style of the row:
  // "_DATA", "_TITLE", "_HEADER"; a table without a table style has none of them.
  int rowType(int row) const;
  // Row 0 is not "_TITLE"; the header row (row 0 below no title, else row 1) is not
  // "_HEADER".
  bool isTitleSuppressed() const;
  bool isHeaderSuppressed() const;
  // Renames the cell styles of rows 0 and 1 (no row is added or removed): the title shown
  // makes row 0 "_TITLE" (a header there moves to row 1), suppressed the next label moves up;
  // the header shown or suppressed makes its row "_HEADER" or "_DATA".
  void suppressTitleRow(bool suppress);
  void suppressHeaderRow(bool suppress);
  // The cell style name of a cell, row (column -1) or column (row -1); setting one without a
  // table style: eNotApplicable.
  OdString cellStyle(int row, int column) const;
  void setCellStyle(int row, int column, const OdString& name);
  // The ids of the table-level overrides of the older grid, in their order (none without a
  // table style); always true.
  bool tableStyleOverrides(OdArray<int>& ids) const;
  // Appends the cell-level override ids of the cell's own format in the content (alignment,
  // background and content colour, text style and height, then colour, lineweight and
  // visibility of the edges top, right, bottom, left); true when ids holds any afterwards.
  bool cellStyleOverrides(int row, int column, OdArray<int>& ids) const;
  // Option 0 or 1: the table-level overrides go; 2: every cell's overrides and edge flags go;
  // other options do nothing.
  void clearTableStyleOverrides(int option = 0);

  // The sub-selection: a range of cells picked inside the table. Setting one orders its
  // corners and widens it to the merged ranges of its two corner cells; an index below 0 or
  // outside the table gives eInvalidInput (returned) and changes nothing. Getting it without
  // one gives eSubSelectionSetEmpty and leaves the outputs alone.
  OdResult setSubSelection(int minRow, int maxRow, int minColumn, int maxColumn);
  OdResult setSubSelection(const OdCellRange& range);
  OdResult getSubSelection(int& minRow, int& maxRow, int& minColumn, int& maxColumn) const;
  // All -1 without one.
  OdCellRange subSelection() const;
  bool hasSubSelection() const;
  void clearSubSelection();
  // Always false: the table's block is never held back.
  bool isRegenerateTableSuppressed() const { return false; }
  // The break settings: bit 0 of the options breaks the table into fragments; a spacing
  // below 0 (beyond 1e-10) raises eInvalidInput before anything else.
  bool isBreakEnabled() const;
  void enableBreak(bool enable);
  int breakOptions() const;
  void setBreakOptions(int options);
  int breakFlowDirection() const;
  void setBreakFlowDirection(int direction);
  double breakSpacing() const;
  void setBreakSpacing(double spacing);

  // The contents and properties of the table content's cells, handed on unchanged (the table
  // content's checks and results).
  int numContents(int row, int column) const;
  int createContent(int row, int column, int index);
  void deleteContent(int row, int column, int index);
  // The last content goes; a cell without contents is left alone.
  void deleteLastContent(int row, int column);
  int contentTypeAt(int row, int column, int index) const;
  OdString textAt(int row, int column, int index) const;
  void setTextAt(int row, int column, int index, const OdString& text);
  // The text of the cell's first content, made when the cell has none.
  void setText(int row, int column, const OdString& text);
  OdValue value(int row, int column) const;
  void setValue(int row, int column, const OdValue& value);
  int cellState(int row, int column) const;
  void setCellState(int row, int column, int state);
  OdString toolTip(int row, int column) const;
  void setToolTip(int row, int column, const OdString& text);
  bool isContentEditable(int row, int column) const;
  OdString columnName(int column) const;
  void setColumnName(int column, const OdString& name);
  bool canInsert(int index, bool isRow) const;
  bool canDelete(int index, int count, bool isRow) const;
  int customData(int row, int column) const;
  void setCustomData(int row, int column, int data);
  OdValue customDataValue(int row, int column, const OdString& key) const;
  // A null value removes the key.
  void setCustomDataValue(int row, int column, const OdString& key, const OdValue* value);
  void unimplementedContentOperation(int row, int column, int first, int second);
  void unimplementedCellOperation(int argument);
  void deleteContents(int row, int column);
  int contentType(int row, int column) const;
  void dataTypeAt(int row, int column, int index, int& dataType, int& unitType) const;
  void dataType(int row, int column, int& dataType, int& unitType) const;
  void setDataTypeAt(int row, int column, int index, int dataType, int unitType);
  void setDataType(int row, int column, int dataType, int unitType);
  OdString dataFormatAt(int row, int column, int index) const;
  // format and dataFormat, setFormat and setDataFormat are the same.
  OdString dataFormat(int row, int column) const;
  OdString format(int row, int column) const;
  void setDataFormatAt(int row, int column, int index, const OdString& format);
  void setDataFormat(int row, int column, const OdString& format);
  void setFormat(int row, int column, const OdString& format);
  OdValue valueAt(int row, int column, int index, int option = 0) const;
  void setValueWithOption(int row, int column, int index, const OdValue& value, int option);
  void setValueAt(int row, int column, int index, const OdValue& value);
  OdString textWithOption(int row, int column, int index, int option) const;
  // Content 0's.
  OdString textWithOption(int row, int column, int option) const;
  bool fieldContentQuery(int row, int column, int index) const;
  OdString fieldContentString(int row, int column, int index) const;
  void setFieldContentString(int row, int column, int index, const OdString& text);
  OdDbObjectId fieldIdAt(int row, int column, int index) const;
  OdDbObjectId blockTableRecordIdAt(int row, int column, int index) const;
  // The content of the index becomes a block content of the record, then fits its cell or not.
  void setBlockTableRecordId(int row, int column, int index, const OdDbObjectId& blockId, bool autoScale);
  OdString blockAttributeValueAt(int row, int column, int index, const OdDbObjectId& attDefId) const;
  void setBlockAttributeValueAt(int row, int column, int index, const OdDbObjectId& attDefId, const OdString& value);
  OdSmartPtr<OdDbField> getField(int row, int column, int index, OpenMode mode) const;
  bool isLinked(int row, int column) const;
  int dataLinkIds(const OdCellRange& range, OdArray<OdDbObjectId>& ids) const;
  OdSmartPtr<OdDbDataLink> getDataLink(int row, int column, OpenMode mode) const;
  OdDbObjectId dataLinkId(int row, int column) const;
  void setDataLinkForRange(const OdCellRange& range, const OdDbObjectId& dataLinkId, bool flag);
  void setDataLink(int row, int column, const OdDbObjectId& dataLinkId, bool flag);
  OdCellRange dataLinkRange(int row, int column) const;
  void removeAllDataLinks();
  void removeDataLink(int row, int column);
  // The cells of the source (a table content, or another table's content) copied from the
  // target range's top-left cell on.
  void copyRange(const OdDbLinkedTableData* source, int flags, const OdCellRange& sourceRange,
                 const OdCellRange& targetRange, int option = 0);
  void copyRange(const OdDbTable* source, int flags, const OdCellRange& sourceRange, const OdCellRange& targetRange,
                 int option = 0);
  void copyFrom(const OdDbLinkedTableData* source, int flags);

  // The formats of the table content's cells and contents, handed on unchanged.
  int noOpFormatSetter(int row, int column, int value);
  int noOpFormatSetter2(int row, int column, int value);
  void setContentField(int row, int column, int index, const OdDbObjectId& fieldId, int option);
  void unimplementedFormatQuery(int row, int column) const;
  void unimplementedFormatQuery2(int row, int column, int value) const;
  bool isFormatEditable(int row, int column) const;
  double contentRotation(int row, int column, int index) const;
  void setContentRotation(int row, int column, int index, double angle);
  double contentScale(int row, int column, int index) const;
  void setContentScale(int row, int column, int index, double scale);
  bool isContentAutoScale(int row, int column, int index) const;
  void setContentAutoScale(int row, int column, int index, bool autoScale);
  OdCmColor contentColorAt(int row, int column, int index) const;
  void setContentColorAt(int row, int column, int index, const OdCmColor& color);
  OdDbObjectId textStyleAt(int row, int column, int index) const;
  void setTextStyleAt(int row, int column, int index, const OdDbObjectId& textStyle);
  double textHeightAt(int row, int column, int index) const;
  void setTextHeightAt(int row, int column, int index, double height);
  int contentLayout(int row, int column) const;
  void setContentLayout(int row, int column, int layout);
  double margin(int row, int column, int kind) const;
  void setMargin(int row, int column, int kinds, double value);
  void setGridLineStyle(int row, int column, int edges, int lineStyle);
  OdDbObjectId gridLinetype(int row, int column, int edge) const;
  void setGridLinetype(int row, int column, int edges, const OdDbObjectId& linetype);
  void setGridDoubleLineSpacing(int row, int column, int edges, double spacing);
  void getGridProperties(int row, int column, int edge, OdCellGridProperties& properties) const;
  void setGridProperties(int row, int column, int edges, const OdCellGridProperties& properties);
  // The content's range setter (every cell of the range, once).
  void setGridPropertiesInRange(const OdCellRange& range, int edges, const OdCellGridProperties& properties);
  int gridOverrides(int row, int column, int edge) const;
  int cellOverrides(int row, int column, int index) const;
  void addGridOverrides(int row, int column, int edges, int bits);
  void addCellOverrides(int row, int column, int index, int bits);
  void clearOverrides(int row, int column);

  // Rebuilds the table's anonymous block ("*T") from the cells: backgrounds, contents and
  // grid lines, the fragments of a broken table side by side. Without forceUpdate a table
  // whose graphics did not change is left alone. The block's old entities hand their ids to
  // the new ones in order; those left over are erased. A table that is in no drawing keeps
  // the entities itself. 0 on success (also for a new table without a table style);
  // eInvalidInput for a table style that does not open or no database.
  virtual OdResult recomputeTableBlock(bool forceUpdate);
  // The break record's heights and offsets by index: 0 and the zero vector past the end;
  // setting one past the end lengthens the list with zero elements.
  double breakHeight(int index) const;
  void setBreakHeight(int index, double height);
  OdGeVector3d breakOffset(int index) const;
  void setBreakOffset(int index, const OdGeVector3d& offset);

  // A move, turn or uniform scale changes the table's placement and, for a scale, its sizes
  // (rows, columns, every cell's margins and text height or block scale, the break
  // heights); the block reference's scale and rotation stay. Another matrix:
  // eCannotTransformByNonUniformScalingMatrix, nothing changes.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // A table in a drawing draws its block; one in no drawing draws the entities it keeps,
  // building them on the first draw.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The block reference's audit, then the table style: a content style that does not open as
  // a table style is reported ("TableStyle (id)", "Invalid", "Set to Default") and, when
  // fixing, replaced by the drawing's default. No database: eNoDatabase.
  void audit(OdDbAuditInfo* info) override;
  // After an edit (not while loading, undoing or converting): a new table loses a copied
  // block and gets the default table style; a table whose graphics changed brings its grid
  // in line and rebuilds its block; new or unerased tables join their style's reactors,
  // erased ones leave them.
  void subClose() override;

  // After the block reference's fields: up to the 2007 file version the cell grid, from 2010
  // on the rows, columns and cells of the table content and the break settings.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // The "AcDbTable" subclass with the cell grid, in every release.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbTable(OdDbObjectImpl* impl);
  ~OdDbTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTable> OdDbTablePtr;
