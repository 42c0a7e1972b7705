// The GDI devices' output stage: drawing state, simplified geometry, clip stack, images and
// objects that paint themselves.
#include "graphics/devices/gdi/ExGiGDIGeometry.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "geometry/OdGeTolerance.h"
#include "graphics/devices/bitmap/OdGsBitmapTexture.h"
#include "graphics/gi/OdGiSelfGdiDrawable.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "platform/ttgdi/GdiText.h"
#include "runtime/font/OdFont.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmEntityColor.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gs/OdGsView.h"
#include "runtime/raster/OdGiMetafile.h"
#include "runtime/raster/OdGiRasterImage.h"

using namespace OdGdi;

namespace
{
const double kPi = 3.14159265358979323846;

// The dash rows of the plot-style line types 1 to 30: count, then dash and gap lengths.
const DWORD kDashRows[30][9] = {
    {2, 16, 9},          {2, 0, 9},           {4, 14, 5, 0, 5},    {2, 14, 36},
    {2, 26, 24},         {2, 38, 12},         {2, 26, 75},         {2, 51, 49},
    {2, 77, 24},         {2, 31, 19},         {6, 21, 5, 7, 5, 7, 5}, {4, 36, 4, 6, 4},
    {6, 36, 4, 0, 4, 0, 4}, {4, 41, 4, 0, 4}, {8, 26, 4, 0, 4, 6, 4, 0, 4}, {2, 0, 49},
    {8, 6, 2, 14, 2, 21, 2, 14, 2}, {2, 7, 8}, {4, 14, 2, 0, 2},  {6, 14, 2, 0, 2, 0, 2},
    {8, 14, 2, 0, 2, 0, 2, 0, 2}, {2, 0, 9},  {4, 36, 4, 6, 4},    {6, 36, 4, 6, 4, 6, 4},
    {4, 7, 2, 0, 2},     {6, 7, 2, 7, 2, 0, 2}, {6, 7, 2, 0, 2, 0, 2}, {8, 7, 2, 7, 2, 0, 2, 0, 2},
    {8, 7, 2, 7, 2, 0, 2, 0, 2}, {8, 7, 2, 7, 2, 0, 2, 0, 2}};
// Line type 30 has ten lengths; the table's rows hold at most eight.
const DWORD kDashRow30[] = {7, 2, 7, 2, 0, 2, 0, 2, 0, 2};

// CreateBitmap reads a monochrome bitmap in rows padded to 16 bits, so each row of an 8 x 8
// pattern takes one 16-bit word here, although only eight of its bits are pixels.
const std::uint16_t kPattern65[8] = {0xFF, 0xFF, 0xC3, 0xDB, 0xDB, 0xC3, 0xFF, 0xFF};
const std::uint16_t kPattern71[8] = {0x3F, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const std::uint16_t kPattern74[8] = {0x22, 0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55};

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and pins the result to the
// 32-bit range. The device coordinates made from doubles through this function therefore stay
// defined for huge or infinite input.
std::int32_t roundClamped(double v)
{
  // Only NaN differs from itself. It has to leave here, because the clamp below would not reliably
  // stop it and converting NaN to an integer is undefined.
  if (!(v == v)) return 0;
  const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  return std::int32_t(std::max(-2147483648.0, std::min(2147483647.0, r)));
}

// The tolerance is an absolute length, not an angle. A vector of zero length counts as lying along
// either axis, so it does not make the test fail.
bool parallelToAxes(const OdGeVector3d& u, const OdGeVector3d& v)
{
  const double tol = OdGeTolerance().equalVector();
  const auto alongX = [tol](const OdGeVector3d& w) { return std::fabs(w.y) <= tol; };
  const auto alongY = [tol](const OdGeVector3d& w) { return std::fabs(w.x) <= tol; };
  return (alongX(u) && alongY(v)) || (alongY(u) && alongX(v));
}

// The box of the parallelogram origin, origin + u, origin + v, origin + u + v, rounded.
OdGdi::RECT parallelogramBox(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
  // Taking the extremes of the four corners gives left <= right and top <= bottom whichever way u
  // and v point, and top is the smaller y. Origin (10, 50) with u (20, 0) and v (0, -30) gives
  // left 10, right 30, top 20, bottom 50. The z coordinates play no part.
  const OdGePoint3d corners[4] = {origin, origin + u, origin + v, origin + u + v};
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const OdGePoint3d& p : corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  OdGdi::RECT r;
  r.left = roundClamped(x0), r.right = roundClamped(x1), r.top = roundClamped(y0), r.bottom = roundClamped(y1);
  return r;
}
}  // namespace

ExGiGDIGeometry::ExGiGDIGeometry()
{
  OdGeDoubleArray deviations;
  deviations.resize(5, 0.5);  // device units
  setDeviation(deviations);
  // ExtCreatePen takes a geometric pen's colour from this brush. Later calls change its colour but
  // keep the style solid.
  m_penBrush.lbStyle = BS_SOLID;
}

// The device context itself belongs to the caller. It gets its former pen and brush back and is
// not deleted.
ExGiGDIGeometry::~ExGiGDIGeometry() { detachDc(); }

// Type 1 gives row 0, a count of 2 and the lengths 16 and 9; type 30 gives its own row of ten.
// Anything outside 1 to 30 gives null and a count of 0. The pointer leads into a static table, so
// callers may keep it and must not free it.
const DWORD* ExGiGDIGeometry::dashRow(int lineType, DWORD& count)
{
  count = 0;
  if (lineType < 1 || lineType > 30) return nullptr;
  if (lineType == 30) {
    count = 10;
    return kDashRow30;
  }
  count = kDashRows[lineType - 1][0];
  return kDashRows[lineType - 1] + 1;
}

// Replaces the whole palette; a null array leaves it empty. It has to be filled before attachDc,
// which throws on an empty palette. Entries are stored as given, and the readers in this class
// mask off the high byte when they make a colour.
void ExGiGDIGeometry::setPalette(const OdUInt32* colors, OdUInt16 count)
{
  m_palette.clear();
  for (OdUInt16 i = 0; colors && i < count; ++i) m_palette.append(colors[i]);
}

// Takes over a device context: releases the one held before, resets the cached pen, brush and
// background state to match what is selected here, and keeps the former objects for detachDc. The
// current colour survives the change of context, while line type, width and fill style start
// afresh. A null context just detaches.
void ExGiGDIGeometry::attachDc(HDC dc)
{
  detachDc();
  if (!dc) return;
  m_hAttachedDC = dc;
  m_brush = LOGBRUSH();
  m_brush.lbColor = m_penBrush.lbColor;
  m_penStyle = PS_GEOMETRIC;
  m_penWidth = 1;
  m_penBrush.lbStyle = BS_SOLID;
  m_pDashes = nullptr;
  m_dashCount = 0;
  // Neither value is 0 or 1, so both agree with a pen style that has no cap or join bits, which
  // GDI draws round. A later request for style 0 or 1 therefore differs from the cached value and
  // takes effect.
  m_lineEndStyle = 4;
  m_lineJoinStyle = 5;
  m_hBrush = CreateBrushIndirect(&m_brush);
  m_hPen = createPen(false);
  m_hOldBrush = SelectObject(dc, m_hBrush);
  m_hOldPen = SelectObject(dc, m_hPen);
  m_lineType = 0;
  m_fillStyle = 64;
  // The objects selected above are marked stale on purpose: the first drawing call then builds
  // them again through selectPenAndBrush, with whatever state has been set by then.
  m_bPenValid = m_bBrushValid = false;
  m_hNullPen = CreatePen(PS_NULL, 0, 0);
  m_hThinPen = CreatePen(PS_SOLID, 0, 0);
  LOGBRUSH hollow;
  hollow.lbStyle = BS_NULL;
  m_hNullBrush = CreateBrushIndirect(&hollow);
  // The context is already recorded as attached at this point, so detachDc can still undo the
  // selections after this throw.
  if (m_palette.empty()) throw OdError(eInvalidIndex);  // the background needs palette entry 0
  SetBkColor(dc, m_palette[0] & 0xFFFFFF);
  SetBkMode(dc, TRANSPARENT);
  m_bkMode = TRANSPARENT;
  SetTextColor(dc, m_penBrush.lbColor);
}

// Reselects the former pen and brush before deleting its own, since GDI does not delete a pen or
// brush properly while it is selected into a context. Handles are nulled afterwards, so a second
// call, such as the destructor's, finds nothing left to release.
void ExGiGDIGeometry::detachDc()
{
  if (m_hAttachedDC) {
    if (m_hOldPen) SelectObject(m_hAttachedDC, m_hOldPen);
    if (m_hOldBrush) SelectObject(m_hAttachedDC, m_hOldBrush);
  }
  for (HGDIOBJ o : {m_hPen, m_hNullPen, m_hThinPen})
    if (o) DeleteObject(o);
  if (m_hBrush) DeleteObject(m_hBrush);
  if (m_hNullBrush) DeleteObject(m_hNullBrush);
  deletePatternBitmap();
  m_hPen = m_hNullPen = m_hThinPen = nullptr;
  m_hBrush = m_hNullBrush = nullptr;
  m_hOldPen = m_hOldBrush = nullptr;
  m_clipStack.clear();
  m_hAttachedDC = nullptr;
  m_bPenValid = m_bBrushValid = false;
}

// GDI does not delete a pattern brush's bitmap together with the brush, so this class owns it. The
// style test matters because lbHatch holds a bitmap handle only for BS_PATTERN; for a hatched
// brush it is a small hatch number. Going back to solid makes a repeated call harmless.
void ExGiGDIGeometry::deletePatternBitmap()
{
  if (m_brush.lbStyle == BS_PATTERN && m_brush.lbHatch) {
    DeleteObject(reinterpret_cast<HBITMAP>(m_brush.lbHatch));
    m_brush.lbHatch = 0;
    m_brush.lbStyle = BS_SOLID;
  }
}

// Mixes each channel between the fade colour and the given one: an amount of 256 keeps the colour
// and 0 gives the fade colour. With target 200, value 100 and amount 64 the result is 200 - (100 *
// 64) / 256 = 175. The clamp catches amounts above 256, which would run past the value.
COLORREF ExGiGDIGeometry::fadedColor(COLORREF c) const
{
  if (!m_bFade) return c;
  COLORREF out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int target = int((m_fadeColor >> shift) & 0xFF), value = int((c >> shift) & 0xFF);
    const int faded = target - ((target - value) * int(m_fadeAmount)) / 256;
    out |= COLORREF(std::max(0, std::min(255, faded))) << shift;
  }
  return out;
}

