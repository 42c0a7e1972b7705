// OdDbFormattedTableData: the table format and the merged cell ranges of a table's content.
#pragma once
#include "database/tables/OdCellFormat.h"
#include "database/tables/OdDbLinkedTableData.h"

struct OdCellGridProperties;
struct OdCellRange;

class OdDbFormattedTableData : public OdDbLinkedTableData
{
public:
  KIT_RX_DECLARE(OdDbFormattedTableData);

  // Appends the range as it is (ranges are neither normalised nor checked here).
  virtual void mergeCells(const OdCellRange& range);
  // Removes every range with the same top and bottom rows and left column whose right column
  // reaches the argument's.
  virtual void unmergeCells(const OdCellRange& range);
  virtual bool isMergedCell(int row, int column) const;
  // The first range holding the cell; all -1 when none does.
  virtual OdCellRange getMergeRange(int row, int column) const;

  // The rotation (radians) and scale of the cell's first content (the cell's own format when
  // it has none): the record's value when it holds one, else the cell's own override, else
  // 0 and 1. Setting them needs the record (missing: eInvalidInput) and a cell whose format
  // may be edited (state bits 0x10 and 0x20 clear: eIsWriteProtected otherwise).
  virtual double rotation(int row, int column) const;
  virtual void setRotation(int row, int column, double angle);
  virtual double scale(int row, int column) const;
  virtual void setScale(int row, int column, double scale);
  // Whether the first content's block fits the cell; only a block content takes it.
  virtual bool isAutoScale(int row, int column) const;
  virtual void setAutoScale(int row, int column, bool autoScale);
  // The cell exists and neither format lock (state 0x10, 0x20) is set; true for the other
  // levels.
  virtual bool isFormatEditable(int row, int column) const;

  // The table flows bottom-up (the table format holds the bit). Setting it marks it as an
  // override when it departs from the table style's flow direction (always without a style).
  virtual bool isFlowReversed() const;
  virtual void setFlowReversed(bool reversed);
  // The margin of one kind (1 top, 2 left, 4 bottom, 8 right, 16 and 32 the spacings) at the
  // table (-1, -1), a row (row, -1), a column (-1, column) or a cell: the level's own when it
  // overrides it, else the table format's, the row's, then the table style's ("Table" for the
  // table, the cell style of the address otherwise), 0.06 without a style. Setting one
  // stores it for every kind of the bit set at that level. A missing level: eInvalidInput.
  virtual double margin(int row, int column, int kinds) const;
  virtual void setMargin(int row, int column, int kinds, double value);
  // The alignment (1 to 9) at a level: the level's own override, for a cell its row's then
  // its column's, the table format's, then the cell style of the address ("Table" for the
  // table); 1 without a style. A missing level: eInvalidInput.
  virtual int alignment(int row, int column) const;
  // The other content properties of a level by the same cascade (without a style: no
  // background, content colour by block, no text style, height 0.18). Setting one marks it as
  // the level's override; an alignment outside 1 to 9, a text style that does not open as one
  // or a height not above 0: eInvalidInput; a cell whose format is locked: eIsWriteProtected.
  virtual void setAlignment(int row, int column, int alignment);
  virtual OdCmColor backgroundColor(int row, int column) const;
  virtual void setBackgroundColor(int row, int column, const OdCmColor& color);
  virtual OdCmColor contentColor(int row, int column) const;
  virtual void setContentColor(int row, int column, const OdCmColor& color);
  virtual OdDbObjectId textStyle(int row, int column) const;
  virtual void setTextStyle(int row, int column, const OdDbObjectId& textStyle);
  virtual double textHeight(int row, int column) const;
  virtual void setTextHeight(int row, int column, double height);
  // The border of a grid edge (the lowest of the bits 1 top, 2 inside horizontal, 4 bottom,
  // 8 left, 16 inside vertical, 32 right) at a level, each property from the first that
  // overrides it: the level's own edge, for a cell the edge its neighbour shares (top with
  // the bottom above and so on), the row's edge (the table format's for a column or the
  // table), then the cell style's; the defaults of a border without a style. A missing level
  // or no edge bit: eInvalidInput.
  virtual OdCellGridFormat gridFormat(int row, int column, int edge) const;
  // The properties of the mask (OdCellGridFormat::Override bits) of the format become the
  // level's overrides on every edge of the bits (no lock is checked); a missing level changes
  // nothing.
  virtual void setGridFormat(int row, int column, int edges, const OdCellGridFormat& format, OdInt32 properties);
  // The level's override word and those of its grid edges become 0.
  virtual void clearOverrides(int row, int column);

