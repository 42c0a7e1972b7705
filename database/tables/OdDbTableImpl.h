// The implementation of a table entity: the cell grid that the files carry, its overrides and
// the break settings. Internal to database/.
#pragma once
#include <functional>
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/entities/OdDbEntity.h"
#include "database/fields/OdValue.h"
#include "database/filing/OdResBuf.h"
#include "database/table/OdTableVariant.h"
#include "database/tables/OdDbTableContent.h"
#include "database/tables/OdTableContentDwg.h"
#include "runtime/OdArray.h"

class OdDbTable;
class OdDbXrecord;
class OdDbBlockTableRecord;
class OdDbTableSpanMap;
class OdDbTableContentImpl;
class OdDbTableStyle;
typedef OdSmartPtr<OdDbTableStyle> OdDbTableStylePtr;

// A property override: the property's id and its value.
struct OdDbTableOverrideEntry
{
  OdInt32 m_propertyId = 0;
  OdTableVariant m_value;
};
typedef OdArray<OdDbTableOverrideEntry> OdDbTableOverrides;

// An attribute value of a block cell.
struct OdDbTableCellAttribute
{
  OdDbObjectId m_attDefId;  // the attribute definition
  OdInt16 m_index = 0;
  OdString m_text;
};

// One cell of the grid.
struct OdDbTableCellRecord
{
  enum Type { kTextCell = 1, kBlockCell = 2 };
  OdInt32 m_cellType = kTextCell;
  OdUInt8 m_cellFlags = 0;         // edges (1 top, 2 right, 4 bottom, 8 left) whose override the cell holds
  OdUInt8 m_virtualEdgeFlags = 0;  // edges whose override the neighbouring cell holds
  bool m_isMerged = false;         // covered by a merged range of another top-left cell
  bool m_isAutoFit = false;
  OdInt32 m_mergedWidth = 1;       // columns of the merged range this cell heads
  OdInt32 m_mergedHeight = 1;      // rows of that range
  double m_rotation = 0.0;         // radians
  OdDbObjectId m_objectId;         // text cell: the field of its text; block cell: the block record
  double m_blockScale = 1.0;
  OdArray<OdDbTableCellAttribute> m_attributes;
  OdUInt32 m_cellOverrideFlags = 0;  // bit (id - 130) for each cell override 130 to 147
  OdInt32 m_extendedCellFlags = 0;   // kept as read (2007 files on)
  OdValue m_value;                   // the cell's value; its text for a text cell
  OdDbTableOverrides m_overrides;    // cell-level override values

  // The value of the override, or null when the cell has none of that id; set replaces or
  // appends; clear removes it (its flag bit is left to the flag rebuilds).
  const OdTableVariant* cellOverride(OdInt32 id) const;
  bool hasCellOverride(OdInt32 id) const { return cellOverride(id) != nullptr; }
  void setCellOverride(OdInt32 id, const OdTableVariant& value);
  void clearCellOverride(OdInt32 id);
  // The content of the other record (type, fit, rotation, value, object, scale, and the
  // attributes of a block cell); the formatting stays.
  void copyContentFrom(const OdDbTableCellRecord& other);
  // Sets the bit of every listed override in the flag word (set bits stay).
  void rebuildOverrideFlags();
  // The ids of the flagged edge values the cell holds for its virtual edges (top, right,
  // bottom, left; colour, lineweight, visibility), then those of its list, in order.
  void getOverrideIds(OdArray<int>& ids) const;
};

struct OdDbTableBreakHeight
{
  OdGeVector3d m_position;
  double m_height = 0.0;
  OdInt32 m_flags = 0;
};

struct OdDbTableBreakRowRange
{
  OdGeVector3d m_position;
  OdInt32 m_startRow = 0;
  OdInt32 m_endRow = 0;
};

// The table break settings of the 2010 files.
struct OdDbTableBreakData
{
  OdInt32 m_breakFlags = 0;  // bit 0: the table is broken into fragments
  OdInt32 m_flowDirection = 1;
  OdArray<OdDbTableBreakHeight> m_heights;
  double m_spacing = 0.99;
  OdArray<OdDbTableBreakRowRange> m_rowRanges;
  OdInt32 m_valueD = 0;  // kept as read
  OdInt32 m_valueE = 0;
  // The fragment tables made by the last save of a broken table (not filed).
  OdArray<OdDbObjectId> m_fragmentIds;
};