// The fade is applied before the comparison, so the cached colour is the faded one. Pen, brush and
// text share it. The pen and brush are merely marked stale here and are built at the next drawing
// call, so several changes in a row cost one new object.
void ExGiGDIGeometry::setColor(COLORREF c)
{
  c = fadedColor(c & 0xFFFFFF);
  if (c == m_penBrush.lbColor) return;
  m_brush.lbColor = m_penBrush.lbColor = c;
  m_bPenValid = m_bBrushValid = false;
  if (m_hAttachedDC) SetTextColor(m_hAttachedDC, c);
}

// An index outside the palette is ignored, and the colour in force stays.
void ExGiGDIGeometry::setColorIndex(int index)
{
  if (index < 0 || OdUInt32(index) >= m_palette.size()) return;
  setColor(m_palette[OdUInt32(index)] & 0xFFFFFF);
}

// The top byte chooses the reading. With 0xC3 or 0xC7 the low 16 bits are a palette index.
// Otherwise the low 24 bits hold red, green and blue from high to low, while a COLORREF wants red
// lowest, so the outer bytes are swapped: 0xFF8000 becomes 0x0080FF.
void ExGiGDIGeometry::setEntityColor(OdUInt32 color)
{
  const OdUInt8 method = OdUInt8(color >> 24);
  if (method == 0xC3 || method == 0xC7) {
    setColorIndex(int(color & 0xFFFF));
    return;
  }
  setColor(((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16));
}

void ExGiGDIGeometry::setLineWidth(int width)
{
  if (width == m_penWidth) return;
  m_penWidth = width;
  m_bPenValid = false;
}

// Shared by the cap and join setters. The reference is the caller's cached style, compared and
// updated here. The bits under the mask are cleared first, so any style other than 0 and 1 leaves
// them zero, which means round.
void ExGiGDIGeometry::setPenBits(int& last, int style, OdUInt32 mask, OdUInt32 for0, OdUInt32 for1)
{
  if (style == last) return;
  last = style;
  m_penStyle &= ~mask;
  if (style == 0) m_penStyle |= for0;
  if (style == 1) m_penStyle |= for1;
  m_bPenValid = false;
}

// A flat or square cap sets a bit within 0x3300, which is what sends createPen to ExtCreatePen,
// since a plain LOGPEN cannot carry a cap style.
void ExGiGDIGeometry::setLineEndStyle(int style)
{
  setPenBits(m_lineEndStyle, style, 0x300, PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE);
}

void ExGiGDIGeometry::setLineJoinStyle(int style)
{
  setPenBits(m_lineJoinStyle, style, 0x3000, PS_JOIN_MITER, PS_JOIN_BEVEL);
}

// Types 1 to 30 take their dashes from dashRow and 32 asks for dots; with any other type the
// cleared style bits mean a solid line. The dash pointer and count are reset first, so that no
// lengths of an earlier type reach ExtCreatePen.
void ExGiGDIGeometry::setLineType(int type)
{
  if (type == m_lineType) return;
  m_lineType = type;
  m_penStyle &= ~OdUInt32(PS_STYLE_MASK);
  m_pDashes = nullptr;
  m_dashCount = 0;
  if (type >= 1 && type <= 30) {
    m_penStyle |= PS_USERSTYLE;
    m_pDashes = dashRow(type, m_dashCount);
  } else if (type == 32) {
    m_penStyle &= ~OdUInt32(PS_GEOMETRIC);  // a cosmetic dotted pen
    m_penStyle |= PS_DOT;
  }
  m_bPenValid = false;
}

// Turns a fill style into the logical brush; the GDI brush follows at the next drawing call. While
// TrueType text is drawn, every style but 73 and 74 is forced to solid, so glyphs are not hatched.
// An unknown style is remembered but leaves the brush alone.
void ExGiGDIGeometry::setFillStyle(int style)
{
  if (m_bTtfText && style != 73 && style != 74) style = 64;
  if (style == m_fillStyle) return;
  const std::uint16_t* pattern = nullptr;
  int hatch = -1;
  UINT brushStyle = m_brush.lbStyle;
  switch (style) {
    case 64: brushStyle = BS_SOLID; break;
    case 65: pattern = kPattern65; break;
    case 66: hatch = HS_CROSS; break;
    case 67: hatch = HS_DIAGCROSS; break;
    case 68: hatch = HS_HORIZONTAL; break;
    case 69: hatch = HS_BDIAGONAL; break;
    case 70: hatch = HS_FDIAGONAL; break;
    case 71: pattern = kPattern71; break;
    case 72: hatch = HS_VERTICAL; break;
    case 73: brushStyle = BS_HOLLOW; break;
    case 74: pattern = kPattern74; break;
    default:
      m_fillStyle = style;  // the brush stays as it is
      return;
  }
  // This must come before lbStyle and lbHatch are overwritten, because those two fields are the
  // only record of the old bitmap, and its handle would be lost.
  deletePatternBitmap();
  m_fillStyle = style;
  m_brush.lbHatch = 0;
  if (pattern) {
    m_brush.lbStyle = BS_PATTERN;
    m_brush.lbHatch = reinterpret_cast<std::uintptr_t>(CreateBitmap(8, 8, 1, 1, pattern));
  } else if (hatch >= 0) {
    m_brush.lbStyle = BS_HATCHED;
    m_brush.lbHatch = std::uintptr_t(hatch);
  } else {
    m_brush.lbStyle = brushStyle;
  }
  m_bBrushValid = false;
}

void ExGiGDIGeometry::setBkMode(int mode)
{
  if (mode == m_bkMode) return;
  m_bkMode = mode;
  if (m_hAttachedDC) SetBkMode(m_hAttachedDC, mode);
}

// Stores the fade without recolouring anything: it acts on colours set afterwards, so it has to be
// called before setColor for the colour it should affect.
void ExGiGDIGeometry::setFade(bool on, OdUInt32 amount, COLORREF target)
{
  m_bFade = on;
  m_fadeAmount = amount;
  m_fadeColor = target & 0xFFFFFF;
}

// Has three ways to make a pen: CreatePen for the simple pen that drawing asks for during
// selection, ExtCreatePen where dashes, caps or joins are needed, and otherwise a plain solid
// LOGPEN. The caller owns the returned pen.
HPEN ExGiGDIGeometry::createPen(bool simplePen)
{
  if (simplePen) return CreatePen(int(m_penStyle), m_penWidth, m_penBrush.lbColor);
  // The mask 0x3300 covers the cap and join bits that setPenBits may set. The same test in
  // polylineOut must agree with this one, because it decides how the end of a line is finished.
  const bool extended = (m_penStyle & PS_STYLE_MASK) == PS_USERSTYLE || (m_penStyle & 0x3300) != 0;
  if (extended)
    return ExtCreatePen(m_penStyle, DWORD(std::max(0, m_penWidth)), &m_penBrush, m_dashCount,
                        (m_penStyle & PS_STYLE_MASK) ? m_pDashes : nullptr);
  LOGPEN pen;
  pen.lopnStyle = PS_SOLID;
  pen.lopnWidth.x = m_penWidth;
  pen.lopnColor = m_penBrush.lbColor;
  // Text with a pen wider than one pixel is outlined with m_hThinPen instead, as the wide pen
  // would swell the glyphs. The thin pen therefore has to be remade in the current colour along
  // with the main one. Width 0 gives a line one pixel wide.
  if (m_bTtfText && m_penWidth > 1) {
    if (m_hThinPen) DeleteObject(m_hThinPen);
    m_hThinPen = CreatePen(PS_SOLID, 0, m_penBrush.lbColor);
  }
  return CreatePenIndirect(&pen);
}

// Brings the GDI objects up to date with the cached state. The new object is selected before the
// old one is deleted, because the old one is in use until then. If creation fails, the old object
// stays selected and the flag is still set, so no new attempt is made until the state changes
// again.
void ExGiGDIGeometry::selectPenAndBrush(bool simplePen)
{
  if (!m_hAttachedDC) return;
  if (!m_bPenValid) {
    if (HPEN pen = createPen(simplePen)) {
      SelectObject(m_hAttachedDC, pen);
      if (m_hPen) DeleteObject(m_hPen);
      m_hPen = pen;
    }
    m_bPenValid = true;
  }
  if (!m_bBrushValid) {
    if (HBRUSH brush = CreateBrushIndirect(&m_brush)) {
      SelectObject(m_hAttachedDC, brush);
      if (m_hBrush) DeleteObject(m_hBrush);
      m_hBrush = brush;
    }
    m_bBrushValid = true;
  }
}

POINT ExGiGDIGeometry::toPoint(const OdGePoint3d& p)
{
  POINT q;
  q.x = roundClamped(p.x);
  q.y = roundClamped(p.y);
  return q;
}

// Draws points already in device coordinates. A single point becomes one pixel, since a line of no
// length would leave nothing.
void ExGiGDIGeometry::polylineOut(OdInt32 n, const OdGePoint3d* points)
{
  if (!m_hAttachedDC || n < 1) return;
  if (!m_bPenValid || !m_bBrushValid) selectPenAndBrush(m_bDrawSelection);
  if (n == 1) {
    const POINT p = toPoint(points[0]);
    SetPixel(m_hAttachedDC, p.x, p.y, m_penBrush.lbColor);
    return;
  }
  const bool extended = (m_penStyle & PS_STYLE_MASK) == PS_USERSTYLE || (m_penStyle & 0x3300) != 0;
  const auto draw = [&] {
    POINT p = toPoint(points[0]);
    MoveToEx(m_hAttachedDC, p.x, p.y, nullptr);
    for (OdInt32 i = 1; i < n; ++i) {
      p = toPoint(points[i]);
      LineTo(m_hAttachedDC, p.x, p.y);
    }
    // LineTo leaves out its end point. From (0, 0) to (5, 0) it lights x = 0 to 4, and the extra
    // step to (6, 0) lights 5. Extended pens are left out, as their ends follow the cap style.
    if (!extended) LineTo(m_hAttachedDC, p.x + 1, p.y);  // the last pixel too
  };
  draw();
  // Palette entry 0 is the background colour, so the second pass breaks the thick line up with
  // dots of the background. It reuses the same points, and the temporary pen is deselected before
  // it is deleted.
  if (m_penWidth > 1 && m_lineType == 32 && !m_palette.empty()) {
    // The highlight's dotted overlay over a thick line.
    HPEN dotted = CreatePen(PS_DOT, 1, m_palette[0] & 0xFFFFFF);
    HGDIOBJ previous = SelectObject(m_hAttachedDC, dotted);
    draw();
    SelectObject(m_hAttachedDC, previous);
    DeleteObject(dotted);
  }
}

// Draws a polyline with thickness as a wire ribbon. An extrusion whose length on the device is at
// most half a unit (0.25 squared) would not show, so the base then gets the polyline without it.
// The extrusion's z is ignored.
void ExGiGDIGeometry::emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                                   const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker)
{
  if (!extrusion || extrusion->x * extrusion->x + extrusion->y * extrusion->y <= 0.25) {
    OdGiGeometrySimplifier::emitPolyline(n, points, normal, nullptr, baseSubEntMarker);
    return;
  }
  if (!m_hAttachedDC || n < 1 || !points) return;
  if (!m_bPenValid || !m_bBrushValid) selectPenAndBrush(m_bDrawSelection);
  const OdGeVector3d e(extrusion->x, extrusion->y, 0.0);
  POINT p = toPoint(points[0]), q = toPoint(points[0] + e);
  MoveToEx(m_hAttachedDC, p.x, p.y, nullptr);
  LineTo(m_hAttachedDC, q.x, q.y);
  for (OdInt32 i = 1; i < n; ++i) {
    // Each segment closes its own panel: along the base to the new point, up the extrusion, and
    // back along the moved side to the previous point. The panel's remaining edge was drawn by the
    // segment before, or by the riser ahead of the loop for the first one.
    const POINT from = toPoint(points[i - 1]), fromMoved = toPoint(points[i - 1] + e);
    p = toPoint(points[i]);
    q = toPoint(points[i] + e);
    MoveToEx(m_hAttachedDC, from.x, from.y, nullptr);
    LineTo(m_hAttachedDC, p.x, p.y);
    LineTo(m_hAttachedDC, q.x, q.y);
    LineTo(m_hAttachedDC, fromMoved.x, fromMoved.y);
  }
}

