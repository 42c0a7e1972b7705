// ExGsBitmapVectorizeView.
#include "graphics/devices/bitmap/ExGsBitmapVectorizeView.h"
#include "graphics/devices/bitmap/GDI_BMP.h"

// The object is painted into a bitmap and sent through the view's image path, at one bitmap pixel
// per device pixel by default.
void ExGsBitmapVectorizeView::ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                          const OdRxObject* drawable, bool, bool)
{
  if (mode() >= OdGiRenderMode(2)) return;
  onTraitsModified();
  odGsDrawOwnerDrawnAsImage(*this, origin, u, v, drawable);
}
