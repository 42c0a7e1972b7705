// The bitmap rasterising device: frame, clip rectangle, mask, texture and the primitives.
#include "graphics/devices/bitmap/OdGsBitmapVectorizeDevice.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include "graphics/devices/bitmap/OdGsBitmapRasterizer.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeView.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImageBGRA32.h"

namespace
{
// Halves rounded up.
int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }
}  // namespace

// The bitmap draws whatever the drawing holds: under the devices' budget.
OdGsBitmapVectorizeDevice::OdGsBitmapVectorizeDevice()
{
  drawBudget().setLimits(OdGiDrawBudget::kDevicePrimitives, OdGiDrawBudget::kDeviceExpansions);
}
OdGsBitmapVectorizeDevice::~OdGsBitmapVectorizeDevice() = default;

OdRxClass* OdGsBitmapVectorizeDevice::isA() const { return OdGsBaseVectorizeDevice::isA(); }

// The device is itself a raster image. The pointer is converted to that base before it is
// returned, as a base may lie at another address than the object, and it carries the reference
// added here.
OdRxObject* OdGsBitmapVectorizeDevice::queryProtocol(const OdRxClass* cls) const
{
  if (cls && cls == OdGiRasterImage::desc()) {
    const OdGiRasterImage* face = this;
    const_cast<OdGiRasterImage*>(face)->addRef();
    return const_cast<OdGiRasterImage*>(face);
  }
  return OdGsBaseVectorizeDevice::queryProtocol(cls);
}

OdGsViewPtr OdGsBitmapVectorizeDevice::createViewObject()
{
  if (module()) return OdGsBaseVectorizeDevice::createViewObject();
  auto view = OdRxObjectImpl<OdGsBitmapVectorizeView>::createObject();
  return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
}

void OdGsBitmapVectorizeDevice::update(OdGsDeviceRect* updatedRect)
{
  // Each frame is drawn under the whole budget.
  drawBudget().reset();
  // The frame must have its size and background before the base class draws into it, so this comes
  // ahead of the base update. A valid device keeps the pixels it has.
  if (!isValid() || (deviceFlags() & kInvalid)) {
    prepareFrame();
    invalidate();
  }
  OdGsBaseVectorizeDevice::update(updatedRect);
}

void OdGsBitmapVectorizeDevice::prepareFrame()
{
  const int w = width(), h = height();
  const OdUInt32 scan = odBitmapRowSize(OdUInt32(w), 24);
  // Checked before any member changes, so a failure leaves the old frame in place. At 30000 by
  // 30000 pixels a row takes 90000 bytes and the total of 2.7 thousand million is refused.
  if (OdUInt64(scan) * OdUInt64(h) > 0x7FFFFFFFu) throw OdError(eOutOfMemory);
  m_width = w;
  m_height = h;
  // Reads the new width and height, so it has to follow them; a clip rectangle set for the old
  // frame is lost here.
  clipToFrame();
  m_scanLineSize = int(scan);
  m_frame.resize(scan * OdUInt32(h));
  // Fetched anew after the resize, which may move the storage.
  m_pFrameData = m_frame.mutableData();
  const OdUInt32 bg = backgroundColor();
  // The colour has red in its low byte, while the frame stores blue first.
  const OdUInt8 pixel[3] = {OdUInt8(bg >> 16), OdUInt8(bg >> 8), OdUInt8(bg)};
  for (int row = 0; row < h; ++row) {
    OdUInt8* p = m_pFrameData + OdInt64(row) * m_scanLineSize;
    for (int x = 0; x < w; ++x, p += 3) std::memcpy(p, pixel, 3);
  }
}

// The limits are inclusive, so a frame without columns or rows gets right = -1 or bottom = -1, an
// empty rectangle in which nothing is drawn.
void OdGsBitmapVectorizeDevice::clipToFrame()
{
  m_clipRect.left = 0;
  m_clipRect.top = 0;
  m_clipRect.right = m_width - 1;
  m_clipRect.bottom = m_height - 1;
}

