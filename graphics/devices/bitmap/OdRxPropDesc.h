// OdRxPropDesc: the description of one named property of a device: its name, and the getter and
// setter that act on the device it is given. OdRxPropDescOf builds one from two functions;
// boolean and integer values travel boxed in variants.
#pragma once
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdString.h"

class OdRxPropDesc : public OdRxObject
{
public:
  virtual OdString name() const = 0;
  // The property of `object` (the dispatch face of a device).
  virtual OdRxObjectPtr getValue(const OdRxObject* object) const = 0;
  virtual void setValue(OdRxObject* object, const OdRxObject* value) const = 0;
};
typedef OdSmartPtr<OdRxPropDesc> OdRxPropDescPtr;

// Helpers of the descriptors: boxed values and the typed reading of a boxed value. A value that
// is not a boxed variant raises OdError_NotThatKindOfClass; one of another type
// OdError_InvalidVariantType.
OdRxObjectPtr odBoxBool(bool value);
OdRxObjectPtr odBoxInt32(OdInt32 value);
OdRxObjectPtr odBoxInt64(OdInt64 value);
bool odUnboxBool(const OdRxObject* value);
OdInt32 odUnboxInt32(const OdRxObject* value);
OdInt64 odUnboxInt64(const OdRxObject* value);

// A descriptor over a getter and a setter of a device class Device, which derives from the
// dispatch face it is reached through.
template <class Device>
class OdRxPropDescOf : public OdRxPropDesc
{
public:
  typedef OdRxObjectPtr (*Getter)(const Device& device);
  typedef void (*Setter)(Device& device, const OdRxObject* value);
  OdRxPropDescOf(const OdChar* name, Getter get, Setter set) : m_name(name), m_get(get), m_set(set) {}
  OdString name() const override { return m_name; }
  OdRxObjectPtr getValue(const OdRxObject* object) const override { return m_get(deviceOf(object)); }
  void setValue(OdRxObject* object, const OdRxObject* value) const override
  {
    m_set(const_cast<Device&>(deviceOf(object)), value);
  }

private:
  static const Device& deviceOf(const OdRxObject* object);
  const OdChar* m_name;
  Getter m_get;
  Setter m_set;
};

// Adds one descriptor to a table.
template <class Device>
void odAddPropDesc(OdRxDictionary* table, const OdChar* name, typename OdRxPropDescOf<Device>::Getter get,
                   typename OdRxPropDescOf<Device>::Setter set);

template <class Device>
const Device& OdRxPropDescOf<Device>::deviceOf(const OdRxObject* object)
{
  const Device* device = dynamic_cast<const Device*>(object);
  if (!device) throw OdError_NotThatKindOfClass(object ? object->isA() : nullptr, nullptr);
  return *device;
}

template <class Device>
void odAddPropDesc(OdRxDictionary* table, const OdChar* name, typename OdRxPropDescOf<Device>::Getter get,
                   typename OdRxPropDescOf<Device>::Setter set)
{
  OdSmartPtr<OdRxPropDesc> desc = OdRxObjectImpl<OdRxPropDescOf<Device>, OdRxPropDesc>::createObject(name, get, set);
  table->insertOrReplace(OdString(name), desc.get());
}
