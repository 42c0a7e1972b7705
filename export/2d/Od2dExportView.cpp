#include "export/2d/Od2dExportView.h"
#include "graphics/devices/bitmap/GDI_BMP.h"

#include <cmath>

#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"

// The exports do not change a layer while a page draws: a layer's traits are taken once a pass.
Od2dExportView::Od2dExportView() : m_pHLRemover(OdGiHLRemover::createObject())
{
  keepTakenLayers(true);
  m_pHLRemover->input().addSource(m_pToDevice->output());
}

Od2dExportView::~Od2dExportView()
{
  odGiHLRemoverDetach(*m_pHLRemover, m_pToDevice->output());
  m_pToDevice->output().setDestination(OdGiEmptyGeometry::kVoid());
}

bool Od2dExportView::removesHiddenLines() const
{
  const Od2dExportDevice* device = exportDevice();
  return mode() == kHiddenLine && device && device->isHlrSupported();
}

void Od2dExportView::attachToDevice(OdGsBaseVectorizeDevice* device, const OdGsViewClientInfo* info, bool flag)
{
  OdGsBaseVectorizeView::attachToDevice(device, info, flag);
  m_exportDevice = dynamic_cast<Od2dExportDevice*>(device);
}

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
  if (const OdGsBaseVectorizeView* placed = dynamic_cast<const OdGsBaseVectorizeView*>(&view)) {
    OdGePoint2d lowerLeft, upperRight;
    placed->deviceCorners(lowerLeft, upperRight);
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

// Hidden-line views keep their mode when the device removes hidden lines; every other mode that
// reaches the vectors is drawn as 2D-optimized (shaded views with a raster device were rendered
// before).
void Od2dExportView::beginViewVectorization()
{
  if (mode() != k2DOptimized && !removesHiddenLines()) {
    m_renderMode = k2DOptimized;
  }
  OdGsBaseVectorizeView::beginViewVectorization();
  // Texts reach the device whole instead of being broken into geometry by the clipper.
  setDrawContextFlags(0x4 | 0x10, false);
  if (Od2dExportDevice* device = exportDevice()) {
    device->setDrawContext(this);
    device->setSimplifierDeviation(this);
    // The remover sits between the device transform and the device (enabling it rewires them).
    m_pHLRemover->output().setDestination(device->destGeometry());
    m_pHLRemover->setDeviation(this);
    // The eye looks down its -z axis: nearer is larger eye z, and smaller device z when the
    // transform to the device turns z over.
    const OdGeMatrix3d eyeToDevice = screenMatrix() * projectionMatrix();
    m_pHLRemover->setZInverted(eyeToDevice[2][2] < 0.0);
    odGiHLRemoverStart(*m_pHLRemover, this, removesHiddenLines());
  }
}

void Od2dExportView::endViewVectorization()
{
  // What was collected is drawn now, its visible parts only.
  odGiHLRemoverFinish(*m_pHLRemover);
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

// Objects that paint themselves are pictures of a flat view: a view that keeps another mode
// (hidden-line removal) leaves them out, also from what the page's fit measures. Every other
// mode is drawn 2D-optimized.
void Od2dExportView::ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                 const OdRxObject* drawable, bool, bool)
{
  if (removesHiddenLines()) return;
  odGsDrawOwnerDrawnAsImage(*this, origin, u, v, drawable, ownerDrawPixelsPerUnit());
}
