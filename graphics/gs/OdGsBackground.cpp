// The background drawing objects.
#include "graphics/gs/OdGsBackground.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdGsPropertiesDirectRenderOutput.h"
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiRasterImageLoader.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmColorValue.h"

KIT_RX_DEFINE(OdGsBackground, OdRxObject);
KIT_RX_DEFINE_DYNAMIC(OdGsSolidBackgroundImpl, OdGsBackground);
KIT_RX_DEFINE_DYNAMIC(OdGsGradientBackgroundImpl, OdGsBackground);
KIT_RX_DEFINE_DYNAMIC(OdGsImageBackgroundImpl, OdGsBackground);
KIT_RX_DEFINE_DYNAMIC(OdGsGroundPlaneBackgroundImpl, OdGsBackground);
KIT_RX_DEFINE_DYNAMIC(OdGsSkyBackgroundImpl, OdGsBackground);

namespace
{
// A colour word (an index colour by the palette) as the direct output takes it: the bytes of a
// pixel, blue, green and red.
struct Rgb
{
  OdUInt8 bytes[3];
  explicit Rgb(OdUInt32 colorWord)
  {
    OdCmColorValue::convertToRGB(colorWord);
    bytes[0] = OdCmColorValue::blue(colorWord);
    bytes[1] = OdCmColorValue::green(colorWord);
    bytes[2] = OdCmColorValue::red(colorWord);
  }
  OdCmEntityColor trueColor() const { return OdCmEntityColor(bytes[2], bytes[1], bytes[0]); }
};

bool offers(OdGsPropertiesDirectRenderOutput* output, OdUInt32 operation)
{
  return output && (output->supportedOutputs() & operation) != 0;
}

// The viewport's corners counter-clockwise from the lower left, the first again at the end: in
// eye coordinates, or in device coordinates when a direct output draws them. Asking for the
// render mode marks the view as one that depends on it.
void viewportCorners(OdGsBaseVectorizeView& view, bool device, OdGePoint3d corners[5])
{
  OdGePoint2d lowerLeft, upperRight;
  view.getViewportDcCorners(lowerLeft, upperRight);
  corners[0] = OdGePoint3d(lowerLeft.x, lowerLeft.y, 0.0);
  corners[1] = OdGePoint3d(upperRight.x, lowerLeft.y, 0.0);
  corners[2] = OdGePoint3d(upperRight.x, upperRight.y, 0.0);
  corners[3] = OdGePoint3d(lowerLeft.x, upperRight.y, 0.0);
  corners[4] = corners[0];
  if (device) {
    const OdGeMatrix3d eyeToDevice = view.screenMatrix() * view.parallelProjectionMatrix();
    for (int i = 0; i < 5; ++i) corners[i].transformBy(eyeToDevice);
  }
  (void)view.mode();
}

// One quad in one colour: through the direct output when it fills polygons, else through the
// view's geometry (device or eye coordinates as the corners are).
void fillQuad(OdGsBaseVectorizeView& view, OdGsPropertiesDirectRenderOutput* output, const OdGePoint3d quad[4],
              const Rgb& color)
{
  if (offers(output, OdGsPropertiesDirectRenderOutput::kPolygon)) {
    output->outputPolygon(4, quad, color.bytes);
    return;
  }
  view.subEntityTraits().setTrueColor(color.trueColor());
  if (output)
    view.polygonDc(4, quad);
  else
    view.polygonEye(4, quad);
}

// One quad with a colour per corner; without the device's shaded polygons it is filled in the
// mean of its colours.
void shadeQuad(OdGsBaseVectorizeView& view, OdGsPropertiesDirectRenderOutput* output, const OdGePoint3d quad[4],
               const Rgb* colors[4])
{
  if (offers(output, OdGsPropertiesDirectRenderOutput::kShadedPolygon)) {
    const OdUInt8* bytes[4] = {colors[0]->bytes, colors[1]->bytes, colors[2]->bytes, colors[3]->bytes};
    output->outputShadedPolygon(4, quad, bytes);
    return;
  }
  Rgb mean(0);
  for (int c = 0; c < 3; ++c)
    mean.bytes[c] = OdUInt8((colors[0]->bytes[c] + colors[1]->bytes[c] + colors[2]->bytes[c] + colors[3]->bytes[c]) / 4);
  fillQuad(view, output, quad, mean);
}
}  // namespace