// Rows come in storage order, row 0 first, with their padding. The count is cut at the frame's
// end: at height 100, asking for 20 rows from row 90 copies 10, and the rest of the caller's
// buffer is not touched.
void OdGsBitmapVectorizeDevice::scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const
{
  if (!bytes || firstRow >= OdUInt32(m_height)) return;
  const OdUInt32 rows = std::min(numRows, OdUInt32(m_height) - firstRow);
  std::memcpy(bytes, m_frame.getPtr() + OdUInt64(firstRow) * OdUInt32(m_scanLineSize),
              OdUInt64(rows) * OdUInt32(m_scanLineSize));
}

OdGiRasterImage::PixelFormatInfo OdGsBitmapVectorizeDevice::pixelFormat() const
{
  return OdGiRasterImageBGRA32::bgraFormat();
}

// Turns device y into frame rows, which reverses their order: at height 100, y from 10 to 30 gives
// rows 90 and 70, swapped to top = 70 and bottom = 90. A rectangle off the frame ends with left >
// right or top > bottom, which the drawing methods take as empty.
void OdGsBitmapVectorizeDevice::setClipRect(const OdGsDeviceRect& r)
{
  ClipRect c;
  c.left = r.m_min.x;
  c.right = r.m_max.x;
  // Worked out in 64 bits and limited, because the height minus a very low y does not fit an int.
  c.top = int(std::max<OdInt64>(INT32_MIN, std::min<OdInt64>(INT32_MAX, OdInt64(m_height) - r.m_min.y)));
  c.bottom = int(std::max<OdInt64>(INT32_MIN, std::min<OdInt64>(INT32_MAX, OdInt64(m_height) - r.m_max.y)));
  if (c.left > c.right) std::swap(c.left, c.right);
  if (c.top > c.bottom) std::swap(c.top, c.bottom);
  c.left = std::max(c.left, 0);
  c.top = std::max(c.top, 0);
  c.right = std::min(c.right, m_width - 1);
  c.bottom = std::min(c.bottom, m_height - 1);
  m_clipRect = c;
}

bool OdGsBitmapVectorizeDevice::maskAllows(int x, int row) const
{
  if (!m_pMask) return true;
  const int mx = x - m_maskX, my = row - m_maskY;
  if (mx < 0 || my < 0 || mx >= m_maskStride || my >= m_maskHeight) return false;
  return m_pMask[OdInt64(my) * m_maskStride + mx] != 0;
}

// Checks nothing: callers must have clipped x and row to the frame and asked the mask. The top
// byte of the colour is its opacity.
void OdGsBitmapVectorizeDevice::writeAt(int x, int row, OdUInt32 c)
{
  OdUInt8* p = m_pFrameData + OdInt64(row) * m_scanLineSize + 3 * OdInt64(x);
  OdGsBitmapRasterizer::writePixel(p, OdUInt8(c >> 16), OdUInt8(c >> 8), OdUInt8(c), c >> 24);
}

void OdGsBitmapVectorizeDevice::setPixel(int x, int y, OdUInt32 color)
{
  // Here y = m_height is row 0 and y = 1 the last row. Triangle fills use m_height - 1 - y
  // instead, so the same y means a different row there.
  const OdInt64 row = OdInt64(m_height) - y;
  if (x < m_clipRect.left || x > m_clipRect.right || row < m_clipRect.top || row > m_clipRect.bottom) return;
  if (!maskAllows(x, int(row))) return;
  writeAt(x, int(row), color);
}

void OdGsBitmapVectorizeDevice::fillSpan(int row, int x0, int x1, OdUInt32 color)
{
  if (row < m_clipRect.top || row > m_clipRect.bottom) return;
  // Must come before the limiting. A span 5-8 left of a clip starting at 10 becomes 10-8 and draws
  // nothing; swapped afterwards it would draw 8-10.
  if (x0 > x1) std::swap(x0, x1);
  x0 = std::max(x0, m_clipRect.left);
  x1 = std::min(x1, m_clipRect.right);
  for (int x = x0; x <= x1; ++x)
    if (maskAllows(x, row)) writeAt(x, row, color);
}

