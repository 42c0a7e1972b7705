// OdRxDispatchDictionary: a dictionary that is a face of the object itself. Each entry is a
// descriptor (OdRxPropDesc) in a table kept once per class; reading an entry calls the
// descriptor's getter on the object, writing it calls the setter, so a write acts at once. Keys,
// ids, their order and the case rule are the table's; the set of entries is fixed.
#pragma once
#include "graphics/devices/bitmap/OdRxPropDesc.h"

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

