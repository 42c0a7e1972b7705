// OdLinkedArray: a paged list. Elements sit in pages of a fixed number of entries (the page
// size given at construction) chained both ways; each page keeps its own count, the list its
// first and last page, the number of pages and the total count. Inserting into a full page
// splits it, moving the elements behind the position into a new page; a page left empty by a
// removal is freed. A position is a page and an index in it; reading one past its page's
// count raises OdError_InvalidIndex.
//
// Every change counts (changeCount, wrapping at 2^15). A walk may go over the list itself instead of a copy:
// it registers as a Walk, and the list's next change first hands every registered walk one
// copy of the elements as they were (freeze), so the walk sees the list as it was when it
// started, as a walk over a copy would.
#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <vector>
#include "runtime/OdArray.h"
#include "runtime/OdError_InvalidIndex.h"

// A walk registered over a list's own elements (see OdLinkedArray<T>::Walk).
class OdLinkedArrayWalkBase
{
public:
  virtual ~OdLinkedArrayWalkBase() = default;
};

// The register of walks by list, shared by every thread (each list is changed by one thread
// at a time; the register is locked).
void odLinkedArrayAddWalk(const void* list, OdLinkedArrayWalkBase* walk);
void odLinkedArrayRemoveWalk(const void* list, OdLinkedArrayWalkBase* walk);
// Takes every walk of the list out of the register.
std::vector<OdLinkedArrayWalkBase*> odLinkedArrayTakeWalks(const void* list);