  // The properties of one content of a cell (the index inside the contents; a missing cell or
  // content raises eInvalidInput): its own value where its format holds the property, else
  // rotation and scale take the cell's own override, then 0 and 1; the colour, text style and
  // height take the table style's for the cell style of the cell (without a style: no
  // colour, no text style, 0.18). Setting one marks it in the content's format (rotation and
  // scale also as its override) and needs a cell whose format may be edited
  // (eIsWriteProtected); setTextStyleAt gives an empty cell its first content and refuses a
  // text style that is null or invalid, setTextHeightAt a height not above 0 (eInvalidInput).
  virtual double contentRotation(int row, int column, int index) const;
  virtual void setContentRotation(int row, int column, int index, double angle);
  virtual double contentScale(int row, int column, int index) const;
  virtual void setContentScale(int row, int column, int index, double scale);
  // A block content that fits its cell; setting it on another content: eInvalidInput.
  virtual bool isContentAutoScale(int row, int column, int index) const;
  virtual void setContentAutoScale(int row, int column, int index, bool autoScale);
  virtual OdCmColor contentColorAt(int row, int column, int index) const;
  virtual void setContentColorAt(int row, int column, int index, const OdCmColor& color);
  // Null without a cell.
  virtual OdDbObjectId textStyleAt(int row, int column, int index) const;
  virtual void setTextStyleAt(int row, int column, int index, const OdDbObjectId& textStyle);
  virtual double textHeightAt(int row, int column, int index) const;
  virtual void setTextHeightAt(int row, int column, int index, double height);
  // The layout of a cell's contents (1 when there is no cell); any value but 1 marks it as the
  // cell's override. A missing cell: eInvalidInput; a locked format: eIsWriteProtected.
  virtual int contentLayout(int row, int column) const;
  virtual void setContentLayout(int row, int column, int layout);
  // Makes the content a field content of the id; with the option 1 the field (opened for
  // write; not a field: OdError_NotThatKindOfClass) takes the value format of the cell's own
  // format. A missing cell or content: eInvalidInput. setCellField works on content 0.
  virtual void setContentField(int row, int column, int index, const OdDbObjectId& fieldId, int option);
  virtual void setCellField(int row, int column, const OdDbObjectId& fieldId, int option);
  // Setters without effect; 0.
  virtual int noOpFormatSetter(int row, int column, int value);
  virtual int noOpFormatSetter2(int row, int column, int value);
  // Placeholders of queries without a defined effect: OdError eNotImplementedYet.
  virtual void unimplementedFormatQuery(int row, int column) const;
  virtual void unimplementedFormatQuery2(int row, int column, int value) const;

  // One property of the border of one edge bit at a level, by the cascade of gridFormat (a
  // missing level or edge: eInvalidInput); the defaults without a style: single lines, weight
  // by block (-2), no linetype, colour by block, visible, spacing 0.045. Setting one stores it
  // as the override of every edge of the bits at that level (no lock is checked; a missing
  // level changes nothing).
  virtual int gridLineStyle(int row, int column, int edge) const;
  virtual void setGridLineStyle(int row, int column, int edges, int lineStyle);
  virtual int gridLineWeight(int row, int column, int edge) const;
  virtual void setGridLineWeight(int row, int column, int edges, int lineWeight);
  virtual OdDbObjectId gridLinetype(int row, int column, int edge) const;
  virtual void setGridLinetype(int row, int column, int edges, const OdDbObjectId& linetype);
  virtual OdCmColor gridColor(int row, int column, int edge) const;
  virtual void setGridColor(int row, int column, int edges, const OdCmColor& color);
  virtual int gridVisibility(int row, int column, int edge) const;
  virtual void setGridVisibility(int row, int column, int edges, int visibility);
  virtual double gridDoubleLineSpacing(int row, int column, int edge) const;
  virtual void setGridDoubleLineSpacing(int row, int column, int edges, double spacing);
  // The members of the set's mask by those getters (a missing level or edge leaves the set as
  // it is), and as overrides of the edges of the bits of a level or of every cell of a range.
  virtual void getGridProperties(int row, int column, int edge, OdCellGridProperties& properties) const;
  virtual void setGridProperties(int row, int column, int edges, const OdCellGridProperties& properties);
  virtual void setGridPropertiesInRange(const OdCellRange& range, int edges, const OdCellGridProperties& properties);
  // The override words of a border (0 for none) and of a level's record (a content's by the
  // index); adding ORs bits into them (every edge of the bits up to the first missing one).
  virtual int gridOverrides(int row, int column, int edge) const;
  virtual int cellOverrides(int row, int column, int index) const;
  virtual void addGridOverrides(int row, int column, int edges, int bits);
  virtual void addCellOverrides(int row, int column, int index, int bits);

  // After the linked table data: the table format and the merged ranges.
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbFormattedTableData(OdDbObjectImpl* impl);
  ~OdDbFormattedTableData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFormattedTableData> OdDbFormattedTableDataPtr;
