// The bitmap device module.
#include "graphics/devices/bitmap/BitmapModule.h"
#include "graphics/devices/bitmap/ExBitmap2ScreenDevice.h"
#include "graphics/devices/bitmap/ExBitmapDevice.h"
#include "graphics/devices/bitmap/ExGsBitmapVectorizeView.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
// Both view factories end here, so the window device and the off-screen device work with the same
// view class.
OdGsViewPtr newBitmapView()
{
  auto view = OdRxObjectImpl<ExGsBitmapVectorizeView>::createObject();
  // The returned pointer refers to the OdGsView base of the same object and takes its own
  // reference before the local one is given up.
  return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
}
}  // namespace

OdGsDevicePtr BitmapModule::createDeviceObject()
{
  // The device leaves its reference counting pure virtual, so it can only be created through the
  // OdRxObjectImpl wrapper.
  return OdRxObjectImpl<ExBitmap2ScreenDevice, OdGsDevice>::createObject();
}

OdGsDevicePtr BitmapModule::createBitmapDeviceObject()
{
  return OdRxObjectImpl<ExBitmapDevice, OdGsDevice>::createObject();
}

OdGsViewPtr BitmapModule::createViewObject() { return newBitmapView(); }
OdGsViewPtr BitmapModule::createBitmapViewObject() { return newBitmapView(); }

OdRxModule* odBitmapModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<BitmapModule>::createModule(moduleName);
}
