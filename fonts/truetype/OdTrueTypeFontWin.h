// TrueType fonts: OdTrueTypeFontWin, one per opened face, finds the installed face that best
// matches a request, answers the metric queries in face units (the capital A about 1000 units
// tall), and draws characters from a per-code glyph cache of outlines turned into polylines
// and shells at the asked quality. OdTrueTypeEngineWin, registered as "TT_FONT_ENGINE", makes
// them. The Windows font calls come from the platform layer (platform/ttgdi).
#pragma once
#include "runtime/OdCharDrawProps.h"
#include "fonts/shx/OdPolyPolygon3d.h"
#include "fonts/table/OdTrueTypeEngine.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGePoint2d.h"
#include "platform/sync/OdMutex.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/font/OdFont.h"

namespace platform {
namespace ttgdi {
struct LogFont;
}
}  // namespace platform
class OdTrueTypeFontDescriptor;
typedef OdTrueTypeFontDescriptor OdTrueTypeFontSpec;
typedef OdArray<OdUInt16> OdCharArray;
typedef OdArray<OdInt32> OdIntArray;

// Contours that keep their quadratic segments: segmentStarts lists, ascending, the index of
// the first point of each segment (start, control, end).
class OdPolyCurve3d : public OdPolyPolygon3d
{
public:
  ~OdPolyCurve3d() override;
  OdArray<OdInt32> segmentStarts;
};

// One cached character.
struct OdTtfGlyph
{
  double deviation = 0.0;       // the accuracy the outline was last built for
  OdPolyCurve3d nativeOutline;  // the face's contours with their quadratic segments
  OdPolyPolygon3d outline;      // closed polygons that are drawn
  OdArray<OdInt32> faceList;    // shell face list: outer contours each followed by their holes
  OdInt32 vertexCount = 0;
  OdArray<OdUInt8> pathTypes;   // 6 move, 2 line, 4 Bezier, 3 close; poly-draw outlines only
  OdGeBoundBlock3d box;
  OdGePoint2d advance;
  bool hasOutline = true;
};

class OdTrueTypeFontBase : public OdFont
{
public:
  KIT_RX_DECLARE(OdTrueTypeFontBase);
};

class OdTrueTypeFont : public OdTrueTypeFontBase
{
public:
  KIT_RX_DECLARE(OdTrueTypeFont);
  // Glyph indices of a string for complex scripts; order (when given) gets one entry per char.
  virtual void shapeString(const OdCharArray& chars, OdCharArray& glyphs, OdIntArray* order) = 0;
  virtual bool needsReordering() const = 0;
  // The matched face: typeface, bold and italic bits and character set; other bits kept.
  virtual void readSpec(OdTrueTypeFontSpec& spec) const = 0;
  // eOk, or eInternalErrorInFreetypeFontLibrary when no installed face at all can be used.
  virtual OdResult openFont(const OdString& fontFilePath, const OdTrueTypeFontSpec& spec) = 0;
  virtual OdResult emitCharGeometry(OdUInt16 character, const void* unused, OdGePoint2d& advance,
                                    OdGiConveyorGeometry* sink, const OdCharDrawProps& props);
  virtual OdResult drawChar(OdUInt16 character, const void* unused, OdGePoint2d& advance, OdGiCommonDraw* draw,
                            const OdCharDrawProps& props);
  virtual bool containsChar(OdUInt16 character, const void* unused) const;
  virtual bool isExtendedFont() const;
  // The matched face's LOGFONTW record (valid after a successful openFont).
  virtual const platform::ttgdi::LogFont* logFont() const = 0;

  using OdFont::containsChar;
  using OdFont::drawChar;
  using OdFont::emitCharGeometry;
};

struct OdTtfGdiState;

class OdTrueTypeFontWin : public OdTrueTypeFont
{
public:
  KIT_RX_DECLARE(OdTrueTypeFontWin);
  OdTrueTypeFontWin();
  ~OdTrueTypeFontWin() override;

  OdResult loadFromStream(OdStreamBuf* stream) override;
  OdResult emitCharGeometry(OdUInt16 character, OdGePoint2d& advance, OdGiConveyorGeometry* sink,
                            const OdCharDrawProps& props) override;
  OdResult drawChar(OdUInt16 character, OdGePoint2d& advance, OdGiCommonDraw* draw,
                    const OdCharDrawProps& props) override;
  double aboveHeight() const override { return m_above; }
  double belowDepth() const override { return m_below; }
  OdInt32 listCharacters(OdArray<OdUInt16>& characters) const override;
  bool containsChar(OdUInt16 character) const override;
  bool drawsFromAnotherFace(OdUInt16 character) const override;
  double fullHeight() const override { return m_height; }
  double internalLeading() const override { return m_internalLeading; }
  double underlineOffset(double textHeight) const override;
  double overlineOffset(double textHeight) const override;
  bool isShapeFont() const override { return false; }
  double averageWidth() const override { return m_averageWidth; }
  void measureChar(OdUInt16 character, OdGePoint2d& advance, OdGePoint3d* overline, OdGePoint3d* underline,
                   const OdCharDrawProps& props) override;
  OdInt32 fontTableData(OdUInt32 tableTag, OdUInt32 offset, void* buffer, OdUInt32 size) const override;

