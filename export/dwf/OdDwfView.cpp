// The DWF view: attributes, viewport clip and TrueType text.
#include "export/dwf/OdDwfView.h"

#include <cmath>

#include "export/2d/Od2dPlotStyle.h"
#include "export/dwf/DwfExportImpl.h"
#include "export/dwf/OdDwfDevice.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdPsPlotStyleData.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/color/OdCmEntityColor.h"

namespace {
void pushDeviceRect(OdDwfDevice& device, double x0, double y0, double x1, double y1)
{
  const OdInt32 counts[1] = {4};
  const OdInt32 points[8] = {OdInt32(std::lround(x0)), OdInt32(std::lround(y0)), OdInt32(std::lround(x1)),
                             OdInt32(std::lround(y0)), OdInt32(std::lround(x1)), OdInt32(std::lround(y1)),
                             OdInt32(std::lround(x0)), OdInt32(std::lround(y1))};
  device.pushClipRegion(1, counts, points);
}
}  // namespace

OdDwfView::OdDwfView() = default;
OdDwfView::~OdDwfView() = default;

OdDwfDevice* OdDwfView::dwfDevice() const { return dynamic_cast<OdDwfDevice*>(baseDevice()); }

void OdDwfView::applyTraits()
{
  OdDwfDevice* device = dwfDevice();
  if (!device || !device->active()) return;
  const OdGiSubEntityTraitsValues& traits = effectiveTraits();
  OdUInt32 color = 0;
  double lineweight = 0.0;
  od2dPlottedColorAndWeight(userGiContext(), mode(), traits, device->logicalPalette(), color, lineweight);
  if (OdCmColorValue::colorMethod(color) == OdCmColorValue::kByColor) {
    device->setColorRgb(OdUInt32(OdCmColorValue::red(color)) | (OdUInt32(OdCmColorValue::green(color)) << 8) |
                        (OdUInt32(OdCmColorValue::blue(color)) << 16));
  } else {
    const OdUInt32 index = OdUInt32(OdCmColorValue::colorIndex(color));
    const OdArray<OdUInt32>& palette = device->logicalPalette();
    if (index >= palette.size()) throw OdError(eInvalidIndex);
    device->setColorRgb(palette[index]);
  }
  device->setLineWeightMm(lineweight);
  device->setLayer(traits.m_layer);
}

void OdDwfView::onTraitsModified()
{
  Od2dExportView::onTraitsModified();
  applyTraits();
}

void OdDwfView::draw(const OdGiDrawable* drawable)
{
  OdDwfDevice* device = dwfDevice();
  if (!device || !device->active()) {
    Od2dExportView::draw(drawable);
    return;
  }
  device->pushHyperlink(drawable);
  try {
    Od2dExportView::draw(drawable);
  } catch (...) {
    device->popHyperlink();
    throw;
  }
  device->popHyperlink();
}

void OdDwfView::beginViewVectorization()
{
  Od2dExportView::beginViewVectorization();
  m_pushed = 0;
  OdDwfDevice* device = dwfDevice();
  if (!device || !device->active()) return;
  device->resetState();
  setViewportBorderVisibility(false);
  applyTraits();
  OdArray<int> counts;
  OdGePoint2dArray points;
  viewportClipRegion(counts, points);
  const OdGsDeviceRectDouble placed = placedRect(*this);
  if (!counts.isEmpty()) {
    OdArray<OdInt32> loopCounts, devicePoints;
    for (int c : counts) loopCounts.append(c);
    for (const OdGePoint2d& p : points) {
      devicePoints.append(OdInt32(std::lround(p.x)));
      devicePoints.append(OdInt32(std::lround(p.y)));
    }
    device->pushClipRegion(loopCounts.size(), loopCounts.getPtr(), devicePoints.getPtr());
    device->setNestedClip(true);
  } else {
    pushDeviceRect(*device, placed.xMin, placed.yMin, placed.xMax, placed.yMax);
  }
  ++m_pushed;
  const OdGsDeviceRect out = device->outputRect();
  const double ox0 = std::min(out.m_min.x, out.m_max.x), ox1 = std::max(out.m_min.x, out.m_max.x);
  const double oy0 = std::min(out.m_min.y, out.m_max.y), oy1 = std::max(out.m_min.y, out.m_max.y);
  if (std::min(placed.xMin, placed.xMax) < ox0 || std::max(placed.xMin, placed.xMax) > ox1 ||
      std::min(placed.yMin, placed.yMax) < oy0 || std::max(placed.yMin, placed.yMax) > oy1) {
    pushDeviceRect(*device, ox0, oy0, ox1, oy1);
    ++m_pushed;
  }
}

void OdDwfView::endViewVectorization()
{
  if (OdDwfDevice* device = dwfDevice())
    for (; m_pushed > 0; --m_pushed) device->popClipRegion();
  Od2dExportView::endViewVectorization();
}

void OdDwfView::outputTrueTypeText(const OdGePoint3d& position, const OdGeVector3d&, const OdGeVector3d&,
                                   const OdChar* msg, OdInt32 length, bool, const OdGiTextStyle* style, bool flag,
                                   const Od2dExportTextFont& font, const OdArray<OdUInt16>* codes)
{
  OdDwfDevice* device = dwfDevice();
  if (!device || !device->stream() || !device->exporter()) return;
  std::u16string text;
  if (codes && !codes->isEmpty()) {
    for (OdUInt16 c : *codes) {
      if (c == 0) break;
      text += char16_t(c);
    }
  } else if (msg) {
    // Up to the terminating zero, also where the length is shorter.
    for (OdInt32 i = 0; msg[i]; ++i) text += char16_t(msg[i]);
  }
  if (flag) {
    if (font.typeface.isEmpty()) return;
    DwfFont f;
    for (int i = 0; i < font.typeface.getLength(); ++i) f.name += char16_t(font.typeface[i]);
    f.charset = std::uint8_t(font.charset), f.pitch = std::uint8_t(font.pitch), f.family = std::uint8_t(font.family);
    f.bold = font.bold != 0, f.italic = font.italic != 0, f.underline = font.styleBit3 != 0;
    f.height = std::int32_t(font.height * (style ? device->trueTypeEmScale(*style) : 1.0) + 0.5);
    f.rotation = std::uint16_t(std::uint32_t(font.rotation * 182.0 + 0.5));
    f.widthScale = std::uint16_t(std::uint32_t(font.widthFactor * 1024.0 + 0.5));
    f.oblique = std::uint16_t(std::int32_t(font.oblique / 3.141592653589793 * 180.0 * 182.0 + 0.5));
    f.flags = font.flags;
    device->exporter()->useFontFile(font.typeface);
    device->stream()->setFont(f);
  } else {
    device->exporter()->useFontFile(OdString());
  }
  device->stream()->text(OdDwfDevice::logical(position.x, position.y), text, nullptr);
}
