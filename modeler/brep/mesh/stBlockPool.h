// stBlockPool: hands out records of one kind from blocks kept in a list. Records are never freed
// one by one: a rewind makes every record handed out so far free again (the blocks stay), and a
// record handed out again is reset to the pool's default record first (through the record's own
// resetForReuse() where it has one, which keeps the storage of its lists for the next face).
// Records keep their addresses until the pool is rewound or destroyed.
#pragma once
#include <iterator>
#include "modeler/brep/mesh/wrArray.h"
#include "runtime/OdError.h"
#include "runtime/OdList.h"

template <class T>
class stBlockPool : public OdList<wrArray<T>>
{
public:
  static constexpr OdUInt32 kFirstBlockSize = 30;
  // No block is larger than this many records, whatever the hints ask for.
  static constexpr OdUInt32 kMaxBlockSize = 1u << 20;
  // The records one pool may hold in all; past them a request raises OdError 9 (out of memory).
  static constexpr OdUInt32 kDefaultRecordLimit = 1u << 22;

  stBlockPool() = default;
  virtual ~stBlockPool() = default;
  stBlockPool(const stBlockPool&) = delete;
  stBlockPool& operator=(const stBlockPool&) = delete;

  // The next block holds at least n records (the size is never lowered).
  void raiseBlockSize(OdUInt32 n)
  {
    if (n > m_nextBlockSize) m_nextBlockSize = n < kMaxBlockSize ? n : kMaxBlockSize;
  }
  OdUInt32 nextBlockSize() const { return m_nextBlockSize; }
  void setRecordLimit(OdUInt32 limit) { m_recordLimit = limit; }
  OdUInt32 recordLimit() const { return m_recordLimit; }
  // Records held by all blocks together.
  OdUInt32 capacity() const { return m_capacity; }

  // The first block becomes current again; all records become free. Nothing is destroyed.
  void rewind()
  {
    if (!m_started) return;
    m_block = this->begin();
    setRange();
    m_reused = true;
  }

protected:
  // The next record, in the default state.
  T* take()
  {
    if (m_next == m_end) nextBlock();
    T* record = m_next++;
    if (m_reused) reset(*record, 0);
    return record;
  }

  static const T& defaultRecord()
  {
    static const T record;
    return record;
  }

private:
  template <class U>
  static auto reset(U& record, int) -> decltype(record.resetForReuse(), void())
  {
    record.resetForReuse();
  }
  template <class U>
  static void reset(U& record, long)
  {
    record = defaultRecord();
  }

  void nextBlock()
  {
    if (m_started) {
      typename OdList<wrArray<T>>::iterator next = std::next(m_block);
      if (next != this->end()) {
        m_block = next;
        setRange();
        m_reused = true;
        return;
      }
    }
    OdUInt32 size = m_nextBlockSize;
    if (m_capacity >= m_recordLimit) throw OdError(eOutOfMemory);
    if (size > m_recordLimit - m_capacity) size = m_recordLimit - m_capacity;
    // Made before it joins the list, so that a failed allocation leaves the pool as it was.
    wrArray<T> block;
    block.resize(size);
    this->push_back(static_cast<wrArray<T>&&>(block));
    m_capacity += size;
    // The first block takes the size as it is; every later one doubles it for the next.
    if (m_started && m_nextBlockSize < kMaxBlockSize) {
      m_nextBlockSize = m_nextBlockSize <= kMaxBlockSize / 2 ? m_nextBlockSize * 2 : kMaxBlockSize;
    }
    m_started = true;
    m_block = std::prev(this->end());
    setRange();
    m_reused = false;
  }

  void setRange()
  {
    wrArray<T>& block = *m_block;
    m_next = block.mutableData();
    m_end = m_next ? m_next + block.length() : nullptr;
    if (!m_next) throw OdError(eOutOfMemory);
  }

  typename OdList<wrArray<T>>::iterator m_block;
  bool m_started = false;
  bool m_reused = false;  // the current block was handed out before: reset records on the way
  T* m_next = nullptr;
  T* m_end = nullptr;
  OdUInt32 m_nextBlockSize = kFirstBlockSize;
  OdUInt32 m_recordLimit = kDefaultRecordLimit;
  OdUInt32 m_capacity = 0;
};
