// Text output of the graphics-device layer: fonts over the TrueType faces, placement and glyph
// filling. Glyph outlines come at the font's cell height in pixels (16.16 fixed, y up) and are
// flattened here: a quadratic piece takes about one chord per pixel of its control polygon.
#include "platform/ttgdi/GdiText.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/gdi/GdiObjects.h"

namespace OdGdi
{
namespace
{
const double kPi = 3.14159265358979323846;

platform::ttgdi::Font* selectedFont(HDC dc) { return dc && dc->font ? dc->font->font.get() : nullptr; }

// The factor that stretches the face to the font's average width.
double widthScale(const GdiObject& font)
{
  if (font.fontWidth <= 0) return 1.0;
  platform::ttgdi::TextMetric tm;
  font.font->textMetrics(tm);
  return tm.aveCharWidth > 0 ? double(font.fontWidth) / tm.aveCharWidth : 1.0;
}

double fixedToDouble(const platform::ttgdi::FixedPoint& p, double& y)
{
  y = p.y / 65536.0;
  return p.x / 65536.0;
}

// The glyph's contours in its own units (pixels, y up), flattened.
void glyphContours(const platform::ttgdi::Outline& outline, std::vector<std::vector<SurfacePoint>>& out)
{
  for (const platform::ttgdi::Polygon& polygon : outline) {
    std::vector<SurfacePoint> c;
    SurfacePoint start;
    start.x = fixedToDouble(polygon.start, start.y);
    c.push_back(start);
    for (const platform::ttgdi::PolyCurve& curve : polygon.curves) {
      if (curve.type != platform::ttgdi::kPrimQSpline) {
        for (const platform::ttgdi::FixedPoint& f : curve.points) {
          SurfacePoint p;
          p.x = fixedToDouble(f, p.y);
          c.push_back(p);
        }
        continue;
      }
      // Controls between on-curve points, the last point on the curve; two controls in a row
      // imply the on-curve point midway.
      const size_t n = curve.points.size();
      if (n == 1) {
        SurfacePoint p;
        p.x = fixedToDouble(curve.points[0], p.y);
        c.push_back(p);
        continue;
      }
      for (size_t i = 0; i + 1 < n; ++i) {
        SurfacePoint control, end;
        control.x = fixedToDouble(curve.points[i], control.y);
        end.x = fixedToDouble(curve.points[i + 1], end.y);
        if (i + 2 < n) end = SurfacePoint{(control.x + end.x) / 2, (control.y + end.y) / 2};
        const SurfacePoint s = c.back();
        const double length = std::hypot(control.x - s.x, control.y - s.y) + std::hypot(end.x - control.x, end.y - control.y);
        const int steps = std::max(1, std::min(64, int(length)));
        for (int k = 1; k <= steps; ++k) {
          const double t = double(k) / steps, u = 1.0 - t;
          c.push_back(SurfacePoint{u * u * s.x + 2 * u * t * control.x + t * t * end.x,
                                   u * u * s.y + 2 * u * t * control.y + t * t * end.y});
        }
      }
    }
    if (c.size() > 2) out.push_back(std::move(c));
  }
}

// The glyph's advance (pixels) at the font's cell height; 0 when the glyph cannot be loaded.
double glyphAdvance(const platform::ttgdi::Font& font, std::uint32_t code, bool glyphIndex)
{
  platform::ttgdi::GlyphMetrics metrics;
  const std::uint32_t format = platform::ttgdi::kGgoMetrics | (glyphIndex ? platform::ttgdi::kGgoGlyphIndex : 0u);
  if (font.glyphOutline(code, format, metrics, nullptr) == platform::ttgdi::kGdiError) return 0.0;
  return metrics.cellIncX;
}
}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* request)
{
  if (!request) return nullptr;
  std::unique_ptr<platform::ttgdi::Font> face = platform::ttgdi::createFontIndirect(*request);
  if (!face) return nullptr;
  GdiObject* font = new GdiObject{GdiObject::kFont};
  font->font = std::shared_ptr<platform::ttgdi::Font>(face.release());
  font->fontWidth = std::max(0, request->width);
  font->fontEscapement = request->escapement;
  font->fontUnderline = request->underline != 0;
  font->fontStrikeOut = request->strikeOut != 0;
  return font;
}

BOOL GetTextMetricsW(HDC dc, platform::ttgdi::TextMetric* metrics)
{
  platform::ttgdi::Font* font = selectedFont(dc);
  if (!font || !metrics) return 0;
  font->textMetrics(*metrics);
  return 1;
}

DWORD GetFontLanguageInfo(HDC dc)
{
  platform::ttgdi::Font* font = selectedFont(dc);
  return font ? font->languageInfo() : GCP_ERROR;
}