// What one cell's content needs and the entity that shows it, found by a layout.
struct OdTableCellLayout
{
  OdUInt8 isValid = 0;  // the measurement made an entity for the cell
  double height = 0.0;  // the content's size, margins included
  double width = 0.0;
  double blockScale = 1.0;  // the scale of a block content; 1 for text
  OdDbEntityPtr entity;     // the multiline text or block reference made for the cell
  OdGeVector3d contentOffset;  // the entity's insertion point from the cell's reference corner
};
// Rows of records, one per column: the layout of a whole table while it is recomputed.
typedef OdArray<OdArray<OdTableCellLayout>> OdTableLayoutGrid;

class OdDbTableImpl : public OdDbBlockReferenceImpl
{
public:
  // One row of one text cell, no overrides.
  OdDbTableImpl();

  // The cell of the grid (converted from the content first when needed), or null outside it.
  OdDbTableCellRecord* cellAt(OdUInt32 row, OdUInt32 column);
  const OdDbTableCellRecord* cellAt(OdUInt32 row, OdUInt32 column) const;
  // Refills the grid with rows x columns default cells and sizes both width arrays.
  void resizeGrid(OdUInt32 rows, OdUInt32 columns);
  // The table-level override of the id (null when none); set replaces or appends.
  const OdTableVariant* tableOverride(OdInt32 id) const;
  void setTableOverride(OdInt32 id, const OdTableVariant& value);
  // Rebuilds the four table flag words and every cell's flag word from the override lists.
  void rebuildOverrideFlags();
  // The four table flag words only.
  void rebuildTableOverrideFlags();
  // The table's style and the database's default for a table without one: the current table
  // style, or the first of the table style dictionary, or a new "Standard" style there; the
  // one found becomes current and the table's (both in the grid and in the content). No
  // database: eNoDatabase.
  void setDefaultTableStyle(OdDbDatabase* database);
  // The table style, the database's default first when the table's does not open; a style
  // that still does not open raises its error, another class OdError_NotThatKindOfClass.
  OdDbTableStylePtr openTableStyle();
  // The grid's table-level values: the table's override when it has one, else its style's
  // (header suppression: an override means the opposite of the style's).
  double effectiveHorzCellMargin();
  double effectiveVertCellMargin();
  int effectiveFlowDirection();
  bool effectiveTitleSuppressed();
  bool effectiveHeaderSuppressed();
  // The same per row type (1 data, 2 title, 4 header; another value asks the style) and grid
  // line kind (1 top, 2 inside horizontal, 4 bottom, 8 left, 16 inside vertical, 32 right).
  int rowTypeAlignment(int rowType);
  double rowTypeTextHeight(int rowType);
  OdCmColor rowTypeContentColor(int rowType);
  int rowTypeGridLineWeight(int gridLineType, int rowType);
  OdCmColor rowTypeGridColor(int gridLineType, int rowType);
  int rowTypeGridVisibility(int gridLineType, int rowType);
  bool rowTypeBackgroundColorNone(int rowType);
  OdCmColor rowTypeBackgroundColor(int rowType);
  OdDbObjectId rowTypeTextStyle(int rowType);
  OdString rowTypeFormat(int rowType);
  // The override's data and unit types, else the style's (an unknown row type: the style's
  // eInvalidInput).
  void rowTypeDataType(int& dataType, int& unitType, int rowType);
  // The row type of a row of the grid by the suppression of its title and header rows.
  int gridRowTypeOf(OdUInt32 row);

