// ExGDIVectorizeView: the view of the GDI devices. Its conveyor ends, past the hidden-line
// remover (on in render mode 2 with the device's EnableSoftwareHLR), in the device's GDI output
// stage; it keeps drawing inside its clip region (or its rectangle) on the device, turns the
// traits of each entity into the stage's colour, pen and brush, and lets objects that paint
// themselves draw into the device's context. Render modes above 2 draw as wireframe.
#pragma once
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"

class ExGsGDIVectorizeDevice;
class ExGiGDIGeometry;

class ExGDIVectorizeView : public OdGsBaseVectorizeView
{
public:
  ExGDIVectorizeView();
  ~ExGDIVectorizeView() override;

  // Modes above 2 become 1; 2 becomes 1 unless the device's EnableSoftwareHLR is on.
  void setMode(OdGiRenderMode mode) override;
  void beginViewVectorization() override;
  void endViewVectorization() override;
  // After the base step: colour, fading, line width, line type and fill of what follows; with
  // a plot style in force (a 2D view, not dragging), the plot style's colour, width and end style.
  void onTraitsModified() override;
  // Draws at once into the device's context (nothing while DrawSelection is on).
  void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdRxObject* drawable, bool dcAligned = true, bool allowClipping = false) override;

  // The device this view draws into, or null when it is on another kind of device.
  ExGsGDIVectorizeDevice* gdiDevice() const;
  bool removesHiddenLines() const;

private:
  // The drawing context when plot styles apply to this view's traits, else null.
  const OdGiContext* plotStyleContext() const;

  OdGiHLRemoverPtr m_pHLRemover;
  bool m_bClipPushed = false;
};
