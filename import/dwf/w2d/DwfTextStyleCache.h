// DwfTextStyleCache: the text style of each font an import meets, found by the font's name in
// the drawing or made for it (its TrueType file where the machine has the face), once per import.
#pragma once
#include <map>
#include <string>

#include "database/objects/OdDbObjectId.h"
#include "export/dwf/toolkit/DwfGraphicsStream.h"

class OdDbDatabase;

class DwfTextStyleCache
{
public:
  explicit DwfTextStyleCache(OdDbDatabase* database) : m_db(database) {}
  // The style of the font; a font without a name takes the drawing's current style.
  OdDbObjectId styleFor(const DwfFont& font);
  // The style of the font becomes the drawing's current text style.
  void setCurrentFont(const DwfFont& font);

private:
  OdDbDatabase* m_db;                              // borrowed
  std::map<std::u16string, OdDbObjectId> m_styles;  // font name to text style
};
