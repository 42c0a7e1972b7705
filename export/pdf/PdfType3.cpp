/*
 * Turns SHX characters into glyphs of Type3 fonts. findFont walks the numbered fonts of a text
 * style, which getType3Font creates on demand in the document's shared Font resources, until one
 * holds the character or has room for it. registerGlyph then has the shape font draw the character
 * into a geometry store, which writes the strokes as a glyph procedure, and hands back the
 * character's code as an octal escape. Once the last glyph is registered, completeFonts must run
 * before the document is exported, because only then do the fonts receive their procedures,
 * encoding and widths.
 */
#include "export/pdf/PdfType3.h"

#include <cstdio>
#include <string>

#include "export/pdf/PdfArcWriter.h"
#include "export/pdf/PdfEncoding.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdCharDrawProps.h"
#include "runtime/OdError.h"
#include "runtime/font/OdFont.h"

namespace RI_ZAZ {

// The default maps 1000 glyph units to one text unit. All six numbers are created here because
// set() overwrites existing elements and never appends.
void PDFFontMatrix::init()
{
  reserve(6);
  const double values[6] = {0.001, 0, 0, 0.001, 0, 0};
  for (double v : values) appendNumber(v);
}

// Changes the number objects already in the array, so it has no effect before init(). The cast
// counts on the elements being PDFNumber objects.
void PDFFontMatrix::set(double a, double b, double c, double d, double e, double f)
{
  const double values[6] = {a, b, c, d, e, f};
  for (OdUInt32 i = 0; i < 6 && i < length(); ++i) static_cast<PDFNumber*>((*this)[i].get())->set(values[i]);
}

void PDFFontMatrix::get(double& a, double& b, double& c, double& d, double& e, double& f) const
{
  double* out[6] = {&a, &b, &c, &d, &e, &f};
  // Elements missing from a shorter array read as 0.
  for (OdUInt32 i = 0; i < 6; ++i) *out[i] = i < length() ? static_cast<PDFNumber*>((*this)[i].get())->value() : 0.0;
}

// FontBBox has to exist from the start, since completeFonts() fetches it with requireItem and
// fills it in place. The default FontMatrix is replaced in getType3Font().
void PDFType3Font::init()
{
  PDFFont::init();
  setItem("Subtype", PDFName::createObject(document(), false, "Type3").get());
  setItem("FontBBox", PDFRectangle::createObject(document(), false).get());
  setItem("FontMatrix", PDFFontMatrix::createObject(document(), false).get());
}

// Code 65 is stored under "U0041". The returned name carries the same key, so the caller can put
// it into the encoding differences.
PDFNamePtr PDFCharProcDictionary::addCharProc(OdUInt16 code, PDFStream* procedure)
{
  char key[16];
  snprintf(key, sizeof(key), "U%04X", unsigned(code));
  setItem(key, procedure);
  return PDFName::createObject(document(), false, key);
}

// Geometry store

PDFShxGeomStore::PDFShxGeomStore(PDFIContentCommands* commands, PDFIContentCommands4Type3* type3)
  : m_commands(commands), m_type3(type3)
{
}

// The points are copied because they are written only later, in writeGlyphProcedure(). A count of
// 0 stores an empty polyline, which the writer skips.
void PDFShxGeomStore::emitPolyline(OdInt32 numPoints, const OdGePoint3d* points, const OdGeVector3d*,
                                   const OdGeVector3d*, OdGsMarker)
{
  OdArray<OdGePoint3d> copy;
  for (OdInt32 i = 0; i < numPoints; ++i) copy.append(points[i]);
  m_polylines.append(copy);
}

// Circles and both arc forms end up in one list of circular arcs, so a single loop can measure
// them and another can write them.
void PDFShxGeomStore::emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                 const OdGeVector3d*)
{
  m_arcs.append(OdGeCircArc3d(center, normal, radius));
}

void PDFShxGeomStore::emitArcThroughPoints(const OdGePoint3d& start, const OdGePoint3d& middle,
                                           const OdGePoint3d& end, OdGiArcType, const OdGeVector3d*)
{
  m_arcs.append(OdGeCircArc3d(start, middle, end));
}