// Chooses the outline for a filled area. Patterned and hatched fills get no outline, solid and
// hollow ones keep the current pen, and text under a wide pen gets the thin one. It returns the
// pen that was replaced, which the caller must select again, or null when nothing was changed.
HGDIOBJ ExGiGDIGeometry::selectFillOutlinePen()
{
  HPEN replacement = nullptr;
  if (!m_bTtfText) {
    if (m_fillStyle != 64 && m_fillStyle != 73) replacement = m_hNullPen;
  } else if (m_penWidth > 1) {
    replacement = m_hThinPen;
  }
  return replacement ? SelectObject(m_hAttachedDC, replacement) : nullptr;
}

void ExGiGDIGeometry::polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*)
{
  if (!m_hAttachedDC || n < 1) return;
  if (!m_bPenValid || !m_bBrushValid) selectPenAndBrush(m_bDrawSelection);
  if (n < 2) {
    polylineOut(n, points);
    return;
  }
  HGDIOBJ previous = selectFillOutlinePen();
  // The point buffer is a member so that its memory is reused between calls; its contents mean
  // nothing once a drawing call has returned.
  m_points.resize(OdUInt32(n));
  for (OdInt32 i = 0; i < n; ++i) m_points[OdUInt32(i)] = toPoint(points[i]);
  Polygon(m_hAttachedDC, m_points.getPtr(), int(n));
  if (previous) SelectObject(m_hAttachedDC, previous);
}

// Draws one face given as loops: a count, then that many vertex indices, where a negative count
// marks a further loop such as a hole. {4,0,1,2,3,-3,4,5,6} gives counts 4 and 3. While a gradient
// is collected, the base splits the face instead and its triangles arrive in triangleOut.
void ExGiGDIGeometry::shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal)
{
  if (m_bGradient) {
    OdGiGeometrySimplifier::shellFaceOut(faceListSize, faceList, normal);  // its triangles
    return;
  }
  if (!m_hAttachedDC || faceListSize < 1) return;
  if (!m_bPenValid || !m_bBrushValid) selectPenAndBrush(m_bDrawSelection);
  std::vector<int> counts;
  m_points.clear();
  for (OdInt32 at = 0; at < faceListSize; at += 1 + std::abs(faceList[at])) {
    const OdInt32 count = std::abs(faceList[at]);
    // The list must hold every index its count promises. This and the index check below throw
    // before anything of the face is drawn.
    if (at + count >= faceListSize) throw OdError(eInvalidIndex);
    for (OdInt32 k = 1; k <= count; ++k) {
      const OdInt32 index = faceList[at + k];
      if (index < 0 || index >= m_vertexCount) throw OdError(eInvalidIndex);
      m_points.append(toPoint(m_vertexList[index]));
    }
    counts.push_back(int(count));
  }
  if (counts.empty() || counts[0] < 2) return;
  HGDIOBJ previous = selectFillOutlinePen();
  // The loops go out in one call, so that under the alternate fill mode an inner loop stays open.
  // Drawn one by one, the holes would be filled.
  if (counts.size() > 1)
    PolyPolygon(m_hAttachedDC, m_points.getPtr(), counts.data(), int(counts.size()));
  else
    Polygon(m_hAttachedDC, m_points.getPtr(), counts[0]);
  if (previous) SelectObject(m_hAttachedDC, previous);
}

