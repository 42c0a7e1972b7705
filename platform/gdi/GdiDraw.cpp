// Drawing of the graphics-device layer: pens, brushes, the drawing state, lines, polygons,
// rectangles and pixels, and the clip of rectangles and paths. Polygons are filled by scan
// lines through the pixel centres (a pixel is inside when its centre is); lines of one pixel
// follow Bresenham's steps, wider lines are filled quadrilaterals with their end caps.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/gdi.h"

namespace OdGdi
{
namespace
{
// Surface coordinates are fractional: pixel (x, y) covers x to x + 1 and y to y + 1, so its centre
// lies at (x + 0.5, y + 0.5).
typedef SurfacePoint Point2;
// Each contour is taken as closed: the scan and the outline both join its last point to its first,
// so the first point need not be repeated.
typedef SurfaceContours Contours;

// Coordinates are kept where the scan arithmetic stays exact.
const double kCoordinateLimit = double(1 << 26);

// The limit is 67108864 either way, which leaves room in an int for the conversions the scan and
// line code makes after adding widths and margins.
double clampCoordinate(double v) { return std::max(-kCoordinateLimit, std::min(kCoordinateLimit, v)); }


// Stores one pixel without any bounds or clip test, so callers must have passed allows, or clipRow
// with maskAllows, first.
void putColor(GdiObject& s, int x, int y, COLORREF color)
{
  if (s.bitsPixel != 24) {
    writePixel(s, x, y, color);
    return;
  }
  // A COLORREF holds red in its low byte while the row holds blue first: 0x0000FF (red) is stored
  // as the bytes 0, 0, 255.
  std::uint8_t* p = pixelAt(s, x, y);
  p[0] = std::uint8_t(color >> 16);
  p[1] = std::uint8_t(color >> 8);
  p[2] = std::uint8_t(color);
}

// Surface pixel (x, y) may be drawn: inside the surface, the clip rectangle and the mask.
bool allows(HDC dc, const GdiObject& s, int x, int y)
{
  // The bounds test has to come first, because a mask made by SelectClipPath has one byte per
  // surface pixel and no entry for a position outside.
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return false;
  const ClipState& c = dc->state.clip;
  if (c.hasRect && (x < c.rect.left || x >= c.rect.right || y < c.rect.top || y >= c.rect.bottom)) return false;
  return maskAllows(dc, s, x, y);
}

// Calls span(y, x0, x1) for the pixels [x0, x1) of each row inside the contours under the fill
// mode, rows limited to [0, rows).
template <class Span>
void scanContours(const Contours& contours, int fillMode, int rows, Span span)
{
  // The inverted start values survive when there are no points at all, and the test below then
  // returns before any row is computed.
  double yMin = 1e300, yMax = -1e300;
  for (const auto& c : contours)
    for (const Point2& p : c) yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  if (yMin > yMax) return;
  // A row counts when its centre lies between the extremes: yMin 2.0 and yMax 5.0 give ceil(1.5) =
  // 2 to floor(4.5) = 4, so rows 2, 3 and 4.
  const int first = std::max(0, int(std::ceil(yMin - 0.5))), last = std::min(rows - 1, int(std::floor(yMax - 0.5)));
  struct Crossing
  {
    double x;
    int direction;
  };
  std::vector<Crossing> crossings;
  for (int y = first; y <= last; ++y) {
    const double yc = y + 0.5;
    crossings.clear();
    for (const auto& c : contours) {
      const size_t n = c.size();
      for (size_t i = 0; i < n; ++i) {
        const Point2& a = c[i];
        const Point2& b = c[(i + 1) % n];
        // An end exactly on the scan line counts as not below it, so a vertex shared by two edges
        // is crossed once where the outline passes through and not counted twice. Horizontal edges
        // are skipped here too, which keeps the division below from dividing by zero.
        if ((a.y > yc) == (b.y > yc)) continue;
        crossings.push_back(Crossing{a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
      }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    int winding = 0;
    // Each pair of neighbouring crossings bounds one stretch of the row. With crossings at 1, 3, 5
    // and 9 and directions +1, +1, -1, -1, WINDING counts 1, 2, 1 and fills 1 to 9; ALTERNATE
    // counts 1, 2, 3 and leaves 3 to 5 open.
    for (size_t k = 0; k + 1 < crossings.size(); ++k) {
      winding += fillMode == WINDING ? crossings[k].direction : 1;
      const bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
      if (!inside) continue;
      // Both ends round by the same rule, so shapes sharing an edge neither overlap nor leave a
      // gap: a stretch from 1.0 to 3.0 gives pixels 1 and 2, and one starting at 3.0 goes on with
      // pixel 3.
      const double from = std::ceil(crossings[k].x - 0.5), to = std::ceil(crossings[k + 1].x - 0.5);
      // The ends are only brought into int range here; the callback still has to cut the span to
      // the surface and the clip.
      if (to > from) span(y, int(std::max(from, -1.0)), int(std::min(to, kCoordinateLimit)));
    }
  }
}

// The brush's colour at surface pixel (x, y); false where it leaves the pixel alone.
bool brushColor(HDC dc, const GdiObject& brush, int x, int y, COLORREF& color)
{
  // Hatches and patterns repeat every 8 pixels from the surface's corner, not from the shape's, so
  // neighbouring shapes filled with one brush join without a seam.
  switch (brush.brushStyle) {
    case BS_SOLID:
      color = brush.color;
      return true;
    case BS_HATCHED: {
      const int u = x & 7, v = y & 7;
      bool on = false;
      switch (brush.hatch) {
        case HS_HORIZONTAL: on = v == 0; break;
        case HS_VERTICAL: on = u == 0; break;
        case HS_FDIAGONAL: on = u == v; break;
        case HS_BDIAGONAL: on = u + v == 7; break;
        case HS_CROSS: on = u == 0 || v == 0; break;
        case HS_DIAGCROSS: on = u == v || u + v == 7; break;
        default: break;
      }
      if (on) {
        color = brush.color;
        return true;
      }
      // Between the hatch lines the background colour is painted in OPAQUE mode only; otherwise
      // what was there shows through.
      if (dc->state.bkMode != OPAQUE) return false;
      color = dc->state.bkColor;
      return true;
    }
    case BS_PATTERN:
      // The leftmost pixel is the byte's top bit, and a set bit takes the background colour: a row
      // byte of 0x80 gives bkColor at x = 0 and textColor at x = 1 to 7.
      color = ((brush.pattern[y & 7] >> (7 - (x & 7))) & 1) ? dc->state.bkColor : dc->state.textColor;
      return true;
    default:
      return false;
  }
}

// Fills with the context's current brush; a missing surface, a missing brush or a BS_NULL brush
// draws nothing.
void fillWithBrush(HDC dc, const Contours& contours, int fillMode)
{
  GdiObject* s = surfaceOf(dc);
  const GdiObject* brush = dc->brush;
  if (!s || !brush || brush->brushStyle == BS_NULL) return;
  scanContours(contours, fillMode, s->height, [&](int y, int x0, int x1) {
    int c0 = 0, c1 = 0;
    // The clip rectangle is settled once per row, which leaves only the mask to be asked for each
    // pixel.
    if (!clipRow(dc, *s, y, c0, c1)) return;
    COLORREF color = 0;
    for (int x = std::max(x0, c0); x < std::min(x1, c1); ++x)
      if (maskAllows(dc, *s, x, y) && brushColor(dc, *brush, x, y, color)) putColor(*s, x, y, color);
  });
}

// The same scan with one fixed colour, used for the bodies of wide lines and for ready-made
// contours. Under the default WINDING mode the direction in which a quadrilateral's corners run
// does not matter.
void fillInColor(HDC dc, GdiObject& s, const Contours& contours, COLORREF color, int fillMode = WINDING)
{
  scanContours(contours, fillMode, s.height, [&](int y, int x0, int x1) {
    int c0 = 0, c1 = 0;
    if (!clipRow(dc, s, y, c0, c1)) return;
    for (int x = std::max(x0, c0); x < std::min(x1, c1); ++x)
      if (maskAllows(dc, s, x, y)) putColor(s, x, y, color);
  });
}

// Fills the pixels whose centres lie within the radius. For centre (5.5, 5.5) and radius 1.5, rows
// 4 to 6 are visited; row 4 has dy = -1 and dx about 1.12, which gives columns 4 to 6.
void fillDisc(HDC dc, GdiObject& s, Point2 c, double radius, COLORREF color)
{
  const int y0 = int(std::ceil(c.y - radius - 0.5)), y1 = int(std::floor(c.y + radius - 0.5));
  for (int y = std::max(0, y0); y <= std::min(s.height - 1, y1); ++y) {
    const double dy = y + 0.5 - c.y, half = radius * radius - dy * dy;
    // Rounding at the topmost or bottommost row can leave this slightly negative, where the square
    // root would not be a number.
    if (half < 0) continue;
    const double dx = std::sqrt(half);
    const int x0 = int(std::ceil(c.x - dx - 0.5)), x1 = int(std::floor(c.x + dx - 0.5));
    for (int x = std::max(0, x0); x <= std::min(s.width - 1, x1); ++x)
      if (allows(dc, s, x, y)) putColor(s, x, y, color);
  }
}

// The dash row of a pen, lengths in logical units, dash first; empty for a solid line.
std::vector<double> dashRow(const GdiObject& pen)
{
  const DWORD kind = pen.penStyle & PS_STYLE_MASK;
  if (kind == PS_USERSTYLE) {
    std::vector<double> row(pen.dashes.begin(), pen.dashes.end());
    double total = 0.0;
    for (double d : row) total += d;
    // A row of zero lengths becomes a solid line; dashOn and penLine take remainders by the row's
    // total, which therefore must be above zero.
    if (total <= 0.0) row.clear();
    return row;
  }
  if (pen.penWidth > 1) return std::vector<double>();  // wide pens of the other kinds draw solid
  switch (kind) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {1, 1};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return std::vector<double>();
  }
}

// The dash row is on at a distance along it.
bool dashOn(const std::vector<double>& row, double total, double at)
{
  // Even entries are dashes and odd ones gaps. For the row 9, 6, 3, 6 (total 24) a distance of 40
  // leaves 16; less 9 and 6 that is 1, which falls in entry 2, a dash. The row must not be empty.
  double t = std::fmod(at, total);
  for (size_t i = 0; i < row.size(); ++i) {
    if (t < row[i]) return (i & 1) == 0;
    t -= row[i];
  }
  return false;
}

// The part [t0, t1] of the segment from a to b inside the box grown by the margin; false when
// none is (Liang and Barsky's clip), so that work stays within the surface.
bool clipSegment(const GdiObject& s, Point2 a, Point2 b, double margin, double& t0, double& t1)
{
  // The results are fractions of the way from a to b. On a surface 100 wide with margin 2, a line
  // from x = -98 to x = 102 enters at (-2 + 98) / 200 = 0.48 and leaves at 1.0.
  t0 = 0.0, t1 = 1.0;
  const double d[2] = {b.x - a.x, b.y - a.y}, from[2] = {a.x, a.y};
  const double lo[2] = {-margin, -margin}, hi[2] = {s.width + margin, s.height + margin};
  for (int k = 0; k < 2; ++k) {
    // A segment parallel to this pair of borders cannot be divided by its zero extent; it is
    // either wholly between them or wholly outside.
    if (d[k] == 0.0) {
      if (from[k] < lo[k] || from[k] > hi[k]) return false;
      continue;
    }
    double e0 = (lo[k] - from[k]) / d[k], e1 = (hi[k] - from[k]) / d[k];
    // A segment running towards smaller coordinates meets the high border first, so entry and exit
    // change places.
    if (e0 > e1) std::swap(e0, e1);
    t0 = std::max(t0, e0);
    t1 = std::min(t1, e1);
  }
  return t0 <= t1;
}

// Draws a line one pixel wide. Dash distance is counted along the longer axis, one unit per step,
// so a diagonal step is as long as a straight one. A line of no length draws nothing.
void thinLine(HDC dc, GdiObject& s, Point2 a, Point2 b, COLORREF color, const std::vector<double>& row)
{
  double total = 0.0;
  for (double d : row) total += d;
  const double length = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  double t0 = 0.0, t1 = 1.0;
  if (!clipSegment(s, a, b, 2.0, t0, t1)) {
    // A line off the surface still uses up its share of the dash row, so that the next line of the
    // figure starts in the right place.
    dc->dashPhase += length;
    return;
  }
  // Bresenham's steps over the part inside the surface; the line's own end pixel is left out.
  const int x0 = int(std::lround(a.x + (b.x - a.x) * t0)), y0 = int(std::lround(a.y + (b.y - a.y) * t0));
  const int x1 = int(std::lround(a.x + (b.x - a.x) * t1)), y1 = int(std::lround(a.y + (b.y - a.y) * t1));
  // The phase skips the part cut off in front, which keeps the dashes where they would be without
  // clipping.
  dc->dashPhase += length * t0;
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy, x = x0, y = y0;
  // An unclipped line from (0, 0) to (5, 0) takes 5 steps and draws x = 0 to 4; pixel 5 is left to
  // the line that starts there. A line cut off before its end gets one step more, because the last
  // pixel reached is not its own end.
  const long steps = std::max(dx, -dy) + (t1 < 1.0 ? 1 : 0);
  for (long i = 0; i < steps; ++i) {
    const bool on = row.empty() || dashOn(row, total, dc->dashPhase);
    if (on && allows(dc, s, x, y)) putColor(s, x, y, color);
    dc->dashPhase += 1.0;
    // e2 is taken before either change so both tests see the same error. From (0, 0) to (4, 2),
    // with dx = 4 and dy = -2, the pixels drawn are (0, 0), (1, 1), (2, 1) and (3, 2).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
  dc->dashPhase += length * (1.0 - t1);
}

// Points name pixels: a wide line runs through their centres.
void widePiece(HDC dc, GdiObject& s, Point2 a, Point2 b, const GdiObject& pen)
{
  a.x += 0.5, a.y += 0.5, b.x += 0.5, b.y += 0.5;
  const double half = pen.penWidth / 2.0;
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // Only a geometric pen chooses its caps; the others are drawn with round ones.
  const DWORD cap = (pen.penStyle & PS_GEOMETRIC) ? (pen.penStyle & PS_ENDCAP_MASK) : PS_ENDCAP_ROUND;
  if (length > 0) {
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    // A square cap lengthens the body by half the width at both ends; a flat one stops at the
    // points themselves.
    const double ext = cap == PS_ENDCAP_SQUARE ? half : 0.0;
    const Point2 p{a.x - ux * ext, a.y - uy * ext}, q{b.x + ux * ext, b.y + uy * ext};
    // The normal, half the width long, gives the corners on both sides. A line of width 3 from
    // (10, 5) to (20, 5) gets a body from y = 4 to y = 7, which is rows 4, 5 and 6.
    const double nx = -uy * half, ny = ux * half;
    fillInColor(dc, s, Contours{{{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}}},
                pen.color);
  }
  // The discs stand outside the length test, so a round-capped piece of no length still leaves a
  // dot.
  if (cap == PS_ENDCAP_ROUND) {
    fillDisc(dc, s, a, half, pen.color);
    fillDisc(dc, s, b, half, pen.color);
  }
}

// A line of the context's pen between surface points, the end pixel left out for thin pens.
void penLine(HDC dc, Point2 a, Point2 b)
{
  GdiObject* s = surfaceOf(dc);
  const GdiObject* pen = dc->pen;
  if (!s || !pen || (pen->penStyle & PS_STYLE_MASK) == PS_NULL) return;
  const std::vector<double> row = dashRow(*pen);
  if (pen->penWidth <= 1) {
    thinLine(dc, *s, a, b, pen->color, row);
    return;
  }
  double t0 = 0.0, t1 = 1.0;
  const double full = std::hypot(b.x - a.x, b.y - a.y);
  // The margin exceeds the reach of any cap, so a line running just outside the surface still
  // shows the part of its width that falls inside.
  if (!clipSegment(*s, a, b, pen->penWidth + 2.0, t0, t1)) {
    dc->dashPhase += full;
    return;
  }
  // Only the part near the surface is drawn (its caps, beyond, cannot show).
  dc->dashPhase += full * t0;
  // Both new ends are worked out before a and b change, since each is measured from the original
  // pair.
  const Point2 from{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0}, to{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
  a = from, b = to;
  const double length = full * (t1 - t0);
  if (row.empty()) {
    widePiece(dc, *s, a, b, *pen);
    dc->dashPhase += length + full * (1.0 - t1);
    return;
  }
  double total = 0.0;
  for (double d : row) total += d;
  // The dashes along the piece, each drawn with the pen's caps.
  double done = 0.0;
  while (done < length) {
    // Finds the entry the phase falls in and how far into it: for the row 10, 5 and phase 12,
    // entry 1 (a gap) with t = 2, so the step below is 3.
    double t = std::fmod(dc->dashPhase, total);
    size_t i = 0;
    while (i + 1 < row.size() && t >= row[i]) t -= row[i], ++i;
    // The minimum of 0.25 keeps the loop moving over entries of length zero or a remainder lost to
    // rounding; the other bound stops it at the end of the piece.
    const double step = std::min(std::max(0.25, row[i] - t), length - done);
    if ((i & 1) == 0) {
      const double f0 = done / length, f1 = (done + step) / length;
      widePiece(dc, *s, Point2{a.x + (b.x - a.x) * f0, a.y + (b.y - a.y) * f0},
                Point2{a.x + (b.x - a.x) * f1, a.y + (b.y - a.y) * f1}, *pen);
    }
    done += step;
    dc->dashPhase += step;
  }
  dc->dashPhase += full * (1.0 - t1);
}

// The points of all polygons lie one after another, so the index runs on from one polygon to the
// next while counts tells where each ends.
Contours contoursOf(HDC dc, const POINT* points, const int* counts, int polygons)
{
  Contours contours;
  size_t at = 0;
  for (int k = 0; k < polygons; ++k) {
    std::vector<Point2> c;
    for (int i = 0; i < counts[k]; ++i, ++at) c.push_back(toSurface(dc, points[at].x, points[at].y));
    contours.push_back(std::move(c));
  }
  return contours;
}

// Draws each contour as a closed line with the context's pen. Thin lines leave out their end
// pixel, so each corner is drawn by the line that starts there; a contour of one point draws
// nothing.
void outline(HDC dc, const Contours& contours)
{
  for (const auto& c : contours) {
    dc->dashPhase = 0.0;
    for (size_t i = 0; i < c.size() && c.size() > 1; ++i) penLine(dc, c[i], c[(i + 1) % c.size()]);
  }
}

// The recorded path's figures on the surface; the path is used up.
Contours takePath(HDC dc)
{
  // Recorded points are in logical units, so the origin in force now, not the one at recording
  // time, places them.
  Contours contours;
  for (const auto& poly : dc->path) {
    std::vector<Point2> c;
    for (const POINT& p : poly) c.push_back(toSurface(dc, p.x, p.y));
    contours.push_back(std::move(c));
  }
  dc->path.clear();
  return contours;
}

GdiObject* newPen(DWORD style, int width, COLORREF color)
{
  GdiObject* pen = new GdiObject{GdiObject::kPen};
  pen->penStyle = style;
  // A negative width becomes 0, which draws as a thin line just as 1 does.
  pen->penWidth = std::max(0, width);
  pen->color = color & 0xFFFFFF;
  return pen;
}
}  // namespace

// Logical to surface coordinates: with the origin at (10, 20), the point (15, 25) becomes (5, 5).
// Far points are moved to the limit, not refused.
SurfacePoint toSurface(HDC dc, double x, double y)
{
  return SurfacePoint{clampCoordinate(x - dc->state.origin.x), clampCoordinate(y - dc->state.origin.y)};
}

// The contours are already in surface coordinates, so the origin is not applied again; the clip
// still holds. Without a context or a surface nothing is drawn.
void fillSurfaceContours(HDC dc, const SurfaceContours& contours, int fillMode, COLORREF color)
{
  GdiObject* s = dc ? surfaceOf(dc) : nullptr;
  if (s) fillInColor(dc, *s, contours, color & 0xFFFFFF, fillMode);
}

// Gives the columns [x0, x1) of a row that the surface and the clip rectangle leave open. The
// results count only when it returns true, and the clip mask is not looked at: callers ask
// maskAllows for each pixel.
bool clipRow(HDC dc, const GdiObject& surface, int y, int& x0, int& x1)
{
  if (y < 0 || y >= surface.height) return false;
  x0 = 0, x1 = surface.width;
  const ClipState& c = dc->state.clip;
  if (c.hasRect) {
    if (y < c.rect.top || y >= c.rect.bottom) return false;
    x0 = std::max(x0, int(c.rect.left));
    x1 = std::min(x1, int(c.rect.right));
  }
  return x0 < x1;
}

// The objects are made on the first call and shared by all later ones. An index outside the five
// below gives null, and MetafilePlayer::stock makes the other pens and brushes it needs itself.
GdiObject* stockObject(int index)
{
  static GdiObject* const objects[] = {
      [] {
        GdiObject* o = new GdiObject{GdiObject::kBrush};
        o->color = 0xFFFFFF;
        return o;
      }(),
      [] {
        GdiObject* o = new GdiObject{GdiObject::kBrush};
        o->brushStyle = BS_NULL;
        return o;
      }(),
      newPen(PS_SOLID, 0, 0),
      newPen(PS_NULL, 0, 0),
      new GdiObject{GdiObject::kFont},
  };
  // A static initialiser marks the objects just once, before any of them is handed out.
  static const bool marked = [] {
    for (GdiObject* o : objects) o->stock = true;
    return true;
  }();
  (void)marked;
  switch (index) {
    case WHITE_BRUSH: return objects[0];
    case NULL_BRUSH: return objects[1];
    case BLACK_PEN: return objects[2];
    case NULL_PEN: return objects[3];
    case SYSTEM_FONT: return objects[4];
    default: return nullptr;
  }
}

HGDIOBJ GetStockObject(int index) { return stockObject(index); }

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
  if (!dc) return nullptr;
  const BITMAPINFO info = odGdiRgbInfo(width, height);
  return height > 0 ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0) : nullptr;
}

// Two depths are made: 24 bits as a section that can be drawn on, and 1 bit as a pattern for
// CreateBrushIndirect. Other depths give null.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
  if (planes != 1 || width <= 0 || height <= 0) return nullptr;
  if (bitsPerPixel == 24) {
    const BITMAPINFO info = odGdiRgbInfo(width, height);
    HBITMAP b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    if (b && bits) {
      // Rows given top-down, aligned to 2 bytes.
      const int given = ((width * 3) + 1) & ~1;
      // Rows are copied one at a time because the given rows have their own padding: 5 pixels take
      // 15 bytes, given as 16.
      for (int y = 0; y < height; ++y)
        std::memcpy(pixelAt(*b, 0, y), static_cast<const std::uint8_t*>(bits) + size_t(y) * given, size_t(width) * 3);
    }
    return b;
  }
  if (bitsPerPixel != 1 || width > 4096 || height > 4096) return nullptr;
  GdiObject* b = new GdiObject{GdiObject::kBitmap};
  b->width = width;
  b->height = height;
  b->bitsPixel = 1;
  b->patternBitmap = true;
  // Rows are padded to 16 pixels: a width of 8 takes 2 bytes and one of 17 takes 4. The given bits
  // must hold that many bytes for each row.
  b->scanLineSize = ((width + 15) / 16) * 2;
  b->bits.assign(size_t(b->scanLineSize) * height, 0);
  if (bits) std::memcpy(b->bits.data(), bits, b->bits.size());
  return b;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
  // A pen of this call has round caps and joins whatever its style word says beyond its kind.
  return newPen(DWORD(style) & PS_STYLE_MASK, width, color);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
  return pen ? CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

// Unlike CreatePen, this keeps the whole style word, so a geometric pen's cap choice reaches
// widePiece.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles)
{
  if (!brush || width > (1u << 20)) return nullptr;
  // A user style needs 1 to 16 lengths; they are copied into the pen, so the caller's array may go
  // afterwards.
  if ((style & PS_STYLE_MASK) == PS_USERSTYLE && (styleCount == 0 || styleCount > 16 || !styles)) return nullptr;
  GdiObject* pen = newPen(style, int(width), brush->lbColor);
  if ((style & PS_STYLE_MASK) == PS_USERSTYLE) pen->dashes.assign(styles, styles + styleCount);
  return pen;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
  if (!brush || brush->lbStyle > BS_PATTERN) return nullptr;
  GdiObject* b = new GdiObject{GdiObject::kBrush};
  b->brushStyle = brush->lbStyle;
  b->color = brush->lbColor & 0xFFFFFF;
  if (brush->lbStyle == BS_HATCHED) b->hatch = int(brush->lbHatch);
  if (brush->lbStyle == BS_PATTERN) {
    // For a pattern brush lbHatch carries the bitmap's handle instead of a hatch number.
    const GdiObject* pattern = reinterpret_cast<const GdiObject*>(brush->lbHatch);
    if (!pattern || pattern->kind != GdiObject::kBitmap || !pattern->patternBitmap || pattern->width < 8 ||
        pattern->height < 8) {
      delete b;
      return nullptr;
    }
    // The first byte of a row is its leftmost 8 pixels, so the top left 8 by 8 corner becomes the
    // pattern. The brush keeps this copy and not the bitmap.
    for (int y = 0; y < 8; ++y) b->pattern[y] = pattern->bits[size_t(y) * pattern->scanLineSize];
  }
  return b;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
  LOGBRUSH brush;
  brush.lbColor = color;
  return CreateBrushIndirect(&brush);
}

// The mode decides whether the gaps of a hatched brush are painted. An unknown mode changes
// nothing and returns 0.
int SetBkMode(HDC dc, int mode)
{
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = dc->state.bkMode;
  dc->state.bkMode = mode;
  return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
  if (!dc) return 0;
  const COLORREF previous = dc->state.bkColor;
  dc->state.bkColor = color & 0xFFFFFF;
  return previous;
}

// Besides text, this colour paints the clear bits of pattern brushes.
COLORREF SetTextColor(HDC dc, COLORREF color)
{
  if (!dc) return 0;
  const COLORREF previous = dc->state.textColor;
  dc->state.textColor = color & 0xFFFFFF;
  return previous;
}

int SetPolyFillMode(HDC dc, int mode)
{
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  const int previous = dc->state.polyFillMode;
  dc->state.polyFillMode = mode;
  return previous;
}

int GetPolyFillMode(HDC dc) { return dc ? dc->state.polyFillMode : 0; }

// Returns the colour set, cut to 24 bits, or 0xFFFFFFFF when the point is clipped or off the
// surface and nothing was drawn.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
  GdiObject* s = dc ? surfaceOf(dc) : nullptr;
  if (!s) return 0xFFFFFFFF;
  const Point2 p = toSurface(dc, x, y);
  if (!allows(dc, *s, int(p.x), int(p.y))) return 0xFFFFFFFF;
  putColor(*s, int(p.x), int(p.y), color);
  return color & 0xFFFFFF;
}

// Reading heeds the surface's bounds but not the clip, so a pixel that SetPixel refuses may still
// be read.
COLORREF GetPixel(HDC dc, int x, int y)
{
  GdiObject* s = dc ? surfaceOf(dc) : nullptr;
  if (!s) return 0xFFFFFFFF;
  const Point2 p = toSurface(dc, x, y);
  if (p.x < 0 || p.y < 0 || p.x >= s->width || p.y >= s->height) return 0xFFFFFFFF;
  return readPixel(*s, int(p.x), int(p.y));
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
  if (!dc) return 0;
  if (previous) *previous = dc->position;
  dc->position.x = x;
  dc->position.y = y;
  // A move starts a new line, so the dash row starts again; LineTo leaves the phase alone, which
  // lets dashes run on round the corners of a polyline.
  dc->dashPhase = 0.0;
  return 1;
}

BOOL LineTo(HDC dc, int x, int y)
{
  if (!dc) return 0;
  if (!dc->inPath) penLine(dc, toSurface(dc, dc->position.x, dc->position.y), toSurface(dc, x, y));
  dc->position.x = x;
  dc->position.y = y;
  return 1;
}

BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons)
{
  if (!dc || !points || !counts || polygons <= 0) return 0;
  // Every count is checked before anything is drawn or recorded, so a refused call leaves no
  // half-drawn figure.
  for (int k = 0; k < polygons; ++k)
    if (counts[k] < 2) return 0;
  if (dc->inPath) {
    size_t at = 0;
    for (int k = 0; k < polygons; ++k) {
      // Inside a path the figures are only recorded, in logical units; filling, stroking or
      // clipping happens when the path is used.
      dc->path.emplace_back(points + at, points + at + counts[k]);
      at += size_t(counts[k]);
    }
    return 1;
  }
  const Contours contours = contoursOf(dc, points, counts, polygons);
  // The fill comes first so that the outline lies on top of it.
  fillWithBrush(dc, contours, dc->state.polyFillMode);
  outline(dc, contours);
  return 1;
}

BOOL Polygon(HDC dc, const POINT* points, int count) { return PolyPolygon(dc, points, &count, 1); }

BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, UINT count, const void* mesh, UINT meshCount, UINT mode)
{
  GdiObject* s = dc ? surfaceOf(dc) : nullptr;
  if (!s || mode != GRADIENT_FILL_TRIANGLE || (meshCount && (!mesh || !vertices))) return 0;
  const GRADIENT_TRIANGLE* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
  // All triangles are checked before the first is painted, so a bad vertex index leaves the
  // surface unchanged.
  for (UINT t = 0; t < meshCount; ++t)
    if (triangles[t].Vertex1 >= count || triangles[t].Vertex2 >= count || triangles[t].Vertex3 >= count) return 0;
  for (UINT t = 0; t < meshCount; ++t) {
    const TRIVERTEX* v[3] = {vertices + triangles[t].Vertex1, vertices + triangles[t].Vertex2,
                             vertices + triangles[t].Vertex3};
    Point2 p[3];
    for (int k = 0; k < 3; ++k) p[k] = toSurface(dc, v[k]->x, v[k]->y);
    // Twice the signed area. Its sign also appears in the weights' numerators and cancels there,
    // so vertices may run either way round; a triangle of no area is skipped, as it would divide
    // by zero.
    const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area == 0.0) continue;
    const int x0 = std::max(0, int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(s->width - 1, int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(s->height - 1, int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // The pixel centre's weights of the three vertices; inside when none is negative.
        const double cx = x + 0.5, cy = y + 0.5;
        double w[3];
        for (int k = 0; k < 3; ++k) {
          const Point2& a = p[(k + 1) % 3];
          const Point2& b = p[(k + 2) % 3];
          // The weight of a vertex is the area facing it over the whole. For (0, 0), (4, 0), (0,
          // 4) the area is 16, and the centre (0.5, 0.5) gets 0.75, 0.125 and 0.125.
          w[k] = ((b.x - a.x) * (cy - a.y) - (cx - a.x) * (b.y - a.y)) / area;
        }
        if (w[0] < 0 || w[1] < 0 || w[2] < 0 || !allows(dc, *s, x, y)) continue;
        // Vertex colours have 16 bits a channel: 0xFF00 / 256 gives 255, and 0xFFFF gives 255.99,
        // which is cut to 255.
        const auto mix = [&](std::uint16_t TRIVERTEX::*c) {
          const double value = w[0] * (v[0]->*c) + w[1] * (v[1]->*c) + w[2] * (v[2]->*c);
          return COLORREF(std::min(255.0, std::max(0.0, value / 256.0)));
        };
        putColor(*s, x, y, mix(&TRIVERTEX::Red) | (mix(&TRIVERTEX::Green) << 8) | (mix(&TRIVERTEX::Blue) << 16));
      }
  }
  return 1;
}

// Right and bottom are exclusive. For (0, 0, 10, 5) the fill covers columns 0 to 9 and rows 0 to
// 4, and the outline runs through column 9 and row 4, hence the - 1 below.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
  if (!dc) return 0;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const Contours inside{{toSurface(dc, left, top), toSurface(dc, right, top), toSurface(dc, right, bottom),
                         toSurface(dc, left, bottom)}};
  fillWithBrush(dc, inside, ALTERNATE);
  // A rectangle one pixel wide or high has no separate opposite sides and gets its fill alone.
  if (right - left > 1 && bottom - top > 1)
    outline(dc, Contours{{toSurface(dc, left, top), toSurface(dc, right - 1, top), toSurface(dc, right - 1, bottom - 1),
                          toSurface(dc, left, bottom - 1)}});
  return 1;
}

