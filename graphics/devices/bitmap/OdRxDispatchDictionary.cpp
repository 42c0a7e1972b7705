// The dictionary face of an object over its class's descriptor table.
#include "graphics/devices/bitmap/OdRxDispatchDictionary.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionaryIterator.h"

namespace
{
// Walks the descriptor table; each object is the property's value on the device.
class DispatchIterator : public OdRxDictionaryIterator
{
public:
  DispatchIterator(const OdRxDispatchDictionary* owner, OdRxDictionaryIteratorPtr table)
      : m_owner(owner), m_hold(owner), m_table(table)
  {
  }
  bool atEnd() const override { return m_table->atEnd(); }
  bool advance() override { return m_table->advance(); }
  // The value is read through the owner on each call and not kept, so a value set during the walk
  // shows the next time this is called.
  OdRxObjectPtr currentObject() const override { return m_owner->valueById(m_table->currentId()); }
  OdString currentKey() const override { return m_owner->keyOfId(m_table->currentId()); }
  OdUInt32 currentId() const override { return m_table->currentId(); }

private:
  // Used for the calls above because m_hold is typed as a plain object; both are set from the same
  // constructor argument, and this pointer stays valid only while m_hold does.
  const OdRxDispatchDictionary* m_owner;
  OdRxObjectPtr m_hold;   // holds the owner
  OdRxDictionaryIteratorPtr m_table;
};
}  // namespace

OdRxObject* OdRxDispatchDictionary::dictionaryFace(const OdRxClass* cls) const
{
  // Only the exact OdRxDictionary class matches; a class derived from it gets null.
  if (!cls || cls != OdRxDictionary::desc()) return nullptr;
  // The query is const but the face can be written through, so constness is dropped here.
  OdRxDispatchDictionary* face = const_cast<OdRxDispatchDictionary*>(this);
  // This reference belongs to the caller, who gets a raw pointer and must release it.
  face->addRef();
  return face;
}

OdRxPropDesc* OdRxDispatchDictionary::descriptor(OdUInt32 id) const
{
  // An empty slot and an entry that is not an OdRxPropDesc both end as null. The local reference
  // goes on return, so the result must not outlive its entry in the table.
  OdRxObjectPtr found = propertyDescriptors()->valueById(id);
  return dynamic_cast<OdRxPropDesc*>(found.get());   // the table holds it
}

OdRxObjectPtr OdRxDispatchDictionary::valueById(OdUInt32 id) const
{
  OdRxPropDesc* desc = descriptor(id);
  return desc ? desc->getValue(this) : OdRxObjectPtr();
}

OdRxObjectPtr OdRxDispatchDictionary::valueByKey(const OdString& key) const { return valueById(idOfKey(key)); }

OdRxObjectPtr OdRxDispatchDictionary::replaceById(OdUInt32 id, OdRxObject* value)
{
  // The range test runs first, so the table is not asked for an id past its end: with 5 entries,
  // ids 0 to 4 are looked up and 5 goes straight to the error.
  OdRxPropDesc* desc = id < entryCount() ? descriptor(id) : nullptr;
  if (!desc) throw OdError(eInvalidInput);
  // Must come before setValue, which acts on the object at once; afterwards the old value could no
  // longer be read.
  OdRxObjectPtr previous = desc->getValue(this);
  desc->setValue(this, value);
  return previous;
}

OdRxObjectPtr OdRxDispatchDictionary::insertOrReplace(const OdString& key, OdRxObject* value, OdUInt32*)
{
  return replaceById(idOfKey(key), value);
}

// Renaming and erasing throw before reaching the table, which all objects of the class share, so
// one object cannot change the entries of the others.
bool OdRxDispatchDictionary::renameEntry(OdUInt32, const OdString&) { throw OdError(eNotApplicable); }
OdRxObjectPtr OdRxDispatchDictionary::eraseById(OdUInt32) { throw OdError(eNotApplicable); }
OdRxObjectPtr OdRxDispatchDictionary::eraseByKey(const OdString&) { throw OdError(eNotApplicable); }
bool OdRxDispatchDictionary::containsId(OdUInt32 id) const { return propertyDescriptors()->containsId(id); }
bool OdRxDispatchDictionary::containsKey(const OdString& key) const { return propertyDescriptors()->containsKey(key); }
OdUInt32 OdRxDispatchDictionary::idOfKey(const OdString& key) const { return propertyDescriptors()->idOfKey(key); }
OdString OdRxDispatchDictionary::keyOfId(OdUInt32 id) const { return propertyDescriptors()->keyOfId(id); }
OdUInt32 OdRxDispatchDictionary::entryCount() const { return propertyDescriptors()->entryCount(); }
bool OdRxDispatchDictionary::comparesCase() const { return propertyDescriptors()->comparesCase(); }

OdRxDictionaryIteratorPtr OdRxDispatchDictionary::createIterator(int kind) const
{
  OdRxDictionaryIteratorPtr table = propertyDescriptors()->createIterator(kind);
  // A null table iterator is passed on unwrapped, since DispatchIterator dereferences its table
  // without a test.
  if (table.isNull()) return table;
  return OdRxObjectImpl<DispatchIterator, OdRxDictionaryIterator>::createObject(this, table);
}
