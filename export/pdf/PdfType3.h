// SHX text as Type3 fonts: every distinct SHX character becomes a glyph procedure (its strokes
// as a path), up to 255 glyphs per font; the fonts are completed after the last page with
// character procedures, encoding differences, widths and a ToUnicode map, so SHX text stays
// searchable text that looks like the stroked shapes.
#pragma once
#include "export/pdf/PdfFonts.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"

class OdGiTextStyle;

namespace RI_ZAZ {

class PDFFontMatrix : public PDFArray
{
  PDF_DECLARE_OBJECT(PDFFontMatrix, kPDFFontMatrix, PDFArray)
  void init() override;
  void set(double a, double b, double c, double d, double e, double f);
  void get(double& a, double& b, double& c, double& d, double& e, double& f) const;
};

class PDFType3Font : public PDFFont
{
  PDF_DECLARE_OBJECT(PDFType3Font, kPDFType3Font, PDFFont)
  void init() override;
};
typedef PDFSmartPtr<PDFType3Font> PDFType3FontPtr;

class PDFCharProcDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFCharProcDictionary, kPDFCharProcDictionary, PDFDictionary)
  // Key "U%04X" of the character code.
  PDFNamePtr addCharProc(OdUInt16 code, PDFStream* procedure);
};

// Collects the strokes of one character and writes them as a glyph procedure.
class PDFShxGeomStore : public OdGiEmptyGeometry
{
public:
  PDFShxGeomStore(PDFIContentCommands* commands, PDFIContentCommands4Type3* type3);
  void emitPolyline(OdInt32 numPoints, const OdGePoint3d* points, const OdGeVector3d*, const OdGeVector3d*,
                    OdGsMarker) override;
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d*) override;
  void emitArcThroughPoints(const OdGePoint3d& start, const OdGePoint3d& middle, const OdGePoint3d& end, OdGiArcType,
                            const OdGeVector3d*) override;
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType, const OdGeVector3d*) override;

  // The box of the collected geometry times the scale; false when there is none.
  virtual bool getExtents(double& minX, double& minY, double& maxX, double& maxY) const;
  virtual void setAdvance(double x, double y);
  virtual double scaledAdvance() const { return m_advanceX * m_scale; }
  virtual void setScale(double scale) { m_scale = scale; }
  virtual double scale() const { return m_scale; }
  virtual void writeGlyphProcedure();

private:
  void computeExtents();

  PDFIContentCommands* m_commands;
  PDFIContentCommands4Type3* m_type3;
  OdArray<OdArray<OdGePoint3d>> m_polylines;
  OdArray<OdGeCircArc3d> m_arcs;
  double m_advanceX = 0.0, m_advanceY = 0.0;
  bool m_extentsValid = false;
  double m_minX = 0.0, m_minY = 0.0, m_maxX = 0.0, m_maxY = 0.0;
  double m_scale = 1.0;
};

// The Type3 fonts of one export.
class PDFType3Optimizer
{
public:
  struct Entry
  {
    PDFType3FontPtr font;
    OdArray<int> widths;
    OdArray<OdUInt16> codes;
    OdArray<PDFStreamPtr> procedures;
  };
  enum { kMaxGlyphs = 255 };

  PDFType3Optimizer() = default;
  PDFType3Optimizer(const PDFType3Optimizer&) = delete;
  PDFType3Optimizer& operator=(const PDFType3Optimizer&) = delete;
  virtual Entry* addEntry(PDFType3Font* font);
  virtual Entry* findEntry(PDFType3Font* font);
  virtual ~PDFType3Optimizer();
  // After the last page: box, procedures, encoding, widths and ToUnicode of every font.
  virtual void completeFonts();
  void clear();

  // The font of the style that holds or can take the character: 0, or 0x10001 when no font
  // index below 65535 can.
  int findFont(PDFDocument& document, const OdGiTextStyle& style, OdUInt16 character, PDFType3FontPtr& font,
               OdAnsiString& resourceName);
  // Appends "\ooo" of the character's code in the font to `codes` (drawing the glyph when the
  // font does not hold it yet).
  void registerGlyph(const OdGiTextStyle& style, PDFType3Font* font, OdUInt16 character, OdAnsiString& codes,
                     bool fromBigFont);

  OdUInt32 entryCount() const { return m_entries.length(); }
  const Entry& entryAt(OdUInt32 index) const { return *m_entries[index]; }

private:
  OdArray<Entry*> m_entries;
  bool m_boxValid = false;
  double m_minX = 0.0, m_minY = 0.0, m_maxX = 0.0, m_maxY = 0.0;
};

// The Type3 font of (style, index), found in or added to the shared Font resources; an empty
// name when the style has no SHX font.
OdAnsiString getType3Font(PDFDocument& document, const OdGiTextStyle& style, PDFType3FontPtr& font, int index);

}  // namespace RI_ZAZ