DWORD GetCharacterPlacementW(HDC dc, const char16_t* text, int count, int, GCP_RESULTSW* results, DWORD)
{
  platform::ttgdi::Font* font = selectedFont(dc);
  if (!font || count < 0 || (count > 0 && !text)) return 0;
  const double sx = widthScale(*dc->font);
  const UINT room = results ? results->nGlyphs : 0;
  long width = 0;
  int placed = 0;
  for (int i = 0; i < count; ++i) {
    const int advance = int(std::lround(glyphAdvance(*font, text[i], false) * sx)) + dc->state.charExtra;
    width += advance;
    if (!results || UINT(i) >= room) continue;
    if (results->lpDx) results->lpDx[i] = advance;
    if (results->lpGlyphs) {
      const std::uint16_t index = font->glyphIndex(text[i]);
      results->lpGlyphs[i] = index == 0xFFFF ? char16_t(0) : char16_t(index);
    }
    if (results->lpOrder) results->lpOrder[i] = UINT(i);
    ++placed;
  }
  if (results) {
    results->nGlyphs = UINT(placed);
    results->nMaxFit = placed;
  }
  platform::ttgdi::TextMetric tm;
  font->textMetrics(tm);
  return (DWORD(width) & 0xFFFF) | (DWORD(tm.height & 0xFFFF) << 16);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT*, const char16_t* text, UINT count, const int* dx)
{
  platform::ttgdi::Font* font = selectedFont(dc);
  if (!font || (count > 0 && !text)) return 0;
  if (count == 0) return 1;
  const bool glyphIndex = (options & ETO_GLYPH_INDEX) != 0;
  const double sx = widthScale(*dc->font);
  platform::ttgdi::TextMetric tm;
  font->textMetrics(tm);
  // The baseline direction and the glyphs' up direction on the device (y grows downwards).
  const double angle = dc->font->fontEscapement / 10.0 * kPi / 180.0;
  const double bx = std::cos(angle), by = -std::sin(angle);
  const double ux = -std::sin(angle), uy = -std::cos(angle);
  double ox = x, oy = y;
  if ((dc->state.textAlign & TA_BASELINE) != TA_BASELINE) ox -= ux * tm.ascent, oy -= uy * tm.ascent;
  const bool world = dc->state.graphicsMode == GM_ADVANCED;
  const XFORM& w = dc->state.xform;
  // A point of the glyph's own units (pixels, y up) at pen position `pen` along the baseline.
  auto place = [&](double pen, double gx, double gy) {
    double lx = ox + (pen + gx * sx) * bx + gy * ux, ly = oy + (pen + gx * sx) * by + gy * uy;
    if (world) {
      const double wx = lx * w.eM11 + ly * w.eM21 + w.eDx, wy = lx * w.eM12 + ly * w.eM22 + w.eDy;
      lx = wx, ly = wy;
    }
    return toSurface(dc, lx, ly);
  };
  SurfaceContours contours;
  std::vector<std::vector<SurfacePoint>> glyph;
  double pen = 0.0;
  platform::ttgdi::Outline outline;
  for (UINT i = 0; i < count; ++i) {
    const std::uint32_t code = text[i];
    platform::ttgdi::GlyphMetrics metrics;
    const std::uint32_t format = platform::ttgdi::kGgoNative | (glyphIndex ? platform::ttgdi::kGgoGlyphIndex : 0u);
    outline.clear();
    glyph.clear();
    if (font->glyphOutline(code, format, metrics, &outline) != platform::ttgdi::kGdiError) glyphContours(outline, glyph);
    for (const auto& c : glyph) {
      std::vector<SurfacePoint> placed;
      placed.reserve(c.size());
      for (const SurfacePoint& p : c) placed.push_back(place(pen, p.x, p.y));
      contours.push_back(std::move(placed));
    }
    pen += dx ? double(dx[i]) : std::lround(metrics.cellIncX * sx) + dc->state.charExtra;
  }
  // Underline below the baseline and strike-out through the lower case, a twentieth of the
  // height thick.
  const double thickness = std::max(1.0, std::round(tm.height / 20.0));
  auto bar = [&](double bottom) {
    contours.push_back({place(0, 0, bottom), place(0, pen / sx, bottom), place(0, pen / sx, bottom + thickness),
                        place(0, 0, bottom + thickness)});
  };
  if (dc->font->fontUnderline) bar(-std::max(1.0, tm.descent / 2.0) - thickness);
  if (dc->font->fontStrikeOut) bar(tm.ascent / 3.0);
  fillSurfaceContours(dc, contours, WINDING, dc->state.textColor);
  return 1;
}

namespace
{
// The metafile player draws its texts through this layer.
HGDIOBJ metafileFont(const platform::ttgdi::LogFont& request) { return CreateFontIndirectW(&request); }
BOOL metafileText(HDC dc, int x, int y, const char16_t* text, UINT count, const int* dx)
{
  return ExtTextOutW(dc, x, y, 0, nullptr, text, count, dx);
}
const MetafileText kMetafileText = {metafileFont, metafileText};
const bool kMetafileTextGiven = (odGdiSetMetafileText(&kMetafileText), true);
}  // namespace
}  // namespace OdGdi