void PDFShxGeomStore::emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                      const OdGeVector3d& startVector, double sweepAngle, OdGiArcType,
                                      const OdGeVector3d*)
{
  // Angles are measured from startVector, so the arc begins there at 0 and ends at sweepAngle.
  m_arcs.append(OdGeCircArc3d(center, normal, startVector, radius, 0.0, sweepAngle));
}

void PDFShxGeomStore::setAdvance(double x, double y)
{
  m_advanceX = x;
  m_advanceY = y;
}

namespace {
// The 2D elliptic arc of a stored circular arc, Z dropped, centre and radii scaled.
OdGeEllipArc2d flatArc(const OdGeCircArc3d& arc, double scale)
{
  // The axes carry direction only and stay unscaled. With scale 0.5, a circle of radius 2 at (3,
  // 4) becomes one of radius 1 at (1.5, 2).
  const OdGeEllipArc3d e(arc);
  const OdGePoint3d c = e.center();
  return OdGeEllipArc2d(OdGePoint2d(c.x * scale, c.y * scale), OdGeVector2d(e.majorAxis().x, e.majorAxis().y),
                        OdGeVector2d(e.minorAxis().x, e.minorAxis().y), e.majorRadius() * scale,
                        e.minorRadius() * scale, e.startAng(), e.endAng());
}
}  // namespace

// The box is kept in unscaled units and multiplied on reading, so a later setScale() does not make
// it stale. Without any geometry the limits keep their old values and only m_extentsValid tells
// that they do not count.
void PDFShxGeomStore::computeExtents()
{
  OdGeExtents2d box;
  bool any = false;
  for (OdUInt32 i = 0; i < m_polylines.length(); ++i)
    for (OdUInt32 k = 0; k < m_polylines[i].length(); ++k) {
      box.addPoint(OdGePoint2d(m_polylines[i][k].x, m_polylines[i][k].y));
      any = true;
    }
  for (OdUInt32 i = 0; i < m_arcs.length(); ++i) {
    OdGeExtents2d arcBox;
    flatArc(m_arcs[i], 1.0).getExtents(arcBox);
    if (arcBox.isValidExtents()) {
      box.addExt(arcBox);
      any = true;
    }
  }
  m_extentsValid = any;
  if (any) {
    m_minX = box.minPoint().x;
    m_minY = box.minPoint().y;
    m_maxX = box.maxPoint().x;
    m_maxY = box.maxPoint().y;
  }
}

// Before writeGlyphProcedure() has run, this gives zeros and false, as nothing else computes the
// box.
bool PDFShxGeomStore::getExtents(double& minX, double& minY, double& maxX, double& maxY) const
{
  minX = m_minX * m_scale;
  minY = m_minY * m_scale;
  maxX = m_maxX * m_scale;
  maxY = m_maxY * m_scale;
  return m_extentsValid;
}

// Polylines are written first and arcs second, each in the order received. Pieces where one begins
// at the end of the previous one are chained into a single path.
void PDFShxGeomStore::writeGlyphProcedure()
{
  const double s = m_scale;
  computeExtents();
  // A Type3 glyph procedure has to state its width before it paints, which is why the extents are
  // computed ahead of the path. A character without strokes still gets its advance, with an empty
  // box.
  if (m_extentsValid)
    m_type3->setGlyphWidthAndBox(m_advanceX * s, m_advanceY * s, m_minX * s, m_minY * s, m_maxX * s, m_maxY * s);
  else
    m_type3->setGlyphWidthAndBox(m_advanceX * s, m_advanceY * s, 0, 0, 0, 0);

  bool open = false;
  OdGePoint2d last(0, 0), start(0, 0);
  // A path that came back to its starting point is closed, so that the corner there gets a line
  // join instead of two caps.
  auto closeAndStroke = [&]() {
    if (last.isEqualTo(start)) m_commands->closePath();
    m_commands->stroke();
  };
  for (OdUInt32 i = 0; i < m_polylines.length(); ++i) {
    const OdArray<OdGePoint3d>& line = m_polylines[i];
    if (line.isEmpty()) continue;
    const OdGePoint2d first(line[0].x, line[0].y);
    OdUInt32 from = 1;
    // After (0,0)-(0,5), a polyline (0,5)-(3,5) continues the path without a new moveTo; one that
    // starts elsewhere strokes the open path first. Counting from 0 also writes a lineTo to the
    // shared point.
    if (open && first.isEqualTo(last)) {
      from = 0;
    } else {
      if (open) closeAndStroke();
      m_commands->moveTo(first.x * s, first.y * s);
      start = first;
    }
    // A separate polyline of one point gets no lineTo; its last point equals its start, so it is
    // closed and stroked right after the moveTo.
    for (OdUInt32 k = from; k < line.length(); ++k) m_commands->lineTo(line[k].x * s, line[k].y * s);
    open = true;
    last = OdGePoint2d(line.last().x, line.last().y);
  }
  for (OdUInt32 i = 0; i < m_arcs.length(); ++i) {
    // The meeting test uses unscaled coordinates, as last and start do, so the scale cannot change
    // which pieces join. Only the arc that is written is scaled.
    const OdGeEllipArc2d unscaled = flatArc(m_arcs[i], 1.0);
    const OdGePoint2d arcStart = unscaled.startPoint();
    const OdGeEllipArc2d arc = flatArc(m_arcs[i], s);
    if (open && arcStart.isEqualTo(last)) {
      pdfWriteArc(m_commands, arc, true);
    } else {
      if (open) closeAndStroke();
      pdfWriteArc(m_commands, arc, false);
      start = arcStart;
    }
    open = true;
    last = unscaled.endPoint();
  }
  if (open) closeAndStroke();
}

