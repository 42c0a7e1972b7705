// WinGDIModule: the graphics module "WinGDI.txv", whose devices draw through the graphics-device
// layer: a window device that draws into a window's context and an off-screen device that
// draws into a DIB section of its own, both with the GDI view.
#pragma once
#include "graphics/gs/OdGsBaseModule.h"

class WinGDIModule : public OdGsBaseModule
{
protected:
  OdGsDevicePtr createDeviceObject() override;
  OdGsViewPtr createViewObject() override;
  OdGsDevicePtr createBitmapDeviceObject() override;
  OdGsViewPtr createBitmapViewObject() override;
};

// The entry function of the static module table.
OdRxModule* odWinGdiModuleEntry(const OdString& moduleName);
