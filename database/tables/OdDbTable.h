// OdDbTable: the table entity: a block reference whose anonymous block shows a grid of rows and
// columns of cells, with the grid description its files carry.
#pragma once
#include "database/blocks/OdDbBlockReference.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbTable : public OdDbBlockReference
{
public:
  KIT_RX_DECLARE(OdDbTable);

  // The table style of the grid (null for none).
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
  // The sums of the column widths and of the row heights; setting one scales every column or
  // row by the same factor. A value not above 0 raises eInvalidInput before anything else.
  double width() const;
  void setWidth(double width);
  double height() const;
  void setHeight(double height);
  // Every column, or every row, to one size (not above 0: eInvalidInput).
  void setColumnWidth(double width);
  void setRowHeight(double height);
  // Sizes the grid anew: every cell default, widths and heights kept where they exist, new
  // ones 0. A count of 0: OdError eInvalidInput.
  void setSize(OdUInt32 rows, OdUInt32 columns);
  // 0 for a row or column outside the grid; setting one raises OdError eInvalidIndex.
  double rowHeight(OdUInt32 row) const;
  void setRowHeight(OdUInt32 row, double height);
  double columnWidth(OdUInt32 column) const;
  void setColumnWidth(OdUInt32 column, double width);
  // The text of a text cell (empty outside the grid); setting one outside raises eInvalidIndex.
  OdString textString(OdUInt32 row, OdUInt32 column) const;
  void setTextString(OdUInt32 row, OdUInt32 column, const OdString& text);
  // Merges the cells of the range into its top-left cell: a range outside the grid, upside
  // down or meeting a merged range raises eInvalidInput.
  void mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn);
  // Whether the cell lies in a merged range, and that range (the cell itself when not merged).
  bool isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* minRow = nullptr, OdUInt32* maxRow = nullptr,
                    OdUInt32* minColumn = nullptr, OdUInt32* maxColumn = nullptr) const;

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
