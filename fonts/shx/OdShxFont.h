// OdShxFont: a compiled shape file ("shapes" or "unifont") held in memory: the file's
// bytes, an index from shape code to definition, and per code a cache of glyphs built by
// the shape interpreter on demand. Its lock guards glyph building and index lookups.
#pragma once
#include <utility>
#include <vector>

#include "runtime/OdCharDrawProps.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/font/OdFont.h"
#include "fonts/shx/OdShxGlyph.h"
#include "platform/sync/OdMutex.h"

class OdShxFont;
typedef OdSmartPtr<OdShxFont> OdShxFontPtr;

class OdShxFont : public OdFont
{
public:
  KIT_RX_DECLARE(OdShxFont);

  // eOk, or eFileInternalError when the stream is no shape file of a known kind. A read
  // past the file's end (a truncated index, a name without its zero) throws
  // OdError_InvalidIndex.
  OdResult loadFromStream(OdStreamBuf* stream) override;
  // Fills the font from a prepared index of count entries {UInt16 code, UInt32 offset}
  // followed by dataBytes bytes of shape definitions.
  OdResult loadPrepared(OdStreamBuf* stream, OdUInt32 count, OdUInt32 dataBytes, double above, double below,
                        OdUInt8 modes, OdUInt32 flags);

  OdResult emitCharGeometry(OdUInt16 character, OdGePoint2d& advance, OdGiConveyorGeometry* sink,
                            const OdCharDrawProps& props) override;
  OdResult drawChar(OdUInt16 character, OdGePoint2d& advance, OdGiCommonDraw* draw,
                    const OdCharDrawProps& props) override;
  // A glyph already built under a persistent scale of 1 (and so kept) while the scale is 1: it is
  // sent as kept and changes no scale.
  bool drawsCharAlike(OdUInt16 character, const OdCharDrawProps& props) const override;
  // Without underline or overline: the box of the glyph's contour points, arc points and
  // circle boxes, kept with a glyph that may be reused.
  bool strokeBox(OdUInt16 character, const OdCharDrawProps& props, OdGePoint2d& advance,
                 OdFontPointBox& box) override;
  double aboveHeight() const override;
  double belowDepth() const override;
  OdInt32 listCharacters(OdArray<OdUInt16>& codes) const override;
  bool containsChar(OdUInt16 character) const override;
  void measureChar(OdUInt16 character, OdGePoint2d& advance, OdGePoint3d* overline, OdGePoint3d* underline,
                   const OdCharDrawProps& props) override;
  bool supportsVertical() const override;
  // The name of a shape (empty when the code is missing) and the code of a name (exact
  // comparison; 0 when none matches).
  virtual OdString shapeName(OdUInt16 code) const;
  virtual OdUInt16 shapeCode(const OdString& name) const;

  // The cached glyph of a code for a request, built when missing or not reusable; a
  // missing code gives the glyph of code 63, and null when that is missing too. Code 0
  // resets the persistent scale and gives null. The record belongs to the font.
  const OdShxGlyph* getGlyph(OdUInt16 code, const OdCharDrawProps& props, bool allowCachedPenUps);

  // For the interpreter: the index entry of a code (looked up under the lock), or null.
  const OdShxShapeEntry* findShape(OdUInt16 code) const;
  const OdUInt8* bytes() const { return m_fileBytes.getPtr(); }
  OdUInt32 byteCount() const { return m_fileBytes.length(); }

  // The standard font a big font falls back on for subshapes (one reference held).
  OdShxFont* companionFont() const { return m_companion; }
  void setCompanionFont(OdShxFont* font);
  OdUInt8 characterHeight() const { return m_characterHeight; }
  OdUInt8 widthOrBelow() const { return m_widthOrBelow; }
  OdUInt8 modes() const { return m_modes; }
  OdUInt16 firstCode() const { return m_firstCode; }
  OdUInt16 lastCode() const { return m_lastCode; }
  // The name under which the font services asked for the font.
  const OdString& requestName() const { return m_requestName; }
  void setRequestName(const OdString& name) { m_requestName = name; }
  // The big-font code page of the request name; 0 without one.
  OdInt32 fileCodePage() const override;
  OdMutex& lock() const { return m_lock; }
  double persistentScaleX() const { return m_scaleX; }
  double persistentScaleY() const { return m_scaleY; }

protected:
  OdShxFont();
  ~OdShxFont() override;

  // Index building: insert keeps the first listing of a code once finishIndex has run.
  void beginIndex();
  void insertShape(OdUInt16 code, OdInt32 offset);
  void finishIndex();
  OdShxShapeEntry* findEntry(OdUInt16 code);

  OdUInt16 m_firstCode = 0;
  OdUInt16 m_lastCode = 0;
  OdArray<OdUInt8> m_fileBytes;
  double m_above = 0.0;
  double m_below = 0.0;
  OdUInt8 m_modes = 0;
  OdUInt8 m_characterHeight = 0;
  OdUInt8 m_widthOrBelow = 0;

private:
  bool parseIndex(OdUInt32 headerEnd);

  // The kept stroke boxes of the plain glyphs (no vertical or pen-up request) of codes 1 to 255
  // under a persistent scale of 1, by code: such a glyph, once built, is never built again.
  struct KeptBox
  {
    bool known = false;
    OdGePoint2d advance;
    OdFontPointBox box;
  };
  std::vector<KeptBox> m_keptBoxes;

  mutable OdMutex m_lock;
  OdShxFont* m_companion = nullptr;
  std::vector<std::pair<OdUInt16, OdShxShapeEntry>> m_index;  // ascending codes after finishIndex
  OdArray<OdShxGlyph> m_emptySlots;                            // shared by new entries
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  OdString m_requestName;
};

// A new loaded OdShxFont or OdShxBigFont by the kind of the stream's header, or null for
// a stream of no known kind.
OdSmartPtr<OdFont> createShxFontFromStream(OdStreamBuf* stream);
