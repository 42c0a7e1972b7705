// ExBitmap2ScreenDevice: the window device of the bitmap module. It renders with the software
// rasteriser into its frame and, after every update, copies the frame to the origin of the
// window's device context held at that time ("WindowHDC"). It builds no palette and never takes
// a context from the window on its own. Properties: those of the window device base, then
// "EnableSoftwareHLR".
#pragma once
#include "graphics/devices/bitmap/ExBitmap2ScreenDeviceBase.h"
#include "graphics/devices/bitmap/ExGsScreenDevice.h"

class ExBitmap2ScreenDevice : public ExGsScreenDevice<ExBitmap2ScreenDeviceBase>
{
public:
  ExBitmap2ScreenDevice() = default;
  ~ExBitmap2ScreenDevice() override;

  // One count for every face: OdRxObjectImpl supplies it.
  void addRef() override = 0;
  void release() override = 0;
  OdInt32 numRefs() const override = 0;
  OdRxClass* isA() const override;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;

  OdSmartPtr<OdRxDictionary> properties() override;
  OdRxDictionary* propertyDescriptors() const override;
  void fillPropertyDescriptors(OdRxDictionary* table) const override;

  // The bitmap update, then the copy of the whole frame to (0, 0) of the window's context; a
  // copy that cannot be made (no context, no section) is skipped.
  void update(OdGsDeviceRect* updatedRect = nullptr) override;

private:
  void copyToWindow();
};