// Sets bit 1 of the mask bytes and keeps their other bits. As any byte but 0 lets a pixel through,
// a marked pixel that was closed becomes open for drawing.
void OdGsBitmapVectorizeDevice::markMaskSpan(int row, int x0, int x1)
{
  if (!m_pMask || row < m_clipRect.top || row > m_clipRect.bottom) return;
  if (x0 > x1) std::swap(x0, x1);
  x0 = std::max(x0, m_clipRect.left);
  x1 = std::min(x1, m_clipRect.right);
  // Writes through the pointer given to setMask, so that memory has to be writable whenever
  // marking is used.
  OdUInt8* mask = const_cast<OdUInt8*>(m_pMask);
  const int my = row - m_maskY;
  if (my < 0 || my >= m_maskHeight) return;
  for (int x = x0; x <= x1; ++x) {
    const int mx = x - m_maskX;
    if (mx >= 0 && mx < m_maskStride) mask[OdInt64(my) * m_maskStride + mx] |= 2;
  }
}

// Decides whether a line's pixel is seen against the depth stored there, and stores the nearer of
// the two when it is. Needs a depth buffer and a place inside the frame.
bool OdGsBitmapVectorizeDevice::lineDepthPasses(int x, int row, double z)
{
  float& there = m_depth[size_t(row) * size_t(m_width) + size_t(x)];
  // Infinity means that no depth has been stored at this pixel yet.
  if (std::isinf(there)) {
    there = float(z);
    return true;
  }
  // Not behind the pixel by more than the least allowance: no need to look at the neighbours.
  const double least = 1e-6 * std::max(1.0, std::fabs(double(there)));
  if (z <= double(there) + least) {
    there = std::min(there, float(z));
    return true;
  }
  // A line on a face's edge lies at the face's depth within the face's change of depth from one
  // pixel to the next, which the neighbours tell; a line behind the face is further than that.
  double change = 0.0;
  const double here = double(there);
  const auto widen = [&change, here](float d) {
    // Empty neighbours are left out; their infinite depth would make the allowance infinite and
    // let hidden lines through.
    if (std::isfinite(d)) change = std::max(change, std::fabs(double(d) - here));
  };
  if (x > 0 && row > 0 && x + 1 < m_width && row + 1 < m_height) {
    // Inside the frame all eight neighbours are there (the pixel itself changes nothing).
    const float* above = &there - m_width;
    const float* below = &there + m_width;
    widen(above[-1]), widen(above[0]), widen(above[1]);
    widen((&there)[-1]), widen((&there)[1]);
    widen(below[-1]), widen(below[0]), widen(below[1]);
  } else {
    for (int dr = -1; dr <= 1; ++dr)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, nr = row + dr;
        if (nx < 0 || nr < 0 || nx >= m_width || nr >= m_height) continue;
        widen(m_depth[size_t(nr) * size_t(m_width) + size_t(nx)]);
      }
  }
  // With 10 stored here and 10.4 as the furthest neighbour value, the allowance is about 0.6: a
  // line at 10.5 is seen and one at 10.7 is hidden.
  if (z > double(there) + 1.5 * change + least) return false;
  // Keeps the smaller depth, so a line accepted from slightly behind a face does not push the
  // face's depth back.
  there = std::min(there, float(z));
  return true;
}