// Saves the state with its colours, modes, origin and clip. The selected pen and brush are held
// outside it, which is why PlayEnhMetaFile puts them back itself.
int SaveDC(HDC dc)
{
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return int(dc->saved.size());
}

BOOL RestoreDC(HDC dc, int level)
{
  if (!dc) return 0;
  // Negative levels count back from the latest save: with three saved, -1 becomes level 3.
  if (level < 0) level = int(dc->saved.size()) + 1 + level;
  if (level < 1 || level > int(dc->saved.size())) return 0;
  dc->state = dc->saved[size_t(level - 1)];
  // The restored level and all later ones are dropped, so a level can be restored only once.
  dc->saved.resize(size_t(level - 1));
  return 1;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
  GdiObject* s = dc ? surfaceOf(dc) : nullptr;
  if (!s) return 0;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  RECT r;
  r.left = std::max(0, int(clampCoordinate(double(left) - dc->state.origin.x)));
  r.top = std::max(0, int(clampCoordinate(double(top) - dc->state.origin.y)));
  r.right = std::min(s->width, int(clampCoordinate(double(right) - dc->state.origin.x)));
  r.bottom = std::min(s->height, int(clampCoordinate(double(bottom) - dc->state.origin.y)));
  ClipState& c = dc->state.clip;
  // A further call can only shrink the rectangle; a wider one comes back through RestoreDC.
  if (c.hasRect) {
    r.left = std::max(r.left, c.rect.left);
    r.top = std::max(r.top, c.rect.top);
    r.right = std::min(r.right, c.rect.right);
    r.bottom = std::min(r.bottom, c.rect.bottom);
  }
  // Rectangles that do not meet would leave right below left; they are made empty instead, and
  // with hasRect set an empty rectangle lets nothing be drawn.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  c.hasRect = true;
  c.rect = r;
  return r.right > r.left && r.bottom > r.top ? 2 : 1;  // a simple region, or none
}

