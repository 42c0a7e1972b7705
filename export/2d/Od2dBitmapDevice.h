// The bitmap device the exporters draw shaded viewports with: a device of a graphics module
// loaded by name, and the current layout's views set up on one when a view of it is shaded.
#pragma once
#include "graphics/gs/OdGsDevice.h"
#include "runtime/OdString.h"

class OdGiContextForDbDatabase;

// A new bitmap device of the graphics module of the name (loaded when it is not); null when
// the kit does not run, the module is not there or is no graphics module, or it makes none. A
// module that fails to start raises its error, or with `skipFailed` counts as not there.
OdGsDevicePtr od2dBitmapDevice(const OdString& moduleName, bool skipFailed);

// When a view of the layout device is drawn in a shaded mode, the current layout's views set
// up on a new device of the bitmap module "WinBitmap.txv" (a module that fails to start as
// od2dBitmapDevice takes it); null when no view is shaded or the module gives no device.
OdGsDevicePtr od2dShadedLayoutDevice(OdGsDevice* layoutDevice, OdGiContextForDbDatabase* context, bool skipFailed);