// Clips the line to the clip rectangle, then walks it pixel by pixel with an integer error term,
// asking mask and depth at each step.
void OdGsBitmapVectorizeDevice::drawLine(int x0, int y0, int x1, int y1, OdUInt32 color, const double* depths)
{
  // The depth of a pixel is that of its place along the whole line (clipping moves the ends).
  const bool tested = depths && !m_depth.empty() && std::isfinite(depths[0]) && std::isfinite(depths[1]);
  const double ox = x0, orow = double(m_height) - y0, ex = double(x1) - x0, erow = double(y0) - y1;
  const double length2 = ex * ex + erow * erow;
  OdInt64 ax = x0, ar = OdInt64(m_height) - y0, bx = x1, br = OdInt64(m_height) - y1;
  const OdInt64 left = m_clipRect.left, right = m_clipRect.right, top = m_clipRect.top,
                bottom = m_clipRect.bottom;
  if (left > right || top > bottom) return;
  // Brings both ends of the line into [lo, hi] of one coordinate (p), moving the other (q) along
  // the line; false when the line lies wholly on one side.
  const auto clipAxis = [](OdInt64& pa, OdInt64& qa, OdInt64& pb, OdInt64& qb, OdInt64 lo, OdInt64 hi) {
    if ((pa < lo && pb < lo) || (pa > hi && pb > hi)) return false;
    const auto moveTo = [](OdInt64& p, OdInt64& q, OdInt64 op, OdInt64 oq, OdInt64 at) {
      // The divisor cannot be 0: this end is outside the range and the other is not beyond the
      // same limit, so they differ. From (-10, 0) to (30, 40) with a lower limit of 0, the end
      // moves to (0, 10).
      q += (at - p) * (oq - q) / (op - p);
      p = at;
    };
    if (pa < lo || pa > hi) moveTo(pa, qa, pb, qb, pa < lo ? lo : hi);
    if (pb < lo || pb > hi) moveTo(pb, qb, pa, qa, pb < lo ? lo : hi);
    return true;
  };
  if (!clipAxis(ax, ar, bx, br, left, right) || !clipAxis(ar, ax, br, bx, top, bottom)) return;
  const OdInt64 dx = std::llabs(bx - ax), dr = std::llabs(br - ar);
  const int sx = bx >= ax ? 1 : -1, sr = br >= ar ? 1 : -1;
  const bool xMajor = dx >= dr;
  const OdInt64 major = xMajor ? dx : dr, minor = xMajor ? dr : dx;
  // Positive means that the next step also moves the minor coordinate. With 4 columns and 2 rows
  // it starts at 0, and the rows drawn are 0, 0, 1, 1, 2.
  OdInt64 d = 2 * minor - major;
  OdInt64 x = ax, r = ar;
  // Runs major + 1 times, so both ends are drawn and a line of no length still gives one pixel.
  for (OdInt64 i = 0; i <= major; ++i) {
    // The mask is asked before the depth, since lineDepthPasses may change the stored depth.
    if (x >= left && x <= right && r >= top && r <= bottom && maskAllows(int(x), int(r))) {
      bool visible = true;
      if (tested) {
        // The pixel is projected onto the unclipped line and limited to its ends; a line of no
        // length takes the first depth.
        const double t = length2 > 0 ? std::max(0.0, std::min(1.0, ((x - ox) * ex + (r - orow) * erow) / length2)) : 0.0;
        visible = lineDepthPasses(int(x), int(r), depths[0] + t * (depths[1] - depths[0]));
      }
      if (visible) writeAt(int(x), int(r), color);
    }
    if (d <= 0) {
      d += 2 * minor;
    } else {
      if (xMajor)
        r += sr;
      else
        x += sx;
      d += 2 * (minor - major);
    }
    if (xMajor)
      x += sx;
    else
      r += sr;
  }
}

