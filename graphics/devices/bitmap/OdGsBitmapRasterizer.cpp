// Triangle filling of the bitmap device: clipping by splitting, 16.16 edges, row spans.
#include "graphics/devices/bitmap/OdGsBitmapRasterizer.h"
#include <algorithm>
#include <cmath>

// Turns a triangle into frame pixels in stages. The public fill methods limit the corners, load
// them into vertices and set the colour, opacity and depth test for that one triangle; clipAndFill
// cuts it at the clip lines and hands the pieces to fill. That parts a piece at its middle corner
// into two halves, whose sides fillRows steps down row by row, drawing the pixels between them.
// The sides are advanced in place, so the upper half must be filled before the lower. The mask is
// asked before the depth test, because passing the latter can store a new depth.
struct OdGsBitmapRasterizer::Vertex
{
  int x = 0, y = 0;
  int c[3] = {0, 0, 0};     // red, green, blue
  double s = 0.0, t = 0.0;  // texel positions
  double z = 0.0;           // depth, smaller nearer
};

// The side of a triangle from its upper to its lower corner, at its current row.
struct OdGsBitmapRasterizer::Edge
{
  int first = 0, end = 0;  // rows covered: first up to end, exclusive
  OdInt64 x = 0, dx = 0;   // 16.16
  OdInt64 c[3] = {0, 0, 0}, dc[3] = {0, 0, 0};
  double s = 0.0, ds = 0.0, t = 0.0, dt = 0.0, z = 0.0, dz = 0.0;

  // False for a level side and for one wholly above or below the clip rows; fill then treats that
  // half as a single row or leaves it out.
  bool covers() const { return first < end; }
  void advance(OdInt64 rows)
  {
    x += rows * dx;
    for (int i = 0; i < 3; ++i) c[i] += rows * dc[i];
    s += double(rows) * ds;
    t += double(rows) * dt;
    z += double(rows) * dz;
  }
  // An edge that stays on a corner: the end of a single-row span.
  static Edge at(const Vertex& v)
  {
    Edge e;
    e.x = OdInt64(v.x) * 0x10000;
    for (int i = 0; i < 3; ++i) e.c[i] = OdInt64(v.c[i]) * 0x10000;
    e.s = v.s;
    e.t = v.t;
    e.z = v.z;
    return e;
  }
  // Needs a.y <= b.y. The end row is left out, so two halves that meet at a corner do not draw its
  // row twice: corners at y 0, 4 and 10 give rows 0-3 and 4-9.
  void setup(const Vertex& a, const Vertex& b, int yMin, int yMax)
  {
    *this = at(a);
    first = std::max(a.y, yMin);
    end = std::min(b.y, yMax);
    const int dy = b.y - a.y;
    // The truncated reciprocal: edges drift slightly from the exact line on tall triangles.
    const OdInt64 step = dy > 0 ? 0x10000 / dy : 0;
    // With dy = 3 the step is 21845, so a side that moves 3 columns gets dx = 65535 and stands
    // just under column 3 after three rows.
    dx = step * (OdInt64(b.x) - a.x);
    for (int i = 0; i < 3; ++i) dc[i] = step * (OdInt64(b.c[i]) - a.c[i]);
    if (dy > 0) {
      ds = (b.s - a.s) / dy;
      dt = (b.t - a.t) / dy;
      dz = (b.z - a.z) / dy;
    }
    // A side that starts above the clip is brought to its first visible row in one go: from a.y =
    // -5 with yMin = 0 it advances 5 rows.
    if (first > a.y && first < end) advance(OdInt64(first) - a.y);
  }
};

namespace
{
int limited(int v)
{
  const int limit = OdGsBitmapRasterizer::kCoordinateLimit;
  return std::max(-limit, std::min(limit, v));
}

// Rounds to the nearest texel, halves up: 2.4 gives 2 and 2.5 gives 3. The bounds of 2^30 either
// way keep the conversion to int defined for huge values; the result may still lie outside the
// texture and must go through the wrap function.
int texelIndex(double v)
{
  const double r = std::floor(v + 0.5);
  if (!(r > -1073741824.0)) return -1073741824;  // also NaN
  if (r > 1073741824.0) return 1073741824;
  return int(r);
}

// Drops the 16 fraction bits and limits to 0-255, since the truncated steps can carry a colour
// slightly past its end value, where a plain cast would wrap round.
OdUInt8 channel(OdInt64 value)
{
  const OdInt64 c = value >> 16;
  return OdUInt8(c < 0 ? 0 : (c > 255 ? 255 : c));
}
}  // namespace

