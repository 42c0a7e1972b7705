// OdDwgKeptPages: the pages of a paged section that stay decompressed while it is read, a ring
// of the last ones loaded. A section gives back the bytes of the page that leaves the ring when
// it can load that page again from the file, so a long section holds a few pages, not all.
#pragma once
#include <cstddef>
#include <vector>

class OdDwgKeptPages
{
public:
  static const size_t kCount = 16;
  static const size_t kNone = size_t(-1);

  // Counts the page of the index as loaded; the index of the page loaded longest ago among the
  // kept ones when it leaves the ring for it (kNone while the ring fills, or when that page is
  // the one loaded now).
  size_t add(size_t index)
  {
    if (m_ring.size() < kCount) {
      m_ring.push_back(index);
      return kNone;
    }
    size_t& slot = m_ring[m_next];
    m_next = (m_next + 1) % kCount;
    const size_t out = slot;
    slot = index;
    return out == index ? kNone : out;
  }
  void clear()
  {
    m_ring.clear();
    m_next = 0;
  }

private:
  std::vector<size_t> m_ring;
  size_t m_next = 0;  // the slot to reuse next
};