// Marks the mask rows from the lowest to the highest corner, both included, so that triangles
// sharing a side leave no unmarked row between them.
void OdGsBitmapVectorizeDevice::markMaskTriangle(int x0, int y0, int x1, int y1, int x2, int y2)
{
  struct P
  {
    OdInt64 x, r;
  } p[3] = {{x0, OdInt64(m_height) - y0}, {x1, OdInt64(m_height) - y1}, {x2, OdInt64(m_height) - y2}};
  std::sort(p, p + 3, [](const P& a, const P& b) { return a.r < b.r; });
  const P &t = p[0], &m = p[1], &b = p[2];
  const auto mark = [this](OdInt64 row, OdInt64 xa, OdInt64 xb) {
    if (row < m_clipRect.top || row > m_clipRect.bottom) return;
    const auto fit = [](OdInt64 v) {
      return int(std::max<OdInt64>(INT32_MIN, std::min<OdInt64>(INT32_MAX, v)));
    };
    markMaskSpan(int(row), fit(xa), fit(xb));
  };
  if (t.r == b.r) {
    mark(t.r, std::min({t.x, m.x, b.x}), std::max({t.x, m.x, b.x}));
    return;
  }
  // Limited before the loop, so that a corner far outside the clip does not cost a pass for each
  // row up to it.
  const OdInt64 from = std::max<OdInt64>(t.r, m_clipRect.top), to = std::min<OdInt64>(b.r, m_clipRect.bottom);
  for (OdInt64 i = from; i <= to; ++i) {
    // One end follows the long side and the other the two short ones; which is further left does
    // not matter, as markMaskSpan swaps them. For corners (0, 0), (10, 5) and (0, 10), row 2 runs
    // from 0 to 4, and so does row 8.
    const OdInt64 xl = t.x + (i - t.r) * (b.x - t.x) / (b.r - t.r);
    OdInt64 xr;
    if (i < m.r)
      xr = t.x + (i - t.r) * (m.x - t.x) / (m.r - t.r);
    else if (m.r == b.r)
      xr = m.x;
    else
      xr = m.x + (i - m.r) * (b.x - m.x) / (b.r - m.r);
    mark(i, xl, xr);
  }
}

// The diameter is rounded and then halved to a whole radius, so 2.5 gives d = 5 and r = 2. Rows
// with no width are skipped, hence a radius below 0.75 draws nothing.
void OdGsBitmapVectorizeDevice::fillDisc(int x, int y, double radius, OdUInt32 color)
{
  const int d = roundHalfUp(2.0 * radius);
  const int r = d / 2;
  const OdInt64 below = OdInt64(m_height) - y;
  if (OdInt64(x) - r > m_clipRect.right || OdInt64(x) + r < m_clipRect.left ||
      below - r > m_clipRect.bottom || below + r < m_clipRect.top)
    return;
  // Gives row m_height - 1 - y, the one a triangle fill uses, so that the round ends of a wide
  // line sit level with its body.
  const OdInt64 centre = below - 1;
  for (int k = -r; k <= r; ++k) {
    const int w = roundHalfUp(2.0 * std::sqrt(double(r) * r - double(k) * k));
    if (w == 0) continue;
    const OdInt64 row = centre + k;
    if (row < m_clipRect.top || row > m_clipRect.bottom) continue;
    // The end is inclusive: a w of 4 covers x - 2 to x + 2, five columns.
    fillSpan(int(row), x - w / 2, x + w - w / 2, color);
  }
}

// Builds the body from two triangles and rounds the ends with discs. The offset is the line's
// normal at half the width: from (0, 0) to (10, 0) with width 4 it is (0, 2), giving corners at y
// = 2 and y = -2. A line of no length has no direction, so just the discs are drawn.
void OdGsBitmapVectorizeDevice::drawWideLine(int x0, int y0, int x1, int y1, int width, OdUInt32 color)
{
  const double h = width / 2.0;
  const double dx = double(x1) - x0, dy = double(y1) - y0;
  if (dx * dx + dy * dy > 1e-10) {
    const double len = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / len * h, ny = dx / len * h;
    fillTriangle(roundHalfUp(x0 + nx), roundHalfUp(y0 + ny), roundHalfUp(x1 + nx), roundHalfUp(y1 + ny),
                 roundHalfUp(x1 - nx), roundHalfUp(y1 - ny), color);
    fillTriangle(roundHalfUp(x0 + nx), roundHalfUp(y0 + ny), roundHalfUp(x0 - nx), roundHalfUp(y0 - ny),
                 roundHalfUp(x1 - nx), roundHalfUp(y1 - ny), color);
  }
  fillDisc(x0, y0, h, color);
  fillDisc(x1, y1, h, color);
}