// Fonts

namespace {
// The name a reader lists for a shape font: the file's base name without folder and extension
// (a big font joined with "-"), kept to the bytes a PDF name holds without escapes.
OdAnsiString shapeFontName(const OdString& file)
{
  // For example, "fonts/my font.shx" gives "my_font". A dot in first place is not treated as the
  // start of an extension, so ".shx" does not become empty.
  std::string text = OdAnsiString(file, 0).c_str();
  const size_t slash = text.find_last_of("/\\");
  if (slash != std::string::npos) text.erase(0, slash + 1);
  const size_t dot = text.rfind('.');
  if (dot != std::string::npos && dot > 0) text.erase(dot);
  for (char& c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool plain = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '_' || u == '.';
    if (!plain) c = '_';
  }
  return OdAnsiString(text.c_str());
}

OdAnsiString type3BaseFont(const OdGiTextStyle& style)
{
  // "txt.shx" with "big.shx" gives "txt-big". A missing main name falls back to the big font's and
  // then to "SHX", so BaseFont always has a value.
  OdAnsiString name = shapeFontName(style.fileName());
  const OdAnsiString big = shapeFontName(style.bigFontFileName());
  if (name.isEmpty()) name = big.isEmpty() ? OdAnsiString("SHX") : big;
  else if (!big.isEmpty()) name += "-", name += big;
  return name;
}
}  // namespace

// File names, direction and index identify a font, so styles that agree in these share it.
// "txt.shx" without a big font, horizontal, with index 0 gives "T3txt.shxHorzN0".
OdAnsiString getType3Font(PDFDocument& document, const OdGiTextStyle& style, PDFType3FontPtr& font, int index)
{
  if (!(style.flags() & OdGiTextStyle::kShxFont) || !style.getFont()) return OdAnsiString();
  PDFFontSubDictionary* fonts = document.sharedResources()->fonts();
  OdAnsiString text("T3");
  text += OdAnsiString(style.fileName(), 0);
  text += OdAnsiString(style.bigFontFileName(), 0);
  text += style.isVertical() ? "Vert" : "Horz";
  text.remove(' ');
  char suffix[16];
  snprintf(suffix, sizeof(suffix), "N%d", index);
  text += suffix;
  OdAnsiString key;
  if (PDFFont* found = fonts->findFont(text.c_str(), key, "Type3")) {
    font = static_cast<PDFType3Font*>(found);
    return key;
  }
  PDFType3FontPtr created = PDFType3Font::createObject(&document, true);
  created->setItem("Name", PDFName::createObject(&document, false, text.c_str()).get());
  created->setItem("BaseFont", PDFName::createObject(&document, false, type3BaseFont(style).c_str()).get());
  // The matrix brings the main font's full height to 1: 6 above and 2 below the baseline give 1/8
  // = 0.125. With a height of 0 the default matrix stays, which avoids dividing by zero.
  const double height = style.getFont()->aboveHeight() + style.getFont()->belowDepth();
  PDFSmartPtr<PDFFontMatrix> matrix = PDFFontMatrix::createObject(&document, false);
  if (height > 0.0) matrix->set(1.0 / height, 0, 0, 1.0 / height, 0, 0);
  created->setItem("FontMatrix", matrix.get());
  fonts->addItem(text.c_str(), created.get());
  font = created;
  return text;
}

