// GDI_BMP and the drawing of self-painting objects as images.
#include "graphics/devices/bitmap/GDI_BMP.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiSelfGdiDrawable.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "runtime/OdRxObjectImpl.h"

GDI_BMP::~GDI_BMP() { destroy(); }

void GDI_BMP::destroy()
{
  // Deleting the context first frees the section from it, so the section can then be deleted. The
  // pixel memory belongs to the section, so m_bits is cleared with it.
  if (m_dc) OdGdi::DeleteDC(m_dc);
  if (m_bitmap) OdGdi::DeleteObject(m_bitmap);
  m_dc = nullptr;
  m_bitmap = nullptr;
  m_bits = nullptr;
}

bool GDI_BMP::create(int width, int height)
{
  // The header is emptied first and filled in only once the section exists, so after a failure the
  // picture reports a size of 0 x 0.
  m_header = OdGdi::BITMAPINFOHEADER();
  destroy();
  // Without a reference context GDI makes a memory context that matches the screen.
  m_dc = OdGdi::CreateCompatibleDC(nullptr);
  if (!m_dc) return false;
  OdGdi::BITMAPINFO info = odGdiRgbInfo(width, height);
  m_bitmap = OdGdi::CreateDIBSection(m_dc, &info, OdGdi::DIB_RGB_COLORS, &m_bits, nullptr, 0);
  if (!m_bitmap) return false;
  m_header = info.bmiHeader;
  OdGdi::HGDIOBJ previous = OdGdi::SelectObject(m_dc, m_bitmap);
  if (previous) OdGdi::DeleteObject(previous);
  return true;
}

void GDI_BMP::scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const
{
  if (!bytes || !m_bits || firstRow >= pixelHeight()) return;
  numRows = std::min(numRows, pixelHeight() - firstRow);
  const size_t line = scanLineSize();
  // Rows are copied in the section's own order, so row 0 is the bottom line of the picture,
  // padding included.
  std::memcpy(bytes, static_cast<const OdUInt8*>(m_bits) + firstRow * line, numRows * line);
}

OdGiRasterImage::PixelFormatInfo GDI_BMP::pixelFormat() const
{
  PixelFormatInfo format;
  format.redOffset = 16, format.numRedBits = 8;
  format.greenOffset = 8, format.numGreenBits = 8;
  format.blueOffset = 0, format.numBlueBits = 8;
  format.bitsPerPixel = 24;
  return format;
}

namespace
{
// Limits the memory of one picture: 2048 x 2048 pixels of 3 bytes take about 12.6 million bytes.
const int kLongestSide = 2048;

// The polygon cut to one side of a line: the points p with sign * (p[axis] - limit) <= 0.
void clipToSide(std::vector<OdGePoint2d>& polygon, int axis, double limit, double sign)
{
  std::vector<OdGePoint2d> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const OdGePoint2d& a = polygon[i];
    const OdGePoint2d& b = polygon[(i + 1) % polygon.size()];
    // A distance of zero or less is inside, so a sign of -1 keeps the points at or above the limit
    // and 1 those at or below it.
    const double da = sign * (a[axis] - limit), db = sign * (b[axis] - limit);
    if (da <= 0) out.push_back(a);
    // Both tests are strict: a corner exactly on the line has been kept above and must not be
    // added again as a crossing.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      // With limit 10, sign 1 and an edge from x = 4 to x = 16, da is -6, db is 6 and t is 0.5,
      // which puts the crossing at x = 10.
      const double t = da / (da - db);
      out.push_back(OdGePoint2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
    }
  }
  polygon.swap(out);
}
}  // namespace

