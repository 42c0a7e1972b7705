// Text output of the graphics-device layer (platform/gdi) through the TrueType faces of this
// library: fonts as objects to select, their language information, character placement and
// ExtTextOutW, which fills the glyph outlines in the text colour. Only the glyphs are drawn (no
// cell background, whatever the background mode); the text alignment is TA_TOP or TA_BASELINE,
// horizontally always at the left.
#pragma once
#include <cstdint>
#include "platform/gdi/gdi.h"
#include "platform/ttgdi/TtGdi.h"

namespace OdGdi
{
typedef GdiObject* HFONT;
typedef platform::ttgdi::LogFont LOGFONTW;

enum : UINT { ETO_GLYPH_INDEX = 0x10 };
enum : DWORD { GCP_DBCS = 0x1, GCP_REORDER = 0x2, GCP_USEKERNING = 0x8, GCP_GLYPHSHAPE = 0x10, GCP_LIGATE = 0x20 };
const DWORD GCP_ERROR = 0x8000;

// The arrays GetCharacterPlacementW fills (null ones are left out); nGlyphs gives the room of
// lpGlyphs and lpDx on the way in and the glyphs placed on the way out.
struct GCP_RESULTSW
{
  DWORD lStructSize = sizeof(GCP_RESULTSW);
  char16_t* lpOutString = nullptr;
  UINT* lpOrder = nullptr;
  int* lpDx = nullptr;
  int* lpCaretPos = nullptr;
  char* lpClass = nullptr;
  char16_t* lpGlyphs = nullptr;
  UINT nGlyphs = 0;
  int nMaxFit = 0;
};

// A font of the request (the installed face of its name, weight and italic byte, at its cell
// height; its width stretches the characters to that average width); null when no face can be
// had. Deleted with DeleteObject.
HFONT CreateFontIndirectW(const LOGFONTW* request);
// The metrics of the font selected into the context; false without one.
BOOL GetTextMetricsW(HDC dc, platform::ttgdi::TextMetric* metrics);
// The selected font's GCP_* bits (GCP_DBCS, GCP_USEKERNING); GCP_ERROR without a font.
DWORD GetFontLanguageInfo(HDC dc);
// Places the characters one glyph each, in their order: glyph indices (0 for a character the
// face lacks), advances (the glyph's advance at the font's width plus the character extra).
// The placed width in the low 16 bits and the font's height in the high 16 bits; 0 without a
// font or for a negative count. No kerning, ligatures or reordering are made.
DWORD GetCharacterPlacementW(HDC dc, const char16_t* text, int count, int maxExtent, GCP_RESULTSW* results,
                             DWORD flags);
// Draws the characters (or, with ETO_GLYPH_INDEX, the glyph indices) from the reference point,
// each next one the advance of dx further along the baseline (else the glyph's advance plus the
// character extra), turned by the font's escapement and, in GM_ADVANCED, taken by the world
// transform; glyph outlines are filled with the text colour (non-zero winding), underline and
// strike-out as bars. Options other than ETO_GLYPH_INDEX and the rectangle are not used. False
// without a font.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text, UINT count,
                 const int* dx);
}  // namespace OdGdi
