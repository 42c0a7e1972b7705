// The string-keyed dictionary: entries in an id-indexed slot array, an index of ids in key
// order, a free list of ids, and the dictionary iterators. The case-blind dictionary finds its
// keys through a hash table too, and sorts its index only when it is walked in key order.
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryChanges.h"
#include "runtime/OdArray.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxObjectImpl.h"
#include "platform/sync/OdMutex.h"
#include "platform/text/case_map.h"
#include "platform/text/collate.h"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

KIT_RX_DEFINE(OdRxIterator, OdRxObject)
KIT_RX_DEFINE(OdRxDictionaryIterator, OdRxIterator)
KIT_RX_DEFINE_CONS(OdRxDictionary, OdRxObject, odCreateCaseSensitiveDictionary)

namespace
{
struct OdRxDictionaryItemImpl
{
  OdString m_key;
  OdUInt64 m_sortKey = 0;    // Less::sortKey of m_key
  OdRxObjectPtr m_val;       // null in a freed slot
  OdInt32 m_nextFreeId = -1;  // -1 in a live entry
  OdUInt32 m_hash = 0;       // Less::hash of m_key
  bool m_indexed = false;    // the id is in the key-order index (a freed slot's may stay)
};

// The key orders. keyOrder tells the order of two keys from their sort keys where it can
// (-1 or 1), 0 where the texts must be compared.
struct CaseSensitiveLess
{
  static bool less(const OdString& a, const OdString& b) { return a.compare(b) < 0; }
  static OdUInt64 sortKey(const OdString&) { return 0; }
  static int keyOrder(OdUInt64, OdUInt64) { return 0; }
  static OdUInt32 hash(const OdString&) { return 0; }
  static bool same(const OdString& a, const OdString& b) { return a.compare(b) == 0; }
  static const bool kComparesCase = true;
  static const bool kHashed = false;
};

// Most keys differ in their first few letters: their sort keys, compared as integers, order
// them without the collation's walk over both texts.
struct NoCaseLess
{
  static bool less(const OdString& a, const OdString& b) { return a.compareNoCase(b) < 0; }
  static OdUInt64 sortKey(const OdString& key)
  {
    return platform::sortKeyNoCase(key.c_str(), key.getLength());
  }
  static int keyOrder(OdUInt64 a, OdUInt64 b) { return platform::compareSortKeysNoCase(a, b); }
  // Keys equal under the collation have the same letters folded to lower case, one by one. Each
  // unit is folded (an ASCII unit by setting its case bit, which puts a few marks together with
  // others too: only more keys share a hash), four units go in at a time, a run of ASCII without
  // a unit looked at alone, and the last mix spreads every unit over the low bits that choose a
  // table cell. Class names run to some thirty units, and the class dictionary is asked a few
  // thousand times in every process's start and stop.
  static char16_t foldedUnit(char16_t c)
  {
    if (c >= 0x80) c = platform::toLower(c);
    return c < 0x80 ? char16_t(c | 0x20) : c;
  }
  static OdUInt64 foldedWord(const char16_t* text, int count)
  {
    char16_t units[4] = {0, 0, 0, 0};
    for (int k = 0; k < count; ++k) units[k] = foldedUnit(text[k]);
    OdUInt64 word;
    std::memcpy(&word, units, sizeof word);
    return word;
  }
  static OdUInt32 hash(const OdString& key)
  {
    const char16_t* text = key.c_str();
    const int n = key.getLength();
    const OdUInt64 kPrime = 1099511628211ull;
    OdUInt64 h = 14695981039346656037ull ^ OdUInt64(n);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      OdUInt64 word;
      std::memcpy(&word, text + i, sizeof word);
      word = (word & 0xFF80FF80FF80FF80ull) ? foldedWord(text + i, 4) : (word | 0x0020002000200020ull);
      h = (h ^ word) * kPrime;
      h ^= h >> 32;
    }
    if (i < n) {
      h = (h ^ foldedWord(text + i, n - i)) * kPrime;
      h ^= h >> 32;
    }
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return OdUInt32(h);
  }
  // A key is mostly asked for as it was given: the same units need no collation.
  static bool same(const OdString& a, const OdString& b)
  {
    const int n = a.getLength();
    if (n == b.getLength() && std::memcmp(a.c_str(), b.c_str(), size_t(n) * sizeof(char16_t)) == 0) return true;
    return a.compareNoCase(b) == 0;
  }
  static const bool kComparesCase = false;
  static const bool kHashed = true;
};