BOOL BeginPath(HDC dc)
{
  if (!dc) return 0;
  dc->inPath = true;
  dc->path.clear();
  return 1;
}

BOOL EndPath(HDC dc)
{
  if (!dc || !dc->inPath) return 0;
  dc->inPath = false;
  return 1;
}

// Checks the whole list first, then builds the figures, then records or strokes them, so bad input
// leaves the context as it was.
BOOL PolyDraw(HDC dc, const POINT* points, const std::uint8_t* types, int count)
{
  if (!dc || count < 0 || (count > 0 && (!points || !types))) return 0;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
    if (kind != PT_MOVETO && kind != PT_LINETO && kind != PT_BEZIERTO) return 0;
    if (kind == PT_BEZIERTO) {
      // Bézier points come in threes, two controls and an end; a run broken off or mixed with
      // another kind is refused, which lets the second loop read i + 1 and i + 2 freely.
      if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
          (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
        return 0;
      i += 2;
    }
  }
  // The figures as point lists, each starting at its first point; Bézier runs are flattened.
  std::vector<std::vector<POINT>> figures;
  POINT current = dc->position;
  auto startFigure = [&](POINT p) { figures.push_back(std::vector<POINT>(1, p)); };
  auto lineTo = [&](POINT p) {
    // A line or curve with no move before it starts at the current position.
    if (figures.empty()) startFigure(current);
    figures.back().push_back(p);
  };
  for (int i = 0; i < count; ++i) {
    const std::uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
    std::uint8_t closing = types[i] & PT_CLOSEFIGURE;
    if (kind == PT_MOVETO) {
      startFigure(points[i]);
      current = points[i];
    } else if (kind == PT_LINETO) {
      lineTo(points[i]);
      current = points[i];
    } else {
      const POINT& c1 = points[i];
      const POINT& c2 = points[i + 1];
      const POINT& e = points[i + 2];
      // Of the three entries of a curve, only the last one's close flag counts.
      closing = types[i + 2] & PT_CLOSEFIGURE;
      // Enough steps that no chord strays far from the curve: about one per two pixels of the
      // control polygon, at most 64.
      const double length = std::hypot(double(c1.x) - current.x, double(c1.y) - current.y) +
                            std::hypot(double(c2.x) - c1.x, double(c2.y) - c1.y) +
                            std::hypot(double(e.x) - c2.x, double(e.y) - c2.y);
      // A control polygon 100 units long gives 50 steps; a very short one still gives one, a
      // straight line to the end.
      const int steps = std::max(1, std::min(64, int(length / 2.0)));
      const POINT s = current;
      for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps, u = 1.0 - t;
        // The four weights add up to 1, and at the last step t is exactly 1, so the curve ends on
        // its given end point.
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        POINT p;
        p.x = std::int32_t(std::lround(a * s.x + b * c1.x + c * c2.x + d * e.x));
        p.y = std::int32_t(std::lround(a * s.y + b * c1.y + c * c2.y + d * e.y));
        lineTo(p);
      }
      current = e;
      i += 2;
    }
    if (closing && !figures.empty()) {
      // Closing adds the first point again and makes it the current one, so what follows starts
      // there.
      current = figures.back().front();
      figures.back().push_back(current);
    }
  }
  dc->position = current;
  if (dc->inPath) {
    // A figure of a single point, such as a move followed by another move, has no line and is not
    // recorded.
    for (auto& f : figures)
      if (f.size() > 1) dc->path.push_back(std::move(f));
    return 1;
  }
  for (const auto& f : figures) {
    // The figures are stroked open, from point to point, with the dash row starting anew for each.
    dc->dashPhase = 0.0;
    for (size_t i = 1; i < f.size(); ++i)
      penLine(dc, toSurface(dc, f[i - 1].x, f[i - 1].y), toSurface(dc, f[i].x, f[i].y));
  }
  return 1;
}

