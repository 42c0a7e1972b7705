#include "export/pdf/PDF2dExportView.h"

#include <algorithm>
#include <cmath>

#include "export/pdf/PDF2dExportDevice.h"
#include "export/pdf/PdfExportImpl.h"
#include "export/pdf/PdfFonts.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/color/OdCmColorValue.h"

using namespace RI_ZAZ;

namespace {

// The ordered extent of two stored corners.
struct Box
{
  OdInt32 x0, y0, x1, y1;
  Box(const OdGsDeviceRect& r)
    : x0(std::min(r.m_min.x, r.m_max.x)), y0(std::min(r.m_min.y, r.m_max.y)), x1(std::max(r.m_min.x, r.m_max.x)),
      y1(std::max(r.m_min.y, r.m_max.y))
  {
  }
};

void pushRectangle(PDF2dExportDevice& device, const OdGsDeviceRect& r)
{
  const OdInt32 points[8] = {r.m_min.x, r.m_min.y, r.m_max.x, r.m_min.y, r.m_max.x, r.m_max.y, r.m_min.x, r.m_max.y};
  const OdInt32 four = 4;
  device.pushClipRegion(1, &four, points);
}

}  // namespace

// The placed viewport in whole device units.
OdGsDeviceRect PDF2dExportView::placedDeviceRect() const
{
  const OdGsDeviceRectDouble r = Od2dExportView::placedRect(*this);
  return OdGsDeviceRect(odRoundToInt(r.xMin), odRoundToInt(r.yMin), odRoundToInt(r.xMax), odRoundToInt(r.yMax));
}

PDF2dExportView::PDF2dExportView() = default;

PDF2dExportView::~PDF2dExportView() = default;

PDF2dExportDevice* PDF2dExportView::pdfDevice() const { return dynamic_cast<PDF2dExportDevice*>(baseDevice()); }

bool PDF2dExportView::viewportWithinOutput() const
{
  const Box v(placedDeviceRect()), o(baseDevice()->outputRect());
  return v.x0 >= o.x0 && v.x1 <= o.x1 && v.y0 >= o.y0 && v.y1 <= o.y1;
}

void PDF2dExportView::applyTraits()
{
  PDF2dExportDevice* device = pdfDevice();
  if (!device) return;
  const OdGiSubEntityTraitsValues& traits = effectiveTraits();
  const OdUInt32 color = traits.m_color.color();
  if (traits.m_color.colorMethod() == OdCmColorValue::kByColor)
    device->setTrueColor(OdUInt32(OdCmColorValue::red(color)) | (OdUInt32(OdCmColorValue::green(color)) << 8) |
                         (OdUInt32(OdCmColorValue::blue(color)) << 16));
  else
    device->setColorIndex(OdUInt16(OdCmColorValue::colorIndex(color)));
  const double weight = traits.m_lineWeight < 0 ? 0.0 : double(traits.m_lineWeight) / 100.0;
  device->setLineWeightMm(weight);
  device->setLayer(traits.m_layer);
}

void PDF2dExportView::onTraitsModified()
{
  Od2dExportView::onTraitsModified();
  applyTraits();
}

void PDF2dExportView::beginViewVectorization()
{
  Od2dExportView::beginViewVectorization();
  PDF2dExportDevice* device = pdfDevice();
  if (!device) return;
  device->resetGraphicsState();
  device->setLineCapAndJoin(1, 1);
  device->setLineWeightMm(0.0);
  setViewportBorderVisibility(false);
  if (device->backgroundColor() != 0xFFFFFF) {
    const double W = device->width(), H = device->height();
    const OdGePoint2d page[4] = {OdGePoint2d(0, 0), OdGePoint2d(W, 0), OdGePoint2d(W, H), OdGePoint2d(0, H)};
    device->setTrueColor(device->backgroundColor());
    device->outputPolygon(4, page);
  }
  applyTraits();
  OdArray<int> counts;
  OdGePoint2dArray points;
  viewportClipRegion(counts, points);
  if (!counts.isEmpty()) {
    OdArray<OdInt32> loopCounts, devicePoints;
    for (int c : counts) loopCounts.append(c);
    for (const OdGePoint2d& p : points) {
      devicePoints.append(odRoundToIntClamped(p.x));
      devicePoints.append(odRoundToIntClamped(p.y));
    }
    device->pushClipRegion(loopCounts.size(), loopCounts.getPtr(), devicePoints.getPtr());
  } else {
    pushRectangle(*device, placedDeviceRect());
  }
  if (!viewportWithinOutput()) pushRectangle(*device, device->outputRect());
}

void PDF2dExportView::endViewVectorization()
{
  if (PDF2dExportDevice* device = pdfDevice()) {
    device->finishViewOutput();
    if (!viewportWithinOutput()) device->popClipRegion();
    device->popClipRegion();
  }
  Od2dExportView::endViewVectorization();
}

void PDF2dExportView::outputTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                         const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                         const OdGiTextStyle* style, bool, const Od2dExportTextFont&,
                                         const OdArray<OdUInt16>* codes)
{
  PDF2dExportDevice* device = pdfDevice();
  if (!device || !style || style->isShxFont() || !device->exporter()) return;
  PDFFontPtr font;
  const OdAnsiString name = device->findTrueTypeFont(*style, font);
  if (name.isEmpty() || font.isNull()) return;
  font->requireItem("Subtype", kPDFName);
  OdArray<OdUInt16> own;
  if (!codes) {
    for (OdInt32 i = 0; i < length; ++i) own.append(OdUInt16(msg[i]));
    codes = &own;
  }
  device->writeTrueTypeText(name, position, direction, upVector, *codes, *style, raw);
  if (!codes->isEmpty()) device->exporter()->fontOptimizer().registerCodes(font.get(), *codes);
}
