// BitmapModule: the graphics module "WinBitmap.txv", which turns views into pixels without any
// graphics hardware. Its device is the window device ExBitmap2ScreenDevice, its bitmap device the
// off-screen ExBitmapDevice, and both draw through the bitmap view.
#pragma once
#include "graphics/gs/OdGsBaseModule.h"

class BitmapModule : public OdGsBaseModule
{
public:
  // Holds the graphics core module while it is started.
  void initApplication() override { OdGsBaseModule::initApplication(); }
  void uninitApplication() override { OdGsBaseModule::uninitApplication(); }

protected:
  OdGsDevicePtr createDeviceObject() override;
  OdGsViewPtr createViewObject() override;
  OdGsDevicePtr createBitmapDeviceObject() override;
  OdGsViewPtr createBitmapViewObject() override;
};

// The entry function of the static module table.
OdRxModule* odBitmapModuleEntry(const OdString& moduleName);