  void shapeString(const OdCharArray& chars, OdCharArray& glyphs, OdIntArray* order) override;
  bool needsReordering() const override;
  void readSpec(OdTrueTypeFontSpec& spec) const override;
  OdResult openFont(const OdString& fontFilePath, const OdTrueTypeFontSpec& spec) override;
  const platform::ttgdi::LogFont* logFont() const override;

  // Stores the read-back flags; an East-Asian character set also sets the double-byte code page.
  void setSpecFlags(OdUInt32 flags);
  // Loads (or reuses) the character's glyph record at the quality of props: eOk with box and
  // advance written on a (re)load, left alone on reuse; eCharacterNotFound when the outline
  // can't be read.
  OdResult glyphFor(OdUInt16 character, OdGePoint2d& advance, OdGeBoundBlock3d& box, const OdCharDrawProps& props);
  // The cached box and advance, or those of a load at quality 50.
  OdResult charBox(OdUInt16 character, OdGeBoundBlock3d& box, OdGePoint2d& advance);

  // The cached record of a character, or null. For tests and drawing code under lock().
  const OdTtfGlyph* cachedGlyph(OdUInt16 character) const;
  OdMutex& lock() { return m_lock; }
  bool simulatesItalic() const { return m_simulateItalic; }
  bool simulatesBold() const { return m_simulateBold; }
  double ascent() const { return m_ascent; }
  OdUInt32 specFlags() const { return m_specFlags; }
  OdInt32 codePage() const { return m_codePage; }
  bool usesDoubleByteCodePage() const { return m_usesDoubleByteCodePage; }
  OdUInt32 languageFlags() const { return m_languageFlags; }
  // The font file of the face when the font draws a file that is not installed (the host's
  // separators), empty for an installed face.
  std::u16string ownFaceFile() const;
  const OdString& name() const { return m_name; }
  void setName(const OdString& name) { m_name = name; }

  // The curve accuracy of a quality (2.0 up to 50 and for poly-draw outlines, 4 - 0.04 q up
  // to 100, 0.02 above).
  static double deviationFor(const OdCharDrawProps& props);

private:
  void tessellateOutline(OdTtfGlyph& glyph, double deviation);
  void buildFaceList(OdTtfGlyph& glyph);
  bool readOutline(OdTtfGlyph& glyph, OdUInt16 character, int mode);
  void emitGlyphShell(const OdTtfGlyph& glyph, OdGiConveyorGeometry* sink, const OdCharDrawProps& props);
  void drawGlyphShell(OdTtfGlyph& glyph, OdGiCommonDraw* draw);
  void drawTextLines(double lineLength, OdGiCommonDraw* draw, const OdCharDrawProps& props);
  bool findTypefaceFromFile();
  // Matches the font to the face of a font file that is not installed; false when the file is
  // no face that can be used.
  bool openNamedFile(const OdString& fontFilePath);
  // The end of the set-up once a face is accepted: language flags and the scaled metrics.
  OdResult finishOpening();
  bool enumerate(platform::ttgdi::LogFont& request);
  friend struct OdTtfCandidateTest;

  OdMutex m_lock;
  OdTtfGdiState* m_gdiState = nullptr;
  double m_above = 0.0;
  double m_below = 0.0;
  double m_averageWidth = 0.0;
  double m_ascent = 0.0;
  bool m_usesDoubleByteCodePage = false;
  bool m_simulateItalic = false;
  bool m_simulateBold = false;
  double m_height = 0.0;
  double m_internalLeading = 0.0;
  OdGeBoundBlock3d m_drawExtents;
  OdStreamBufPtr m_stream;
  OdUInt32 m_specFlags = 0;
  OdInt32 m_codePage = 0;
  OdUInt32 m_languageFlags = 0;
  OdString m_name;
};
typedef OdSmartPtr<OdTrueTypeFontWin> OdTrueTypeFontWinPtr;

class OdTrueTypeEngineWin : public OdTrueTypeEngine
{
public:
  KIT_RX_DECLARE(OdTrueTypeEngineWin);
  // A font of the best matching installed face, its flags read back into the font; null when
  // no face can be used.
  OdFontPtr createFont(const OdString& fontFilePath, OdTrueTypeFontSpec& spec) override;
};

// Registers OdTrueTypeFontBase, OdTrueTypeFont, OdTrueTypeFontWin and OdTrueTypeEngineWin (the
// font classes register OdTrueTypeEngine) and puts the process's engine into the run-time
// registry as "TT_FONT_ENGINE"; OdError eExtendedError when already registered.
void odTrueTypeInitClasses();
// Removes "TT_FONT_ENGINE" and the four classes in reverse order; OdError eNotInitializedYet when they are not
// registered.
void odTrueTypeUninitClasses();