// Frame rows count upwards and y downwards, so bottom, the larger row, gives the smallest y. With
// height 100, rows 10 to 19 become yMin = 80 and yMax = 90, the latter exclusive. m_height must be
// set before this is called.
void OdGsBitmapRasterizer::setClip(int left, int top, int right, int bottom)
{
  m_xMin = left;
  m_xMax = right + 1;
  m_yMin = m_height - 1 - bottom;
  m_yMax = m_height - top;
}

// Needs a width and height of at least 1; with 0 the result would be -1. fillTexturedTriangle
// turns such textures away beforehand.
void OdGsBitmapRasterizer::clampTexel(int& u, int& v, int width, int height)
{
  u = u < 0 ? 0 : (u >= width ? width - 1 : u);
  v = v < 0 ? 0 : (v >= height ? height - 1 : v);
}

void OdGsBitmapRasterizer::repeatTexel(int& u, int& v, int width, int height)
{
  if (width <= 0 || height <= 0) {
    u = v = 0;
    return;
  }
  // C++ division truncates towards zero, so a negative position is first lifted to 0 or above:
  // with width 4, -5 becomes -5 + 2 * 4 = 3. A multiple such as -4 lands on 4, which the remainder
  // below brings to 0.
  if (u < 0) u += (1 - u / width) * width;
  if (v < 0) v += (1 - v / height) * height;
  u %= width;
  v %= height;
}

void OdGsBitmapRasterizer::fetchTexel24(const OdGsBitmapRasterizer& r, int u, int v, OdUInt8* pixel)
{
  const OdUInt8* t = r.m_pTexture + OdInt64(v) * r.m_textureScanLineSize + 3 * OdInt64(u);
  pixel[0] = t[0];
  pixel[1] = t[1];
  pixel[2] = t[2];
}

// Alpha is used as a switch here: any value but 0 copies the colour in full, without blending by
// it.
void OdGsBitmapRasterizer::fetchTexel32(const OdGsBitmapRasterizer& r, int u, int v, OdUInt8* pixel)
{
  const OdUInt8* t = r.m_pTexture + OdInt64(v) * r.m_textureScanLineSize + 4 * OdInt64(u);
  if (t[3] == 0) return;
  pixel[0] = t[0];
  pixel[1] = t[1];
  pixel[2] = t[2];
}

// With a mask set, pixels outside its rectangle are refused. The stride serves as the mask's width
// too, as it holds one byte a pixel.
bool OdGsBitmapRasterizer::maskAllows(int row, int x) const
{
  if (!m_pMask) return true;
  const int mx = x - m_maskX, my = row - m_maskY;
  if (mx < 0 || my < 0 || mx >= m_maskStride || my >= m_maskHeight) return false;
  return m_pMask[OdInt64(my) * m_maskStride + mx] != 0;
}

void OdGsBitmapRasterizer::fillFlatTriangle(int x0, int y0, int x1, int y1, int x2, int y2, OdUInt32 color,
                                            const double* depths)
{
  Vertex v[3];
  const int xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  for (int i = 0; i < 3; ++i) v[i].x = limited(xs[i]), v[i].y = limited(ys[i]);
  // Also sets or clears the depth test, so a rasterizer used again does not carry the setting of
  // its previous triangle.
  if (!setDepths(v, depths)) return;
  m_color = color;
  clipAndFill(v, kFlat, 0);
}

