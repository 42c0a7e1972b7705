// OdRxClassesDictionaryImpl: items by id, a sorted index by key, removals that keep ids.
#include "database/core/database/OdRxClassesDictionaryImpl.h"

#include <algorithm>

#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Ordinal order of UTF-16 code units as unsigned values.
bool keyLess(const OdString& a, const OdString& b) { return a.compare(b) < 0; }

class ClassesIterator : public OdRxDictionaryIterator
{
public:
  void init(const OdRxClassesDictionaryImpl* owner, int kind)
  {
    m_owner = owner;
    const_cast<OdRxClassesDictionaryImpl*>(m_owner)->addRef();
    m_owner->mutex().lock();
    m_kind = kind;
    if (kind == kOdRxDictIterSorted) m_order = m_owner->sortedIds();
    else {
      for (OdUInt32 i = 0; i < OdUInt32(m_owner->items().size()); ++i) m_order.push_back(i);
      if (kind == kOdRxDictIterReversed) std::reverse(m_order.begin(), m_order.end());
    }
    skipEmpty();
  }
  ~ClassesIterator() override
  {
    if (!m_owner) return;
    m_owner->mutex().unlock();
    const_cast<OdRxClassesDictionaryImpl*>(m_owner)->release();
  }
  bool atEnd() const override { return m_pos >= m_order.size(); }
  bool advance() override
  {
    if (atEnd()) return false;
    ++m_pos;
    skipEmpty();
    return !atEnd();
  }
  OdRxObjectPtr currentObject() const override { return item().value; }
  OdString currentKey() const override { return item().key; }
  OdUInt32 currentId() const override
  {
    if (atEnd()) throw OdError_InvalidIndex();
    return m_order[m_pos];
  }

private:
  const OdRxClassesDictionaryImpl::Item& item() const
  {
    if (atEnd()) throw OdError_InvalidIndex();
    return m_owner->items()[m_order[m_pos]];
  }
  void skipEmpty()
  {
    while (!atEnd() && m_owner->items()[m_order[m_pos]].value.isNull()) ++m_pos;
  }
  const OdRxClassesDictionaryImpl* m_owner = nullptr;
  std::vector<OdUInt32> m_order;
  size_t m_pos = 0;
  int m_kind = 0;
};
}  // namespace

OdRxClassesDictionaryImpl::OdRxClassesDictionaryImpl() = default;
OdRxClassesDictionaryImpl::~OdRxClassesDictionaryImpl() = default;

void OdRxClassesDictionaryImpl::reserveEntries(OdUInt32) {}

void OdRxClassesDictionaryImpl::sortIndex() const
{
  if (m_isSorted) return;
  const std::vector<Item>& items = m_items;
  std::sort(m_sorted.begin(), m_sorted.end(),
            [&items](OdUInt32 a, OdUInt32 b) { return keyLess(items[a].key, items[b].key); });
  m_isSorted = true;
}

const std::vector<OdUInt32>& OdRxClassesDictionaryImpl::sortedIds() const
{
  sortIndex();
  return m_sorted;
}

size_t OdRxClassesDictionaryImpl::lowerBound(const OdString& key) const
{
  sortIndex();
  const std::vector<Item>& items = m_items;
  return size_t(std::lower_bound(m_sorted.begin(), m_sorted.end(), key,
                                 [&items](OdUInt32 id, const OdString& k) { return keyLess(items[id].key, k); }) -
                m_sorted.begin());
}

size_t OdRxClassesDictionaryImpl::findSorted(const OdString& key) const
{
  size_t pos = lowerBound(key);
  if (pos < m_sorted.size() && !keyLess(key, m_items[m_sorted[pos]].key)) return pos;
  return m_sorted.size();
}

OdRxObjectPtr OdRxClassesDictionaryImpl::valueById(OdUInt32 id) const
{
  OdMutexAutoLock lock(m_mutex);
  return id < m_items.size() ? m_items[id].value : OdRxObjectPtr();
}

OdRxObjectPtr OdRxClassesDictionaryImpl::valueByKey(const OdString& key) const
{
  OdMutexAutoLock lock(m_mutex);
  size_t pos = findSorted(key);
  return pos < m_sorted.size() ? m_items[m_sorted[pos]].value : OdRxObjectPtr();
}

OdRxObjectPtr OdRxClassesDictionaryImpl::replaceById(OdUInt32 id, OdRxObject* object)
{
  OdMutexAutoLock lock(m_mutex);
  if (id >= m_items.size()) throw OdError(eKeyNotFound);
  OdRxObjectPtr old = m_items[id].value;
  m_items[id].value = object;
  return old;
}

