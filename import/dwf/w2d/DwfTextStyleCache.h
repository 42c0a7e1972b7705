// DwfTextStyleCache: a text style for each distinct font an import meets (by name, bold, italic
// and flags; "style0", "style1" ... as the table has them free), made the drawing's current text
// style while its font is current, and measured once: the ratio of the font's em to its height
// above the baseline turns a W2D font height into a text height that draws glyphs of that size.
// The records last for the whole import; each sheet starts with no current font.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "database/objects/OdDbObjectId.h"
#include "export/dwftoolkit/DwfGraphicsStream.h"

class OdDbDatabase;
class DwfSheetTransform;

class DwfTextStyleCache
{
public:
  // Heights are scaled by the sheet transform's scale (1 without one).
  explicit DwfTextStyleCache(OdDbDatabase* database, const DwfSheetTransform* transform = nullptr)
      : m_db(database), m_transform(transform)
  {
  }
  // The style of the font (found or made) becomes the current record and the drawing's
  // current text style. A font named by a shape font's file ("txt.shx", as the DWF export names
  // the searchable copy of a shape-font text) gives a style of that file.
  void setCurrentFont(const DwfFont& font);
  // A font height in logical units as a text height in drawing units: scaled, and divided by the
  // current record's ratio when there is one.
  double textHeight(double fontHeight) const;
  // A new sheet: no current record.
  void resetSheet() { m_current = -1; }
  // The current record's style; null when there is none.
  OdDbObjectId currentStyle() const;

private:
  struct Record
  {
    DwfFont font;
    OdDbObjectId style;
    double ratio = 1.0;  // the font's em over its height above the baseline
  };
  void calibrateHeight(Record& record);
  double scale() const;

  OdDbDatabase* m_db;                      // borrowed
  const DwfSheetTransform* m_transform;    // borrowed, or null
  std::vector<Record> m_records;           // in the order made
  std::map<std::tuple<std::u16string, bool, bool, std::int32_t>, size_t> m_byFont;
  long m_current = -1;
};
