// OdDbTableStyle: the default formatting of tables: a description, table-wide settings and
// named cell styles, three of which ("_DATA", "_TITLE", "_HEADER") format the row types.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbDatabase;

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
