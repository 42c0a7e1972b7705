// ExGsBitmapVectorizeView: the view of the bitmap module's devices: the rasterising view plus
// objects that paint themselves into a device context (OLE frames), drawn as images.
#pragma once
#include "graphics/devices/bitmap/OdGsBitmapVectorizeView.h"

class ExGsBitmapVectorizeView : public OdGsBitmapVectorizeView
{
public:
  // In wireframe and hidden-line modes only; the flags are not used.
  void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdRxObject* drawable, bool dcAligned = true, bool allowClipping = false) override;
};
