// The DWF device's raster images: each image drawn through the conveyor is rendered by the
// host's off-screen bitmap device into a device-aligned picture (at about one pixel per source
// pixel, at most 800 a side), masked where its boundary, a turned frame or a nested clip region
// leaves parts of it out, and written as one W2D image in the bitonal, mapped, RGB, RGBA or JPEG
// form its colour depth calls for.
#include "export/dwf/OdDwfDevice.h"
#include "export/dwf/OdDwfView.h"

#include <algorithm>
#include <cmath>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "export/2d/Od2dRasterPixels.h"
#include "export/dwf/DwfExportImpl.h"
#include "export/dwftoolkit/DwfJpegEncoder.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeTolerance.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gs/OdGsDevice.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/raster/OdGiRasterImageWrapper.h"
#include "runtime/variant/OdRxVariant.h"

namespace {
const OdChar* const kNoBitmapDevice = OD_T("Can't create Bitmap Device for exporting RasterImage to DWF.");

// The device's own drawables: not counted, drawn in the viewport pass.
class DwfDrawableImpl : public OdGiDrawableImpl<OdGiDrawable>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw*) const override { return false; }
};

// A white filled shell: the inside of a mask.
class ShellDrawable : public DwfDrawableImpl
{
public:
  OdGePoint3dArray vertices;
  OdArray<OdInt32> faces;
  bool worldDraw(OdGiWorldDraw* draw) const override
  {
    draw->subEntityTraits().setTrueColor(OdCmEntityColor(0xFF, 0xFF, 0xFF));
    draw->subEntityTraits().setFillType(kOdGiFillAlways);
    draw->geometry().shell(OdInt32(vertices.size()), vertices.getPtr(), OdInt32(faces.size()), faces.getPtr());
    return true;
  }
};

// The image as the conveyor gave it, with the colours and draw flags of its traits.
class ImageDrawable : public DwfDrawableImpl
{
public:
  OdGePoint3d origin;
  OdGeVector3d u, v;
  const OdGiRasterImage* image = nullptr;  // borrowed
  const OdGePoint2d* boundary = nullptr;   // borrowed
  OdUInt32 count = 0;
  bool transparency = false;
  double brightness = 50.0, contrast = 50.0, fade = 0.0;
  OdCmEntityColor color, secondaryColor;
  OdUInt32 drawFlags = 0;
  void viewportDraw(OdGiViewportDraw* draw) const override
  {
    draw->subEntityTraits().setDrawFlags(drawFlags);
    draw->subEntityTraits().setTrueColor(color);
    draw->subEntityTraits().setSecondaryTrueColor(secondaryColor);
    draw->geometry().rasterImageDc(origin, u, v, image, boundary, count, transparency, brightness, contrast, fade);
  }
};

// A 32-bit picture whose alpha tells where two renderings agree: the copy (on black) and the
// wrapped image (on white). Pixels that look the same on both are opaque, the others clear.
class AlphaComponentDetector : public OdGiRasterImageWrapper
{
public:
  std::vector<OdUInt32> copy;  // the rendering on black, 0x00BBGGRR, rows as the image's
  OdUInt32 colorDepth() const override { return 32; }
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 scanLineSize() const override { return pixelWidth() * 4; }
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override
  {
    const OdUInt8* rows = scanLinesAddress();
    if (!rows || firstRow >= pixelHeight()) return;
    numRows = std::min(numRows, pixelHeight() - firstRow);
    std::copy(rows + size_t(firstRow) * scanLineSize(), rows + size_t(firstRow + numRows) * scanLineSize(), bytes);
  }
  const OdUInt8* scanLinesAddress() const override
  {
    if (m_result.empty() && !copy.empty()) {
      const std::vector<OdUInt32> onWhite = od2dRgbPixels(*original());
      m_result.resize(copy.size() * 4);
      for (size_t i = 0; i < copy.size(); ++i) {
        const OdUInt32 c = copy[i];
        OdUInt8* p = &m_result[i * 4];
        p[0] = OdUInt8(c >> 16), p[1] = OdUInt8(c >> 8), p[2] = OdUInt8(c);
        p[3] = i < onWhite.size() && onWhite[i] == c ? 0xFF : 0;
      }
    }
    return m_result.empty() ? nullptr : m_result.data();
  }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.blueOffset = 0, f.greenOffset = 8, f.redOffset = 16, f.alphaOffset = 24;
    f.numRedBits = f.numGreenBits = f.numBlueBits = f.numAlphaBits = 8;
    f.bitsPerPixel = 32;
    return f;
  }
  OdUInt32 scanLinesAlignment() const override { return 4; }

