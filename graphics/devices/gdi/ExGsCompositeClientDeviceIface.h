// ExGsCompositeClientDeviceIface: what a composite host would drive a device through: whether an
// update only regenerates geometry, and a flag reserved for the host. No composite host exists
// in this system; the flags are only stored and answered.
#pragma once
#include "platform/PlatformTypes.h"

class ExGsCompositeClientDeviceIface
{
public:
  virtual ~ExGsCompositeClientDeviceIface() = default;
  virtual bool updateGeometryOnly() const { return (m_flags & 1) != 0; }
  virtual void setUpdateGeometryOnly(bool on) { m_flags = on ? (m_flags | 1u) : (m_flags & ~1u); }
  virtual bool reservedClientFlag() const { return (m_flags & 2) != 0; }
  virtual void setReservedClientFlag(bool on) { m_flags = on ? (m_flags | 2u) : (m_flags & ~2u); }
  virtual bool reservedQueryA() const { return false; }
  virtual bool reservedQueryB() const { return false; }
  virtual void reservedCall(void*) {}

private:
  OdUInt32 m_flags = 0;
};