// Every change of every dictionary, for odRxDictionaryChangeStamp; the count after this one.
std::atomic<OdUInt64> g_changes{0};
OdUInt64 countChange() { return g_changes.fetch_add(1, std::memory_order_acq_rel) + 1; }

// The base of the dictionaries here, by which the change stamps know them.
class StampedDictionary : public OdRxDictionary
{
public:
  StampedDictionary() { changed(); }
  ~StampedDictionary() override { countChange(); }
  OdUInt64 ownStamp() const { return m_ownStamp.load(std::memory_order_acquire); }
  // Erases the entry of the key when it holds the object; true when it did.
  virtual bool eraseIfHolding(const OdString& key, const OdRxObject* object) = 0;

protected:
  // Counted with every dictionary's changes; this one's stamp is the count after it.
  void changed() { m_ownStamp.store(countChange(), std::memory_order_release); }

private:
  std::atomic<OdUInt64> m_ownStamp{0};
};

class DictionaryState
{
public:
  bool m_sorted = true;
  std::vector<OdRxDictionaryItemImpl> m_items;  // position = id
  std::vector<OdUInt32> m_sortedIds;            // live ids, in key order when m_sorted
  OdInt32 m_freeHead = -2;
  OdInt32 m_freedCount = 0;
  // The hash table (ids + 1, 0 in an empty cell; linear probing, at most half full). While it
  // is used, m_sortedIds may also hold ids of freed or dropped slots, which a walk skips.
  // A renamed entry may share its key with another: the dictionary then finds keys in the
  // sorted index alone, the first of equal keys in key order.
  bool m_hashed = false;
  bool m_droppedIndexed = false;  // an id past the slots may still be in m_sortedIds
  std::vector<OdUInt32> m_table;
};

template <class Less, class Mutex>
class OdRxDictionaryImpl : public StampedDictionary
{
public:
  OdRxDictionaryImpl() { m_s.m_hashed = Less::kHashed; }

  void reserveEntries(OdUInt32) override {}