private:
  mutable std::vector<OdUInt8> m_result;
};

// 0x00BBGGRR (red in the low byte) as 0xAARRGGBB.
std::uint32_t argbWithAlpha(OdUInt32 lowRedRgb, std::uint32_t alpha)
{
  return (alpha << 24) | ((lowRedRgb & 0xFF) << 16) | (lowRedRgb & 0xFF00) | ((lowRedRgb >> 16) & 0xFF);
}

OdUInt32 lowRedOf(const OdCmEntityColor& c)
{
  const OdUInt32 v = c.color();
  return OdUInt32(OdCmColorValue::red(v)) | (OdUInt32(OdCmColorValue::green(v)) << 8) |
         (OdUInt32(OdCmColorValue::blue(v)) << 16);
}

// The bitmap device the host offers for the drawing of the context.
OdGsDevicePtr bitmapDeviceOf(OdGiContext* context)
{
  OdDbDatabase* database = context ? dynamic_cast<OdDbDatabase*>(context->database()) : nullptr;
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  OdRxObjectPtr object = host ? host->gsBitmapDevice() : OdRxObjectPtr();
  OdGsDevicePtr device = OdGsDevice::castFrom(object.get());
  if (device.isNull()) throw OdError(OdString(kNoBitmapDevice));
  device->setUserGiContext(context);
  return device;
}

void setBitsPerPixel(OdGsDevice& device, OdInt32 bits)
{
  OdRxVariantPtr value = OdRxObjectImpl<OdRxVariant>::createObject();
  value->setInt32(bits);
  device.properties()->insertOrReplace(OD_T("BitPerPixel"), value.get());
}

// Whether the loops are one rectangle along the axes that holds the box and reaches past it by
// at most (slackX, slackY) on each side.
bool rectangleFits(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points, const OdGeExtents2d& box,
                   double slackX, double slackY)
{
  if (counts.size() != 1 || counts[0] != 4 || points.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const DwfPoint &a = points[i], &b = points[(i + 1) % 4];
    if ((a.x == b.x) == (a.y == b.y)) return false;  // a side along neither axis, or none
  }
  const auto [left, right] = std::minmax({points[0].x, points[1].x, points[2].x, points[3].x});
  const auto [bottom, top] = std::minmax({points[0].y, points[1].y, points[2].y, points[3].y});
  const OdGePoint2d lo = box.minPoint(), hi = box.maxPoint();
  const auto within = [](double side, double edge, double outward, double slack) {
    const double past = (side - edge) * outward;
    return past >= 0.0 && past <= slack;
  };
  return within(left, lo.x, -1.0, slackX) && within(right, hi.x, 1.0, slackX) && within(bottom, lo.y, -1.0, slackY) &&
         within(top, hi.y, 1.0, slackY);
}

OdGiRasterImagePtr renderedImage(OdGsDevice& device)
{
  OdRxObjectPtr property = device.properties()->valueByKey(OD_T("RasterImage"));
  OdGiRasterImagePtr picture = OdGiRasterImage::castFrom(property.get());
  if (picture.isNull()) throw OdError(eNotThatKindOfClass);
  return picture;
}

// Updates the device with plot generation off (the picture is of the image, not of a plot).
void updateWithoutPlotGeneration(OdGsDevice& device)
{
  OdGiContextForDbDatabase* context = dynamic_cast<OdGiContextForDbDatabase*>(device.userGiContext());
  if (!context) throw OdError(eNotThatKindOfClass);
  const bool plotting = context->plotGeneration();
  context->setPlotGeneration(false);
  try {
    device.update();
  } catch (...) {
    context->setPlotGeneration(plotting);
    throw;
  }
  context->setPlotGeneration(plotting);
}

