// OdFont: the one interface of every font (SHX shape fonts, big fonts, TrueType faces): the kind
// flags, metrics and the geometry of each character. Only its subclasses are created; the run time
// registers the class so that text styles and drawing code can hold and query fonts without
// knowing the font kinds.
#pragma once
#include <cmath>

#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGePoint2d;
class OdGePoint3d;
class OdGiCommonDraw;
class OdGiConveyorGeometry;
class OdStreamBuf;
struct OdCharDrawProps;

// A box of points in font units, taken in the order they come: the first opens it, each further
// one widens it. What a text measure collects of a character's points, and what
// OdFont::strokeBox answers with.
struct OdFontPointBox
{
  bool empty = true;
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

  void add(double x, double y) { addBox(x, y, x, y); }
  // Widens the box by another one (its low and high corners) as by its points.
  void addBox(double lowX, double lowY, double highX, double highY)
  {
    if (empty) {
      minX = lowX;
      minY = lowY;
      maxX = highX;
      maxY = highY;
      empty = false;
      return;
    }
    minX = std::fmin(minX, lowX);
    minY = std::fmin(minY, lowY);
    maxX = std::fmax(maxX, highX);
    maxY = std::fmax(maxY, highY);
  }
};

class OdFont : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFont);

  // Kind and symbol-set bits of the flag word.
  enum Flags : OdUInt32 {
    kBigFont = 0x001,          // double-byte shape font
    kUnicodeShx = 0x002,       // "unifont 1.0"
    kShx10 = 0x004,            // SHX format 1.0
    kShx11 = 0x008,            // SHX format 1.1
    kShx127And248 = 0x010,     // holds shapes 127 and 248: its degree sign is 248
    kTrueType = 0x020,
    kGdtSymbols = 0x040,       // geometric-tolerance symbol set
    kPlusMinus177 = 0x080,     // symbol set whose plus-minus sign is 177
    kShapes11 = 0x100,         // "shapes 1.1" header; also the built-in empty shape font
    kOwnSymbols = 0x200,       // symbol set with its own degree, plus-minus and diameter
  };

  OdUInt32 getFlags() const { return m_flags; }
  void setFlags(OdUInt32 flags) { m_flags = flags; }
  OdUInt32 addFlags(OdUInt32 flags)
  {
    m_flags |= flags;
    return flags;
  }

  virtual OdResult loadFromStream(OdStreamBuf* stream) = 0;
  // Sends the character's geometry into the sink (none: measure only) and writes its advance;
  // eOk or the character-not-found code.
  virtual OdResult emitCharGeometry(OdUInt16 character, OdGePoint2d& advance, OdGiConveyorGeometry* sink,
                                    const OdCharDrawProps& props) = 0;
  // Whether emitCharGeometry of the character under the request sends what it sent the last
  // time it was asked for it under that request, and leaves the font as it found it (no state
  // the font keeps from character to character changes it or is changed by it): then a caller
  // may draw again what it kept of that drawing without asking the font. Base: false.
  virtual bool drawsCharAlike(OdUInt16 character, const OdCharDrawProps& props) const;
  // The box of the points emitCharGeometry sends for the character (polyline, polygon and
  // shell points, an arc's three points, a circle's centre moved by its radius both ways, in the
  // order it sends them), in font units before any pen move, and the advance it writes, from the
  // font's kept glyphs: true when the font answered (an empty box: the character sends no
  // point). Base: false, the caller measures through emitCharGeometry.
  virtual bool strokeBox(OdUInt16 character, const OdCharDrawProps& props, OdGePoint2d& advance,
                         OdFontPointBox& box);
  // As emitCharGeometry, into a draw context (none: measure only).
  virtual OdResult drawChar(OdUInt16 character, OdGePoint2d& advance, OdGiCommonDraw* draw,
                            const OdCharDrawProps& props) = 0;
  virtual double aboveHeight() const = 0;
  virtual double belowDepth() const = 0;
  // Fills the character codes the font holds; returns their count.
  virtual OdInt32 listCharacters(OdArray<OdUInt16>& characters) const = 0;
  virtual bool containsChar(OdUInt16 character) const = 0;
  // Base: aboveHeight + belowDepth.
  virtual double fullHeight() const;
  // Base: 0.
  virtual double internalLeading() const;
  // Base: -0.2 times the text height.
  virtual double underlineOffset(double textHeight) const;
  // Base: 1.2 times the text height.
  virtual double overlineOffset(double textHeight) const;
  // Base: true.
  virtual bool isShapeFont() const;
  // Base: 0.
  virtual double averageWidth() const;
  // Base: does nothing. The point buffers hold two points each and may be null.
  virtual void measureChar(OdUInt16 character, OdGePoint2d& advance, OdGePoint3d* overline, OdGePoint3d* underline,
                           const OdCharDrawProps& props);
  // Bytes of a font table; base: -1.
  virtual OdInt32 fontTableData(OdUInt32 tableTag, OdUInt32 offset, void* buffer, OdUInt32 size) const;
  // Base: false.
  virtual bool supportsVertical() const;
  // Base: empties the text.
  virtual OdString& fontDescription(OdString& description) const;
  // Big fonts: whether the byte opens a double-byte code. Base: false.
  virtual bool isEscapeByte(OdUInt16 code) const;
  // The code page that the name the font was asked for implies (big fonts named after their
  // script); base: 0.
  virtual OdInt32 fileCodePage() const;
  // Whether a character the font lacks is drawn from another installed face that holds it
  // (the font linking of TrueType faces); base: false.
  virtual bool drawsFromAnotherFace(OdUInt16 character) const;

protected:
  OdFont() = default;
  ~OdFont() override;

private:
  OdUInt32 m_flags = 0;
};
typedef OdSmartPtr<OdFont> OdFontPtr;
