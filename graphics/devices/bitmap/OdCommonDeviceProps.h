// Device property dictionaries. A device publishes its settings as named properties: asked for
// `properties`, it answers a dictionary that is a face of the device itself. Each entry is a
// descriptor (OdRxPropDesc) in a table kept once per device class; reading an entry calls the
// descriptor's getter on the device, writing it calls the setter, so a write acts at once.
// Keys, ids, their order and the case rule are the table's; the set of properties is fixed.
// OdCommonDeviceProps holds the five settings every output device shares.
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

// Answers the dictionary operations through the descriptor table of the object's class.
class OdRxDispatchDictionary : public OdRxDictionary
{
public:
  void reserveEntries(OdUInt32) override {}
  // The property's current value; null for an id or key the device does not have.
  OdRxObjectPtr valueById(OdUInt32 id) const override;
  OdRxObjectPtr valueByKey(const OdString& key) const override;
  // Reads the current value, then sets the new one, and answers the value read first;
  // OdError eInvalidInput for an id or key the device does not have (the id is not written).
  OdRxObjectPtr replaceById(OdUInt32 id, OdRxObject* value) override;
  OdRxObjectPtr insertOrReplace(const OdString& key, OdRxObject* value, OdUInt32* id = nullptr) override;
  // OdError eNotApplicable: the set of properties is fixed.
  bool renameEntry(OdUInt32 id, const OdString& newKey) override;
  OdRxObjectPtr eraseById(OdUInt32 id) override;
  OdRxObjectPtr eraseByKey(const OdString& key) override;
  bool containsId(OdUInt32 id) const override;
  bool containsKey(const OdString& key) const override;
  OdUInt32 idOfKey(const OdString& key) const override;
  OdString keyOfId(OdUInt32 id) const override;
  OdUInt32 entryCount() const override;
  // Walks the table; each object is the property's current value.
  OdRxDictionaryIteratorPtr createIterator(int kind = kOdRxDictIterSorted) const override;
  bool comparesCase() const override;

  // The descriptors of the object's class by name (not referenced for the caller).
  virtual OdRxDictionary* propertyDescriptors() const = 0;

  // This face with a reference added when asked for OdRxDictionary, else null: the query step
  // of a device whose properties are itself.
  OdRxObject* dictionaryFace(const OdRxClass* cls) const;

protected:
  OdRxPropDesc* descriptor(OdUInt32 id) const;
};

class OdCommonDeviceProps : public OdRxDispatchDictionary
{
public:
  OdRxDictionary* propertyDescriptors() const override;
  // Puts "DoubleBufferEnabled", "DrawSelection", "DrawDragging", "BlocksCache" and
  // "EnableMultithread" into the table, in this order; a device class adds its own after them.
  virtual void fillPropertyDescriptors(OdRxDictionary* table) const;

  bool drawSelection() const { return m_bDrawSelection; }
  void setDrawSelection(bool on) { m_bDrawSelection = on; }
  bool doubleBufferEnabled() const { return m_bDoubleBufferEnabled; }
  void setDoubleBufferEnabled(bool on) { m_bDoubleBufferEnabled = on; }
  bool drawDragging() const { return m_bDrawDragging; }
  void setDrawDragging(bool on) { m_bDrawDragging = on; }
  bool blocksCache() const { return m_bBlocksCache; }
  void setBlocksCache(bool on) { m_bBlocksCache = on; }
  bool enableMultithread() const { return m_bEnableMultithread; }
  void setEnableMultithread(bool on) { m_bEnableMultithread = on; }

protected:
  // The class's table: made on the first call, filled by this object's fillPropertyDescriptors.
  OdRxDictionary* tableOf(OdRxDictionaryPtr& table) const;

private:
  bool m_bDrawSelection = false;
  bool m_bDoubleBufferEnabled = true;
  bool m_bDrawDragging = false;
  bool m_bBlocksCache = false;
  bool m_bEnableMultithread = false;
};

// Helpers of the descriptors: boxed values and the typed reading of a boxed value. A value that
// is not a boxed variant raises OdError_NotThatKindOfClass; one of another type
// OdError_InvalidVariantType.
OdRxObjectPtr odBoxBool(bool value);
OdRxObjectPtr odBoxInt32(OdInt32 value);
bool odUnboxBool(const OdRxObject* value);
OdInt32 odUnboxInt32(const OdRxObject* value);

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