// Does not look for an existing entry; registerGlyph() calls findEntry() first, so a font gets one
// entry. The array holds raw pointers, which clear() deletes.
PDFType3Optimizer::Entry* PDFType3Optimizer::addEntry(PDFType3Font* font)
{
  Entry* entry = new Entry();
  entry->font = font;
  m_entries.append(entry);
  return entry;
}

PDFType3Optimizer::Entry* PDFType3Optimizer::findEntry(PDFType3Font* font)
{
  for (OdUInt32 i = 0; i < m_entries.length(); ++i)
    if (m_entries[i]->font.get() == font) return m_entries[i];
  return nullptr;
}

PDFType3Optimizer::~PDFType3Optimizer() { clear(); }

void PDFType3Optimizer::clear()
{
  for (OdUInt32 i = 0; i < m_entries.length(); ++i) delete m_entries[i];
  m_entries.clear();
}

// Each index stands for another font of the same style. The search stops at the first one that has
// no entry yet, holds fewer than 255 glyphs or already contains the character. As getType3Font()
// creates what it does not find, a full font N0 leads to N1 being added to the resources here.
int PDFType3Optimizer::findFont(PDFDocument& document, const OdGiTextStyle& style, OdUInt16 character,
                                PDFType3FontPtr& font, OdAnsiString& resourceName)
{
  for (int index = 0; index < 65535; ++index) {
    PDFType3FontPtr candidate;
    const OdAnsiString name = getType3Font(document, style, candidate, index);
    if (name.isEmpty()) return 0x10001;
    Entry* entry = findEntry(candidate.get());
    if (!entry || entry->codes.length() < kMaxGlyphs || entry->codes.contains(character)) {
      font = candidate;
      resourceName = name;
      return 0;
    }
  }
  return 0x10001;
}

// A character's position in entry->codes is its code in the font. widths and procedures run
// parallel to codes, so the three must grow together; completeFonts() reads them with the same
// index.
void PDFType3Optimizer::registerGlyph(const OdGiTextStyle& style, PDFType3Font* font, OdUInt16 character,
                                      OdAnsiString& codes, bool fromBigFont)
{
  codes.empty();
  if (!font || !style.getFont()) throw OdError(eInvalidInput);
  Entry* entry = findEntry(font);
  if (!entry) entry = addEntry(font);
  OdFont* mainFont = style.getFont();
  OdFont* bigFont = style.getBigFont();
  // Big-font glyphs are brought to the main font's size because the FontMatrix was built from the
  // main font: heights of 10 and 20 give 0.5. A big font of height 0 keeps the ratio 1.
  const double ratio = bigFont && bigFont->aboveHeight() != 0.0 ? mainFont->aboveHeight() / bigFont->aboveHeight() : 1.0;
  int code = -1;
  for (OdUInt32 i = 0; i < entry->codes.length(); ++i)
    if (entry->codes[i] == character) {
      code = int(i);
      break;
    }
  if (code < 0) {
    PDFContentStream4Type3Ptr procedure = PDFContentStream4Type3::createObject(font->document(), true);
    // One stream serves as both command interfaces, so the glyph width and the path operators land
    // in the same procedure.
    PDFShxGeomStore store(procedure.get(), procedure.get());
    OdCharDrawProps props;
    props.flags = style.isVertical() ? OdCharDrawProps::kVertical : 0;
    props.trackingFactor = style.trackingPercent();
    props.quality = 50;
    OdFont* drawing = fromBigFont && bigFont ? bigFont : mainFont;
    OdGePoint2d advance(0, 0);
    drawing->emitCharGeometry(character, advance, &store, props);
    // Scale and advance must be set before the procedure is written, since both are multiplied
    // into its operators.
    store.setScale(fromBigFont && bigFont ? ratio : 1.0);
    store.setAdvance(advance.x, advance.y);
    store.writeGlyphProcedure();
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    store.getExtents(minX, minY, maxX, maxY);
    // The first glyph sets the box instead of widening it; otherwise the initial zeros would count
    // as a point.
    if (!m_boxValid) {
      m_minX = minX, m_minY = minY, m_maxX = maxX, m_maxY = maxY;
      m_boxValid = true;
    } else {
      m_minX = minX < m_minX ? minX : m_minX;
      m_minY = minY < m_minY ? minY : m_minY;
      m_maxX = maxX > m_maxX ? maxX : m_maxX;
      m_maxY = maxY > m_maxY ? maxY : m_maxY;
    }
    const int width = int(store.scaledAdvance());
    if (entry->codes.length() >= kMaxGlyphs) {
      code = 0;
    } else {
      entry->widths.append(width);
      entry->codes.append(character);
      entry->procedures.append(PDFStreamPtr(procedure.get()));
      code = int(entry->codes.length() - 1);
    }
  }
  // Three octal digits keep the escape from absorbing a digit that follows it: code 5 becomes
  // "\005".
  char text[8];
  snprintf(text, sizeof(text), "\\%03o", unsigned(code));
  codes += text;
}

