// OdCmColor: the colour value of database objects: a packed colour word and optional colour
// and colour-book names.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdString.h"
#include "runtime/color/OdCmColorBase.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbFiler;
class OdDbObject;

class OdCmColor : public OdCmColorBase
{
public:
  // By layer, no names.
  OdCmColor();
  OdCmColor(const OdCmColor& other);
  explicit OdCmColor(const OdCmColorBase& other);
  // Colour word 0 with the method set: OdError eInvalidInput for a method outside the table.
  static OdCmColor constructWithMethod(OdUInt8 method);
  // Normalises the other's word as setColor does (0xC5 and 0xC7 become 0xC3).
  OdCmColor& operator=(const OdCmColor& other);
  OdCmColor& operator=(const OdCmColorBase& other);
  // Equal words and equal names (letter case matters).
  bool operator==(const OdCmColor& other) const;
  bool operator!=(const OdCmColor& other) const { return !(*this == other); }

  OdUInt32 color() const override;
  // OdError eInvalidInput for a method outside the table.
  void setColor(OdUInt32 value) override;
  void setColorMethod(OdUInt8 method);
  bool isByAltIndex() const;
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  // Only for true colours: OdError eNotApplicable otherwise.
  void setRed(OdUInt8 red);
  void setGreen(OdUInt8 green);
  void setBlue(OdUInt8 blue);
  // True colours their own bytes, index colours the palette's, others 0.
  OdUInt8 red() const;
  OdUInt8 green() const;
  OdUInt8 blue() const;
  // 0 by block, 256 by layer, 257 none, 1..255; OdError eInvalidInput above 257.
  void setColorIndex(OdInt16 index);
  // False (both names cleared) for a book name without a colour name.
  bool setNames(const OdString& colorName, const OdString& bookName = OdString());
  OdString colorName() const;
  OdString bookName() const;
  OdString colorNameForDisplay() const;
  // "book$colour" ("UNNAMED" for an empty book); empty without a colour name.
  OdString bookAndColorName() const;
  // False and unchanged without a "$".
  bool setNamesFromBookAndColorName(const OdString& text);

  // Invalid indices from files become 256 (by layer) and are reported for the object being
  // read (when given): to the filer's audit, else as a warning.
  OdResult readDwg(OdDbDwgFiler* filer, const OdDbObject* object = nullptr);
  void writeDwg(OdDbDwgFiler* filer) const;
  OdResult readDxf(OdDbDxfFiler* filer, int codeOffset = 0, const OdDbObject* object = nullptr);
  void writeDxf(OdDbDxfFiler* filer, int codeOffset = 0) const;

private:
  OdUInt32 m_color;
  OdString m_colorName;
  OdString m_bookName;
};

// An index read from a file: 0 to 257 pass, anything else gives 256.
OdInt16 odCmCheckedColorIndex(int index);
// The same, reporting a replaced index: with an audit object on the filer an error (found and
// fixed), else the host's warning "<object>: Color index <n>".
OdInt16 odCmCheckedColorIndex(int index, const OdDbFiler* filer, const OdDbObject* object);