BOOL StrokeAndFillPath(HDC dc)
{
  // The path must have been ended and hold a figure. It is used up here, so a second call without
  // a new path returns 0.
  if (!dc || dc->inPath || dc->path.empty()) return 0;
  const Contours contours = takePath(dc);
  fillWithBrush(dc, contours, dc->state.polyFillMode);
  outline(dc, contours);
  return 1;
}

// Narrows the clip to the inside of the path under the current fill mode; RGN_AND is the one mode
// taken.
BOOL SelectClipPath(HDC dc, int mode)
{
  GdiObject* s = dc ? surfaceOf(dc) : nullptr;
  if (!s || dc->inPath || mode != RGN_AND) return 0;
  const Contours contours = takePath(dc);
  auto mask = std::make_shared<std::vector<std::uint8_t>>(size_t(s->width) * size_t(s->height), std::uint8_t(0));
  // The former mask, when there is one, is copied inside the path and left at 0 outside, which
  // makes the result the overlap of both. An empty path leaves all of it 0, so nothing more can be
  // drawn.
  const std::vector<std::uint8_t>* before = dc->state.clip.mask.get();
  scanContours(contours, dc->state.polyFillMode, s->height, [&](int y, int x0, int x1) {
    const size_t row = size_t(y) * size_t(s->width);
    for (int x = std::max(0, x0); x < std::min(s->width, x1); ++x)
      (*mask)[row + size_t(x)] = before ? (*before)[row + size_t(x)] : std::uint8_t(1);
  });
  // A new mask replaces the old one, which is never altered, because states put aside by SaveDC
  // may still share it.
  dc->state.clip.mask = mask;
  return 1;
}
}  // namespace OdGdi