  OdRxObjectPtr valueById(OdUInt32 id) const override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    return id < m_s.m_items.size() ? m_s.m_items[id].m_val : OdRxObjectPtr();
  }

  OdRxObjectPtr valueByKey(const OdString& key) const override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    size_t pos;
    return find(key, pos) ? m_s.m_items[idAt(pos)].m_val : OdRxObjectPtr();
  }

  OdRxObjectPtr replaceById(OdUInt32 id, OdRxObject* object) override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    // A freed slot has no entry to replace.
    if (id >= m_s.m_items.size() || m_s.m_items[id].m_nextFreeId != -1) throw OdError(eKeyNotFound);
    OdRxObjectPtr previous = m_s.m_items[id].m_val;
    m_s.m_items[id].m_val = object;
    changed();
    return previous;
  }

  OdRxObjectPtr insertOrReplace(const OdString& key, OdRxObject* object, OdUInt32* outId) override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    changed();
    size_t pos;
    OdUInt32 hash = 0;
    if (find(key, pos, &hash)) {
      OdUInt32 id = idAt(pos);
      OdRxObjectPtr previous = m_s.m_items[id].m_val;
      m_s.m_items[id].m_val = object;
      if (outId) *outId = id;
      return previous;
    }
    OdUInt32 id;
    if (m_s.m_freedCount > 0) {
      id = OdUInt32(m_s.m_freeHead);
      OdRxDictionaryItemImpl& slot = m_s.m_items[id];
      m_s.m_freeHead = slot.m_nextFreeId;
      --m_s.m_freedCount;
      slot.m_nextFreeId = -1;
      slot.m_key = key;
      slot.m_sortKey = Less::sortKey(key);
      slot.m_val = object;
    } else {
      // A dropped slot's id left in the index would come back twice.
      if (m_s.m_droppedIndexed) compactIndex();
      id = OdUInt32(m_s.m_items.size());
      OdRxDictionaryItemImpl item;
      item.m_key = key;
      item.m_sortKey = Less::sortKey(key);
      item.m_val = object;
      m_s.m_items.push_back(item);
    }
    OdRxDictionaryItemImpl& entry = m_s.m_items[id];
    if (m_s.m_hashed) {
      entry.m_hash = hash;
      addToTable(id);
      if (entry.m_indexed) {
        m_s.m_sorted = false;  // the id keeps its place under its former key
      } else {
        // Keys mostly come in order: the index stays sorted when the new key is the last.
        if (m_s.m_sorted && !m_s.m_sortedIds.empty()) {
          const OdUInt32 last = m_s.m_sortedIds.back();
          const bool after = last < m_s.m_items.size() && !m_s.m_items[last].m_val.isNull() &&
                             less(m_s.m_items[last].m_key, m_s.m_items[last].m_sortKey, key, entry.m_sortKey);
          if (!after) m_s.m_sorted = false;
        }
        m_s.m_sortedIds.push_back(id);
      }
    } else {
      m_s.m_sortedIds.insert(m_s.m_sortedIds.begin() + std::ptrdiff_t(pos), id);
    }
    entry.m_indexed = true;
    if (outId) *outId = id;
    return OdRxObjectPtr();
  }

  bool renameEntry(OdUInt32 id, const OdString& newKey) override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    if (id >= m_s.m_items.size()) return false;
    if (m_s.m_hashed) {
      // Keys may repeat from now on: the index decides, as it is now in key order.
      sortIndex();
      m_s.m_hashed = false;
      m_s.m_table.clear();
      m_s.m_table.shrink_to_fit();
    }
    m_s.m_items[id].m_key = newKey;
    m_s.m_items[id].m_sortKey = Less::sortKey(newKey);
    m_s.m_sorted = false;
    changed();
    return true;
  }

  OdRxObjectPtr eraseById(OdUInt32 id) override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    if (!containsIdLocked(id)) return OdRxObjectPtr();
    OdString key = m_s.m_items[id].m_key;
    return eraseLocked(key);
  }

  OdRxObjectPtr eraseByKey(const OdString& key) override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    return eraseLocked(key);
  }

  bool eraseIfHolding(const OdString& key, const OdRxObject* object) override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    size_t pos;
    if (!find(key, pos) || m_s.m_items[idAt(pos)].m_val.get() != object) return false;
    eraseAt(pos);
    return true;
  }

  bool containsId(OdUInt32 id) const override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    return containsIdLocked(id);
  }

  bool containsKey(const OdString& key) const override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    size_t pos;
    return find(key, pos);
  }

  OdUInt32 idOfKey(const OdString& key) const override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    size_t pos;
    return find(key, pos) ? idAt(pos) : kOdRxDictNoId;
  }

  OdString keyOfId(OdUInt32 id) const override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    if (id >= m_s.m_items.size()) throw OdError_InvalidIndex();
    return m_s.m_items[id].m_key;
  }

  OdUInt32 entryCount() const override
  {
    OdAutoLock<Mutex> lock(m_mutex);
    return OdUInt32(m_s.m_items.size()) - OdUInt32(m_s.m_freedCount);
  }

  OdRxDictionaryIteratorPtr createIterator(int kind) const override;

  bool comparesCase() const override { return Less::kComparesCase; }

  // Brings the index into key order (a stable merge sort), without the ids of freed slots.
  void sortIndex() const
  {
    if (m_s.m_sorted && !m_s.m_hashed) return;
    compactIndex();
    if (m_s.m_sorted) return;
    const std::vector<OdRxDictionaryItemImpl>& items = m_s.m_items;
    std::stable_sort(m_s.m_sortedIds.begin(), m_s.m_sortedIds.end(), [&items](OdUInt32 a, OdUInt32 b) {
      return less(items[a].m_key, items[a].m_sortKey, items[b].m_key, items[b].m_sortKey);
    });
    m_s.m_sorted = true;
  }

  mutable DictionaryState m_s;
  mutable Mutex m_mutex;