OdGsViewPtr addBitmapView(OdGsDevice& device, const OdGePoint3d& centre, const OdGeVector3d& zAxis, const OdGeVector3d& up,
                    double width, double height, const OdGsDeviceRect& viewport)
{
  OdGsViewPtr view = device.createView();
  view->setView(centre + zAxis, centre, up, width, height, OdGsView::kParallel);
  view->setViewport(viewport);
  view->setViewportBorderVisibility(false);
  device.addView(view.get());
  return view;
}

}  // namespace

// The mask of the boundary (or, without one, of the clip region in force) cut to the region in
// force: a one-bit picture of the viewport rectangle whose set bits are inside.
OdGiRasterImagePtr OdDwfDevice::renderMask(const std::vector<OdGePoint2d>* boundary, const OdGePoint3d& centre,
                                           double width, double height, const OdGsDeviceRect& viewport,
                                           OdGiContext* context)
{
  if (!boundary && m_clips.empty()) throw OdError(eInvalidInput);
  // The boundary, or the region in force, cut to the region in force (or to itself), as triangles.
  std::vector<std::int32_t> boundaryCounts, regionCounts;
  std::vector<OdGePoint2d> region;
  if (boundary) boundaryCounts.push_back(std::int32_t(boundary->size()));
  if (!m_clips.empty()) {
    regionCounts = m_clips.back().counts;
    for (const DwfPoint& p : m_clips.back().points) region.emplace_back(p.x, p.y);
  }
  const std::vector<std::int32_t>& counts = boundary ? boundaryCounts : regionCounts;
  const std::vector<OdGePoint2d>& points = boundary ? *boundary : region;
  std::vector<OdGePoint2d> triangles;
  if (m_clips.empty()) intersectionTriangles(counts, points, counts, points, triangles);
  else intersectionTriangles(counts, points, regionCounts, region, triangles);
  OdStaticRxObject<ShellDrawable> shell;
  try {
    for (const OdGePoint2d& p : triangles) shell.vertices.append(OdGePoint3d(p.x, p.y, 0.0));
    for (OdInt32 i = 0; i + 2 < OdInt32(triangles.size()); i += 3)
      for (OdInt32 entry : {OdInt32(3), i, i + 1, i + 2}) shell.faces.append(entry);
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }

  OdGsDevicePtr device = bitmapDeviceOf(context);
  OdGsViewPtr view = addBitmapView(*device, centre, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, width, height, viewport);
  device->setBackgroundColor(0);
  device->onSize(viewport);
  setBitsPerPixel(*device, 1);
  const OdUInt32 blackAndWhite[2] = {0x000000, 0xFFFFFF};
  device->setLogicalPalette(blackAndWhite, 2);
  view->add(&shell, nullptr);
  OdGiRasterImagePtr mask;
  try {
    device->update();
    mask = renderedImage(*device);
  } catch (...) {
    view->eraseAll();
    throw;
  }
  view->eraseAll();
  return mask;
}

