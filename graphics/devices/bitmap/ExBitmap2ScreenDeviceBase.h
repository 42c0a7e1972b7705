// ExBitmap2ScreenDeviceBase: the window device base joined to the rasterising device: the part
// of the bitmap-to-window device below its screen context handling. It never takes a context of
// its own.
#pragma once
#include "graphics/devices/bitmap/ExGsWin32Device.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeDevice.h"

class ExBitmap2ScreenDeviceBase : public ExGsWin32Device, public OdGsBitmapVectorizeDevice
{
public:
  void createContext() override {}
};
