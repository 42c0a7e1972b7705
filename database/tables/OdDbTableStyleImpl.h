// The implementation of a table style. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "database/tables/OdCellFormat.h"
#include "runtime/OdArray.h"

class OdDbTableStyle;

class OdDbTableStyleImpl : public OdDbObjectImpl
{
public:
  // The three standard cell styles, then the added ones; and the table's own.
  OdDbTableStyleImpl();

  // The cell style of a row type (1, 2 or 4): index 0, 1 or 2; null for any other value.
  OdCellFormat* rowStyle(int rowType);
  const OdCellFormat* rowStyle(int rowType) const;
  // A cell style's text height: its text style's fixed size when that is not 0, else its own.
  static double textHeightOf(const OdCellFormat& format);
  // The entry of the name in the cell styles (null when none); by-name property access also
  // takes "Table" and the empty name for the table cell style.
  int indexOf(const OdString& name) const;
  OdCellFormat* styleForProperties(const OdString& name);
  // The largest id in use, at least 100, plus 1.
  OdInt32 nextCellStyleId() const;
  // A new added cell style with the database's defaults (null: the system's).
  OdCellFormat newCellStyle(const OdString& name, OdDbDatabase* database) const;

  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d);

  // Older releases: what their layouts cannot hold (the data types and formats of the
  // standard cell styles when they are not a new style's or a new record's; all the cell
  // styles when there are more than the standard three) goes into the extension dictionary as
  // a round-trip xrecord and a cell style map (given the file type, 0 DWG, and the version).
  // Loading takes both back (the map only when the drawing lists the style for recomposing)
  // and removes them. The save conversion and the loaders run them through the two hooks.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  void saveRoundTrip(OdDbObject* object, int saveType, int version);
  void loadRoundTrip(OdDbObject* object, int loadType, int version);
  // The map's entries go to the standard cell styles by their ids (1 title, 2 header, 3 data);
  // the others are appended.
  void mergeCellStyles(const OdArray<OdCellFormat>& styles);
  // The margins of a loaded style: from a 2010 DWG file the older fields from the "Table"
  // cell style (its margins from "_DATA" when it has none); from the others the "Table" and
  // the standard cell styles take the older fields, with the spacing of the measurement
  // system, a background of no colour where none is filled, and the title's flags 0x8000.
  void upgradeMargins(int loadType, int version);

  OdString m_description;            // fewer than 256 characters
  OdInt32 m_flowDirection = 0;       // the older layouts' copy of the table flow bit
  OdInt16 m_bitFlags = 0;            // 0 to 15
  double m_horzCellMargin = 0.06;    // the older layouts' margins
  double m_vertCellMargin = 0.06;
  bool m_isTitleSuppressed = false;
  bool m_isHeaderSuppressed = false;
  OdArray<OdCellFormat> m_cellStyles;  // 0 "_DATA", 1 "_TITLE", 2 "_HEADER", then the added ones
  OdCellFormat m_tableCellStyle;       // "Table": margins and flow direction of the table
  OdInt8 m_headerByte = 0;             // the 2010 layout's, kept as read
  OdInt32 m_headerValue1 = 8;
  OdInt32 m_headerValue2 = 101;
  OdDbObjectId m_ownedObjectId;        // hard-owned; the 2010 layout's, kept as read
  // The load released the extension dictionary that held only round-trip data: a 2010 DWG
  // save gives the style an empty one again, as the original program's 2010 files hold.
  bool m_extensionReleasedByLoad = false;
};
ODDB_IMPL_OF(OdDbTableStyle, OdDbTableStyleImpl);