template <class T>
class OdLinkedArray
{
public:
  // A page and its items are one block, the items right after the page.
  struct Page
  {
    Page* m_next = nullptr;
    Page* m_previous = nullptr;
    OdUInt32 m_count = 0;
    T* items() { return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(this) + kItemsAt); }
    const T* items() const { return reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(this) + kItemsAt); }
  };

  // (page, index); valid while the page is not null and the index below its count.
  class Position
  {
  public:
    Position() = default;
    Position(Page* page, OdUInt32 index) : m_page(page), m_index(index) {}
    bool valid() const { return m_page && m_index < m_page->m_count; }
    Page* page() const { return m_page; }
    OdUInt32 index() const { return m_index; }
    T& value() const
    {
      if (!valid()) throw OdError_InvalidIndex();
      return m_page->items()[m_index];
    }
    // Forward by n: past the last element of the last page the position is the end.
    void forward(OdUInt32 n = 1)
    {
      if (!m_page) return;
      m_index += n;
      while (m_page->m_next && m_index >= m_page->m_count) {
        m_index -= m_page->m_count;
        m_page = m_page->m_next;
      }
    }
    // Backward by n: before the first element the index wraps above any count (invalid).
    void backward(OdUInt32 n = 1)
    {
      if (!m_page) return;
      while (m_page->m_previous && m_index < n) {
        m_page = m_page->m_previous;
        m_index += m_page->m_count;
      }
      m_index -= n;
    }
    bool operator==(const Position& other) const { return m_page == other.m_page && m_index == other.m_index; }
    bool operator!=(const Position& other) const { return !(*this == other); }

  private:
    Page* m_page = nullptr;
    OdUInt32 m_index = 0;
  };

  // A forward walk for range loops.
  class const_iterator
  {
  public:
    typedef std::forward_iterator_tag iterator_category;
    typedef T value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const T* pointer;
    typedef const T& reference;
    explicit const_iterator(const Position& at) : m_at(at) {}
    const T& operator*() const { return m_at.value(); }
    const T* operator->() const { return &m_at.value(); }
    const_iterator& operator++()
    {
      m_at.forward();
      return *this;
    }
    bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
    bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

  private:
    Position m_at;
  };

  // A walk over the list itself: before the list's next change it receives a copy of the
  // elements as they were, and walks that from then on. Registered by startWalk, taken out of
  // the register by the change or by endWalk.
  class Walk : public OdLinkedArrayWalkBase
  {
  public:
    virtual void freeze(const std::shared_ptr<const OdLinkedArray>& copy) = 0;
  };

  // The page size is 1 to 65535 (0 makes 1, a larger one 65535).
  explicit OdLinkedArray(OdUInt32 pageSize = 8)
      : m_shape(pageSize == 0 ? 1 : pageSize > kPageSizeMask ? kPageSizeMask : pageSize)
  {
  }
  OdLinkedArray(const OdLinkedArray& other) : m_shape(other.pageSize()) { appendAll(other); }
  // The elements are copied; the page size stays this list's.
  OdLinkedArray& operator=(const OdLinkedArray& other)
  {
    if (this != &other) {
      OdLinkedArray copy(other);
      clear();
      take(copy);
    }
    return *this;
  }
  ~OdLinkedArray() { clear(); }

  // Changes so far (wrapping).
  OdUInt32 changeCount() const { return m_shape >> kChangeShift; }
  void startWalk(Walk* walk) const
  {
    odLinkedArrayAddWalk(this, walk);
    m_shape |= kWalked;
  }
  void endWalk(Walk* walk) const { odLinkedArrayRemoveWalk(this, walk); }

  OdUInt32 size() const { return m_count; }
  OdUInt32 length() const { return m_count; }
  bool isEmpty() const { return m_count == 0; }
  OdUInt32 pageSize() const { return m_shape & kPageSizeMask; }
  // Counted along the chain (the list keeps no count of its pages: it is embedded in many
  // objects).
  OdUInt32 numPages() const
  {
    OdUInt32 pages = 0;
    for (const Page* page = m_first; page; page = page->m_next) ++pages;
    return pages;
  }
  Page* firstPage() const { return m_first; }
  Page* lastPage() const { return m_last; }

  // The first element's position; the end position for an empty list.
  Position start() const { return Position(m_first, 0); }
  // After the last element: (last page, its count); (null, 0) for an empty list.
  Position finish() const { return Position(m_last, m_last ? m_last->m_count : 0); }
  const_iterator begin() const { return const_iterator(start()); }
  const_iterator end() const { return const_iterator(finish()); }

  // The position of the element at the index (walking the pages); the end past the last.
  Position positionOf(OdUInt32 index) const
  {
    Position at = start();
    at.forward(index);
    return at;
  }
  // The element at the index; OdError_InvalidIndex past the end.
  T& at(OdUInt32 index) const { return positionOf(index).value(); }
  T& operator[](OdUInt32 index) const { return at(index); }
  T& first() const { return start().value(); }
  T& last() const
  {
    if (!m_last || !m_last->m_count) throw OdError_InvalidIndex();
    return m_last->items()[m_last->m_count - 1];
  }

  void append(const T& value)
  {
    changing();
    appendUncounted(value);
  }
  void push_back(const T& value) { append(value); }

  // Inserts before the position (at the end for the end position); a full page is split.
  void insertAt(const Position& at, const T& value)
  {
    changing();
    Page* page = at.page();
    OdUInt32 index = at.index();
    if (!page || (page == m_last && index >= page->m_count)) {
      if (page && index > page->m_count) throw OdError_InvalidIndex();
      append(value);
      return;
    }
    if (index > page->m_count) throw OdError_InvalidIndex();
    if (page->m_count == pageSize()) {
      // The elements behind the position move to a new page after this one.
      Page* split = newPage();
      linkAfter(page, split);
      // The places they leave hold nothing (an element kept there would stay alive).
      for (OdUInt32 i = index; i < page->m_count; ++i) {
        split->items()[i - index] = page->items()[i];
        page->items()[i] = T();
      }
      split->m_count = page->m_count - index;
      page->m_count = index;
      if (index == pageSize()) {
        // Nothing moved: the value opens the new page.
        page = split;
        index = 0;
        for (OdUInt32 i = page->m_count; i > 0; --i) page->items()[i] = page->items()[i - 1];
        page->items()[0] = value;
        ++page->m_count;
        ++m_count;
        return;
      }
    }
    for (OdUInt32 i = page->m_count; i > index; --i) page->items()[i] = page->items()[i - 1];
    page->items()[index] = value;
    ++page->m_count;
    ++m_count;
  }
  void insertAt(OdUInt32 index, const T& value)
  {
    if (index > m_count) throw OdError_InvalidIndex();
    insertAt(positionOf(index), value);
  }

  // Removes the element at the position; an emptied page is freed.
  void removeAt(const Position& at)
  {
    if (!at.valid()) throw OdError_InvalidIndex();
    changing();
    Page* page = at.page();
    for (OdUInt32 i = at.index() + 1; i < page->m_count; ++i) page->items()[i - 1] = page->items()[i];
    --page->m_count;
    page->items()[page->m_count] = T();
    --m_count;
    if (!page->m_count) unlink(page);
  }
  void removeAt(OdUInt32 index) { removeAt(positionOf(index)); }
  // The element at the position becomes the value.
  void setAt(const Position& at, const T& value)
  {
    if (!at.valid()) throw OdError_InvalidIndex();
    changing();
    at.page()->items()[at.index()] = value;
  }
  void removeLast() { removeAt(Position(m_last, m_last ? m_last->m_count - 1 : 0)); }

  // The first element equal to the value; the end position when there is none.
  Position find(const T& value) const
  {
    for (Page* page = m_first; page; page = page->m_next)
      for (OdUInt32 i = 0; i < page->m_count; ++i)
        if (page->items()[i] == value) return Position(page, i);
    return finish();
  }
  bool contains(const T& value) const { return find(value).valid(); }

  // n elements: the first n kept, new ones default-made.
  void resize(OdUInt32 n)
  {
    while (m_count > n) removeLast();
    while (m_count < n) append(T());
  }
  void clear()
  {
    changing();
    for (Page* page = m_first; page;) {
      Page* next = page->m_next;
      freePage(page);
      page = next;
    }
    m_first = m_last = nullptr;
    m_count = 0;
  }

  // The elements in order, as an array.
  OdArray<T> toArray() const
  {
    OdArray<T> out;
    out.reserve(m_count);
    for (const T& value : *this) out.push_back(value);
    return out;
  }
  // The list becomes the elements of the array, in order.
  void assign(const OdArray<T>& values)
  {
    clear();
    for (const T& value : values) append(value);
  }

