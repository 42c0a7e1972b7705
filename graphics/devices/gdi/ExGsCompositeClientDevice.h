// ExGsCompositeClientDevice: a device that a composite host could drive. Bit 0x100 of the
// device's flags says so; bit 0x200 would mark a device driven by a host, which nothing sets
// here, so updates always run the device's own way.
#pragma once
#include "geometry/OdGsDeviceRect.h"
#include "graphics/devices/gdi/ExGsCompositeClientDeviceIface.h"

template <class T>
class ExGsCompositeClientDevice : public T, public ExGsCompositeClientDeviceIface
{
public:
  enum { kCompositeClient = 0x100, kDrivenByHost = 0x200 };
  ExGsCompositeClientDevice() { this->setDeviceOption(kCompositeClient, true); }
  bool drivenByHost() const { return (this->deviceFlags() & kDrivenByHost) != 0; }

  void update(OdGsDeviceRect* updatedRect = nullptr) override
  {
    if (drivenByHost() && this->supportPartialUpdate()) {
      if (updateGeometryOnly()) this->updateGeometry();
      return;
    }
    T::update(updatedRect);
  }
  void updateGeometry() override
  {
    if (drivenByHost() && !updateGeometryOnly()) return;
    T::updateGeometry();
  }
};