// Lets the base draw the edges with the line width lowered to one, then puts the width back. Thin
// pens and text need no change and go straight to the base.
void ExGiGDIGeometry::generateShellWires(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                         const OdGiFaceData* faceData)
{
  if (m_penWidth < 2 || m_bTtfText) {
    OdGiGeometrySimplifier::generateShellWires(faceListSize, faceList, edgeData, faceData);
    return;
  }
  // Edges of shells one pixel wide.
  const int width = m_penWidth;
  setLineWidth(1);
  selectPenAndBrush(m_bDrawSelection);
  // The width is put back on an exception too; otherwise everything drawn afterwards would keep
  // the one-pixel pen.
  try {
    OdGiGeometrySimplifier::generateShellWires(faceListSize, faceList, edgeData, faceData);
  } catch (...) {
    setLineWidth(width);
    selectPenAndBrush(m_bDrawSelection);
    throw;
  }
  setLineWidth(width);
  selectPenAndBrush(m_bDrawSelection);
}

// Draws glyph outlines with their curves: the point types tell PolyDraw which points start a
// contour, end a line or control a Bézier curve. A metafile context gets the flat faces through
// emitShell instead.
void ExGiGDIGeometry::emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                          const OdInt32* faceList, const OdUInt8* pointTypes,
                                          const OdGiFaceData* faceData)
{
  if (!m_hAttachedDC || numVertices < 1 || !vertexList || !pointTypes) return;
  if (GetDeviceCaps(m_hAttachedDC, TECHNOLOGY) == DT_METAFILE) {
    emitShell(numVertices, vertexList, faceListSize, faceList, nullptr, faceData, nullptr);
    return;
  }
  if (!m_bPenValid || !m_bBrushValid) selectPenAndBrush(m_bDrawSelection);
  HGDIOBJ previousPen = m_penWidth > 1 && m_hThinPen ? SelectObject(m_hAttachedDC, m_hThinPen) : nullptr;
  m_points.resize(OdUInt32(numVertices));
  for (OdInt32 i = 0; i < numVertices; ++i) m_points[OdUInt32(i)] = toPoint(vertexList[i]);
  // Alternate filling keeps the counters of letters open whatever the direction of their contours.
  // The context's own mode is put back afterwards.
  const int fillMode = GetPolyFillMode(m_hAttachedDC);
  if (fillMode != ALTERNATE) SetPolyFillMode(m_hAttachedDC, ALTERNATE);
  // PolyDraw alone would just stroke the outline. Recorded as a path, it can be filled and stroked
  // together by StrokeAndFillPath.
  BeginPath(m_hAttachedDC);
  PolyDraw(m_hAttachedDC, m_points.getPtr(), pointTypes, int(numVertices));
  EndPath(m_hAttachedDC);
  StrokeAndFillPath(m_hAttachedDC);
  if (fillMode != ALTERNATE) SetPolyFillMode(m_hAttachedDC, fillMode);
  if (previousPen) SelectObject(m_hAttachedDC, previousPen);
}

// Draws a text with a GDI font fitted to its frame: u gives the baseline direction and character
// width, v the height, and advance the length the text must take. It builds the font, stretches
// the character advances to that length, and writes either directly or through a world transform.
// Without a font it falls back to the base's geometry, and very small text becomes a box.
void ExGiGDIGeometry::drawTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& u3, const OdGeVector3d& v3,
                                       const OdGeVector3d& advance, const OdChar* text, OdInt32 length, bool raw,
                                       const OdGiTextStyle& style)
{
  if (!text) return;
  // A negative length means that the text ends at its terminator.
  if (length < 0) length = OdInt32(std::char_traits<OdChar>::length(text));
  const OdGeVector2d u(u3.x, u3.y), v(v3.x, v3.y);
  if (length == 0 || (std::fabs(u.x) <= 1e-10 && std::fabs(u.y) <= 1e-10) ||
      (std::fabs(v.x) <= 1e-10 && std::fabs(v.y) <= 1e-10))
    return;
  const std::vector<OdChar> copy(text, text + length);
  const double uLength = u.length(), vLength = v.length();
  // Device y grows downwards, so ordinary text has a negative cross product: u (1, 0) and v (0,
  // -1) give -1. A positive one means the text is mirrored.
  const double cross = u.x * v.y - u.y * v.x;
  // The clamp keeps rounding from pushing the cosine just past 1, where acos gives NaN.
  const double between = std::acos(std::max(-1.0, std::min(1.0, u.dotProduct(v) / (uLength * vLength))));
  const bool mirrored = cross > 0.0;
  // A font can be turned by its escapement but neither sheared nor mirrored, so those cases need
  // the world transform. The tolerance is scaled by both lengths so that the text size does not
  // affect the test.
  const bool world = std::fabs(u.dotProduct(v)) > 1e-10 * uLength * vLength || mirrored;
  // The font's measures: the text size maps to the height above the baseline (a capital's), the
  // font's full height is its cell.
  const OdFont* font = style.getFont();
  // Without a font, or with a height above the baseline near zero, 1.0 stands in, because the
  // values below are divided by it.
  double r = font ? font->aboveHeight() : 1.0;
  if (std::fabs(r) <= 1e-10) r = 1.0;
  const double h = font ? font->fullHeight() : 1.0;
  const double w = font ? font->averageWidth() : 0.0;
  const double scale = vLength / r;
  // Tracking becomes extra pixels per character. An average width of 0.5, a scale of 25, equal u
  // and v lengths and tracking 1.4 give 0.5 * 25 * 0.4 = 5.
  const double extra = std::fabs(style.trackingPercent() - 1.0) > 1e-10
                           ? w * scale * (uLength / vLength) * (style.trackingPercent() - 1.0)
                           : 0.0;
  double angle = std::atan2(u.y, u.x);
  if (angle < 0.0) angle += 2.0 * kPi;
  LOGFONTW lf;
  // A positive height asks GDI for a cell height. A v of length 20, a height above the baseline of
  // 0.8 and a full height of 1.0 give 20 * 1.0 / 0.8 = 25. The sine reduces a slanted v to its
  // height square to the baseline, as the shear adds the rest.
  lf.height = std::int32_t(std::lround(vLength * h / r * std::fabs(std::sin(between))));
  lf.width = std::int32_t(std::lround(uLength * w / r));
  // Width 0 would let GDI choose its own proportions instead of a narrow font.
  if (lf.width == 0) lf.width = 1;
  // GDI counts tenths of a degree counterclockwise, while the angle was measured with y down,
  // hence the minus sign. Text running up the screen, u = (0, -10), has angle 270 and gets -2700,
  // the same as +900. With a world transform the matrix does the turning, so the font stays level.
  lf.escapement = lf.orientation = world ? 0 : -std::int32_t(std::lround(angle * 180.0 / kPi * 10.0));
  const OdTrueTypeFontDescriptor& descriptor = style.ttfDescriptor();
  lf.weight = descriptor.isBold() ? 700 : 0;
  lf.italic = descriptor.isItalic() ? 1 : 0;
  lf.charSet = std::uint8_t(descriptor.characterSet());
  lf.pitchAndFamily = std::uint8_t(descriptor.pitchAndFamily());
  lf.underline = style.isUnderlined() ? 1 : 0;
  lf.outPrecision = 5;
  lf.quality = 2;
  const OdString& face = descriptor.typeface();
  // The face name field has 32 places, the last being for the terminator.
  for (int i = 0; i < face.getLength() && i < 31; ++i) lf.faceName[i] = face.c_str()[i];
  if (lf.height < 5) {
    // Too small for a font: a box of the text's size stands for it.
    const double width = (w * scale * uLength / vLength + extra) * length;
    const OdGeVector3d along = OdGeVector3d(u.x, u.y, 0.0) / uLength, up = OdGeVector3d(v.x, v.y, 0.0) / vLength;
    const OdGePoint3d box[4] = {position, position + up * double(lf.height - 1),
                                position + up * double(lf.height - 1) + along * width, position + along * width};
    polygonOut(4, box);
    return;
  }
  if (!m_hAttachedDC) return;
  HFONT hFont = CreateFontIndirectW(&lf);
  if (!hFont) {
    OdGiGeometrySimplifier::emitText(position, u3, v3, copy.data(), length, raw, &style, nullptr);
    return;
  }
  HGDIOBJ previousFont = SelectObject(m_hAttachedDC, hFont);
  SetTextColor(m_hAttachedDC, m_penBrush.lbColor);
  SetTextCharacterExtra(m_hAttachedDC, int(std::lround(extra)));
  const DWORD language = GetFontLanguageInfo(m_hAttachedDC);
  // Fixed buffers for texts of up to 100 characters.
  const OdUInt32 room = length <= 100 ? 100u : OdUInt32(length) + 1u;
  int fixedDx[100];
  char16_t fixedGlyphs[100];
  std::vector<int> heapDx;
  std::vector<char16_t> heapGlyphs;
  int* dx = fixedDx;
  char16_t* glyphs = fixedGlyphs;
  if (length > 100) {
    heapDx.resize(room);
    heapGlyphs.resize(room);
    dx = heapDx.data();
    glyphs = heapGlyphs.data();
  }
  GCP_RESULTSW results;
  results.lpDx = dx;
  results.lpGlyphs = glyphs;
  results.nGlyphs = room;
  // GCP_ERROR is a failure code and not a set of flags, so it is replaced by 0 and not passed on.
  const DWORD flags = language == GCP_ERROR ? 0 : language & ~DWORD(GCP_USEKERNING | GCP_LIGATE);
  GetCharacterPlacementW(m_hAttachedDC, copy.data(), int(length), 0, &results, flags);
  if (results.nGlyphs > 0) {
    // The advances are evened out to the text's own advance. The placed width is summed here,
    // not read from the answer's 16 bits, which a wide text overflows.
    long placed = 0;
    for (UINT i = 0; i < results.nGlyphs; ++i) placed += dx[i];
    // The difference is spread in whole pixels, and the first glyphs take the remainder. For -5
    // over four glyphs, each is -1 and the remainder -1, so the advances change by -2, -1, -1, -1.
    // The test for a positive glyph count above also keeps this division from being by zero.
    const long difference = std::lround(OdGeVector2d(advance.x, advance.y).length()) - placed;
    const long count = long(results.nGlyphs);
    const long each = difference / count, remainder = difference % count;
    for (long i = 0; i < count; ++i)
      dx[i] += int(each + (i < std::labs(remainder) ? (difference < 0 ? -1 : 1) : 0));
  }
  SetBkMode(m_hAttachedDC, TRANSPARENT);
  // Makes the reference point lie on the baseline, which is where position is given.
  SetTextAlign(m_hAttachedDC, TA_BASELINE);
  // A font that shapes its glyphs is drawn from the placed glyph indices, whose number may differ
  // from that of the characters, so text, count and option have to switch together.
  const bool shaped = language != GCP_ERROR && (language & GCP_GLYPHSHAPE) != 0;
  const UINT options = shaped ? UINT(ETO_GLYPH_INDEX) : 0u;
  const char16_t* drawn = shaped ? glyphs : copy.data();
  const UINT drawnCount = shaped ? results.nGlyphs : UINT(length);
  // ExtTextOutW reads one advance per drawn item, so the array is passed when it covers them;
  // otherwise the font's own spacing is used.
  const int* advances = results.nGlyphs >= UINT(length) || shaped ? dx : nullptr;
  ++m_fontTexts;
  if (!world) {
    ExtTextOutW(m_hAttachedDC, roundClamped(position.x), roundClamped(position.y), options, nullptr, drawn, drawnCount,
                advances);
  } else {
    // Builds a turn by the text angle combined with a shear by k, how far v leans from square.
    // With u along x and v leaning right by 30 degrees, between is 60, k is 30 and eM21 is -tan 30
    // = -0.577, so a point 10 above the baseline moves 5.77 to the right. For mirrored text the
    // second row is negated, which turns the glyphs over.
    const double t = -angle;
    double k = kPi / 2.0 - between;
    if (mirrored) k = -k;
    XFORM xf;
    xf.eM11 = float(std::cos(t));
    xf.eM12 = float(-std::sin(t));
    xf.eM21 = float(std::sin(t) - std::tan(k) * std::cos(t));
    xf.eM22 = float(std::cos(t) + std::tan(k) * std::sin(t));
    if (mirrored) xf.eM21 = -xf.eM21, xf.eM22 = -xf.eM22;
    xf.eDx = float(position.x);
    xf.eDy = float(position.y);
    // SetWorldTransform works only in the advanced graphics mode, so the mode has to be changed
    // first.
    SetGraphicsMode(m_hAttachedDC, GM_ADVANCED);
    SetWorldTransform(m_hAttachedDC, &xf);
    ExtTextOutW(m_hAttachedDC, 0, 0, options, nullptr, drawn, drawnCount, advances);
    // The transform must be the identity again before the mode can go back to compatible; GDI
    // refuses the change otherwise.
    ModifyWorldTransform(m_hAttachedDC, nullptr, MWT_IDENTITY);
    SetGraphicsMode(m_hAttachedDC, GM_COMPATIBLE);
  }
  SelectObject(m_hAttachedDC, previousFont);
  DeleteObject(hFont);
}

