// The background drawing objects.
#include "graphics/gs/OdGsBackground.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/devices/bitmap/OdGsPropertiesDirectRenderOutput.h"
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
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
