// OdCellFormat: the formatting of one level of a table (a cell content, a cell, a row, a
// column, the table, a named cell style) with its six borders, and its DWG and DXF forms.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class DwgReader;
class DwgWriter;
class OdDbDxfFiler;

// One border of a cell format.
struct OdCellGridFormat
{
  // Bits of m_overrideMask.
  enum Override { kLineStyle = 0x1, kLineWeight = 0x2, kLinetype = 0x4, kColor = 0x8, kVisibility = 0x10,
                  kDoubleLineSpacing = 0x20 };

  OdCellGridFormat();
  // Equal weight, visibility, colour, edge, line style and linetype; the spacing within 1e-10.
  bool operator==(const OdCellGridFormat& other) const;
  bool operator!=(const OdCellGridFormat& other) const { return !(*this == other); }

  OdInt32 m_lineWeight = -2;         // by block
  OdInt32 m_visibility = 0;          // 0 visible, any other value invisible
  OdCmColor m_color;                 // by block
  OdInt32 m_edge = 1;                // the edge bit of this border (1, 2, 4, 8, 16, 32)
  OdInt32 m_lineStyle = 1;           // 1 single, 2 double line
  OdDbObjectId m_linetype;           // a linetype record; null for none
  double m_doubleLineSpacing = 0.045;
  OdInt32 m_overrideMask = 0;        // the Override bits set at this level
  bool m_isSet = false;              // the border carries data (not filed: set when read)
};

struct OdCellFormat
{
  // Bits of m_propertyMask and m_overrideMask.
  enum Property {
    kRotation = 0x4, kScale = 0x8, kAlignment = 0x10, kContentColor = 0x20, kTextStyle = 0x40,
    kTextHeight = 0x80, kAutoScale = 0x100, kBackgroundColor = 0x200, kContentLayout = 0x4000,
    kFlowDirection = 0x10000,
    // The margins of the edges 1, 2, 4, 8, 16 and 32 are the bits 0x800, 0x400, 0x2000, 0x1000,
    // 0x20000 and 0x40000.
  };
  // The levels m_kind describes.
  enum Kind { kCell = 1, kRow = 2, kColumn = 3, kTable = 4, kCellStyle = 5 };
  // The bit of m_tableFlags that makes the table flow bottom-up.
  static const OdInt32 kFlowsUp = 0x10000;
  static const int kGrids = 6;

  // Every field at its default; the grids carry the edge bits 1, 2, 4, 8, 16 and 32.
  OdCellFormat();

  // Equal cell style id, text style, text height, alignment, content colour, data and unit
  // types, rotation and scale (within 1e-10), background colour and fill, and grids.
  bool operator==(const OdCellFormat& other) const;
  bool operator!=(const OdCellFormat& other) const { return !(*this == other); }

  // Whether a field that the record's full form files differs from a new record's (its kind
  // and m_hasData aside): a record for which this is false is filed empty without loss.
  bool carriesData() const;

  // Takes over the content part (the first eleven fields) of the other record alone.
  void assignContent(const OdCellFormat& other);

  // The index of the grid whose edge is the bit (0 when none is); the grid itself (null
  // when none is).
  int gridIndex(OdInt32 edge) const;
  OdCellGridFormat* grid(OdInt32 edge);
  const OdCellGridFormat* grid(OdInt32 edge) const;

  // The content part, which the "CONTENTFORMAT" sub-record carries.
  OdInt32 m_propertyMask = 0;    // Property bits set at content level
  OdInt32 m_propertyFlags = 0;   // values of boolean properties; 0x100 a block scales itself
  OdDbObjectId m_textStyle;      // a text style record
  double m_textHeight = 0.18;
  OdInt32 m_alignment = 1;       // 1 to 9
  OdCmColor m_contentColor;      // by block
  OdInt32 m_dataType = 512;
  OdInt32 m_unitType = 0;
  OdString m_valueFormat;
  double m_rotation = 0.0;       // radians
  double m_scale = 1.0;          // of a block content

  OdInt32 m_hasData = 0;             // 0: the record carries nothing and is filed empty
  OdCmColor m_backgroundColor;       // method None
  bool m_isBackgroundFilled = false; // the background colour's method is not None
  OdCellGridFormat m_grids[kGrids];  // index k is the border of edge bit 1 << k
  OdInt32 m_cellStyleId = 0;         // 1 "_TITLE", 2 "_HEADER", 3 "_DATA", 4 "Table", then from 101
  OdInt32 m_cellStyleClass = 0;      // 1 label, 2 data
  OdInt32 m_tableFlags = 0;          // kFlowsUp
  OdString m_cellStyleName;
  double m_margins[kGrids];          // by edge bit like the grids: 0, 2 vertical, 1, 3 horizontal, 4, 5 spacing
  OdInt32 m_marginsSet = 0;          // the margins carry data
  OdInt32 m_kind = kCell;            // Kind
  OdInt32 m_overrideMask = 0;        // Property bits overridden at this level
  OdInt32 m_contentLayout = 1;
};

// The DWG forms, walked by the objects that hold the records inside their own sequences. A
// grid announced with edge 0 ends that grid; a grid count the stream cannot hold sets the
// reader's status.
void odCellFormatDwg(DwgReader& io, OdCellFormat& format);
void odCellFormatDwg(DwgWriter& io, const OdCellFormat& format);
// The content part alone (the first eleven fields), as a cell content files it.
void odCellContentPartDwg(DwgReader& io, OdCellFormat& format);
void odCellContentPartDwg(DwgWriter& io, const OdCellFormat& format);
// The cell style part that follows a table format in the table style and the cell style map:
// id, class and name.
void odCellStyleDwg(DwgReader& io, OdCellFormat& format);
void odCellStyleDwg(DwgWriter& io, const OdCellFormat& format);
// A colour of the table records: always the full form (the packed word and the names),
// whatever the file version.
void odTableColorDwg(DwgReader& io, OdCmColor& color);
void odTableColorDwg(DwgWriter& io, const OdCmColor& color);

// The DXF sub-records "TABLEFORMAT" (with "CONTENTFORMAT", "MARGIN" and "GRIDFORMAT" inside)
// and "CELLSTYLE". The readers dispatch by group code up to their end marker (consumed) or the
// end of the object's data and return the filer's result.
void odCellFormatWriteDxf(const OdCellFormat& format, OdDbDxfFiler* filer);
OdResult odCellFormatReadDxf(OdCellFormat& format, OdDbDxfFiler* filer);
// The content part alone: the writer files its "CONTENTFORMAT" label and sub-record, the
// reader what follows the label.
void odCellContentFormatWriteDxf(const OdCellFormat& format, OdDbDxfFiler* filer);
void odCellContentFormatReadDxf(OdCellFormat& format, OdDbDxfFiler* filer);
void odCellStyleWriteDxf(const OdCellFormat& format, OdDbDxfFiler* filer);
OdResult odCellStyleReadDxf(OdCellFormat& format, OdDbDxfFiler* filer);
