// OdRxClassesDictionaryImpl: the classes a drawing uses, by class name. Keys order by
// their UTF-16 code units (case matters); a removed class never gives its id to another.
#pragma once
#include <vector>
#include "platform/sync/OdMutex.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"

class OdRxClassesDictionaryImpl : public OdRxDictionary
{
public:
  OdRxClassesDictionaryImpl();
  ~OdRxClassesDictionaryImpl() override;

  void reserveEntries(OdUInt32 count) override;
  OdRxObjectPtr valueById(OdUInt32 id) const override;
  OdRxObjectPtr valueByKey(const OdString& key) const override;
  OdRxObjectPtr replaceById(OdUInt32 id, OdRxObject* object) override;
  OdRxObjectPtr insertOrReplace(const OdString& key, OdRxObject* object, OdUInt32* id = nullptr) override;
  bool renameEntry(OdUInt32 id, const OdString& newKey) override;
  // The removals keep every other id; a slot in the middle stays empty for good (it is
  // still counted). They take no lock: the caller serialises them.
  OdRxObjectPtr eraseById(OdUInt32 id) override;
  OdRxObjectPtr eraseByKey(const OdString& key) override;
  bool containsId(OdUInt32 id) const override;
  bool containsKey(const OdString& key) const override;
  OdUInt32 idOfKey(const OdString& key) const override;
  OdString keyOfId(OdUInt32 id) const override;
  OdUInt32 entryCount() const override;
  // The iterator holds the dictionary's lock until it is destroyed.
  OdRxDictionaryIteratorPtr createIterator(int kind = kOdRxDictIterSorted) const override;
  bool comparesCase() const override;

  // Class numbers of files: a new item that is not entered in the sorted index (its id is
  // returned), and the sorted slot of a key made to hold another id (false when the key is
  // absent).
  OdUInt32 appendUnindexed(const OdString& key, OdRxObject* value);
  bool repointKey(const OdString& key, OdUInt32 id);

  // The lock of all operations but the removals (re-entrant for its thread).
  OdMutex& mutex() const { return m_mutex; }

  struct Item
  {
    OdString key;
    OdRxObjectPtr value;
    OdInt32 nextFree = -1;
  };
  // For the iterators: items by id and ids in key order (sorted first).
  const std::vector<Item>& items() const { return m_items; }
  const std::vector<OdUInt32>& sortedIds() const;

private:
  // Position in the sorted index of the first id whose key is not below the key.
  size_t lowerBound(const OdString& key) const;
  // The sorted position of the key, or the index size when absent.
  size_t findSorted(const OdString& key) const;
  void sortIndex() const;
  OdRxObjectPtr eraseAt(size_t sortedPosition);

  std::vector<Item> m_items;
  mutable std::vector<OdUInt32> m_sorted;
  mutable bool m_isSorted = true;
  OdInt32 m_freeHead = -1;
  OdUInt32 m_freeCount = 0;
  mutable OdMutex m_mutex;
};