private:
  static constexpr std::size_t kItemsAt = (sizeof(Page) + alignof(T) - 1) / alignof(T) * alignof(T);
  Page* newPage()
  {
    Page* page = new (::operator new(kItemsAt + sizeof(T) * pageSize())) Page;
    T* items = page->items();
    for (OdUInt32 i = 0; i < pageSize(); ++i) new (items + i) T();
    return page;
  }
  void freePage(Page* page)
  {
    T* items = page->items();
    for (OdUInt32 i = 0; i < pageSize(); ++i) items[i].~T();
    page->~Page();
    ::operator delete(page);
  }
  // Chains the page behind `after` (at the front for null).
  void linkAfter(Page* after, Page* page)
  {
    page->m_previous = after;
    page->m_next = after ? after->m_next : m_first;
    if (page->m_next) {
      page->m_next->m_previous = page;
    } else {
      m_last = page;
    }
    if (after) {
      after->m_next = page;
    } else {
      m_first = page;
    }
  }
  void unlink(Page* page)
  {
    (page->m_previous ? page->m_previous->m_next : m_first) = page->m_next;
    (page->m_next ? page->m_next->m_previous : m_last) = page->m_previous;
    freePage(page);
  }
  void appendUncounted(const T& value)
  {
    if (!m_last || m_last->m_count == pageSize()) linkAfter(m_last, newPage());
    m_last->items()[m_last->m_count++] = value;
    ++m_count;
  }
  void appendAll(const OdLinkedArray& other)
  {
    for (const T& value : other) append(value);
  }
  // Before every change: the registered walks take their copy.
  void changing()
  {
    if (m_shape & kWalked) freezeWalks();
    m_shape += kOneChange;
  }
  void freezeWalks()
  {
    m_shape &= ~kWalked;
    const std::vector<OdLinkedArrayWalkBase*> walks = odLinkedArrayTakeWalks(this);
    if (walks.empty()) return;
    const std::shared_ptr<const OdLinkedArray> copy = std::make_shared<const OdLinkedArray>(*this);
    for (OdLinkedArrayWalkBase* walk : walks) static_cast<Walk*>(walk)->freeze(copy);
  }
  // Takes the pages of the other list (of the same page size), which is left empty.
  void take(OdLinkedArray& other)
  {
    changing();
    other.changing();
    if (other.pageSize() != pageSize()) {
      // One change for the whole move, not one per element.
      for (const T& value : other) appendUncounted(value);
      other.clear();
      return;
    }
    m_first = other.m_first;
    m_last = other.m_last;
    m_count = other.m_count;
    other.m_first = other.m_last = nullptr;
    other.m_count = 0;
  }

  Page* m_first = nullptr;
  Page* m_last = nullptr;
  OdUInt32 m_count = 0;
  // One word (the list is embedded in many objects): the page size in the low 16 bits,
  // kWalked while walks may be registered, the change count in the bits above.
  static constexpr OdUInt32 kPageSizeMask = 0xFFFF;
  static constexpr OdUInt32 kWalked = 0x10000;
  static constexpr unsigned kChangeShift = 17;
  static constexpr OdUInt32 kOneChange = OdUInt32(1) << kChangeShift;
  mutable OdUInt32 m_shape;
};