OdRxObjectPtr OdRxClassesDictionaryImpl::insertOrReplace(const OdString& key, OdRxObject* object, OdUInt32* id)
{
  OdMutexAutoLock lock(m_mutex);
  size_t pos = lowerBound(key);
  if (pos < m_sorted.size() && !keyLess(key, m_items[m_sorted[pos]].key)) {
    OdUInt32 found = m_sorted[pos];
    if (id) *id = found;
    OdRxObjectPtr old = m_items[found].value;
    m_items[found].value = object;
    return old;
  }
  OdUInt32 newId;
  if (m_freeHead >= 0) {
    newId = OdUInt32(m_freeHead);
    m_freeHead = m_items[newId].nextFree;
    --m_freeCount;
  } else {
    newId = OdUInt32(m_items.size());
    m_items.push_back(Item());
  }
  Item& item = m_items[newId];
  item.key = key;
  item.value = object;
  item.nextFree = -1;
  m_sorted.insert(m_sorted.begin() + std::ptrdiff_t(pos), newId);
  if (id) *id = newId;
  return OdRxObjectPtr();
}

OdUInt32 OdRxClassesDictionaryImpl::appendUnindexed(const OdString& key, OdRxObject* value)
{
  OdMutexAutoLock lock(m_mutex);
  Item item;
  item.key = key;
  item.value = value;
  m_items.push_back(item);
  return OdUInt32(m_items.size() - 1);
}

bool OdRxClassesDictionaryImpl::repointKey(const OdString& key, OdUInt32 id)
{
  OdMutexAutoLock lock(m_mutex);
  if (id >= m_items.size()) throw OdError_InvalidIndex();
  size_t pos = findSorted(key);
  if (pos >= m_sorted.size()) return false;
  m_sorted[pos] = id;
  // The slot keeps its place only when the new item carries the same key.
  if (keyLess(m_items[id].key, key) || keyLess(key, m_items[id].key)) m_isSorted = false;
  return true;
}

bool OdRxClassesDictionaryImpl::renameEntry(OdUInt32 id, const OdString& newKey)
{
  OdMutexAutoLock lock(m_mutex);
  if (id >= m_items.size()) return false;
  m_items[id].key = newKey;
  m_isSorted = false;
  return true;
}

OdRxObjectPtr OdRxClassesDictionaryImpl::eraseAt(size_t sortedPosition)
{
  OdUInt32 id = m_sorted[sortedPosition];
  OdRxObjectPtr value = m_items[id].value;
  m_sorted.erase(m_sorted.begin() + std::ptrdiff_t(sortedPosition));
  if (id + 1 == m_items.size()) m_items.pop_back();
  else m_items[id].value = OdRxObjectPtr();
  return value;
}

OdRxObjectPtr OdRxClassesDictionaryImpl::eraseById(OdUInt32 id)
{
  if (id >= m_items.size()) throw OdError_InvalidIndex();
  size_t pos = findSorted(m_items[id].key);
  // Several empty slots may share a key: find the position that holds this id.
  while (pos < m_sorted.size() && m_sorted[pos] != id && !keyLess(m_items[id].key, m_items[m_sorted[pos]].key))
    ++pos;
  if (pos >= m_sorted.size() || m_sorted[pos] != id) return OdRxObjectPtr();
  return eraseAt(pos);
}

OdRxObjectPtr OdRxClassesDictionaryImpl::eraseByKey(const OdString& key)
{
  size_t pos = findSorted(key);
  if (pos >= m_sorted.size()) return OdRxObjectPtr();
  return eraseAt(pos);
}

bool OdRxClassesDictionaryImpl::containsId(OdUInt32 id) const
{
  OdMutexAutoLock lock(m_mutex);
  return id < m_items.size() && !m_items[id].value.isNull();
}

bool OdRxClassesDictionaryImpl::containsKey(const OdString& key) const
{
  OdMutexAutoLock lock(m_mutex);
  return findSorted(key) < m_sorted.size();
}

OdUInt32 OdRxClassesDictionaryImpl::idOfKey(const OdString& key) const
{
  OdMutexAutoLock lock(m_mutex);
  size_t pos = findSorted(key);
  return pos < m_sorted.size() ? m_sorted[pos] : kOdRxDictNoId;
}

OdString OdRxClassesDictionaryImpl::keyOfId(OdUInt32 id) const
{
  OdMutexAutoLock lock(m_mutex);
  if (id >= m_items.size()) throw OdError_InvalidIndex();
  return m_items[id].key;
}

OdUInt32 OdRxClassesDictionaryImpl::entryCount() const
{
  OdMutexAutoLock lock(m_mutex);
  return OdUInt32(m_items.size()) - m_freeCount;
}

OdRxDictionaryIteratorPtr OdRxClassesDictionaryImpl::createIterator(int kind) const
{
  if (kind < kOdRxDictIterSorted || kind > kOdRxDictIterReversed) return OdRxDictionaryIteratorPtr();
  OdSmartPtr<ClassesIterator> it = OdRxObjectImpl<ClassesIterator>::createObject();
  it->init(this, kind);
  return OdRxDictionaryIteratorPtr(it.get());
}

bool OdRxClassesDictionaryImpl::comparesCase() const { return true; }
