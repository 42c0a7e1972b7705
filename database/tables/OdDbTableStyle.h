// OdDbTableStyle: the default formatting of tables: a description, table-wide settings and
// named cell styles, three of which ("_DATA", "_TITLE", "_HEADER") format the row types.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbDatabase;
struct OdCellGridProperties;

class OdDbTableStyle : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbTableStyle);

  // Row types (a setter takes a mask of them, at most 7) and grid edges (a getter takes one
  // bit, a setter a mask below 64). An argument outside these limits raises OdError
  // eInvalidInput, as do the other checks each setter names.
  enum RowType { kDataRow = 1, kTitleRow = 2, kHeaderRow = 4 };

  // The key under which the owner dictionary holds the style: OdError eOwnerNotSet without an
  // owner, eInvalidOwnerObject when the owner is not a dictionary.
  OdString name() const;
  // Renames the dictionary entry: an empty or invalid name (over 254 characters or with one of
  // < > / \ " : ; * + ? | ,) or one the dictionary holds raises eInvalidInput.
  void setName(const OdString& name);
  OdString description() const;
  // 256 characters or more: eInvalidInput.
  void setDescription(const OdString& description);
  int bitFlags() const;
  // 0 to 15 only.
  void setBitFlags(int flags);
  // The "Table" cell style's flow bit: 0 rows flow down, 1 up.
  int flowDirection() const;
  // 0 or 1 only.
  void setFlowDirection(int direction);
  double horzCellMargin() const;
  void setHorzCellMargin(double margin);
  double vertCellMargin() const;
  void setVertCellMargin(double margin);
  bool isTitleSuppressed() const;
  void suppressTitleRow(bool suppress);
  bool isHeaderSuppressed() const;
  void suppressHeaderRow(bool suppress);

  // The cell style of a row type (null id for an unknown row type).
  OdDbObjectId textStyle(int rowType) const;
  // A null or invalid id: eInvalidInput.
  void setTextStyle(const OdDbObjectId& id, int rowTypes);
  // The fixed height of the row's text style when it has one, else the style's own; 0 for an
  // unknown row type.
  double textHeight(int rowType) const;
  // Not above 0: eInvalidInput.
  void setTextHeight(double height, int rowTypes);
  int alignment(int rowType) const;
  // Above 9: eInvalidInput.
  void setAlignment(int alignment, int rowTypes);
  OdCmColor color(int rowType) const;
  void setColor(const OdCmColor& color, int rowTypes);
  OdCmColor backgroundColor(int rowType) const;
  // Also fills the background unless the colour's method is None.
  void setBackgroundColor(const OdCmColor& color, int rowTypes);
  bool isBackgroundColorNone(int rowType) const;
  // Unfilled: the colour becomes method None; filled: colour index 7.
  void setBackgroundColorNone(bool none, int rowTypes);
  int gridLineWeight(int gridType, int rowType) const;
  void setGridLineWeight(int lineWeight, int gridTypes, int rowTypes);
  OdCmColor gridColor(int gridType, int rowType) const;
  void setGridColor(const OdCmColor& color, int gridTypes, int rowTypes);
  int gridVisibility(int gridType, int rowType) const;
  void setGridVisibility(int visibility, int gridTypes, int rowTypes);
  // An unknown row type: eInvalidInput.
  void dataType(int& dataType, int& unitType, int rowType) const;
  void setDataType(int dataType, int unitType, int rowTypes);
  OdString format(int rowType) const;
  void setFormat(const OdString& format, int rowTypes);
  // Stores the style under the name in the database's table-style dictionary and returns its
  // id; a style already in a database keeps its id. An empty name: eInvalidInput.
  OdDbObjectId postTableStyleToDb(OdDbDatabase* database, const OdString& name);

  // The cell styles by name (exact comparison). "Table" is the table-wide cell style, which
  // the create, rename and delete operations do not address.
  int numCellStyles() const;
  // Appends the names in order; their count.
  int cellStyleNames(OdArray<OdString>& names) const;
  // 0 for a missing name; the empty text for a missing id.
  int cellStyleId(const OdString& name) const;
  OdString cellStyleName(int id) const;
  // A name in use: eInvalidInput. The new style is a data cell style of the next id.
  void createCellStyle(const OdString& name);
  // "Cell Style", or the first free "Cell Style (2)", "(3)" ...; the name made.
  OdString createCellStyleUnique();
  // The base when unused, else the first free "base (n)" from 2 on.
  OdString uniqueCellStyleName(const OdString& base) const;
  // A name in use, a missing old name or a standard cell style: eInvalidInput.
  void renameCellStyle(const OdString& oldName, const OdString& newName);
  // Missing or standard: eInvalidInput; later entries move down.
  void deleteCellStyle(const OdString& name);
  // Appends a copy of the source under the new name with the next id: a new name in use:
  // eInvalidInput; a missing source: nothing.
  void createCellStyleFrom(const OdString& newName, const OdString& sourceName);
  // The target takes every field of the source but its id and name; a missing target is
  // appended as a copy under its name with the next id. A missing source: eInvalidInput.
  void copyCellStyle(const OdString& sourceName, const OdString& targetName);
  // The same with the source taken from the other style (null: eInvalidInput).
  void copyCellStyleFromStyle(const OdDbTableStyle* other, const OdString& sourceName, const OdString& targetName);

  // The properties of a cell style by its name ("Table" and the empty name: the table-wide
  // cell style). A getter of a missing name gives the stated default, a setter of one does
  // nothing; setters store without checks, except that an edge mask of 64 or more raises
  // eInvalidInput. Grid getters take one edge bit, setters a mask of them.
  OdDbObjectId textStyle(const OdString& cellStyle) const;  // null
  void setTextStyle(const OdDbObjectId& id, const OdString& cellStyle);
  // The text style's fixed height when it has one; 0 when missing.
  double textHeight(const OdString& cellStyle) const;
  void setTextHeight(double height, const OdString& cellStyle);
  int alignment(const OdString& cellStyle) const;  // 1
  void setAlignment(int alignment, const OdString& cellStyle);
  OdCmColor color(const OdString& cellStyle) const;  // method None
  void setColor(const OdCmColor& color, const OdString& cellStyle);
  // The fill flag is left as it is.
  OdCmColor backgroundColor(const OdString& cellStyle) const;  // method None
  void setBackgroundColor(const OdCmColor& color, const OdString& cellStyle);
  // A missing name leaves the outputs as they are.
  void dataType(int& dataType, int& unitType, const OdString& cellStyle) const;
  void setDataType(int dataType, int unitType, const OdString& cellStyle);
  OdString format(const OdString& cellStyle) const;
  void setFormat(const OdString& format, const OdString& cellStyle);
  // 1 label, 2 data; 0 when missing.
  int cellClass(const OdString& cellStyle) const;
  void setCellClass(int cellClass, const OdString& cellStyle);
  double rotation(const OdString& cellStyle) const;  // 0
  void setRotation(double rotation, const OdString& cellStyle);
  // The margin of one edge bit (0 when missing or not one bit); setting marks the margins set.
  double margin(int edge, const OdString& cellStyle) const;
  void setMargin(int edges, double margin, const OdString& cellStyle);
  int gridLineWeight(int edge, const OdString& cellStyle) const;  // -3
  void setGridLineWeight(int lineWeight, int edges, const OdString& cellStyle);
  OdCmColor gridColor(int edge, const OdString& cellStyle) const;  // method ByLayer
  void setGridColor(const OdCmColor& color, int edges, const OdString& cellStyle);
  int gridVisibility(int edge, const OdString& cellStyle) const;  // 0
  void setGridVisibility(int visibility, int edges, const OdString& cellStyle);
  // Each border changed whose linetype is null gets the database's ByBlock linetype.
  double gridDoubleLineSpacing(int edge, const OdString& cellStyle) const;  // 0
  void setGridDoubleLineSpacing(double spacing, int edges, const OdString& cellStyle);
  int gridLineStyle(int edge, const OdString& cellStyle) const;  // 1
  void setGridLineStyle(int lineStyle, int edges, const OdString& cellStyle);
  OdDbObjectId gridLinetype(int edge, const OdString& cellStyle) const;  // null
  void setGridLinetype(const OdDbObjectId& linetype, int edges, const OdString& cellStyle);
  // The members of the set's mask from the border of one edge, and into every border of the
  // mask.
  void gridProperties(OdCellGridProperties& properties, int edge, const OdString& cellStyle) const;
  void setGridProperties(const OdCellGridProperties& properties, int edges, const OdString& cellStyle);

  // The defaults of the database's measurement system (its own database when null; neither:
  // eNoDatabase): margins, text styles and heights, alignments, colours and borders.
  void setDatabaseDefaults(OdDbDatabase* database = nullptr);

  // Each standard cell style's text style must open as a text style record; one that does not
  // is reported and, when fixing, replaced by the database's first text style.
  void audit(OdDbAuditInfo* info) override;
  // Two layouts: from the 2010 file version on the cell style records with their names, up to
  // 2007 the three standard cell styles' older fields.
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbTableStyle(OdDbObjectImpl* impl);
  ~OdDbTableStyle() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTableStyle> OdDbTableStylePtr;