void OdGsSolidBackgroundImpl::draw(OdGsBaseVectorizeView& view, const OdGiDrawable*, const OdGiDrawableTraits& traits,
                                   OdGsPropertiesDirectRenderOutput* directOutput)
{
  const OdGiSolidBackgroundTraits* solid = dynamic_cast<const OdGiSolidBackgroundTraits*>(&traits);
  if (!solid) return;
  OdGePoint3d corners[5];
  viewportCorners(view, directOutput != nullptr, corners);
  fillQuad(view, directOutput, corners, Rgb(solid->colorSolid()));
}

void OdGsGradientBackgroundImpl::draw(OdGsBaseVectorizeView& view, const OdGiDrawable*,
                                      const OdGiDrawableTraits& traits, OdGsPropertiesDirectRenderOutput* directOutput)
{
  const OdGiGradientBackgroundTraits* gradient = dynamic_cast<const OdGiGradientBackgroundTraits*>(&traits);
  if (!gradient) return;
  OdGePoint3d p[5];
  viewportCorners(view, directOutput != nullptr, p);
  view.subEntityTraits().setTrueColor(Rgb(gradient->colorMiddle()).trueColor());
  const Rgb top(gradient->colorTop()), middle(gradient->colorMiddle()), bottom(gradient->colorBottom());
  OdGeVector3d up = p[3] - p[0], right = p[1] - p[0];
  if (up.isZeroLength() || right.isZeroLength()) return;
  up.normalize();
  right.normalize();
  if (gradient->rotation() != 0.0) {
    const OdGeVector3d normal = (p[1] - p[0]).crossProduct(p[3] - p[0]);
    if (!normal.isZeroLength()) {
      const double angle = gradient->rotation() * 3.141592653589793 / 180.0;
      up.rotateBy(angle, normal);
      right.rotateBy(angle, normal);
    }
  }
  // The largest reach of the corners from a point along a direction (0 when none lies ahead).
  const auto reach = [&p](const OdGePoint3d& from, const OdGeVector3d& along) {
    double most = 0.0;
    for (int i = 0; i < 4; ++i) most = std::max(most, along.dotProduct(p[i] - from));
    return most;
  };
  OdGePoint3d centre = p[0] + (p[1] - p[0]) * 0.5 + (p[3] - p[0]) * 0.5;
  if (gradient->horizon() != 0.5) centre += up * (reach(centre, up) * 2.0 * (gradient->horizon() - 0.5));
  const double side = p[0].distanceTo(p[3]);
  const double halfHeight = gradient->height() != 0.0 ? side * gradient->height() : side;
  const double halfWidth = p[0].distanceTo(p[2]) * 0.5;
  const OdGeVector3d across = right * halfWidth;
  const OdGePoint3d bottomEdge = centre - up * halfHeight, topEdge = centre + up * halfHeight;
  const auto band = [&](const OdGePoint3d& low, const Rgb& lowColor, const OdGePoint3d& high, const Rgb& highColor) {
    const OdGePoint3d quad[4] = {low - across, low + across, high + across, high - across};
    const Rgb* colors[4] = {&lowColor, &lowColor, &highColor, &highColor};
    shadeQuad(view, directOutput, quad, colors);
  };
  if (std::fabs(gradient->height()) > 1e-10) {
    band(bottomEdge, bottom, centre, middle);
    band(centre, middle, topEdge, top);
  } else {
    band(bottomEdge, bottom, topEdge, top);
  }
  const double above = reach(topEdge, up);
  if (above > 0.0) {
    const OdGePoint3d quad[4] = {topEdge - across, topEdge + across, topEdge + across + up * above,
                                 topEdge - across + up * above};
    fillQuad(view, directOutput, quad, top);
  }
  const double below = reach(bottomEdge, -up);
  if (below > 0.0) {
    const OdGePoint3d quad[4] = {bottomEdge - across - up * below, bottomEdge + across - up * below,
                                 bottomEdge + across, bottomEdge - across};
    fillQuad(view, directOutput, quad, bottom);
  }
}

