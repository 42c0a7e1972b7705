// OdDbTextStyleTableRecord: a text style: font and big-font files or a TrueType description,
// fixed height, width factor, obliquing angle and generation flags. A record with the
// shape-file flag keeps a shape file instead; its name does not count.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdString.h"

class OdGiDrawableTraits;
class OdGiTextStyle;

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbTextStyleTableRecord);

  bool isShapeFile() const;
  void setIsShapeFile(bool shapeFile);
  bool isVertical() const;
  void setIsVertical(bool vertical);
  // The fixed height; 0 when the height is not fixed.
  double textSize() const;
  void setTextSize(double size);
  // The width factor; a value not above 0 is stored as 1.0.
  double xScale() const;
  void setXScale(double factor);
  // Radians in [0, 2pi); angles strictly between 85 and 275 degrees become 0.
  double obliquingAngle() const;
  void setObliquingAngle(double angle);
  double priorSize() const { return lastHeight(); }
  double lastHeight() const;
  void setLastHeight(double height);
  bool isBackwards() const;
  void setIsBackwards(bool backwards);
  bool isUpsideDown() const;
  void setIsUpsideDown(bool upsideDown);
  OdString fileName() const;
  // Clears the TrueType description.
  void setFileName(const OdString& fileName);
  OdString bigFontFileName() const;
  void setBigFontFileName(const OdString& fileName);
  // The TrueType description. The font setters of a record in a drawing move its entries in
  // the drawing's file dependencies ("Acad:Text").
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);

  // The drawing traits: with a database the style's fonts are loaded and the drawing's code
  // page taken; text style traits receive the graphics style, other traits nothing. Always 0.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  // The database's first text style and the current one (TEXTSTYLE) cannot be erased (116).
  // Erasing takes the font files out of the drawing's file dependencies, un-erasing puts them
  // back.
  OdResult subErase(bool erasing) override;
  // A modified record registers its font files that are not registered yet.
  void subClose() override;
  void audit(OdDbAuditInfo* info) override;
  OdResult readDxf(OdDbDxfFiler* filer) override;
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbTextStyleTableRecord(OdDbObjectImpl* impl);
  ~OdDbTextStyleTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;

// Text size 0, width factor 1, obliquing 0, not backward or upside down, and the last height
// 2.5 for a metric drawing, else 0.2.
void setTextStyleDefaults(OdDbTextStyleTableRecord* record, bool metric);

// The number of the named shape (exact comparison) in the shape file of a shape-file style,
// found through the drawing's host and read by the installed shape font reader; 0 when the
// id opens to no shape-file style or the file cannot tell.
OdUInt16 shapeNumberFromName(const OdDbObjectId& styleId, const OdString& shapeName);
// The name of a shape number the same way; empty when there is none.
OdString shapeNameFromNumber(const OdDbObjectId& styleId, OdUInt16 number);

// The graphics text style of a text style record (erased ones too), with the drawing's code
// page, its fonts loaded and the record's name as its style name; unchanged when the id
// opens to no text style.
void odDbGetGiTextStyle(const OdDbObjectId& styleId, OdGiTextStyle& style);