  // ---- the cell grid (the content is converted into it first when needed) ----
  // Queries of the cell at (row, column): outside the grid they answer from a default cell
  // (gridAttributeText and gridMergedRange raise eInvalidInput there). Properties without a
  // cell override take the value of the row's type.
  bool getGridCell(int row, int column, OdDbTableCellRecord& out);
  int gridCellType(int row, int column);
  int gridAlignment(int row, int column);
  bool gridBackgroundColorNone(int row, int column);
  OdCmColor gridBackgroundColor(int row, int column);
  OdCmColor gridContentColor(int row, int column);
  OdString gridTextString(int row, int column);
  OdDbObjectId gridFieldId(int row, int column);
  OdDbObjectId gridTextStyle(int row, int column);
  double gridTextHeight(int row, int column);
  // Quarter turns (0 to 3) of a text cell's rotation; -1 for another angle or cell.
  int gridTextRotation(int row, int column);
  bool gridAutoFit(int row, int column);
  OdDbObjectId gridBlockId(int row, int column);
  double gridBlockScale(int row, int column);
  double gridBlockRotation(int row, int column);
  void gridAttributeText(int row, int column, const OdDbObjectId& attDefId, OdString& text);
  // The merged range the cell heads or lies in (outputs may be null; written only on true).
  bool gridMergedRange(int row, int column, int* minRow, int* maxRow, int* minColumn, int* maxColumn);
  void gridValueType(int row, int column, int& dataType, int& unitType);
  OdValue gridValue(int row, int column);
  OdString gridValueFormat(int row, int column);
  int gridMergedHeight(int row, int column);
  int gridMergedWidth(int row, int column);
  bool isGridCellMerged(int row, int column);
  bool getGridCellOverrideIds(int row, int column, OdArray<int>& ids);

