// The GDI device module.
#include "graphics/devices/gdi/WinGDIModule.h"
#include "graphics/devices/bitmap/ExGsScreenDevice.h"
#include "graphics/devices/gdi/ExGDIVectorizeView.h"
#include "graphics/devices/gdi/ExGsGDIBitmapVectorizeDevice.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
// Makes the module's objects: a window device, an off-screen device, and views of one class for
// both. The entry function makes the module itself.
OdGsViewPtr newGdiView()
{
  auto view = OdRxObjectImpl<ExGDIVectorizeView>::createObject();
  return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
}
}  // namespace

OdGsDevicePtr WinGDIModule::createDeviceObject()
{
  // The window device is created inside the screen-device layer; the off-screen device below is
  // created without it.
  return OdRxObjectImpl<ExGsScreenDevice<ExGsGDIVectorizeDevice>, OdGsDevice>::createObject();
}

OdGsDevicePtr WinGDIModule::createBitmapDeviceObject()
{
  return OdRxObjectImpl<ExGsGDIBitmapVectorizeDevice, OdGsDevice>::createObject();
}

OdGsViewPtr WinGDIModule::createViewObject() { return newGdiView(); }
OdGsViewPtr WinGDIModule::createBitmapViewObject() { return newGdiView(); }

OdRxModule* odWinGdiModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<WinGDIModule>::createModule(moduleName);
}
