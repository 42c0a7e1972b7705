#include "export/2d/Od2dExportView.h"

#include <cmath>

#include "geometry/OdGeVector3d.h"

Od2dExportView::Od2dExportView() = default;

Od2dExportView::~Od2dExportView() = default;

Od2dExportDevice* Od2dExportView::exportDevice() const { return dynamic_cast<Od2dExportDevice*>(baseDevice()); }

bool Od2dExportView::hasRotatedAxes(OdGeVector3d xAxis, OdGeVector3d yAxis) const
{
  return !(xAxis.isParallelTo(OdGeVector3d::kXAxis) && yAxis.isParallelTo(OdGeVector3d::kYAxis));
}

void Od2dExportView::outputTrueTypeText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*,
                                        OdInt32, bool, const OdGiTextStyle*, bool, const Od2dExportTextFont&,
                                        const OdArray<OdUInt16>*)
{
}

OdGsDeviceRectDouble Od2dExportView::placedRect(const OdGsView& view)
{
  OdGsDeviceRectDouble r;
  view.getViewport(r);
  if (const OdGiViewport* viewport = dynamic_cast<const OdGiViewport*>(&view)) {
    OdGePoint2d lowerLeft, upperRight;
    viewport->getViewportDcCorners(lowerLeft, upperRight);
    r = OdGsDeviceRectDouble(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y);
  }
  return r;
}

// A viewport less than a pixel wide or high is not drawn.
void Od2dExportView::update()
{
  const OdGsDeviceRectDouble r = placedRect(*this);
  if (int(std::fabs(r.xMax - r.xMin)) == 0 || int(std::fabs(r.yMax - r.yMin)) == 0) return;
  OdGsBaseVectorizeView::update();
}

// The view is drawn flat: this system has no hidden-line remover, so every mode that reaches the
// vectors is drawn as 2D-optimized (shaded views with a raster device were rendered before).
void Od2dExportView::beginViewVectorization()
{
  if (mode() != k2DOptimized) {
    m_renderMode = k2DOptimized;
  }
  OdGsBaseVectorizeView::beginViewVectorization();
  // Texts reach the device whole instead of being broken into geometry by the clipper.
  setDrawContextFlags(0x4 | 0x10, false);
  if (Od2dExportDevice* device = exportDevice()) {
    device->setDrawContext(this);
    device->setSimplifierDeviation(this);
  }
}

void Od2dExportView::endViewVectorization()
{
  OdGsBaseVectorizeView::endViewVectorization();
  if (Od2dExportDevice* device = exportDevice()) {
    device->setDrawContext(nullptr);
    device->setSimplifierDeviation(nullptr);
  }
}

void Od2dExportView::onTraitsModified()
{
  OdGsBaseVectorizeView::onTraitsModified();
  if (Od2dExportDevice* device = exportDevice()) device->setTraits(effectiveTraits());
}