  // Setters of the cell at (row, column); outside the grid eInvalidInput. A property equal to
  // the row type's value removes the cell's override, another value is stored.
  void setGridAlignment(int row, int column, OdInt16 alignment);
  void setGridBackgroundColorNone(int row, int column, bool none);
  void setGridBackgroundColor(int row, int column, const OdCmColor& color);
  void setGridContentColor(int row, int column, const OdCmColor& color);
  // Text cells only.
  void setGridTextStyle(int row, int column, const OdDbObjectId& textStyle);
  void setGridTextHeight(int row, int column, double height);
  // Edge values (property kind 0 colour, 1 lineweight, 2 visibility) of one cell edge
  // (1 top, 2 right, 4 bottom, 8 left): a shared edge keeps its value in one of the two cells.
  void setEdgeOverride(int row, int column, int edge, int kind, const OdTableVariant& value);
  void clearEdgeOverride(int row, int column, int edge, int kind);
  OdCmColor gridEdgeColor(int row, int column, int edge);
  OdInt16 gridEdgeLineweight(int row, int column, int edge);
  int gridEdgeVisibility(int row, int column, int edge);
  // For each edge of the mask: the row type's value clears the override, another sets it.
  void setGridEdgeColor(int row, int column, int edges, const OdCmColor& color);
  void setGridEdgeLineweight(int row, int column, int edges, OdInt16 lineWeight);
  void setGridEdgeVisibility(int row, int column, int edges, int visibility);
  // A block record and an entry per attribute definition that is not constant (block cells;
  // a covered cell is left as it is).
  void setGridBlock(int row, int column, const OdDbObjectId& blockId, bool autoFit);
  void mergeGridCells(int topRow, int bottomRow, int leftColumn, int rightColumn);
  void unmergeGridCells(int topRow, int bottomRow, int leftColumn, int rightColumn);
  // The flag bits of the virtual edges from the neighbours' values (the kept bits of each
  // cell's word stay, the others are cleared first); then every flag word.
  void rebuildVirtualEdgeFlags(OdUInt32 keptBits = 0);
  void rebuildGridFlags();
  // The flag words of a grid read from a file, derived from its override lists alone: the
  // overrides of rows the table does not show stay (they are the file's data) and the cell
  // flag bits above the 18 override bits stay as read.
  void rebuildLoadedGridFlags();
  // The texts of a drawing before 2007 as the drawing's fonts read them: the value text of every
  // text cell without a field is read again with the cell's text style (its font's code page
  // where that differs from the drawing's, then the \U+ and \M+ escapes decoded) and becomes
  // the cell's value. A value that is no text is left as it is, and so is a cell whose text does
  // not convert.
  void convertPre2007CellTexts(OdDbDatabase* database);
  // Cell content setters: wrong cell types and arguments raise eInvalidInput.
  void setGridCellType(int row, int column, int type);
  void clearGridCellContent(int row, int column);
  void setGridCellText(int row, int column, const OdString& text);
  void setGridFieldId(int row, int column, const OdDbObjectId& fieldId);
  void setGridRotationQuarter(int row, int column, int quarter);
  void setGridAutoFit(int row, int column, bool autoFit);
  void setGridBlockScale(int row, int column, double scale);
  void setGridBlockRotation(int row, int column, double angle);
  void setGridAttributeText(int row, int column, const OdDbObjectId& attDefId, const OdString& text);
  // Value setters: outside the grid nothing happens.
  void setGridCellValue(int row, int column, const OdValue& value);
  void setGridCellValueText(int row, int column, const OdString& text);
  void clearGridCellValue(int row, int column);
  void setGridValueFormat(int row, int column, const OdString& format);
  // Rows and columns of the grid alone, keeping its merged ranges whole.
  void insertGridColumns(int index, double width, int count);
  void deleteGridColumns(int index, int count);
  void insertGridRows(int index, double height, int count);
  void deleteGridRows(int index, int count);
  // Setters of the table-level overrides: a value equal to the style's (margins and heights
  // within 1e-10) removes the override, another is stored; bad values raise eInvalidInput
  // before anything changes (a margin below 0, a flow direction other than 0 and 1, row types
  // above 7, an alignment above 9, a null or erased text style, a height not above 0).
  void removeTableOverride(OdInt32 id);
  void setHorzCellMarginOverride(double margin);
  void setVertCellMarginOverride(double margin);
  void setFlowDirectionOverride(OdInt32 direction);
  void setTitleSuppressedOverride(bool suppressed);
  // Stores true whatever the argument: the override means the opposite of the style.
  void setHeaderSuppressedOverride(bool suppressed);
  void setAlignmentOverride(OdInt32 alignment, OdInt32 rowTypes);
  void setBackgroundColorNoneOverride(bool none, OdInt32 rowTypes);
  void setBackgroundColorOverride(const OdCmColor& color, OdInt32 rowTypes);
  void setContentColorOverride(const OdCmColor& color, OdInt32 rowTypes);
  void setTextStyleOverride(const OdDbObjectId& textStyle, OdInt32 rowTypes);
  void setTextHeightOverride(double height, OdInt32 rowTypes);
  void setGridLineWeightOverride(OdInt32 lineWeight, OdInt32 gridLineTypes, OdInt32 rowTypes);
  void setGridColorOverride(const OdCmColor& color, OdInt32 gridLineTypes, OdInt32 rowTypes);
  // Stored as whether the line shows (true for the visibility 0).
  void setGridVisibilityOverride(OdInt32 visibility, OdInt32 gridLineTypes, OdInt32 rowTypes);
  // Removes the overrides of the row types the table does not show: the title's and the
  // header's when suppressed, the data rows' in a table of exactly two label rows.
  void purgeSuppressedRowOverrides();
  // The ids of the table-level overrides in list order; always true.
  bool getTableOverrideIds(OdArray<int>& ids) const;
  // Bit 1: the table is new and not yet closed: its first close applies the default row
  // styles (a table read from a file clears it). Bit 0 of the flags is m_hasSubSelection.
  OdUInt8 m_implFlags = 2;
  // The title row merged across when only its first cell holds anything (and no cell of it is
  // merged), then the cell styles "_TITLE", "_HEADER" and "_DATA" of the rows.
  static void applyDefaultRowStyles(OdDbTable* table);
  // The sub-selection, its corners ordered and widened to the merged ranges of the two corner
  // cells (no check here).
  void setSubSelection(int rowA, int rowB, int columnA, int columnB);
  OdInt32 m_subSelMinRow = -1, m_subSelMaxRow = -1, m_subSelMinColumn = -1, m_subSelMaxColumn = -1;
  bool m_hasSubSelection = false;  // in memory only
  // R12 and DXF of R13 and R14 hold no table: the save puts an anonymous block of its drawing
  // and its insert, under the table's handle, in its place. Other releases: saveRoundTrip.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // Before a save for an older release (or as DXF): the fragment tables of a broken table,
  // the grid of the file (the first fragment's rows only), and, with the host's round-trip
  // setting, the round-trip xrecord of the extension dictionary: a copy of the content and a
  // table geometry object with the break settings (DWG to 2007, DXF of 2004 on, any release
  // with break data), and the row and column counts with the value formats of the row types
  // (to 2004). An extension dictionary or a record of another class: eNotThatKindOfClass.
  void saveRoundTrip(OdDbTable* table, int saveType, int version);
  // After a load: the record's break settings (its fragment tables erased) and the content
  // copy back (the grid made again from it when their sizes differ), the copy erased; the
  // record goes when the table is listed for recompose. Without a record, or one of another
  // class, the table keeps what it read.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  void takeBackRoundTrip(OdDbTable* table, int loadType, int version);
  // The graphics the file stored for the table go back out as read while the table is as
  // read: the signature of its filed fields when the load completed with stored graphics
  // (none: 0), and whether the save being prepared found them equal.
  std::size_t m_graphicsSignature = 0;
  bool m_storedGraphicsCurrent = false;
  bool keepsStoredGraphics() const override { return m_storedGraphicsCurrent; }
  // The content copy that the round-trip ids name, when it is one of rows and columns, as the
  // table's content (from a file up to 2004, a value that shows nothing takes its grid cell's
  // text); the copy is erased and the fields it owned become the table's.
  // A value content whose value came without a format takes the format of the value the cell
  // part (the id, null for none) stored for its unedited grid cell, when both are of one type.
  void takeContentCopy(OdDbTable* table, int version, const OdDbObjectId& cellPartId = OdDbObjectId());
  // The cell part of a record's section for releases up to 2004: a cell data table of four
  // columns (text checksum, override flags, extended flags, value xrecord) and a row per grid
  // cell in row order. The save makes one, owned by the given owner, and answers its id. On
  // load, a cell whose text still has the stored checksum takes back the stored extended flags
  // and the stored value where that shows the cell's text, and any cell the stored flag word
  // when its low 18 bits are the cell's. Answers whether the table was of that form (nothing
  // is taken from another).
  OdDbObjectId saveCellPart(OdDbDatabase* db, const OdDbObjectId& ownerId);
  bool restoreCellPart(const OdDbObjectId& dataTableId);
  // The walk of a cell part: for each grid cell with a row of the four kinds, its text
  // checksum, flag words and stored value. False when the table is not of that form.
  bool forEachStoredCell(const OdDbObjectId& dataTableId,
                         const std::function<void(OdUInt32 row, OdUInt32 column, double checksum, OdInt32 flags,
                                                  OdInt32 extended, const OdDbXrecord* stored)>& visit) const;

  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d, const OdDbTable* table);

  // ---- layout (the table open for read; the fitting and the fragments need it for write) ----
  // The size a text or block cell needs and the entity that shows it, placed from the cell's
  // reference corner (bottom-left when the rows flow up, top-left otherwise) inside the
  // offered width and height (0 and 0 for the size alone). A cell covered by a merge gets no
  // entity and sizes 0; an empty text cell the size of one line of its text height; a block
  // cell without a block sizes 0 and nothing else changes.
  static void measureTextCell(OdDbTable* table, int row, int column, double width, double height,
                              OdTableCellLayout& layout);
  static void measureBlockCell(OdDbTable* table, int row, int column, double width, double height,
                               OdTableCellLayout& layout);
  // The grid refilled with one default record per cell, then every cell that no merge covers
  // measured in the space of its rows and columns (cells of several contents are left alone).
  static void measureCells(OdDbTable* table, OdTableLayoutGrid& grid);
  // Grows rows (top to bottom) then columns (left to right) so that each measured cell fits,
  // a merged cell's shortfall spread evenly over its rows or columns; true when a size grew.
  static bool fitRowsAndColumns(OdDbTable* table, OdTableLayoutGrid& grid);
  // Measure, fit, and measure once more when a size grew.
  static void layoutCells(OdDbTable* table, OdTableLayoutGrid& grid);
  // With breaks on, the break row ranges anew from the row heights and the break settings;
  // with breaks off nothing changes.
  static void computeFragments(OdDbTable* table);
  // The title and header rows repeated at the top and the bottom of each fragment (0 to 2
  // each; none unless the break options ask for them).
  static void labelRowCounts(const OdDbTable* table, int& topCount, int& bottomCount);
  // The first row after the top label rows, the row after the last one before the bottom
  // label rows, and the height of all label rows.
  static double labelRowsHeight(const OdDbTable* table, int& firstRow, int& endRow);
  // The last row of the shortest run of rows from the row that no merged range crosses.
  static int lastRowKeptWith(const OdDbTable* table, int row);
  // The heights of the rows from first to last, both included.
  static double rowsHeight(const OdDbTable* table, int first, int last);
  // The table's axes in the plane of its normal: along the rows (the table direction) and
  // from one row to the next (down for flow 0, up otherwise).
  static void tableSteps(const OdDbTable* table, OdGeVector3d& columnStep, OdGeVector3d& rowStep);

  // ---- block generation ----
  // What one pass of the block generation works with: the layout, the axes of the block, the
  // layer of invisible grid lines and the lines waiting for the end of the pass.
  struct BlockPass
  {
    OdDbTable* table = nullptr;
    const OdDbTableSpanMap* spans = nullptr;  // the merged ranges' spans, found once
    OdTableLayoutGrid grid;
    OdGeVector3d columnStep, rowStep;
    double rotation = 0.0;  // of columnStep from the x axis, counter-clockwise, [0, 2 pi)
    OdDbObjectId defpointsLayerId;
    OdArray<OdDbEntityPtr> pendingLines;
  };
  // The backgrounds and contents of the row's cells, placed at once; with copy the contents
  // are measured anew (a label row repeated in a later fragment).
  void drawRowCells(BlockPass& pass, int row, const OdGePoint3d& origin, bool copy);
  // The top and left lines of the row's cells (to the pending lines); the row's far end.
  OdGePoint3d drawRowTopAndLeftLines(BlockPass& pass, int row, const OdGePoint3d& origin);
  void drawRowRightLine(BlockPass& pass, int row, const OdGePoint3d& farEnd);
  void drawRowBottomLine(BlockPass& pass, int row, const OdGePoint3d& start);
  // The block's old entities in its order (erased ones skipped); placing an entity hands it
  // the identity of the next old one, or appends it when none is left; the end erases the
  // old ones not reused and undoes the reference's scale on every entity of the block. The
  // block null: the entities go to m_transientEntities.
  void beginEntityReuse(OdDbBlockTableRecord* block);
  void placeEntity(OdDbBlockTableRecord* block, OdDbEntity* entity);
  void endEntityReuse(OdDbBlockTableRecord* block, const OdGeMatrix3d& xform);
  OdArray<OdDbObjectId> m_reuseIds;
  OdUInt32 m_reuseNext = 0;
  // What a block generation would place: cell entities, then grid lines, and how many of each
  // belong to the first fragment (kNone for a table of one fragment). While a count is set the
  // generation places nothing and changes no block.
  struct BlockCount
  {
    static constexpr OdUInt32 kNone = 0xFFFFFFFFu;
    OdUInt32 cells = 0, lines = 0;
    OdUInt32 firstCells = kNone, firstLines = kNone;
  };
  BlockCount* m_pBlockCount = nullptr;
  // A broken table's block keeps the drawing of its first fragment only (the entities of the
  // later ones erased): before a save that writes the later fragments as tables of their own.
  void keepFirstFragmentInBlock(OdDbTable* table);
  OdDbBlockTableRecord* m_pReuseBlock = nullptr;  // the block being filled, during a pass
  // The drawn entities of a table that is in no drawing (block coordinates).
  OdArray<OdDbEntityPtr> m_transientEntities;
  bool m_hasTransientBlock = false;
  // ---- round trip and fragments ----
  // The copy of the content and the table geometry object that an older file's round-trip
  // data names.
  OdDbObjectId m_roundTripContentId;
  OdDbObjectId m_roundTripSecondId;
  // The geometry object a file's round-trip data named stays through saves while the table is
  // as read: the signature of its filed fields when the load completed (none: 0).
  std::size_t m_loadedSignature = 0;
  // The file the table was read from held the round-trip record's entity section: a 2010 DWG
  // save writes it again, as the original program's 2010 files hold it.
  bool m_readRoundTripRecord = false;
  static std::size_t filedSignature(const OdDbTable* table);
  // Without a geometry object: one of the grid's size, every cell record empty, added to
  // the table's database without owner (no database: eNoDatabase).
  void makeRoundTripGeometry(OdDbTable* table);
  // The break settings, the fragment tables and the two round-trip ids from the items after
  // the given one, up to the next 102 item (returned; null at the list's end). A short list
  // leaves what was read.
  OdResBufPtr readRoundTripEntityData(const OdResBuf* first, OdDbTableBreakData& breakData);
  // With breaks on: a new table in the table's owner block for each fragment after the first,
  // holding the repeated label rows and the fragment's rows, placed at the fragment's offset
  // with its block made; their ids replace the break record's fragment ids. The table itself
  // stays as it is. An owner that is no block: eNotThatKindOfClass, nothing made.
  static void createBreakFragments(OdDbTable* table);

  OdDbObjectId m_tableStyleId;
  OdGeVector3d m_horizontalDirection = OdGeVector3d::kXAxis;
  OdUInt32 m_tableValueFlags = 0;  // only the low 16 bits travel in DWG
  OdUInt32 m_numColumns = 1;
  OdUInt32 m_numRows = 1;
  OdArray<double> m_columnWidths;
  OdArray<double> m_rowHeights;
  OdInt32 m_tableOverrideFlags = 0;             // bit (id - 1), ids 1 to 26
  OdInt32 m_borderColorOverrideFlags = 0;       // bit (id - 40), ids 40 to 57
  OdInt32 m_borderLineweightOverrideFlags = 0;  // bit (id - 70), ids 70 to 87
  OdInt32 m_borderVisibilityOverrideFlags = 0;  // bit (id - 100), ids 100 to 117
  OdDbTableOverrides m_tableOverrides;
  OdArray<OdArray<OdDbTableCellRecord>> m_cells;  // numRows rows of numColumns cells
  OdDbTableBreakData m_breakData;
  // Kept from a 2010 file for a 2010 file.
  OdUInt8 m_dwg2010ValueA = 0;
  OdDbObjectId m_dwg2010Id;  // a soft pointer
  OdInt32 m_dwg2010ValueB = 0;
  bool m_dwg2010Flag = true;
  OdInt16 m_dwg2010ValueC = 38;
  OdInt32 m_hasBreakData = 0;
  // The table's content object, which the table's operations work on; made with the table.
  // The grid above is what the files up to 2007 and every DXF file carry; each form is
  // brought in line with the other when the other changed (m_contentCurrent: the content
  // describes the grid, m_gridCurrent: the grid describes the content; one of them always
  // holds). Converting the grid into a content makes it anew (content-only facts go);
  // converting the content into the grid keeps each cell record with its overrides.
  OdDbTableContentPtr m_pContent;
  bool m_contentCurrent = false;
  bool m_gridCurrent = true;

  // The formats of the other description carried over, each where it departs from what the
  // receiving side has already (nothing without a table style that opens): the content's
  // flow, margins, title and header rows, cell properties and edge borders as the grid's
  // overrides; the grid's overrides into the content's formats.
  void carryContentFormatsToGrid();
  void carryGridFormatsToContent();
  // The content, converted from the grid first when the grid changed since.
  OdDbTableContent* content();
  // The grid, converted from the content first when the content changed since.
  void syncGrid();
  // After a change of the content: the grid is converted again before it is used.
  void contentChanged() { m_gridCurrent = false; }
  // After a change of the grid: the content is made from it again before it is used.
  void gridChanged() { m_contentCurrent = false; }
  // The content's fields (no conversion); a copy of them, and setting them from a copy.
  OdDbTableContentImpl& contentData() const;
  OdTableContentData contentCopy() const;
  void setContent(const OdTableContentData& content);
  // The grid's cell records of rows or columns inserted (default records) or deleted at the
  // index, the others moved with their overrides; sizes and merges are left to the content.
  void insertGridRecords(bool rows, OdUInt32 at, OdUInt32 count);
  void deleteGridRecords(bool rows, OdUInt32 at, OdUInt32 count);