void OdDwfDevice::writeRaster(const OdGiRasterImage& image, const OdGiRasterImage* mask, const OdGeExtents2d& rect,
                              bool transparency, bool wholeMask)
{
  if (!m_stream) return;
  const OdUInt32 depth = image.colorDepth();
  const OdUInt32 rows = image.pixelHeight(), columns = image.pixelWidth();
  DwfImage out;
  unsigned bits = 0;
  switch (depth) {
    case 1: out.format = DwfImage::kBitonal, bits = 1; break;
    case 2: case 4: case 8: out.format = DwfImage::kMapped, bits = 8; break;
    case 16: case 24: out.format = DwfImage::kRgb, bits = 24; break;
    case 32: out.format = transparency ? DwfImage::kRgba : DwfImage::kRgb, bits = transparency ? 32 : 24; break;
    default: throw OdError(eInvalidInput);
  }
  if (mask && (mask->colorDepth() != 1 || mask->pixelWidth() != columns || mask->pixelHeight() != rows))
    throw OdError(eInvalidInput);
  if (mask || wholeMask) out.format = DwfImage::kRgba, bits = 32;
  if (rows == 0 || columns == 0) return;
  // The colour table: the image's palette, entry 0 clear for a transparent image.
  const OdUInt32 colours = std::min<OdUInt32>(image.numColors(), 256);
  if (out.hasColorMap()) {
    out.colorMap.assign(colours == 2 ? 2 : 256, 0);
    for (OdUInt32 i = 0; i < colours; ++i)
      out.colorMap[i] = argbWithAlpha(image.color(i), i == 0 && transparency ? 0 : 0xFF);
  }
  out.columns = columns, out.rows = rows;
  const size_t outRow = (size_t(columns) * bits + 7) / 8;
  try {
    out.data.assign(outRow * rows, '\0');
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  const OdUInt32 sourceRow = image.scanLineSize();
  std::vector<OdUInt8> source(size_t(sourceRow) * rows);
  image.scanLines(source.data(), 0, rows);
  // Colours of the deep formats through the image's own pixel format (whole-byte channels read
  // in place); alpha from its fourth byte.
  OdUInt32 red = 0, green = 0, blue = 0;
  const bool byteChannels = depth >= 16 && bits >= 24 && od2dByteChannels(image, red, green, blue);
  std::vector<OdUInt32> rgb;
  if (depth >= 16 && !byteChannels) rgb = od2dRgbPixels(image);
  std::vector<OdUInt8> maskRows;
  OdUInt32 maskRow = 0;
  if (mask) {
    maskRow = mask->scanLineSize();
    maskRows.resize(size_t(maskRow) * rows);
    mask->scanLines(maskRows.data(), 0, rows);
  }
  for (OdUInt32 k = 0; k < rows; ++k) {
    // The rows from the top: the image's from the bottom.
    const OdUInt32 r = rows - 1 - k;
    const OdUInt8* src = source.data() + size_t(sourceRow) * r;
    OdUInt8* dst = reinterpret_cast<OdUInt8*>(&out.data[outRow * k]);
    if (byteChannels) {
      const OdUInt32 step = depth / 8, outStep = bits / 8;
      const OdUInt8* maskBits = mask ? maskRows.data() + size_t(maskRow) * r : nullptr;
      for (OdUInt32 c = 0; c < columns; ++c) {
        const OdUInt8* pixel = src + size_t(c) * step;
        OdUInt8* p = dst + size_t(c) * outStep;
        p[0] = pixel[red], p[1] = pixel[green], p[2] = pixel[blue];
        if (outStep < 4) continue;
        const bool clear = (depth == 32 && pixel[3] == 0) || (maskBits && !(maskBits[c / 8] & (0x80 >> (c % 8))));
        p[3] = clear ? 0 : 0xFF;
      }
      continue;
    }
    for (OdUInt32 c = 0; c < columns; ++c) {
      OdUInt32 colour = 0, alpha = 0xFF, index = 0;
      if (depth < 16) {
        const OdUInt32 bit = c * depth;
        index = (src[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        colour = image.color(index) & 0xFFFFFF;
      } else {
        colour = rgb[size_t(r) * columns + c];
        if (depth == 32) alpha = src[size_t(c) * 4 + 3] ? 0xFF : 0;
      }
      if (bits < 24) {
        const OdUInt32 at = c * bits;
        dst[at / 8] |= OdUInt8(index << (8 - bits - at % 8));
        continue;
      }
      OdUInt8* p = dst + size_t(c) * (bits / 8);
      p[0] = OdUInt8(colour), p[1] = OdUInt8(colour >> 8), p[2] = OdUInt8(colour >> 16);
      if (bits == 32) {
        if (mask && !(maskRows[size_t(maskRow) * r + c / 8] & (0x80 >> (c % 8)))) alpha = 0;
        p[3] = OdUInt8(alpha);
      }
    }
  }
  const DwfPoint a = logical(rect.minPoint().x, rect.minPoint().y), b = logical(rect.maxPoint().x, rect.maxPoint().y);
  out.minCorner = {std::min(a.x, b.x), std::min(a.y, b.y)};
  out.maxCorner = {std::max(a.x, b.x), std::max(a.y, b.y)};
  if (out.format == DwfImage::kRgb && m_exporter && m_exporter->options().jpegRasterImages) {
    // The JPEG form of an RGB picture, where it encodes; else the rows as they are.
    std::string jpeg = dwfEncodeJpeg(out);
    if (!jpeg.empty()) out.format = DwfImage::kJpeg, out.data.swap(jpeg);
  }
  m_stream->image(out);
}

void OdDwfDevice::outputRasterImage(OdGiRasterImagePtr image, const OdGeExtents2d& extents)
{
  if (numViews() == 0) throw OdError(eNotApplicable);
  if (image.isNull() || image->pixelWidth() == 0 || image->pixelHeight() == 0 || !m_stream) return;
  OdGiRasterImagePtr mask;
  bool wholeMask = false;
  const OdGePoint2d lo = extents.minPoint(), hi = extents.maxPoint();
  if (!m_clips.empty()) {
    // The rectangle of the picture itself (the page's, round a shaded viewport's picture), or
    // one reaching at most a pixel past it, is rendered as a mask of nothing but set bits.
    const double pixelX = (hi.x - lo.x) / image->pixelWidth(), pixelY = (hi.y - lo.y) / image->pixelHeight();
    wholeMask = rectangleFits(m_clips.back().counts, m_clips.back().points, extents, pixelX, pixelY);
  }
  if (!m_clips.empty() && !wholeMask) {
    const OdGePoint3d centre((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, 0.0);
    const OdGsDeviceRect viewport(0, OdInt32(image->pixelHeight()), OdInt32(image->pixelWidth()), 0);
    mask = renderMask(nullptr, centre, hi.x - lo.x, hi.y - lo.y, viewport, viewAt(0)->userGiContext());
  }
  writeRaster(*image, mask.get(), extents, true, wholeMask);
}

void OdDwfDevice::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                                  bool transparency, double brightness, double contrast, double fade)
{
  if (!image || !m_stream) return;
  // The traits' colours, an indexed one through the device's palette.
  const OdArray<OdUInt32>& palette = logicalPalette();
  auto paletteColour = [&](OdCmEntityColor c) {
    if (c.colorMethod() == OdCmColorValue::kByACI || c.colorMethod() == OdCmColorValue::kByDgnIndex) {
      const OdUInt32 index = OdUInt32(OdCmColorValue::colorIndex(c.color()));
      if (index >= palette.size()) throw OdError(eInvalidIndex);
      const OdUInt32 e = palette[index];
      c = OdCmEntityColor(OdUInt8(e), OdUInt8(e >> 8), OdUInt8(e >> 16));
    }
    return c;
  };
  OdStaticRxObject<ImageDrawable> drawable;
  drawable.color = paletteColour(traitsCopy().m_color);
  drawable.secondaryColor = paletteColour(traits() ? traits()->secondaryTrueColor() : OdCmEntityColor(0, 0, 0));
  drawable.origin = origin, drawable.u = u, drawable.v = v, drawable.image = image;
  drawable.boundary = uvBoundary, drawable.count = numBoundPts;
  drawable.transparency = transparency && image->colorDepth() == 32;
  drawable.brightness = brightness, drawable.contrast = contrast, drawable.fade = fade;
  drawable.drawFlags = traitsCopy().m_drawFlags;
  OdGiContext* context = userGiContext();
  OdGsDevicePtr device = bitmapDeviceOf(context);
  const OdUInt32 width = image->pixelWidth(), height = image->pixelHeight(), depth = image->colorDepth();
  if (width == 0 || height == 0 || depth == 0) return;

  // The boundary in pixels; two points are the corners of a rectangle.
  const OdGePoint2d whole[2] = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(width - 0.5, height - 0.5)};
  std::vector<OdGePoint2d> boundary;
  if (uvBoundary && numBoundPts > 0) boundary.assign(uvBoundary, uvBoundary + numBoundPts);
  else boundary.assign(whole, whole + 2);
  if (boundary.size() == 2)
    boundary = {boundary[0], OdGePoint2d(boundary[0].x, boundary[1].y), boundary[1], OdGePoint2d(boundary[1].x, boundary[0].y)};
  const OdGeTolerance tol;
  bool needsMask = numBoundPts > 3 || m_nestedClip ||
                   (numBoundPts == 2 && !(uvBoundary[0].isEqualTo(whole[0], tol) && uvBoundary[1].isEqualTo(whole[1], tol))) ||
                   !((u.isParallelTo(OdGeVector3d::kXAxis, tol) && v.isParallelTo(OdGeVector3d::kYAxis, tol)) ||
                     (u.isParallelTo(OdGeVector3d::kYAxis, tol) && v.isParallelTo(OdGeVector3d::kXAxis, tol)));
  if (depth == 1 && transparency) needsMask = false;

  // The boundary on the device: pixel (x, y) counts down from the top row.
  const OdGePoint3d base = origin + u / 2.0 - v / 2.0 + v * double(height);
  OdGeExtents2d box;
  for (OdGePoint2d& p : boundary) {
    const OdGePoint3d d = base + u * p.x - v * p.y;
    p.set(d.x, d.y);
    box.addPoint(p);
  }
  if (!box.isValidExtents()) return;
  const double W = box.maxPoint().x - box.minPoint().x, H = box.maxPoint().y - box.minPoint().y;
  const OdGePoint3d centre((box.minPoint().x + box.maxPoint().x) / 2.0, (box.minPoint().y + box.maxPoint().y) / 2.0, 0.0);
  const double s = std::min(u.length(), v.length());
  if (!(s > 0.0) || !(W > 0.0) || !(H > 0.0) || !std::isfinite(W / s) || !std::isfinite(H / s)) return;
  // About one bitmap pixel a source pixel, both sides halved together until they fit.
  auto pixels = [](double x) { return OdUInt32(std::min(x + 0.5, 4294967295.0)); };
  OdUInt32 w = pixels(W / s), h = pixels(H / s);
  while (w > OdUInt32(OdDwfView::kPictureSide) || h > OdUInt32(OdDwfView::kPictureSide)) w >>= 1, h >>= 1;
  w = std::max(w, 1u), h = std::max(h, 1u);

  const OdGsDeviceRect viewport(0, OdInt32(h), OdInt32(w), 0);
  OdGsViewPtr view = addBitmapView(*device, centre, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, W, H, viewport);
  view->add(&drawable, nullptr);
  OdGiRasterImagePtr rendered;
  OdGiRasterImagePtr maskImage;
  try {
    device->setBackgroundColor(0);
    // The palette the picture is made in.
    if (image->numColors() == 2) {
      const OdUInt32 background = (drawable.drawFlags & kFillAndOutline) ? lowRedOf(drawable.secondaryColor)
                                                                          : (backgroundColor() & 0xFFFFFF);
      const OdUInt32 two[2] = {background, lowRedOf(drawable.color)};
      device->setLogicalPalette(two, 2);
    } else if (image->numColors() == 0) {
      device->setLogicalPalette(palette.getPtr(), int(palette.size()));
    } else {
      const OdUInt32 n = std::min<OdUInt32>(image->numColors(), 256);
      std::vector<OdUInt8> data(std::max<size_t>(image->paletteDataSize(), size_t(n) * 4));
      image->paletteData(data.data());
      std::vector<OdUInt32> own(n);
      for (OdUInt32 i = 0; i < n; ++i)
        own[i] = OdUInt32(data[i * 4 + 2]) | (OdUInt32(data[i * 4 + 1]) << 8) | (OdUInt32(data[i * 4]) << 16);
      device->setLogicalPalette(own.data(), int(n));
    }
    device->onSize(viewport);
    setBitsPerPixel(*device, depth == 32 ? 24 : OdInt32(depth));
    updateWithoutPlotGeneration(*device);
    rendered = renderedImage(*device);
    if (transparency && depth == 32) {
      // Rendered again on white: what differs from the picture on black is transparent.
      OdSmartPtr<OdRxObjectImpl<AlphaComponentDetector>> detector =
          OdRxObjectImpl<AlphaComponentDetector>::createObject();
      // A copy of the pixels: the picture may be the device's frame, which the next update redraws.
      detector->copy = od2dRgbPixels(*rendered);
      device->setBackgroundColor(0xFFFFFF);
      updateWithoutPlotGeneration(*device);
      detector->setOriginal(renderedImage(*device).get());
      rendered = OdGiRasterImagePtr(detector.get());
    }
    if (needsMask) maskImage = renderMask(&boundary, centre, W, H, viewport, context);
  } catch (...) {
    view->eraseAll();
    throw;
  }
  view->eraseAll();
  writeRaster(*rendered, maskImage.get(), box, transparency);
}
