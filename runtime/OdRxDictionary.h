// OdRxDictionary: maps string keys to reference-counted objects; every entry has an
// id that stays valid while the entry lives.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdRxDictionaryIterator;
typedef OdSmartPtr<OdRxDictionaryIterator> OdRxDictionaryIteratorPtr;

// Iterator kinds of createIterator.
enum OdRx_DictIterType
{
  kOdRxDictIterSorted = 0,      // key order
  kOdRxDictIterSequential = 1,  // ascending ids
  kOdRxDictIterReversed = 2     // descending ids
};

const OdUInt32 kOdRxDictNoId = 0xFFFFFFFF;

class OdRxDictionary : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxDictionary);

  // A capacity hint; does nothing.
  virtual void reserveEntries(OdUInt32 count) = 0;
  // The object of a slot (reference added); null for a freed slot or an id past the end.
  virtual OdRxObjectPtr valueById(OdUInt32 id) const = 0;
  virtual OdRxObjectPtr valueByKey(const OdString& key) const = 0;
  // Stores into a slot and returns the previous object; code 26 for an id past the end.
  virtual OdRxObjectPtr replaceById(OdUInt32 id, OdRxObject* object) = 0;
  // Returns the previous object (null for a new key); the entry's id goes to *id.
  virtual OdRxObjectPtr insertOrReplace(const OdString& key, OdRxObject* object, OdUInt32* id = nullptr) = 0;
  // False, changing nothing, for an id past the end.
  virtual bool renameEntry(OdUInt32 id, const OdString& newKey) = 0;
  virtual OdRxObjectPtr eraseById(OdUInt32 id) = 0;
  virtual OdRxObjectPtr eraseByKey(const OdString& key) = 0;
  virtual bool containsId(OdUInt32 id) const = 0;
  virtual bool containsKey(const OdString& key) const = 0;
  // kOdRxDictNoId when absent.
  virtual OdUInt32 idOfKey(const OdString& key) const = 0;
  // The key of a slot (also of a freed one); OdError_InvalidIndex past the end.
  virtual OdString keyOfId(OdUInt32 id) const = 0;
  virtual OdUInt32 entryCount() const = 0;
  // Null for an unknown kind.
  virtual OdRxDictionaryIteratorPtr createIterator(int kind = kOdRxDictIterSorted) const = 0;
  // True when keys compare with case (A orders below a).
  virtual bool comparesCase() const = 0;
};
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

// A new dictionary with case-insensitive keys (the platform's word-sort collation)
// whose every operation holds its own critical section; for the root, class and
// service dictionaries.
OdRxDictionaryPtr odCreateLockedDictionary();
// A new dictionary with case-sensitive keys and no lock (the pseudo-constructor of
// OdRxDictionary).
OdRxObjectPtr odCreateCaseSensitiveDictionary();
// Any of the four kinds.
OdRxDictionaryPtr odCreateRxDictionary(bool caseSensitive, bool locked);