// Narrows the clip to the polygons. The context is saved first and its level kept on the stack, so
// each push needs one popClip. Within the path, PolyPolygon draws nothing, and RGN_AND intersects
// with the clip in force, so nested clips can only shrink.
void ExGiGDIGeometry::pushClipPolygons(const POINT* points, const int* counts, int polygons)
{
  if (!m_hAttachedDC) return;
  m_clipStack.append(OdUInt32(SaveDC(m_hAttachedDC)));
  BeginPath(m_hAttachedDC);
  PolyPolygon(m_hAttachedDC, points, counts, polygons);
  EndPath(m_hAttachedDC);
  SelectClipPath(m_hAttachedDC, RGN_AND);
}

// Here min.y is the lower edge on the screen, the larger y, and max.y the upper one, which is why
// they change places in the call. The right and bottom edges themselves lie outside the clip.
void ExGiGDIGeometry::pushClipRect(const POINT& min, const POINT& max)
{
  if (!m_hAttachedDC) return;
  m_clipStack.append(OdUInt32(SaveDC(m_hAttachedDC)));
  IntersectClipRect(m_hAttachedDC, min.x, max.y, max.x, min.y);
}

// Clips to the union of the rectangles.
void ExGiGDIGeometry::pushClipRects(int count, const OdGsDeviceRect* rects)
{
  if (!m_hAttachedDC) return;
  m_clipStack.append(OdUInt32(SaveDC(m_hAttachedDC)));
  std::vector<POINT> corners;
  std::vector<int> counts(size_t(std::max(0, count)), 4);
  for (int i = 0; i < count; ++i) {
    const OdGsDeviceRect& r = rects[i];
    POINT p[4];
    p[0].x = r.m_min.x, p[0].y = r.m_min.y;
    p[1].x = r.m_min.x, p[1].y = r.m_max.y;
    p[2].x = r.m_max.x, p[2].y = r.m_max.y;
    p[3].x = r.m_max.x, p[3].y = r.m_min.y;
    corners.insert(corners.end(), p, p + 4);
  }
  // SelectClipPath turns the path into a region by the current fill mode. Under alternate filling
  // the overlap of two rectangles would drop out of the clip; with winding, and corners listed in
  // one order, it stays in.
  const int mode = GetPolyFillMode(m_hAttachedDC);
  SetPolyFillMode(m_hAttachedDC, WINDING);
  BeginPath(m_hAttachedDC);
  if (count > 0) PolyPolygon(m_hAttachedDC, corners.data(), counts.data(), count);
  EndPath(m_hAttachedDC);
  SelectClipPath(m_hAttachedDC, RGN_AND);
  SetPolyFillMode(m_hAttachedDC, mode);
}

// RestoreDC also brings back the pen and brush selected at the push, and selectPenAndBrush may
// have deleted those since. The current ones are therefore fetched first and selected again, and
// both are marked stale. On an empty stack nothing happens.
void ExGiGDIGeometry::popClip()
{
  if (!m_hAttachedDC || m_clipStack.empty()) return;
  HGDIOBJ pen = GetCurrentObject(m_hAttachedDC, OBJ_PEN), brush = GetCurrentObject(m_hAttachedDC, OBJ_BRUSH);
  RestoreDC(m_hAttachedDC, int(m_clipStack.last()));
  SelectObject(m_hAttachedDC, pen);
  SelectObject(m_hAttachedDC, brush);
  m_clipStack.removeLast();
  m_bPenValid = m_bBrushValid = false;
}

// Hands the device context to an object that draws itself, clipped to the rounded box of its
// frame. An object that must stay aligned with the device is skipped when its frame is turned or
// slanted, as is one that is not an OdGiSelfGdiDrawable. The clip is popped on an exception too,
// so the stack stays balanced.
void ExGiGDIGeometry::drawOwnerDraw(const OdGiCommonDraw& context, const OdGePoint3d& origin, const OdGeVector3d& u,
                                    const OdGeVector3d& v, const OdRxObject* drawable, bool dcAligned)
{
  if (!m_hAttachedDC) return;
  if (dcAligned && !parallelToAxes(u, v)) return;
  const OdGiSelfGdiDrawable* self = dynamic_cast<const OdGiSelfGdiDrawable*>(drawable);
  if (!self) return;
  const RECT box = parallelogramBox(origin, u, v);
  POINT min, max;
  min.x = box.left, min.y = box.bottom, max.x = box.right, max.y = box.top;
  pushClipRect(min, max);
  OdGiDcRect rect;
  rect.minX = box.left, rect.maxY = box.bottom, rect.maxX = box.right, rect.minY = box.top;
  try {
    self->draw(context, m_hAttachedDC, rect);
  } catch (...) {
    popClip();
    throw;
  }
  popClip();
}

