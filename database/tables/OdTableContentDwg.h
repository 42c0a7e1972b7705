// The table content of the 2010 table records: rows, columns, cells and their contents with
// their formats and merged ranges, filed inside the table entity's own DWG record, and its
// conversion from and to the cell grid of the older records. Internal to database/.
#pragma once
#include "database/fields/OdValue.h"
#include "database/tables/OdCellFormat.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"

class DwgReader;
class DwgWriter;
class OdDbTable;
class OdDbTableImpl;

// One entry of a custom data map.
struct OdDataMapItem
{
  OdString m_key;
  OdValue m_value;
};
typedef OdArray<OdDataMapItem> OdDataMap;

struct OdCellAttribute
{
  OdDbObjectId m_attDefId;  // a soft pointer
  OdString m_value;
  OdInt32 m_index = 0;      // 1-based position
};

// One content of a cell.
struct OdCellContent
{
  enum Type { kUnset = 0, kValue = 1, kField = 2, kBlock = 4 };
  OdInt32 m_contentType = kUnset;
  OdValue m_value;               // of a value content
  OdDbObjectId m_objectId;       // the field or the block record
  OdInt32 m_hasContentFormat = 1;
  OdCellFormat m_format;         // its content part is filed
  OdArray<OdCellAttribute> m_attributes;
};

struct OdCellContentGeometry
{
  OdGeVector3d m_offsetA, m_offsetB;
  double m_sizes[4] = {0.0, 0.0, 0.0, 0.0};
};

struct OdLinkedCell
{
  OdInt32 m_state = 0;
  OdString m_toolTip;
  OdInt32 m_customData = 0;
  OdDataMap m_dataMap;
  OdInt32 m_hasDataLink = 0;
  OdDbObjectId m_dataLinkId;
  OdInt32 m_linkedRowCount = 0;
  OdInt32 m_linkedColumnCount = 0;
  OdInt32 m_linkOptions = 0;
  OdArray<OdCellContent> m_contents;
  OdCellFormat m_format;
  OdInt32 m_cellStyleId = 0;  // 0: the row's
  // The geometry part, kept as read.
  OdInt32 m_hasGeometry = 0;
  OdInt32 m_geometryValue = 0;
  OdInt32 m_geometryItemCount = 0;
  double m_geometryDoubleA = 0.0;
  double m_geometryDoubleB = 0.0;
  OdDbObjectId m_geometryObjectId;  // a soft pointer
  OdCellContentGeometry m_geometryItem;

  // The content of the index; null past the contents.
  OdCellContent* contentAt(int index)
  {
    return index >= 0 && OdUInt32(index) < m_contents.size() ? &m_contents[OdUInt32(index)] : nullptr;
  }
  const OdCellContent* contentAt(int index) const
  {
    return index >= 0 && OdUInt32(index) < m_contents.size() ? &m_contents[OdUInt32(index)] : nullptr;
  }
  // Its format may not be edited (state bits 0x10 and 0x20).
  bool isFormatLocked() const { return (m_state & 0x30) != 0; }
};

struct OdLinkedRow
{
  OdArray<OdLinkedCell> m_cells;
  OdCellFormat m_format;
  OdInt32 m_customData = 0;
  OdDataMap m_dataMap;
  OdInt32 m_cellStyleId = 0;
  double m_height = 0.0;
};

struct OdLinkedColumn
{
  OdString m_name;
  OdInt32 m_customData = 0;
  OdDataMap m_dataMap;
  OdCellFormat m_format;
  OdInt32 m_cellStyleId = 0;
  double m_width = 1.0;
};

// A range of cells; all -1 for none.
struct OdCellRange
{
  OdInt32 m_topRow = -1, m_leftColumn = -1, m_bottomRow = -1, m_rightColumn = -1;
};

// The name and description every linked data object carries.
struct OdLinkedDataNames
{
  OdString m_name;
  OdString m_description;
};

// The rows, columns, formats, merges and table style of a table's content: what the table
// content objects hold and the 2010 table records embed.
struct OdTableContentBody
{
  // One row of one cell and one column; the table format of the table level.
  OdTableContentBody();

  OdArray<OdLinkedRow> m_rows;
  OdArray<OdLinkedColumn> m_columns;
  OdArray<OdDbObjectId> m_fieldIds;  // hard-owned fields of the field contents
  OdCellFormat m_tableFormat;
  OdArray<OdCellRange> m_mergedRanges;
  OdDbObjectId m_tableStyleId;
};

// The whole content as the table entity keeps it.
struct OdTableContentData : OdLinkedDataNames, OdTableContentBody
{
};

// The content part of the table's 2010 record (between its four leading values and the
// direction): the linked and formatted data and the table style. Counts beyond what the
// stream holds set the reader's status before anything is allocated.
void odTableContentDwg(DwgReader& io, OdTableContentData& content);
void odTableContentDwg(DwgWriter& io, const OdTableContentData& content);
// The parts a table content object files one after the other: the columns, rows and cells
// with the field ids (their count 0 when embedded in a table, outside a copy), then the table
// format and the merged ranges.
void odLinkedTableDwg(DwgReader& io, OdTableContentBody& body, bool embedded);
void odLinkedTableDwg(DwgWriter& io, const OdTableContentBody& body, bool embedded);
void odFormattedTableDwg(DwgReader& io, OdTableContentBody& body);
void odFormattedTableDwg(DwgWriter& io, const OdTableContentBody& body);
// The DWG form of a content geometry: two vectors, four sizes and a 0.
void odCellContentGeometryDwg(DwgReader& io, OdCellContentGeometry& item);
void odCellContentGeometryDwg(DwgWriter& io, const OdCellContentGeometry& item);
// Whether every row holds as many cells as there are columns.
bool odTableContentIsRectangular(const OdTableContentBody& body);

// The content that describes the table's grid (sizes, texts, values, blocks, merges, style).
OdTableContentData odTableContentFromGrid(const OdDbTableImpl& table);
// Makes the grid describe the content: sizes, cells from each cell's first content, merges
// (ranges that overlap or pass the grid are left out). With keepCells the records of the
// cells that stay keep what the content does not describe (their overrides and edge flags);
// otherwise every cell starts as a default record. False (the grid unchanged) when the
// content has no rows or columns or its rows differ in length.
bool odTableGridFromContent(OdDbTableImpl& table, const OdTableContentBody& content, bool keepCells = false);