private:
  bool containsIdLocked(OdUInt32 id) const { return id < m_s.m_items.size() && !m_s.m_items[id].m_val.isNull(); }

  static bool less(const OdString& a, OdUInt64 aKey, const OdString& b, OdUInt64 bKey)
  {
    const int order = Less::keyOrder(aKey, bKey);
    return order != 0 ? order < 0 : Less::less(a, b);
  }

  OdUInt32 idAt(size_t pos) const { return m_s.m_hashed ? m_s.m_table[pos] - 1 : m_s.m_sortedIds[pos]; }

  // Drops the ids of freed and dropped slots from the index.
  void compactIndex() const
  {
    std::vector<OdRxDictionaryItemImpl>& items = m_s.m_items;
    std::vector<OdUInt32>& ids = m_s.m_sortedIds;
    if (ids.size() + OdUInt32(m_s.m_freedCount) == items.size() && !m_s.m_droppedIndexed) return;
    size_t kept = 0;
    for (const OdUInt32 id : ids) {
      if (id >= items.size()) continue;
      if (items[id].m_val.isNull()) {
        items[id].m_indexed = false;
        continue;
      }
      ids[kept++] = id;
    }
    ids.resize(kept);
    m_s.m_droppedIndexed = false;
  }

  // The table cell of the key, holding its id + 1, or the empty cell where it would go.
  size_t cellOf(const OdString& key, OdUInt32 hash) const
  {
    const std::vector<OdUInt32>& table = m_s.m_table;
    const size_t mask = table.size() - 1;
    for (size_t cell = hash & mask;; cell = (cell + 1) & mask) {
      const OdUInt32 entry = table[cell];
      if (entry == 0) return cell;
      const OdRxDictionaryItemImpl& item = m_s.m_items[entry - 1];
      if (item.m_hash == hash && Less::same(item.m_key, key)) return cell;
    }
  }

  void addToTable(OdUInt32 id)
  {
    std::vector<OdUInt32>& table = m_s.m_table;
    const size_t live = m_s.m_items.size() - size_t(m_s.m_freedCount);
    if (live * 2 > table.size()) {
      std::vector<OdUInt32> old;
      old.swap(table);
      table.assign(old.empty() ? 16 : old.size() * 2, 0);
      for (const OdUInt32 entry : old)
        if (entry != 0) placeInTable(entry - 1);
    }
    placeInTable(id);
  }

  void placeInTable(OdUInt32 id)
  {
    std::vector<OdUInt32>& table = m_s.m_table;
    const size_t mask = table.size() - 1;
    size_t cell = m_s.m_items[id].m_hash & mask;
    while (table[cell] != 0) cell = (cell + 1) & mask;
    table[cell] = id + 1;
  }

  // Empties a cell and moves up the entries after it that would no longer be found.
  void removeFromTable(size_t cell)
  {
    std::vector<OdUInt32>& table = m_s.m_table;
    const size_t mask = table.size() - 1;
    table[cell] = 0;
    for (size_t next = (cell + 1) & mask; table[next] != 0; next = (next + 1) & mask) {
      const size_t home = m_s.m_items[table[next] - 1].m_hash & mask;
      // The entry stays when its home lies cyclically in (cell, next].
      const bool stays = cell <= next ? (home > cell && home <= next) : (home > cell || home <= next);
      if (stays) continue;
      table[cell] = table[next];
      table[next] = 0;
      cell = next;
    }
  }

  // Where the key is: with the hash table, pos is the key's table cell; without it, the lower
  // bound of the key in the index. True when the key is there.
  bool find(const OdString& key, size_t& pos, OdUInt32* hashOut = nullptr) const
  {
    if (m_s.m_hashed) {
      const OdUInt32 hash = Less::hash(key);
      if (hashOut) *hashOut = hash;
      if (m_s.m_table.empty()) {
        pos = 0;
        return false;
      }
      pos = cellOf(key, hash);
      return m_s.m_table[pos] != 0;
    }
    sortIndex();
    const std::vector<OdRxDictionaryItemImpl>& items = m_s.m_items;
    const OdUInt64 sortKey = Less::sortKey(key);
    auto it = std::lower_bound(m_s.m_sortedIds.begin(), m_s.m_sortedIds.end(), key,
                               [&items, sortKey](OdUInt32 id, const OdString& k) {
                                 return less(items[id].m_key, items[id].m_sortKey, k, sortKey);
                               });
    pos = size_t(it - m_s.m_sortedIds.begin());
    return it != m_s.m_sortedIds.end() && !less(key, sortKey, items[*it].m_key, items[*it].m_sortKey);
  }

  OdRxObjectPtr eraseLocked(const OdString& key)
  {
    size_t pos;
    if (!find(key, pos)) return OdRxObjectPtr();
    return eraseAt(pos);
  }

  // Erases the entry that find placed at pos.
  OdRxObjectPtr eraseAt(size_t pos)
  {
    OdUInt32 id = idAt(pos);
    OdRxObjectPtr result = m_s.m_items[id].m_val;
    changed();
    if (m_s.m_hashed) {
      removeFromTable(pos);
      // The id leaves the index lazily, unless it is the index's last.
      if (!m_s.m_sortedIds.empty() && m_s.m_sortedIds.back() == id) {
        m_s.m_sortedIds.pop_back();
        m_s.m_items[id].m_indexed = false;
      }
    }
    if (id + 1 == m_s.m_items.size()) {
      if (m_s.m_items[id].m_indexed && m_s.m_hashed) m_s.m_droppedIndexed = true;
      m_s.m_items.pop_back();
    } else {
      OdRxDictionaryItemImpl& slot = m_s.m_items[id];
      slot.m_val.release();  // the slot keeps its key
      slot.m_nextFreeId = m_s.m_freeHead;
      m_s.m_freeHead = OdInt32(id);
      ++m_s.m_freedCount;
    }
    if (!m_s.m_hashed) m_s.m_sortedIds.erase(m_s.m_sortedIds.begin() + std::ptrdiff_t(pos));
    return result;
  }
};