void ExGiGDIGeometry::emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                   const OdGiMetafile* metafile, bool /*dcAligned*/, bool /*allowClipping*/)
{
  if (!m_hAttachedDC || !metafile || m_bDrawDragging) return;
  // Only a view in 2D-optimized mode shows metafiles.
  const OdGiConveyorContext* ctx = drawContext();
  const OdGsView* view = ctx ? ctx->gsView() : nullptr;
  if (view && view->mode() != k2DOptimized) return;
  const RECT box = parallelogramBox(origin, u, v);
  const OdUInt32 size = metafile->dataSize();
  const OdUInt8* bytes = metafile->data();
  std::vector<OdUInt8> copy;
  // Some metafiles give no direct pointer to their data; their bytes are copied into a local
  // buffer, which lives until the picture has been made.
  if (!bytes) {
    copy.resize(size);
    if (size != 0) metafile->copyData(copy.data());
    bytes = copy.data();
  }
  // The bytes are tried as an enhanced metafile first, and as an old Windows metafile if that
  // fails. Both calls return a new handle, which is deleted at the end.
  HENHMETAFILE picture = SetEnhMetaFileBits(size, bytes);
  if (!picture) {
    METAFILEPICT frame;
    frame.mm = MM_ANISOTROPIC;
    // The extents carry the proportions of the box: 200 x 100 pixels become 20000 x 10000. The
    // 64-bit arithmetic and the limit keep a very large box from overflowing; PlayEnhMetaFile fits
    // the picture to the box itself.
    frame.xExt = std::int32_t(std::min<std::int64_t>(2147483647, std::llabs(std::int64_t(box.right) - box.left) * 100));
    frame.yExt = std::int32_t(std::min<std::int64_t>(2147483647, std::llabs(std::int64_t(box.top) - box.bottom) * 100));
    picture = SetWinMetaFileBits(size, bytes, m_hAttachedDC, &frame);
  }
  if (!picture) return;
  POINT min, max;
  min.x = box.left, min.y = box.bottom, max.x = box.right, max.y = box.top;
  pushClipRect(min, max);
  FillRect(m_hAttachedDC, &box, GetSysColorBrush(COLOR_WINDOW));
  PlayEnhMetaFile(m_hAttachedDC, picture, &box);
  popClip();
  DeleteEnhMetaFile(picture);
}