private:
  void keepOverride(OdInt32 id, bool sameAsStyle, const OdTableVariant& value);
};
ODDB_IMPL_OF(OdDbTable, OdDbTableImpl);

// Helpers of the table code.
// Override values of each kind.
inline OdTableVariant odTableBoolValue(bool value)
{
  OdTableVariant v;
  v.setBool(value);
  return v;
}
inline OdTableVariant odTableInt16Value(int value)
{
  OdTableVariant v;
  v.setInt16(OdInt16(value));
  return v;
}
inline OdTableVariant odTableDoubleValue(double value)
{
  OdTableVariant v;
  v.setDouble(value);
  return v;
}
inline OdTableVariant odTableColorValue(const OdCmColor& value)
{
  OdTableVariant v;
  v.setCmColor(value);
  return v;
}
inline OdTableVariant odTableIdValue(const OdDbObjectId& value)
{
  OdTableVariant v;
  v.setObjectId(value);
  return v;
}
// The sum over the characters of (the low 8 bits of the character) x (its position from 1).
double odTableCellTextChecksum(const OdString& text);
// Table-level override ids 1-26, 40-57, 70-87, 100-117 and the bit of each in its flag word;
// the reverse gives the id of the lowest bit of the word in the range of the first id (0 for
// none). Cell-level ids 130-147 likewise.
OdUInt32 odTableOverrideIdToBit(OdInt32 id);
OdInt32 odTableBitToOverrideId(OdUInt32 word, OdInt32 firstId);
OdUInt32 odTableCellOverrideIdToBit(OdInt32 id);
OdInt32 odTableBitToCellOverrideId(OdUInt32 word);
// The cell override id of a grid property (0 colour, 1 lineweight, 2 visibility) of a cell
// edge (1 top, 2 right, 4 bottom, 8 left); 0 for another property.
OdInt32 odTableGridOverrideId(int property, int cellEdge);
// The cell edges (1 top, 2 right, 4 bottom, 8 left) and the content's grid edges (1 top,
// 2 inside horizontal, 4 bottom, 8 left, 16 inside vertical, 32 right) into each other.
int odTableCellEdgeToGridEdge(int cellEdge);
int odTableCellEdgesToGridEdges(int cellEdges);
int odTableGridEdgeToCellEdge(int gridEdge);
int odTableGridEdgesToCellEdges(int gridEdges);
int odTableOppositeCellEdge(int cellEdge);