// Walks the slots by id (kinds 1 and 2) or the index in key order (kind 0). It holds
// a reference to the dictionary and takes no lock.
template <class Less, class Mutex>
class DictionaryIterator : public OdRxDictionaryIterator
{
public:
  typedef OdRxDictionaryImpl<Less, Mutex> Dict;

  void init(const Dict* dict, int kind)
  {
    m_dict = dict;
    m_keyOrder = kind == kOdRxDictIterSorted;
    if (m_keyOrder) dict->sortIndex();
    m_step = kind == kOdRxDictIterReversed ? -1 : 1;
    m_pos = kind == kOdRxDictIterReversed ? OdInt32(dict->m_s.m_items.size()) - 1 : 0;
    skipEmpty();
  }

  bool atEnd() const override { return m_pos < 0 || OdUInt32(m_pos) >= length(); }
  bool advance() override
  {
    if (!atEnd()) {
      m_pos += m_step;
      skipEmpty();
    }
    return !atEnd();
  }
  OdRxObjectPtr currentObject() const override { return item().m_val; }
  OdString currentKey() const override { return item().m_key; }
  OdUInt32 currentId() const override
  {
    item();
    return slotId();
  }

private:
  const Dict* dict() const { return static_cast<const Dict*>(m_dict.get()); }
  OdUInt32 length() const
  {
    return OdUInt32(m_keyOrder ? dict()->m_s.m_sortedIds.size() : dict()->m_s.m_items.size());
  }
  OdUInt32 slotId() const { return m_keyOrder ? dict()->m_s.m_sortedIds[size_t(m_pos)] : OdUInt32(m_pos); }
  const OdRxDictionaryItemImpl& item() const
  {
    if (atEnd()) throw OdError_InvalidIndex();
    OdUInt32 id = slotId();
    if (id >= dict()->m_s.m_items.size()) throw OdError_InvalidIndex();
    return dict()->m_s.m_items[id];
  }
  void skipEmpty()
  {
    while (!atEnd()) {
      OdUInt32 id = slotId();
      if (id < dict()->m_s.m_items.size() && !dict()->m_s.m_items[id].m_val.isNull()) break;
      m_pos += m_step;
    }
  }