void OdGsBitmapRasterizer::fillShadedTriangle(int x0, int y0, OdUInt32 color0, int x1, int y1,
                                              OdUInt32 color1, int x2, int y2, OdUInt32 color2,
                                              OdUInt32 opacity, const double* depths)
{
  Vertex v[3];
  const int xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  const OdUInt32 cs[3] = {color0, color1, color2};
  for (int i = 0; i < 3; ++i) {
    v[i].x = limited(xs[i]);
    v[i].y = limited(ys[i]);
    // Channel k is byte k of the colour: 0 red, 1 green, 2 blue. The top byte is left out, as the
    // opacity comes as its own argument.
    for (int k = 0; k < 3; ++k) v[i].c[k] = int((cs[i] >> (8 * k)) & 0xFF);
  }
  if (!setDepths(v, depths)) return;
  m_opacity = opacity;
  clipAndFill(v, kShaded, 0);
}

void OdGsBitmapRasterizer::fillTexturedTriangle(int x0, int y0, double s0, double t0, int x1, int y1,
                                                double s1, double t1, int x2, int y2, double s2, double t2,
                                                OdUInt32 opacity)
{
  if (!m_pTexture || m_textureWidth <= 0 || m_textureHeight <= 0) return;
  Vertex v[3];
  const int xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  const double ss[3] = {s0, s1, s2}, ts[3] = {t0, t1, t2};
  for (int i = 0; i < 3; ++i) {
    v[i].x = limited(xs[i]);
    v[i].y = limited(ys[i]);
    // Brings the 0 to 1 range to texels: s = 0.5 on a width of 64 is 32, and s = 1 is 64, one past
    // the last, which clamping turns into 63 and repeating into 0.
    v[i].s = ss[i] * double(OdUInt32(m_textureWidth));
    v[i].t = ts[i] * double(OdUInt32(m_textureHeight));
  }
  m_opacity = opacity;
  // This path never calls setDepths, so a test left on by an earlier triangle has to be switched
  // off here.
  m_depthTest = false;
  clipAndFill(v, kTextured, 0);
}

// Without a depth buffer the depths are not even looked at, so a triangle with a NaN depth is
// still drawn then.
bool OdGsBitmapRasterizer::setDepths(Vertex* v, const double* depths)
{
  m_depthTest = m_pDepth && depths;
  if (!m_depthTest) return true;
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(depths[i])) return false;
    v[i].z = depths[i];
  }
  return true;
}

bool OdGsBitmapRasterizer::depthPasses(int row, int x, double z, bool opaque) const
{
  float& nearest = m_pDepth[OdInt64(row) * m_width + x];
  // An equal depth passes, so of two fills at the same depth the later one shows. The comparison
  // is made in float because the buffer holds floats; comparing the double could refuse a surface
  // against its own stored depth.
  if (float(z) > nearest) return false;
  // Only what covers the pixel whole hides what lies behind it.
  if (opaque) nearest = float(z);
  return true;
}