// Builds a 24-bit picture pixel by pixel and lets the caller's copy function put it on the device.
// texelAt maps a picture pixel to an image pixel, and texelColor returns false where the image is
// clear. Returns false, with nothing drawn, when a bitmap cannot be made.
bool ExGiGDIGeometry::drawPicture(int width, int height, bool masked,
                                  const std::function<void(int, int, int&, int&)>& texelAt,
                                  const std::function<void(HDC, DWORD)>& copy,
                                  const std::function<bool(int, int, COLORREF&)>& texelColor)
{
  const BITMAPINFO info = odGdiRgbInfo(width, height);
  void* pictureBits = nullptr;
  void* maskBits = nullptr;
  HBITMAP picture = CreateDIBSection(m_hAttachedDC, &info, DIB_RGB_COLORS, &pictureBits, nullptr, 0);
  HBITMAP mask = masked ? CreateDIBSection(m_hAttachedDC, &info, DIB_RGB_COLORS, &maskBits, nullptr, 0) : nullptr;
  const bool made = picture && (!masked || mask);
  if (made) {
    // Rows of a DIB are padded to four bytes: a width of 3 needs 9 bytes and takes 12. They are
    // also stored bottom row first, hence height - 1 - y below, and each pixel is blue, green,
    // red.
    const int rowBytes = ((width * 3) + 3) & ~3;
    for (int y = 0; y < height; ++y) {
      OdUInt8* prow = static_cast<OdUInt8*>(pictureBits) + size_t(height - 1 - y) * rowBytes;
      OdUInt8* mrow = maskBits ? static_cast<OdUInt8*>(maskBits) + size_t(height - 1 - y) * rowBytes : nullptr;
      for (int x = 0; x < width; ++x) {
        int i = 0, j = 0;
        texelAt(x, y, i, j);
        COLORREF color = 0;
        const bool clear = !texelColor(i, j, color);
        if (!clear)
          prow[3 * x] = OdUInt8(color >> 16), prow[3 * x + 1] = OdUInt8(color >> 8), prow[3 * x + 2] = OdUInt8(color);
        if (mrow && clear) mrow[3 * x] = mrow[3 * x + 1] = mrow[3 * x + 2] = 0xFF;
      }
    }
    HDC memory = CreateCompatibleDC(m_hAttachedDC);
    HGDIOBJ previous = SelectObject(memory, masked ? mask : picture);
    // The mask is white where the image is clear and black elsewhere. SRCAND keeps the device
    // under white and blacks out the rest; SRCPAINT then adds the picture, whose clear pixels are
    // still zero and so change nothing. The order matters, since the picture needs the blackened
    // ground.
    if (masked) {
      copy(memory, SRCAND);
      SelectObject(memory, picture);
      copy(memory, SRCPAINT);
    } else {
      copy(memory, SRCCOPY);
    }
    // The bitmap must leave the memory context before the context and the bitmaps are deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  if (picture) DeleteObject(picture);
  if (mask) DeleteObject(mask);
  return made;
}

// Draws an image whose origin is its lower left corner, with u and v the steps of one image pixel
// along a row and up a column. After colour adjustment and conversion to a texture, the boundary
// becomes the clip, and one of three ways is chosen: solid rectangles for extreme magnification,
// StretchBlt for an upright image, or resampling for a turned one.
void ExGiGDIGeometry::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                      const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                      OdUInt32 numBoundPts, bool transparency, double brightness, double contrast,
                                      double fade)
{
  const double tol = OdGeTolerance().equalVector();
  if (!m_hAttachedDC || !image || m_bDrawDragging || std::hypot(u.x, u.y) <= tol || std::hypot(v.x, v.y) <= tol) return;
  const int depth = int(image->colorDepth());
  OdGiRasterImagePtr adjusted;
  // Brightness 50, contrast 50 and fade 0 mean no change, so no copy is made then. Two-colour
  // images are left out, since their colours come from the pen and background below.
  if (depth != 1 && (std::fabs(brightness - 50.0) > 1e-10 || std::fabs(contrast - 50.0) > 1e-10 || std::fabs(fade) > 1e-10))
    adjusted = odRasterProcessorConvert(image, false, brightness, contrast, fade, m_palette.empty() ? 0 : m_palette[0]);
  const OdGiRasterImage& source = adjusted.isNull() ? *image : *adjusted;
  // The texels: a two-colour image in the pen colour over the background colour (or clear).
  OdGsBitonalColors bitonal;
  if (depth == 1) {
    const COLORREF pen = m_penBrush.lbColor;
    bitonal.foreground = pen;
    bitonal.clearBackground = transparency;
    OdGiSubEntityTraits* t = traits();
    // The secondary colour serves as background only when draw flag 0x8000 is set; otherwise
    // palette entry 0 does, or white without a palette.
    if (!transparency && t && (drawContext()->effectiveTraits().m_drawFlags & 0x8000)) {
      const OdUInt32 c = t->secondaryTrueColor().color();
      const OdUInt8 method = OdUInt8(c >> 24);
      if (method == 0xC3 || method == 0xC7) {
        const OdUInt32 index = c & 0xFFFF;
        bitonal.background = index < m_palette.size() ? (m_palette[index] & 0xFFFFFF) : 0;
      } else {
        bitonal.background = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
      }
    } else {
      bitonal.background = m_palette.empty() ? 0xFFFFFF : (m_palette[0] & 0xFFFFFF);
    }
  }
  // Only 32-bit images and two-colour ones can have clear pixels here, so at other depths a
  // request for transparency changes nothing and the cheaper copy without a mask is used.
  const bool masked = transparency && (depth == 32 || depth == 1);
  OdGsBitmapTexture texture;
  if (!odMakeBitmapTexture(source, masked ? 32 : 24, depth == 1 ? &bitonal : nullptr, texture)) return;
  const int w = texture.width, h = texture.height;
  // The boundary becomes the clip: image points through the image's own placement.
  const OdGePoint3d top = origin + v * double(h);
  // Image y runs down from the top row, while v points up. With origin (100, 200), u (2, 0), v (0,
  // -2) and 50 rows, top is (100, 100) and image point (10, 20) falls on (120, 140).
  const auto map = [&](double x, double y) { return top + u * x - v * y; };
  std::vector<POINT> boundary;
  if (!uvBoundary || numBoundPts < 3) {
    double x0 = -0.5, y0 = -0.5, x1 = w - 0.5, y1 = h - 0.5;
    // Two points are opposite corners of a rectangle, three or more a polygon. Given points count
    // from pixel centres, so the added 0.5 turns -0.5 into 0, the image's edge.
    if (uvBoundary && numBoundPts == 2) {
      x0 = uvBoundary[0].x + 0.5, y0 = uvBoundary[0].y + 0.5;
      x1 = uvBoundary[1].x + 0.5, y1 = uvBoundary[1].y + 0.5;
    }
    for (const OdGePoint3d& p : {map(x0, y0), map(x0, y1), map(x1, y1), map(x1, y0)}) boundary.push_back(toPoint(p));
  } else {
    for (OdUInt32 i = 0; i < numBoundPts; ++i)
      boundary.push_back(toPoint(map(uvBoundary[i].x + 0.5, uvBoundary[i].y + 0.5)));
  }
  const int boundaryCount = int(boundary.size());
  // The popClip at the end matches this push, so a return added in between would have to pop the
  // clip as well.
  pushClipPolygons(boundary.data(), &boundaryCount, 1);
  // The device box of the image within the output rectangle.
  const RECT all = parallelogramBox(origin, u * double(w), v * double(h));
  const int outX0 = std::min(m_outputRect.m_min.x, m_outputRect.m_max.x), outX1 = std::max(m_outputRect.m_min.x, m_outputRect.m_max.x);
  const int outY0 = std::min(m_outputRect.m_min.y, m_outputRect.m_max.y), outY1 = std::max(m_outputRect.m_min.y, m_outputRect.m_max.y);
  // Limiting the box to the output rectangle bounds the work by what is visible. When they do not
  // meet, bx1 <= bx0 or by1 <= by0, and none of the branches below draws.
  const int bx0 = std::max(int(all.left), outX0), bx1 = std::min(int(all.right), outX1);
  const int by0 = std::max(int(all.top), outY0), by1 = std::min(int(all.bottom), outY1);
  const double det = u.x * v.y - u.y * v.x;
  const int texelBytes = texture.bitsPerPixel / 8;
  // The image pixel under a device pixel's centre (column, row from the bottom), and its colour
  // (false outside the image or where it is clear).
  const auto imagePixel = [&](int x, int y, int& i, int& j) {
    // Solves dx, dy = i * u + j * v for the pixel's centre. With origin (100, 200), u (2, 0) and v
    // (0, -2), device pixel (105, 195) has dx 5.5, dy -4.5 and det -4, so i = floor(2.75) = 2 and
    // j = floor(2.25) = 2.
    const double dx = x + 0.5 - origin.x, dy = y + 0.5 - origin.y;
    i = int(std::floor((dx * v.y - dy * v.x) / det));
    j = int(std::floor((u.x * dy - u.y * dx) / det));
  };
  const auto texelColor = [&](int i, int j, COLORREF& color) {
    if (i < 0 || i >= w || j < 0 || j >= h) return false;
    const OdUInt8* texel = texture.texels.getPtr() + size_t(j) * texture.scanLineSize + size_t(i) * texelBytes;
    // Only an alpha of exactly 0 counts as clear; a partly transparent pixel is drawn opaque.
    if (texelBytes == 4 && texel[3] == 0) return false;
    color = COLORREF(texel[2]) | (COLORREF(texel[1]) << 8) | (COLORREF(texel[0]) << 16);
    return true;
  };
  // The image is upright when u points right and v up on the screen. Mirrored images fail this
  // test and are resampled.
  const bool axisAligned = std::fabs(u.y) <= tol && std::fabs(v.x) <= tol && u.x > 0 && v.y < 0;
  int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
  if (axisAligned && bx1 > bx0 && by1 > by0) {
    imagePixel(bx0, by0, i0, j0);
    imagePixel(bx1 - 1, by1 - 1, i1, j1);
  }
  if (axisAligned && bx1 > bx0 && by1 > by0 && std::abs(i1 - i0) <= 1 && std::abs(j1 - j0) <= 1) {
    // Extreme magnification: at most 2 x 2 image pixels are visible, each filled as one rectangle
    // up to the device column and row where the next begins.
    int splitX = bx1, splitY = by1;
    for (int x = bx0; x < bx1 && splitX == bx1; ++x) {
      int i = 0, j = 0;
      imagePixel(x, by0, i, j);
      if (i != i0) splitX = x;
    }
    for (int y = by0; y < by1 && splitY == by1; ++y) {
      int i = 0, j = 0;
      imagePixel(bx0, y, i, j);
      if (j != j0) splitY = y;
    }
    // With a single column or row visible, the split stays at the far edge, the second part has no
    // extent, and the loop skips it.
    const int xs[3] = {bx0, splitX, bx1}, ys[3] = {by0, splitY, by1};
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column) {
        RECT part;
        part.left = xs[column], part.right = xs[column + 1], part.top = ys[row], part.bottom = ys[row + 1];
        if (part.right <= part.left || part.bottom <= part.top) continue;
        int i = 0, j = 0;
        imagePixel(part.left, part.top, i, j);
        COLORREF color = 0;
        if (!texelColor(i, j, color)) continue;
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(m_hAttachedDC, &part, brush);
        DeleteObject(brush);
        ++m_magnifiedFills;
      }
  } else if (axisAligned && bx1 > bx0 && by1 > by0) {
    // Upright: the image goes to GDI in its own resolution and StretchBlt scales it.
    const int x = roundClamped(origin.x), y = roundClamped(origin.y - std::fabs(v.y) * h);
    const int dw = roundClamped(std::fabs(u.x) * w), dh = roundClamped(std::fabs(v.y) * h);
    const bool drawn = drawPicture(
        w, h, masked, [&](int px, int py, int& i, int& j) { i = px, j = h - 1 - py; },
        [&](HDC memory, DWORD rop) { StretchBlt(m_hAttachedDC, x, y, dw, dh, memory, 0, 0, w, h, rop); }, texelColor);
    if (drawn) ++m_stretchedImages;
  } else if (bx1 > bx0 && by1 > by0 && std::fabs(det) > 1e-300) {
    // Turned, slanted or mirrored: resampled over the part of its box in the output rectangle.
    const int pw = bx1 - bx0, ph = by1 - by0;
    drawPicture(
        pw, ph, masked, [&](int px, int py, int& i, int& j) { imagePixel(bx0 + px, by0 + py, i, j); },
        [&](HDC memory, DWORD rop) { BitBlt(m_hAttachedDC, bx0, by0, pw, ph, memory, 0, 0, rop); }, texelColor);
  }
  popClip();
}

// A gradient needs the GradientFill entry point, a colour for the vertices and filling switched
// on; without any one of these the shell or mesh is drawn flat.
bool ExGiGDIGeometry::gradientFor(const OdGiVertexData* vertexData) const
{
  return m_hAttachedDC && m_pfnGradientFill && vertexData && vertexData->trueColors() && fillsClosedCurves();
}

// Starts collecting. Vertex i of the shell becomes entry i here, so the face indices fit
// unchanged; vertices made by cutting are appended after them. Each call clears what an earlier,
// interrupted gradient may have left.
void ExGiGDIGeometry::beginGradient(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGiVertexData& vertexData)
{
  m_bGradient = true;
  m_gradientCalls = 0;
  m_gradientTriangles.clear();
  m_gradientTriangles.reserve(OdUInt32(std::max(0, numVertices)));
  m_gradientVertices.clear();
  const OdCmEntityColor* colors = vertexData.trueColors();
  for (OdInt32 i = 0; i < numVertices; ++i) {
    const OdUInt32 c = colors[i].color();
    const OdUInt8 method = OdUInt8(c >> 24);
    COLORREF rgb = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
    if (method == 0xC3 || method == 0xC7) {
      const OdUInt32 index = c & 0xFFFF;
      rgb = index < m_palette.size() ? m_palette[index] & 0xFFFFFF : m_penBrush.lbColor;
    }
    rgb = fadedColor(rgb);
    TRIVERTEX v;
    const POINT at = toPoint(vertexList[i]);
    v.x = at.x, v.y = at.y;
    // TRIVERTEX channels have 16 bits with the colour in the high byte. From rgb 0x0080FF, Red is
    // 0xFF00, Green 0x8000 and Blue 0.
    v.Red = std::uint16_t((rgb & 0xFF) << 8), v.Green = std::uint16_t(rgb & 0xFF00), v.Blue = std::uint16_t((rgb >> 8) & 0xFF00);
    m_gradientVertices.append(v);
  }
}

