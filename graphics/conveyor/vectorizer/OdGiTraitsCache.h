// OdGiTraitsCache: a traits taker with a per-pass list of the records it has already taken, so
// that a record many entities name is opened once per pass. Data is the value record, Taker the
// taker that the drawable writes into (it answers data() and drawableTraits()), ForceMask the
// set-attributes flags that make an entry be kept whatever the caller asks. The vectorizer holds
// two over material records, whose by-block and by-layer records answer 0x200 and 0x400.
#pragma once
#include "graphics/gi/OdGiContext.h"
#include "runtime/OdArray.h"
#include "runtime/gi/OdGiDrawable.h"

template <class Data, class Taker, OdUInt32 ForceMask>
class OdGiTraitsCache : public Taker
{
public:
  // Cache modes.
  enum { kCacheOff = 0, kCacheForced = 1, kCacheAll = 2 };

  explicit OdGiTraitsCache(OdUInt32 mode = kCacheForced) : m_mode(mode) {}

  OdUInt32 cacheMode() const { return m_mode; }
  void setCacheMode(OdUInt32 mode) { m_mode = mode; }
  // The flags of the record last taken or found.
  OdUInt32 lastFlags() const { return m_lastFlags; }
  OdUInt32 entryCount() const { return m_entries.size(); }
  void clearCache()
  {
    m_entries = Entries();
    m_currentEntry = kNoEntry;
  }
  const Data& data() const { return Taker::data(); }
  // Writable current data: it no longer stands for the entry it was copied from.
  Data& data()
  {
    m_currentEntry = kNoEntry;
    return Taker::data();
  }

  // Makes the record of the id current: a cached entry when there is one, else what the opened
  // drawable writes. An id that does not open leaves the current data and flags as they were.
  void loadMaterial(OdDbStub* id, const OdGiContext& context, bool force = false)
  {
    if (m_mode != kCacheOff) {
      const Entries& entries = m_entries;
      for (OdUInt32 i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.m_id != id) continue;
        // The same entry found again (every entity on a by-layer material) copies nothing.
        if (m_currentEntry != i) Taker::data() = entry.m_data;
        m_currentEntry = i;
        m_lastFlags = entry.m_flags;
        return;
      }
    }
    OdSmartPtr<OdGiDrawable> drawable = context.openDrawable(id);
    if (drawable.isNull()) return;
    m_currentEntry = kNoEntry;
    m_lastFlags = drawable->dispatchSetAttributes(Taker::drawableTraits());
    if (m_mode != kCacheOff && (m_mode == kCacheAll || force || (m_lastFlags & ForceMask))) {
      Entry entry;
      entry.m_id = id;
      entry.m_data = Taker::data();
      entry.m_flags = m_lastFlags;
      m_entries.append(entry);
      m_currentEntry = m_entries.size() - 1;
    }
  }

private:
  struct Entry
  {
    OdDbStub* m_id = nullptr;
    Data m_data;
    OdUInt32 m_flags = 0;
  };
  typedef OdArray<Entry> Entries;
  static const OdUInt32 kNoEntry = 0xffffffffu;

  OdUInt32 m_mode;
  Entries m_entries;
  OdUInt32 m_lastFlags = 0;
  OdUInt32 m_currentEntry = kNoEntry;   // the entry the current data is a copy of
};