// Splits a triangle that crosses a clip line into the part inside and the part outside; the
// outside part's crossing points lie one pixel further out, so that it is dropped whole.
void OdGsBitmapRasterizer::clipAndFill(const Vertex* v, Kind kind, int depth)
{
  auto code = [this](const Vertex& p) {
    // One bit for each side a corner lies beyond. A corner at y = m_yMax counts as inside although
    // that row is not drawn, because the sides leave out their end row.
    return (p.x < m_xMin ? 1 : 0) | (p.y < m_yMin ? 2 : 0) | (p.x >= m_xMax ? 4 : 0) | (p.y > m_yMax ? 8 : 0);
  };
  const int c0 = code(v[0]), c1 = code(v[1]), c2 = code(v[2]);
  // A bit common to the three corners means the whole triangle lies beyond that one side.
  if (c0 & c1 & c2) return;
  const int all = c0 | c1 | c2;
  // A part split again and again is filled as it is: the filling clips rows and columns itself.
  if (all == 0 || depth > 8) {
    fill(v, kind);
    return;
  }
  struct Line
  {
    int bit;
    bool vertical;
    int at;
    int out;  // the step away from the clip rectangle
  };
  // The right line is the last column inside, m_xMax - 1, and the lower one is m_yMax itself. In
  // both cases one step outwards is the first place that the code test above reports as outside.
  const Line lines[4] = {
      {1, true, m_xMin, -1}, {2, false, m_yMin, -1}, {4, true, m_xMax - 1, 1}, {8, false, m_yMax, 1}};
  for (const Line& line : lines) {
    if (!(all & line.bit)) continue;
    int edges[2];
    Vertex cross[2];
    int found = 0;
    bool onLine = false;
    for (int e = 0; e < 3 && found < 2; ++e) {
      const Vertex& a = v[e];
      const Vertex& b = v[(e + 1) % 3];
      const OdInt64 da = OdInt64(line.vertical ? a.x : a.y) - line.at;
      const OdInt64 db = OdInt64(line.vertical ? b.x : b.y) - line.at;
      // A side lying on the line has no single crossing point; the triangle is then not cut at
      // this line.
      if (da == 0 && db == 0) {
        onLine = true;
        break;
      }
      if ((da > 0 && db > 0) || (da < 0 && db < 0)) continue;
      Vertex p;
      // The share of the way from a to b at which the line is met: from x = -10 to 30 with the
      // line at 0 it is 10 / 40 = 0.25, so a y running from 0 to 40 is cut at 10.
      const double k = double(-da) / double(db - da);
      if (line.vertical) {
        p.x = line.at;
        p.y = int(std::trunc(a.y + k * (double(b.y) - a.y)));
      } else {
        p.y = line.at;
        p.x = int(std::trunc(a.x + k * (double(b.x) - a.x)));
      }
      const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
      // Colour, texel and depth follow the truncated crossing point, not the exact one, so that
      // they fit the corner that is filled. A side with almost no length takes the values of a.
      const double ratio = length > 1e-10 ? std::hypot(double(p.x) - a.x, double(p.y) - a.y) / length : 0.0;
      for (int i = 0; i < 3; ++i) p.c[i] = a.c[i] + int(std::trunc(ratio * (b.c[i] - a.c[i])));
      p.s = a.s + ratio * (b.s - a.s);
      p.t = a.t + ratio * (b.t - a.t);
      p.z = a.z + ratio * (b.z - a.z);
      edges[found] = e;
      cross[found++] = p;
    }
    if (onLine || found < 2) continue;
    // The corner the two crossed edges share, and their other ends.
    const int shared = edges[1] == edges[0] + 1 ? edges[1] : 0;
    const int endA = edges[0] == shared ? (edges[0] + 1) % 3 : edges[0];
    const int endB = edges[1] == shared ? (edges[1] + 1) % 3 : edges[1];
    Vertex moved[2] = {cross[0], cross[1]};
    for (Vertex& m : moved) (line.vertical ? m.x : m.y) += line.out;
    const bool sharedOutside = (code(v[shared]) & line.bit) != 0;
    // The piece inside keeps the exact crossing points and the piece outside gets the moved ones.
    // Swapping them would leave a gap at the clip line and drop nothing.
    const Vertex* small = sharedOutside ? moved : cross;
    const Vertex* quad = sharedOutside ? cross : moved;
    const Vertex tri[3] = {v[shared], small[0], small[1]};
    clipAndFill(tri, kind, depth + 1);
    // What remains beside the shared corner has four corners and is cut along the diagonal from
    // quad[0] to endB.
    const Vertex q1[3] = {quad[0], v[endA], v[endB]};
    clipAndFill(q1, kind, depth + 1);
    const Vertex q2[3] = {quad[0], v[endB], quad[1]};
    clipAndFill(q2, kind, depth + 1);
    return;
  }
  fill(v, kind);
}