// The lines of a cell's grid edge (1 top, 4 bottom, 8 left, 32 right) in the table's block,
// along the table's axes (rowStep from a row to the next, columnStep from a column to the
// next). A double edge: A-B and C-D start as the single line (A and C at its start, toward
// the previous column or row) and are moved half the spacing to either side, their ends
// fitted to the double edges they meet. A single edge: its ends P and Q are fitted to the
// double edges it meets. Another edge value moves nothing; errors of the grid getters pass.
void odDbTableDoubleGridLine(const OdDbTable* table, int row, int column, int edge, const OdGeVector3d& rowStep,
                             const OdGeVector3d& columnStep, OdGePoint3d& A, OdGePoint3d& B, OdGePoint3d& C,
                             OdGePoint3d& D);
void odDbTableSingleGridLineEnds(const OdDbTable* table, int row, int column, int edge, const OdGeVector3d& rowStep,
                                 const OdGeVector3d& columnStep, OdGePoint3d& P, OdGePoint3d& Q);
// The lineweight and colour of the edge on the entity; an invisible edge instead goes to the
// layer given (a hidden layer is refused and the layer kept), colour 8, lineweight 0.
void odDbTableApplyGridTraits(const OdDbTable* table, int row, int column, int edge, const OdDbObjectId& invisibleLayerId,
                              OdDbEntity* entity);