// Lends the device's frame, mask and depth buffer to a rasterizer; these are pointers, so it must
// not be kept past a resize or endDepth.
void OdGsBitmapVectorizeDevice::setupRasterizer(OdGsBitmapRasterizer& r) const
{
  r.m_width = m_width;
  r.m_height = m_height;
  r.m_scanLineSize = m_scanLineSize;
  // Uses the height copied above to turn rows into y, so it cannot be moved ahead of it.
  r.setClip(m_clipRect.left, m_clipRect.top, m_clipRect.right, m_clipRect.bottom);
  r.m_pFrame = m_pFrameData;
  r.m_maskX = m_maskX;
  r.m_maskY = m_maskY;
  r.m_maskStride = m_maskStride;
  r.m_maskHeight = m_maskHeight;
  r.m_pMask = m_pMask;
  // An empty buffer is passed as null, which switches depth testing off in the rasterizer.
  r.m_pDepth = m_depth.empty() ? nullptr : const_cast<float*>(m_depth.data());
}

// Starts depth testing with each pixel infinitely far away, so that the first finite depth passes.
// The buffer takes the frame's present size, so the frame has to be prepared first. False means
// that drawing goes on without depths.
bool OdGsBitmapVectorizeDevice::beginDepth()
{
  m_depth.clear();
  if (m_width <= 0 || m_height <= 0) return false;
  try {
    m_depth.assign(size_t(m_width) * size_t(m_height), std::numeric_limits<float>::infinity());
  } catch (const std::bad_alloc&) {
    // Without room for the depths, faces are drawn in the order they come.
    m_depth.clear();
    m_depth.shrink_to_fit();
    return false;
  }
  return true;
}

// Leaves the buffer empty, which is what turns the tests off, and asks for its memory to be
// released.
void OdGsBitmapVectorizeDevice::endDepth()
{
  m_depth.clear();
  m_depth.shrink_to_fit();
}

void OdGsBitmapVectorizeDevice::fillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, OdUInt32 color,
                                             const double* depths)
{
  if (!m_pFrameData) return;
  OdGsBitmapRasterizer r;
  setupRasterizer(r);
  r.fillFlatTriangle(x0, y0, x1, y1, x2, y2, color, depths);
}

void OdGsBitmapVectorizeDevice::fillShadedTriangle(int x0, int y0, OdUInt32 color0, int x1, int y1,
                                                   OdUInt32 color1, int x2, int y2, OdUInt32 color2,
                                                   OdUInt32 opacity, const double* depths)
{
  if (!m_pFrameData) return;
  OdGsBitmapRasterizer r;
  setupRasterizer(r);
  r.fillShadedTriangle(x0, y0, color0, x1, y1, color1, x2, y2, color2, opacity, depths);
}