namespace {
// The character a shape font's code stands for in the text layer: the codes past 255 of the
// degree, plus-minus and diameter signs are their Unicode characters.
OdUInt16 shapeCodeUnicode(OdUInt16 code)
{
  switch (code) {
    case 256: return 0x00B0;
    case 257: return 0x00B1;
    case 258: return 0x2300;
    default: return code;
  }
}
}  // namespace

void PDFType3Optimizer::completeFonts()
{
  for (OdUInt32 i = 0; i < m_entries.length(); ++i) {
    Entry& entry = *m_entries[i];
    PDFType3Font* font = entry.font.get();
    PDFDocument* doc = font->document();
    PDFRectangle* box = static_cast<PDFRectangle*>(font->requireItem("FontBBox", kPDFRectangle));
    // The limits are gathered over the glyphs of all entries, so every font receives the same box.
    box->set(int(m_minX), int(m_minY), int(m_maxX), int(m_maxY));
    PDFSmartPtr<PDFCharProcDictionary> procedures = PDFCharProcDictionary::createObject(doc, true);
    PDFSmartPtr<PDFEncodingDictionary> encoding = PDFEncodingDictionary::createObject(doc, true);
    PDFSmartPtr<PDFDifferencesArray> differences = PDFDifferencesArray::createObject(doc, true);
    const OdUInt32 n = entry.codes.length();
    for (OdUInt32 g = 0; g < n; ++g) {
      // A font code leads through Differences to a name such as "U0041", and that name leads
      // through CharProcs to the procedure. Both sides must therefore use the same key.
      PDFNamePtr key = procedures->addCharProc(entry.codes[g], entry.procedures[g].get());
      differences->addDifference(OdUInt16(g), key->text().c_str());
    }
    encoding->setItem("Differences", differences.get());
    font->setItem("CharProcs", procedures.get());
    font->setItem("Encoding", encoding.get());
    font->setInteger("FirstChar", 0);
    // Codes run from 0 without gaps, so three glyphs give 0 to 2 and Widths holds exactly one
    // element per code.
    font->setInteger("LastChar", int(n) - 1);
    PDFSmartPtr<PDFFontWidthsArray> widths = PDFFontWidthsArray::createObject(doc, true);
    widths->setWidths(entry.widths.getPtr(), n);
    font->setItem("Widths", widths.get());
    OdArray<PDFCodePair> pairs;
    for (OdUInt32 g = 0; g < n; ++g) pairs.append(PDFCodePair{OdUInt16(g), shapeCodeUnicode(entry.codes[g])});
    PDFToUnicodeCMapPtr map = PDFToUnicodeCMap::createObject(doc, true);
    // Drawing does not depend on this map. If setCodeMap() returns anything but 0, the font simply
    // goes without ToUnicode.
    if (map->setCodeMap(pairs) == 0) font->setItem("ToUnicode", map.get());
  }
}

}  // namespace RI_ZAZ