namespace
{
// An image over the quad from origin along u and v (whole vectors), with the texture's corner
// coordinates (null: the whole image once): through the direct output when it draws images,
// else as a raster image of the view with per-pixel vectors.
void placeImage(OdGsBaseVectorizeView& view, OdGsPropertiesDirectRenderOutput* output, const OdGiRasterImage& image,
                const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v, const OdGePoint2d* uv)
{
  if (output && output->supportedOutputs() >= OdGsPropertiesDirectRenderOutput::kImage) {
    const OdGePoint3d corners[4] = {origin, origin + u, origin + u + v, origin + v};
    output->outputImage(corners, &image, uv);
    return;
  }
  const double columns = uv ? uv[2].x : 1.0, rows = uv ? uv[2].y : 1.0;
  const OdGeVector3d pixelU = u / (image.pixelWidth() * columns), pixelV = v / (image.pixelHeight() * rows);
  // Tile by tile, a bounded number of them.
  if (columns * rows > 10000.0) return;
  for (int c = 0; c < int(columns); ++c)
    for (int r = 0; r < int(rows); ++r)
      view.rasterImageDc(origin + u * (c / columns) + v * (r / rows), pixelU, pixelV, &image, nullptr, 0, false,
                         50.0, 50.0, 0.0);
}
}  // namespace

void OdGsImageBackgroundImpl::draw(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable,
                                   const OdGiDrawableTraits& traits, OdGsPropertiesDirectRenderOutput* directOutput)
{
  const OdGiImageBackgroundTraits* data = dynamic_cast<const OdGiImageBackgroundTraits*>(&traits);
  if (!data) return;
  if (m_image.isNull()) {
    if (data->imageFilename().isEmpty()) return;
    m_image = OdGiRasterImageLoader::create()->loadRasterImage(data->imageFilename(), view.userGiContext(), 4);
    if (m_image.isNull()) return;
  }
  const OdGiRasterImage& image = *m_image;
  const double pw = image.pixelWidth(), ph = image.pixelHeight();
  if (pw <= 0.0 || ph <= 0.0) return;
  OdGePoint3d p[5];
  viewportCorners(view, directOutput != nullptr, p);
  OdGeVector3d along = p[1] - p[0], up = p[3] - p[0];
  const double width = along.length(), height = up.length();
  if (width <= 0.0 || height <= 0.0) return;
  if (data->fitToScreen()) {
    OdGePoint3d origin = p[0];
    if (data->maintainAspectRatio()) {
      const double a = width / pw, b = height / ph;
      if (a > b) {
        const OdGeVector3d grow = up.normal() * ((height * a / b - height) / 2.0);
        origin -= grow;
        up += grow * 2.0;
      } else if (a < b) {
        const OdGeVector3d grow = along.normal() * ((width * b / a - width) / 2.0);
        origin -= grow;
        along += grow * 2.0;
      }
    }
    placeImage(view, directOutput, image, origin, along, up, nullptr);
    return;
  }
  // Offsets and scales count device pixels of the viewport.
  OdGsDeviceRect rect;
  view.getViewport(rect);
  const double pixelsWide = std::fabs(double(rect.m_max.x - rect.m_min.x));
  const double pixelsHigh = std::fabs(double(rect.m_max.y - rect.m_min.y));
  if (pixelsWide <= 0.0 || pixelsHigh <= 0.0) return;
  const double px = width / pixelsWide, py = height / pixelsHigh;
  const OdGePoint3d centre = p[0] + along * 0.5 + up * 0.5 + along.normal() * (data->xOffset() * px) +
                             up.normal() * (data->yOffset() * py);
  const OdGeVector3d u = along.normal() * (px * data->xScale()), v = up.normal() * (py * data->yScale());
  const double tileWidth = u.length() * pw, tileHeight = v.length() * ph;
  if (!(tileWidth > 0.0) || !(tileHeight > 0.0)) return;
  const OdGePoint3d centred = centre - u * (pw / 2.0) - v * (ph / 2.0);
  if (!data->useTiling()) {
    placeImage(view, directOutput, image, centred, u * pw, v * ph, nullptr);
    return;
  }
  // The grid through the centred tile, from the grid line at or before the lower left corner.
  const OdGeVector3d tileU = u * pw, tileV = v * ph;
  const double firstColumn = std::floor(tileU.normal().dotProduct(p[0] - centred) / tileWidth);
  const double firstRow = std::floor(tileV.normal().dotProduct(p[0] - centred) / tileHeight);
  const double columns = std::ceil(width / tileWidth) + 1.0, rows = std::ceil(height / tileHeight) + 1.0;
  if (!std::isfinite(firstColumn) || !std::isfinite(firstRow) || columns > 1e6 || rows > 1e6) return;
  const OdGePoint3d origin = centred + tileU * firstColumn + tileV * firstRow;
  const OdGePoint2d uv[4] = {OdGePoint2d(0, 0), OdGePoint2d(columns, 0), OdGePoint2d(columns, rows),
                             OdGePoint2d(0, rows)};
  placeImage(view, directOutput, image, origin, tileU * columns, tileV * rows, uv);
}