void odGsDrawOwnerDrawnAsImage(OdGsBaseVectorizeView& view, const OdGePoint3d& origin, const OdGeVector3d& u,
                               const OdGeVector3d& v, const OdRxObject* drawable, double pixelsPerDeviceUnit)
{
  // The cast gives null for a null drawable as well as for one of another kind.
  const OdGiSelfGdiDrawable* self = dynamic_cast<const OdGiSelfGdiDrawable*>(drawable);
  if (!self) return;
  if (view.measuring()) {
    // Only its place counts, also where the view does not reach yet (a fit to the extents).
    OdSmartPtr<GDI_BMP> place = OdRxObjectImpl<GDI_BMP>::createObject();
    // With one pixel, u and v serve unscaled as the pixel steps, so the image covers the whole
    // parallelogram.
    if (place->create(1, 1)) view.rasterImageDc(origin, u, v, place.get(), nullptr, 0);
    return;
  }
  const OdGeMatrix3d toEye = view.getModelToEyeTransform();
  // The right-hand matrix acts first: a point is projected, then taken to the screen.
  const OdGeMatrix3d eyeToDevice = view.screenMatrix() * view.projectionMatrix();
  const OdGePoint3d eyeOrigin = toEye * origin;
  const OdGeVector3d eyeU = toEye * u, eyeV = toEye * v;
  // The full range stands for the whole object. A perspective view keeps it, since the cutting
  // below is done for parallel views only.
  double s0 = 0, s1 = 1, t0 = 0, t1 = 1;
  // The signed area of the frame as seen along the view direction. It is the divisor for s and t
  // below, so a value near zero has to be turned away first.
  const double det = eyeU.x * eyeV.y - eyeU.y * eyeV.x;
  if (!view.isPerspective()) {
    // The frame seen edge-on shows nothing.
    if (!(std::fabs(det) > 1e-12 * eyeU.length() * eyeV.length())) return;
    // The window in eye coordinates: the field, cut to the device rectangle taken back.
    double xMin = -view.fieldWidth() / 2, xMax = -xMin, yMin = -view.fieldHeight() / 2, yMax = -yMin;
    const OdGsDeviceRect rect = view.deviceRect();
    const OdGeMatrix3d deviceToEye = eyeToDevice.inverse();
    const OdGePoint3d a = deviceToEye * OdGePoint3d(rect.m_min.x, rect.m_min.y, 0);
    const OdGePoint3d b = deviceToEye * OdGePoint3d(rect.m_max.x, rect.m_max.y, 0);
    // The corners may come back in swapped order when the device axes run the other way, so each
    // limit takes the smaller or larger of the two.
    xMin = std::max(xMin, std::min(a.x, b.x)), xMax = std::min(xMax, std::max(a.x, b.x));
    yMin = std::max(yMin, std::min(a.y, b.y)), yMax = std::min(yMax, std::max(a.y, b.y));
    std::vector<OdGePoint2d> visible = {
        OdGePoint2d(eyeOrigin.x, eyeOrigin.y), OdGePoint2d(eyeOrigin.x + eyeU.x, eyeOrigin.y + eyeU.y),
        OdGePoint2d(eyeOrigin.x + eyeU.x + eyeV.x, eyeOrigin.y + eyeU.y + eyeV.y),
        OdGePoint2d(eyeOrigin.x + eyeV.x, eyeOrigin.y + eyeV.y)};
    clipToSide(visible, 0, xMin, -1);
    clipToSide(visible, 0, xMax, 1);
    clipToSide(visible, 1, yMin, -1);
    clipToSide(visible, 1, yMax, 1);
    // Fewer than three corners enclose no area, so the object lies outside the window.
    if (visible.size() < 3) return;
    // The range of the frame's parameters that the visible part covers.
    s0 = t0 = 1, s1 = t1 = 0;
    // The range starts inverted, from 1 down to 0, so that the corners widen it to what they
    // cover.
    for (const OdGePoint2d& p : visible) {
      const double dx = p.x - eyeOrigin.x, dy = p.y - eyeOrigin.y;
      // Solves p = origin + s * u + t * v in the eye plane. With eyeU (4, 0), eyeV (0, 2) and an
      // offset of (1, 1), det is 8, s is 2 / 8 = 0.25 and t is 4 / 8 = 0.5.
      const double s = (dx * eyeV.y - dy * eyeV.x) / det, t = (eyeU.x * dy - eyeU.y * dx) / det;
      s0 = std::min(s0, s), s1 = std::max(s1, s), t0 = std::min(t0, t), t1 = std::max(t1, t);
    }
    s0 = std::max(0.0, s0), t0 = std::max(0.0, t0), s1 = std::min(1.0, s1), t1 = std::min(1.0, t1);
    // Both spans are divisors further down, so an empty one must stop here; written this way, the
    // test also rejects values that are not numbers.
    if (!(s1 - s0 > 1e-10) || !(t1 - t0 > 1e-10)) return;
  }
  const OdGeVector3d partU = u * (s1 - s0), partV = v * (t1 - t0);
  const OdGePoint3d partOrigin = origin + u * s0 + v * t0;
  // Pixels: the part's sides on the device, the longer one at most kLongestSide.
  double width = (eyeToDevice * (eyeU * (s1 - s0))).length() * pixelsPerDeviceUnit;
  double height = (eyeToDevice * (eyeV * (t1 - t0))).length() * pixelsPerDeviceUnit;
  if (!std::isfinite(width) || !std::isfinite(height)) return;
  const double longer = std::max(width, height);
  // Both sides shrink by the same factor to keep the proportions: 4096 x 1024 becomes 2048 x 512.
  if (longer > kLongestSide) width *= kLongestSide / longer, height *= kLongestSide / longer;
  // A part thinner than half a pixel still gets one pixel, as a section cannot have a side of 0.
  const int w = std::max(1, int(std::lround(width))), h = std::max(1, int(std::lround(height)));
  OdSmartPtr<GDI_BMP> bitmap = OdRxObjectImpl<GDI_BMP>::createObject();
  if (!bitmap->create(w, h)) return;
  // The whole object's rectangle in the bitmap's pixels (rows down from the top): the bitmap
  // shows the visible part of it.
  const auto clampPixel = [](double x) { return OdInt32(std::max(-1e9, std::min(1e9, std::floor(x + 0.5)))); };
  OdGiDcRect rect;
  // With s from 0.25 to 0.75 and w = 100, minX is -50 and maxX is 150: the object is 200 pixels
  // wide and the bitmap shows the middle 100.
  rect.minX = clampPixel(-s0 / (s1 - s0) * w);
  rect.maxX = clampPixel((1 - s0) / (s1 - s0) * w);
  // t grows upwards but rows count downwards, so the top edge depends on 1 - t1. With t from 0 to
  // 0.5 and h = 100, the object runs from -100 to 100 and its lower half is shown.
  rect.minY = clampPixel(-(1 - t1) / (t1 - t0) * h);
  rect.maxY = clampPixel(h + t0 / (t1 - t0) * h);
  // The object is told its full rectangle and paints at full scale; the bitmap's edges cut off the
  // rest.
  self->draw(static_cast<const OdGiViewportDraw_&>(view), bitmap->deviceContext(), rect);
  // The image is placed by the steps from one pixel to the next, hence the division by w and h.
  view.rasterImageDc(partOrigin, partU / w, partV / h, bitmap.get(), nullptr, 0);
}