void OdGsBitmapRasterizer::fill(const Vertex* v, Kind kind)
{
  // Corners by y; equal ones keep their order.
  int order[3] = {0, 1, 2};
  std::stable_sort(order, order + 3, [v](int a, int b) { return v[a].y < v[b].y; });
  const Vertex& top = v[order[0]];
  const Vertex& mid = v[order[1]];
  const Vertex& bot = v[order[2]];
  Edge longEdge;
  longEdge.setup(top, bot, m_yMin, m_yMax);
  // No rows: either the triangle is level, and gets one row if that is inside the clip, or its
  // rows lie outside the clip.
  if (!longEdge.covers()) {
    if (top.y == bot.y) fillRow(top.y, top, bot, kind);
    return;
  }
  int longRow = longEdge.first;
  Edge upper;
  upper.setup(top, mid, m_yMin, m_yMax);
  if (upper.covers()) {
    // Both sides leave the same corner, so the one with the greater dx is the right one; their x
    // values cannot decide, being equal at the top.
    const bool longLeft = upper.dx >= longEdge.dx;
    fillRows(longLeft ? longEdge : upper, longLeft ? upper : longEdge, upper.first, upper.end, kind);
    longRow = upper.end;
  } else if (top.y == mid.y) {
    fillRow(top.y, top, mid, kind);
  }
  Edge lower;
  lower.setup(mid, bot, m_yMin, m_yMax);
  if (lower.covers()) {
    if (lower.first > longRow) longEdge.advance(OdInt64(lower.first) - longRow);
    // The halves below the middle corner end in the same point, so here the sides are told apart
    // by x, which needs both to stand on the same row.
    const bool longLeft = lower.x >= longEdge.x;
    fillRows(longLeft ? longEdge : lower, longLeft ? lower : longEdge, lower.first, lower.end, kind);
  } else if (mid.y == bot.y) {
    fillRow(mid.y, mid, bot, kind);
  }
}

// Checks the clip rows itself, as these sides do not go through setup and span compares only with
// the frame's rows.
void OdGsBitmapRasterizer::fillRow(int y, const Vertex& a, const Vertex& b, Kind kind)
{
  if (y < m_yMin || y >= m_yMax) return;
  Edge l = Edge::at(a.x <= b.x ? a : b), r = Edge::at(a.x <= b.x ? b : a);
  fillRows(l, r, y, y + 1, kind);
}

namespace
{
// The columns of a flat fill's row: a span of one pixel reaches towards the next row, so that
// thin slivers stay connected.
inline void flatSpanEnds(const OdGsBitmapRasterizer::Edge& left, const OdGsBitmapRasterizer::Edge& right, int& xl,
                         int& xr)
{
  xl = int(left.x >> 16), xr = int(right.x >> 16);
  if (xl != xr) return;
  // Example: both sides at column 10 with dx = -3.0 meet at column 7 on the next row, so this row
  // is widened to 8-10; with dx = 3.0 it becomes 10-12.
  const int nl = int((left.x + left.dx) >> 16), nr = int((right.x + right.dx) >> 16);
  if ((right.dx >> 16) < -1 && nl == nr)
    xl = nl + 1;
  else if ((right.dx & ~OdInt64(0xFFFF)) > 0x10000 && nl == nr)
    xr = nl - 1;
}
}  // namespace

void OdGsBitmapRasterizer::fillRows(Edge& left, Edge& right, int firstRow, int endRow, Kind kind)
{
  if (kind == kFlat && !m_pMask && m_depthTest && (m_color >> 24) >= 255) {
    // The common case of a shaded view: opaque, depth-tested, no mask; the rows' spans in place.
    const OdUInt8 red = OdUInt8(m_color), green = OdUInt8(m_color >> 8), blue = OdUInt8(m_color >> 16);
    for (int y = firstRow; y < endRow; ++y, left.x += left.dx, right.x += right.dx, left.z += left.dz, right.z += right.dz) {
      int x0 = 0, x1 = 0;
      flatSpanEnds(left, right, x0, x1);
      const int row = m_height - 1 - y;
      const int from = std::max(x0, m_xMin), to = std::min(x1, m_xMax - 1);
      // The sides are stepped in the loop header, so rows skipped here still move them on.
      if (x1 < x0 || to < from || row < 0 || row >= m_height) continue;
      OdUInt8* p = m_pFrame + OdInt64(row) * m_scanLineSize + 3 * OdInt64(from);
      float* nearest = m_pDepth + OdInt64(row) * m_width + from;
      const int w = x1 - x0;
      const double dzx = w > 0 ? (right.z - left.z) / w : 0.0;
      // Starts the depth at the first column drawn: a span from -4 clipped to column 0 is four
      // steps in.
      double z = left.z + dzx * (from - x0);
      for (int x = from; x <= to; ++x, p += 3, ++nearest, z += dzx) {
        const float depth = float(z);
        if (depth > *nearest) continue;
        *nearest = depth;
        p[0] = blue, p[1] = green, p[2] = red;
      }
    }
    return;
  }
  for (int y = firstRow; y < endRow; ++y) {
    int xl = int(left.x >> 16), xr = int(right.x >> 16);
    if (kind == kFlat) flatSpanEnds(left, right, xl, xr);
    span(y, xl, xr, left, right, kind);
    if (kind == kFlat) {
      // A flat fill reads only the place and the depth of its sides.
      left.x += left.dx, right.x += right.dx;
      left.z += left.dz, right.z += right.dz;
    } else {
      left.advance(1);
      right.advance(1);
    }
  }
}