void OdGsBitmapVectorizeDevice::texturedTriangle(int x0, int y0, const OdGePoint3d& p0, int x1, int y1,
                                                 const OdGePoint3d& p1, int x2, int y2, const OdGePoint3d& p2,
                                                 bool direct, bool repeat, OdUInt32 opacity)
{
  if (!m_pFrameData || m_texture.empty() || m_textureWidth <= 0 || m_textureHeight <= 0) return;
  // The texture's rows must be there for every texel the triangle can reach.
  const int bytes = m_textureBitsPerPixel == 32 ? 4 : 3;
  // setTextureSize stores its numbers unchecked and the texel fetch has no bounds test, so they
  // are compared with the data before each triangle. A 24-bit texture 10 wide needs rows of at
  // least 30 bytes.
  if (m_textureScanLineSize < m_textureWidth * bytes ||
      OdUInt64(m_texture.size()) < OdUInt64(m_textureScanLineSize) * OdUInt64(m_textureHeight))
    return;
  OdGsBitmapRasterizer r;
  setupRasterizer(r);
  r.m_textureWidth = m_textureWidth;
  r.m_textureHeight = m_textureHeight;
  r.m_textureScanLineSize = m_textureScanLineSize;
  r.m_pTexture = m_texture.getPtr();
  r.m_wrapTexel = repeat ? OdGsBitmapRasterizer::repeatTexel : OdGsBitmapRasterizer::clampTexel;
  r.m_fetchTexel =
      m_textureBitsPerPixel == 32 ? OdGsBitmapRasterizer::fetchTexel32 : OdGsBitmapRasterizer::fetchTexel24;
  OdGePoint3d q[3] = {p0, p1, p2};
  // Direct points already hold positions from 0 to 1; others are places in the drawing that
  // setTexture's matrix maps there.
  if (!direct)
    for (OdGePoint3d& p : q) p = m_textureMatrix * p;
  r.fillTexturedTriangle(x0, y0, q[0].x, q[0].y, x1, y1, q[1].x, q[1].y, x2, y2, q[2].x, q[2].y, opacity);
}

void OdGsBitmapVectorizeDevice::fillTexturedTriangle(int x0, int y0, const OdGePoint3d& p0, int x1, int y1,
                                                     const OdGePoint3d& p1, int x2, int y2,
                                                     const OdGePoint3d& p2, OdUInt32 opacity)
{
  texturedTriangle(x0, y0, p0, x1, y1, p1, x2, y2, p2, false, false, opacity);
}

void OdGsBitmapVectorizeDevice::fillTexturedTriangleUV(int x0, int y0, const OdGePoint3d& p0, int x1, int y1,
                                                       const OdGePoint3d& p1, int x2, int y2,
                                                       const OdGePoint3d& p2, bool direct, bool repeat,
                                                       OdUInt32 opacity)
{
  texturedTriangle(x0, y0, p0, x1, y1, p1, x2, y2, p2, direct, repeat, opacity);
}

// Leaves the texture matrix as it was, so it suits direct coordinates; setTexture sets both.
void OdGsBitmapVectorizeDevice::setTextureSize(int width, int height, int scanLineSize)
{
  m_textureWidth = width;
  m_textureHeight = height;
  m_textureScanLineSize = scanLineSize;
}

// Here u and v are the steps from one texel to the next, starting at the origin. The inverse
// system counts those steps and the scaling divides by the size: with width 64, origin (100, 0, 0)
// and u = (2, 0, 0), x = 164 is 32 steps, or 0.5.
void OdGsBitmapVectorizeDevice::setTexture(int width, int height, int scanLineSize, const OdGePoint3d& origin,
                                           const OdGeVector3d& u, const OdGeVector3d& v)
{
  setTextureSize(width, height, scanLineSize);
  OdGeMatrix3d system;
  system.setCoordSystem(origin, u, v, u.crossProduct(v));
  OdGeMatrix3d inverse;
  // Parallel or zero steps span no plane and cannot be inverted; points are then taken as texel
  // positions themselves.
  if (!system.inverse(inverse, 1e-300)) inverse.setToIdentity();
  OdGeMatrix3d scaling;
  scaling[0][0] = width > 0 ? 1.0 / width : 0.0;
  scaling[1][1] = height > 0 ? 1.0 / height : 0.0;
  m_textureMatrix = scaling * inverse;
}

// Keeps the pointer and copies nothing, so the data must stay alive until another mask is set;
// null removes the mask. Position and height are in frame columns and rows, with row 0 of the data
// at row y.
void OdGsBitmapVectorizeDevice::setMask(int x, int y, int stride, int height, const OdUInt8* data)
{
  m_maskX = x;
  m_maskY = y;
  m_maskStride = stride;
  m_maskHeight = height;
  m_pMask = data;
}
