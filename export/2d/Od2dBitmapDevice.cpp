/*
 * Finds a graphics module by name to get a bitmap device from it, and gives the layout's views to
 * such a device only when one of them needs shading. Each step that yields nothing returns a null
 * device, which callers must test for.
 */
#include "export/2d/Od2dBitmapDevice.h"

#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"

OdGsDevicePtr od2dBitmapDevice(const OdString& moduleName, bool skipFailed)
{
  OdRxDynamicLinker* linker = odRuntimeIsRunning() ? odRuntimeLinker() : nullptr;
  if (!linker) return OdGsDevicePtr();
  OdRxModulePtr module;
  try {
    module = linker->acquireModule(moduleName, true);
  } catch (const OdError&) {
    if (!skipFailed) throw;
    return OdGsDevicePtr();
  }
  // A null module and one of another class both give null here, so a single test covers the two.
  OdGsModule* graphics = dynamic_cast<OdGsModule*>(module.get());
  return graphics ? graphics->createBitmapDevice() : OdGsDevicePtr();
}

OdGsDevicePtr od2dShadedLayoutDevice(OdGsDevice* layoutDevice, OdGiContextForDbDatabase* context, bool skipFailed)
{
  bool shaded = false;
  // The loop ends at the first shaded view.
  for (int i = 0; i < layoutDevice->numViews() && !shaded; ++i) shaded = layoutDevice->viewAt(i)->mode() > kHiddenLine;
  if (!shaded) return OdGsDevicePtr();
  OdGsDevicePtr bitmap = od2dBitmapDevice(OD_T("WinBitmap.txv"), skipFailed);
  if (bitmap.isNull()) return OdGsDevicePtr();
  return odGsSetupActiveLayoutViews(bitmap.get(), context);
}