// While a gradient is collected, triangles are gathered instead of drawn. Indices are checked
// against the vertices made by beginGradient, and a bad one throws.
void ExGiGDIGeometry::triangleOut(const OdInt32* vertices, const OdGeVector3d* normal)
{
  if (!m_bGradient) {
    OdGiGeometrySimplifier::triangleOut(vertices, normal);
    return;
  }
  for (int k = 0; k < 3; ++k)
    if (vertices[k] < 0 || OdUInt32(vertices[k]) >= m_gradientVertices.size()) throw OdError(eInvalidIndex);
  collectTriangle(OdUInt32(vertices[0]), OdUInt32(vertices[1]), OdUInt32(vertices[2]));
}

// Drops triangles that miss the output rectangle and cuts those that reach far beyond it, so that
// the coordinates passed to GradientFill stay near the rectangle. The pieces go through the same
// tests again, which removes those that lie wholly outside.
void ExGiGDIGeometry::collectTriangle(OdUInt32 i0, OdUInt32 i1, OdUInt32 i2, int depth)
{
  const OdUInt32 index[3] = {i0, i1, i2};
  double x[3], y[3];
  for (int k = 0; k < 3; ++k) x[k] = m_gradientVertices[index[k]].x, y[k] = m_gradientVertices[index[k]].y;
  const double left = std::min(m_outputRect.m_min.x, m_outputRect.m_max.x);
  const double right = std::max(m_outputRect.m_min.x, m_outputRect.m_max.x);
  const double top = std::min(m_outputRect.m_min.y, m_outputRect.m_max.y);
  const double bottom = std::max(m_outputRect.m_min.y, m_outputRect.m_max.y);
  if (std::max({x[0], x[1], x[2]}) < left || std::min({x[0], x[1], x[2]}) > right ||
      std::max({y[0], y[1], y[2]}) < top || std::min({y[0], y[1], y[2]}) > bottom)
    return;  // wholly outside
  // The lines 4000 units beyond the left, top, right and bottom edges: the first one the triangle
  // straddles cuts it into three, each collected again.
  const double far = 4000.0;
  const struct
  {
    const double* values;
    double at;
  } lines[4] = {{x, left - far}, {y, top - far}, {x, right + far}, {y, bottom + far}};
  for (const auto& line : lines) {
    const double* c = line.values;
    int below = 0;
    for (int k = 0; k < 3; ++k) below += c[k] < line.at ? 1 : 0;
    // A vertex on the line counts as not below. An inside vertex with two on the right-hand line
    // thus still looks straddled and would be cut the same way again; the depth limit ends that,
    // and the triangle is then taken as it is.
    if (below == 0 || below == 3 || depth > 8) continue;
    // The vertex alone on its side, then the other two.
    int alone = 0;
    // With one vertex below, that one is alone; with two below, it is the one that is not. For
    // values 10, 50, 60 and a line at 20, vertex 0 is alone and the cuts fall at t = 0.25 and t =
    // 0.2.
    for (int k = 0; k < 3; ++k)
      if ((c[k] < line.at) == (below == 1)) alone = k;
    const int b = (alone + 1) % 3, d = (alone + 2) % 3;
    const auto cut = [&](int from, int to) {
      const TRIVERTEX& p = m_gradientVertices[index[from]];
      const TRIVERTEX& q = m_gradientVertices[index[to]];
      const double length = std::fabs(c[to] - c[from]);
      const double t = length < 1e-10 ? 0.0 : std::fabs(line.at - c[from]) / length;
      // Position and colour are interpolated by the same t, so the shading runs on across the cut.
      // The new vertex is finished before it is appended, since appending may move the array that
      // p and q refer to.
      TRIVERTEX v;
      v.x = std::int32_t(std::lround(p.x + (double(q.x) - p.x) * t));
      v.y = std::int32_t(std::lround(p.y + (double(q.y) - p.y) * t));
      v.Red = std::uint16_t(p.Red + (double(q.Red) - p.Red) * t);
      v.Green = std::uint16_t(p.Green + (double(q.Green) - p.Green) * t);
      v.Blue = std::uint16_t(p.Blue + (double(q.Blue) - p.Blue) * t);
      m_gradientVertices.append(v);
      return m_gradientVertices.size() - 1;
    };
    // The corner piece and the two halves of the remaining quadrilateral cover the triangle once,
    // with the same winding.
    const OdUInt32 p1 = cut(alone, b), p2 = cut(alone, d);
    collectTriangle(index[alone], p1, p2, depth + 1);
    collectTriangle(p1, index[b], index[d], depth + 1);
    collectTriangle(p1, index[d], p2, depth + 1);
    return;
  }
  GRADIENT_TRIANGLE t;
  t.Vertex1 = i0, t.Vertex2 = i1, t.Vertex3 = i2;
  m_gradientTriangles.append(t);
}

// Sends the collected triangles to the device. Gradient mode ends first, so an exception here does
// not leave it on.
void ExGiGDIGeometry::flushGradient()
{
  m_bGradient = false;
  const OdUInt32 n = m_gradientTriangles.size();
  // A raster printer gets large sets in batches, each with its own vertex array. The triangles are
  // renumbered to match: the third of a batch uses vertices 6, 7 and 8. Other devices get one call
  // over the shared vertices.
  if (n && GetDeviceCaps(m_hAttachedDC, TECHNOLOGY) == DT_RASPRINTER && n >= kGradientBatch) {
    std::vector<TRIVERTEX> batch;
    std::vector<GRADIENT_TRIANGLE> triples;
    for (OdUInt32 first = 0; first < n; first += kGradientBatch) {
      const OdUInt32 count = std::min(kGradientBatch, n - first);
      batch.clear();
      triples.assign(count, GRADIENT_TRIANGLE());
      for (OdUInt32 k = 0; k < count; ++k) {
        const GRADIENT_TRIANGLE& t = m_gradientTriangles[first + k];
        for (OdUInt32 v : {t.Vertex1, t.Vertex2, t.Vertex3}) {
          if (v >= m_gradientVertices.size()) throw OdError(eInvalidIndex);
          batch.push_back(m_gradientVertices[v]);
        }
        triples[k].Vertex1 = 3 * k, triples[k].Vertex2 = 3 * k + 1, triples[k].Vertex3 = 3 * k + 2;
      }
      m_pfnGradientFill(m_hAttachedDC, batch.data(), UINT(batch.size()), triples.data(), count, GRADIENT_FILL_TRIANGLE);
      ++m_gradientCalls;
    }
  } else if (n) {
    m_pfnGradientFill(m_hAttachedDC, m_gradientVertices.getPtr(), m_gradientVertices.size(), m_gradientTriangles.getPtr(),
                      n, GRADIENT_FILL_TRIANGLE);
    ++m_gradientCalls;
  }
  m_gradientVertices.clear();
  m_gradientTriangles.clear();
}

// Wraps the base's shell drawing in a gradient where the vertices have colours: the base breaks
// the shell into faces, which come back through shellFaceOut and triangleOut, and the triangles
// are drawn together at the end. Selection and dragging use the flat way.
void ExGiGDIGeometry::emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                const OdGiVertexData* vertexData)
{
  if (m_bDrawSelection || m_bDrawDragging || !gradientFor(vertexData) || numVertices <= 0) {
    OdGiGeometrySimplifier::emitShell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
    return;
  }
  beginGradient(numVertices, vertexList, *vertexData);
  try {
    OdGiGeometrySimplifier::emitShell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
  } catch (...) {
    // Without this, the faces of later shells would be collected and never drawn.
    m_bGradient = false;
    throw;
  }
  flushGradient();
}

void ExGiGDIGeometry::emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList,
                               const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                               const OdGiVertexData* vertexData)
{
  // The product is taken in 64 bits, since 70000 x 70000 would overflow 32. Meshes of more than
  // 2^28 vertices, or with no rows or columns, go to the base without a gradient, so the narrowing
  // to OdInt32 below loses nothing.
  const OdInt64 count = OdInt64(numRows) * numColumns;
  if (!gradientFor(vertexData) || numRows <= 0 || numColumns <= 0 || count > OdInt64(1) << 28) {
    OdGiGeometrySimplifier::emitMesh(numRows, numColumns, vertexList, edgeData, faceData, vertexData);
    return;
  }
  beginGradient(OdInt32(count), vertexList, *vertexData);
  try {
    OdGiGeometrySimplifier::emitMesh(numRows, numColumns, vertexList, edgeData, faceData, vertexData);
  } catch (...) {
    m_bGradient = false;
    throw;
  }
  flushGradient();
}