  OdRxObjectPtr m_dict;
  OdInt32 m_pos = 0;
  OdInt32 m_step = 1;
  bool m_keyOrder = false;
};

template <class Less, class Mutex>
OdRxDictionaryIteratorPtr OdRxDictionaryImpl<Less, Mutex>::createIterator(int kind) const
{
  if (kind < kOdRxDictIterSorted || kind > kOdRxDictIterReversed) return OdRxDictionaryIteratorPtr();
  OdAutoLock<Mutex> lock(m_mutex);
  OdSmartPtr<DictionaryIterator<Less, Mutex>> it = OdRxObjectImpl<DictionaryIterator<Less, Mutex>>::createObject();
  if (it.isNull()) throw OdError(eOutOfMemory);
  it->init(this, kind);
  return OdRxDictionaryIteratorPtr(it.detach(), kOdRxObjAttach);
}

template <class Less, class Mutex>
OdRxDictionaryPtr make()
{
  OdRxDictionaryPtr d = OdRxObjectImpl<OdRxDictionaryImpl<Less, Mutex>, OdRxDictionary>::createObject();
  if (d.isNull()) throw OdError(eOutOfMemory);
  return d;
}
}  // namespace

OdRxDictionaryPtr odCreateRxDictionary(bool caseSensitive, bool locked)
{
  if (caseSensitive) return locked ? make<CaseSensitiveLess, OdMutex>() : make<CaseSensitiveLess, OdMutexDummy>();
  return locked ? make<NoCaseLess, OdMutex>() : make<NoCaseLess, OdMutexDummy>();
}

OdRxDictionaryPtr odCreateLockedDictionary()
{
  return odCreateRxDictionary(false, true);
}

OdRxObjectPtr odCreateCaseSensitiveDictionary()
{
  return OdRxObjectPtr(odCreateRxDictionary(true, false).detach(), kOdRxObjAttach);
}

bool odRxDictionaryChangeStamp(const OdRxDictionary* dictionary, OdUInt64& stamp)
{
  if (!dynamic_cast<const StampedDictionary*>(dictionary)) return false;
  stamp = g_changes.load(std::memory_order_acquire);
  return true;
}

OdUInt64 odRxDictionaryChangeCount() { return g_changes.load(std::memory_order_acquire); }

bool odRxDictionaryErasesIfHolding(const OdRxDictionary* dictionary)
{
  return dynamic_cast<const StampedDictionary*>(dictionary) != nullptr;
}

bool odRxEraseIfHolding(OdRxDictionary* dictionary, const OdString& key, const OdRxObject* object)
{
  return static_cast<StampedDictionary*>(dictionary)->eraseIfHolding(key, object);
}
bool odRxDictionaryOwnChangeStamp(const OdRxDictionary* dictionary, OdUInt64& stamp)
{
  const StampedDictionary* stamped = dynamic_cast<const StampedDictionary*>(dictionary);
  if (!stamped) return false;
  stamp = stamped->ownStamp();
  return true;
}