void OdGsBitmapRasterizer::span(int y, int x0, int x1, const Edge& l, const Edge& r, Kind kind)
{
  if (x1 < x0) return;
  const int row = m_height - 1 - y;
  const int from = std::max(x0, m_xMin), to = std::min(x1, m_xMax - 1);
  if (to < from || row < 0 || row >= m_height) return;
  OdUInt8* p = m_pFrame + OdInt64(row) * m_scanLineSize + 3 * OdInt64(from);
  const int w = x1 - x0;
  // Depth along the span, at the first pixel drawn.
  const double dzx = m_depthTest && w > 0 ? (r.z - l.z) / w : 0.0;
  double z = l.z + dzx * (from - x0);
  if (kind == kFlat) {
    const OdUInt8 red = OdUInt8(m_color), green = OdUInt8(m_color >> 8), blue = OdUInt8(m_color >> 16);
    const OdUInt32 a = m_color >> 24;
    // The mask comes first in the condition: depthPasses stores the depth of an opaque pixel,
    // which must not happen where nothing is drawn.
    for (int x = from; x <= to; ++x, p += 3, z += dzx)
      if (maskAllows(row, x) && (!m_depthTest || depthPasses(row, x, z, a >= 255))) writePixel(p, blue, green, red, a);
    return;
  }
  if (kind == kShaded) {
    const OdInt64 t = w > 0 ? 0x10000 / w : 0;
    OdInt64 value[3], step[3];
    for (int i = 0; i < 3; ++i) {
      // Reciprocal and difference are both 16.16, hence the shift. A red going from 0 to 200 over
      // w = 4 has t = 16384 and a step of 50.0.
      step[i] = (t * (r.c[i] - l.c[i])) >> 16;
      value[i] = l.c[i] + step[i] * (OdInt64(from) - x0);
    }
    for (int x = from; x <= to; ++x, p += 3, z += dzx) {
      if (maskAllows(row, x) && (!m_depthTest || depthPasses(row, x, z, m_opacity >= 255)))
        writePixel(p, channel(value[2]), channel(value[1]), channel(value[0]), m_opacity);
      for (int i = 0; i < 3; ++i) value[i] += step[i];
    }
    return;
  }
  const double du = w > 0 ? (r.s - l.s) / w : 0.0, dv = w > 0 ? (r.t - l.t) / w : 0.0;
  double u = l.s + du * (from - x0), v = l.t + dv * (from - x0);
  for (int x = from; x <= to; ++x, p += 3, u += du, v += dv) {
    if (m_opacity == 0 || !maskAllows(row, x)) continue;
    int iu = texelIndex(u), iv = texelIndex(v);
    // Has to come before the fetch, which reads the texture without checking the position.
    m_wrapTexel(iu, iv, m_textureWidth, m_textureHeight);
    if (m_opacity >= 255) {
      m_fetchTexel(*this, iu, iv, p);
    } else {
      // Preloaded with the pixel, because the 32-bit fetch leaves its target alone for a clear
      // texel; blending the pixel with itself then changes nothing.
      OdUInt8 texel[3] = {p[0], p[1], p[2]};
      m_fetchTexel(*this, iu, iv, texel);
      writePixel(p, texel[0], texel[1], texel[2], m_opacity);
    }
  }
}
