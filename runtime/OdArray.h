// OdArray: the kit's copy-on-write dynamic array. Copies share one buffer until one
// of them writes. The allocator decides how elements move: OdMemoryAllocator copies
// bytes and may resize in place; OdObjectsAllocator constructs, copies and destroys
// element by element.
#pragma once
#include <cstring>
#include <new>
#include <type_traits>
#include "runtime/OdArrayBuffer.h"

// Plain element types: byte copies, buffers resized in place.
template <class T>
struct OdMemoryAllocator
{
  static const bool kUseRealloc = true;
  static void constructDefault(T* p) { new (static_cast<void*>(p)) T(); }
  static void constructDefaults(T* p, OdUInt32 n)
  {
    for (OdUInt32 i = n; i > 0; --i) constructDefault(p + i - 1);
  }
  static void constructCopy(T* p, const T& value) { new (static_cast<void*>(p)) T(value); }
  static void copyConstruct(T* to, const T* from, OdUInt32 n)
  {
    if (n) std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), size_t(n) * sizeof(T));
  }
  static void move(T* to, const T* from, OdUInt32 n)
  {
    if (n) std::memmove(static_cast<void*>(to), static_cast<const void*>(from), size_t(n) * sizeof(T));
  }
  static void destroy(T*, OdUInt32) {}
};

// Element types with constructors: element by element, never resized in place. Trivial
// types (bytes, numbers) are zeroed and copied as memory, which is the same thing.
template <class T>
struct OdObjectsAllocator
{
  static const bool kUseRealloc = false;
  static void constructDefault(T* p) { new (static_cast<void*>(p)) T(); }
  // n value-initialised elements from p, the last first.
  static void constructDefaults(T* p, OdUInt32 n)
  {
    if constexpr (std::is_trivial_v<T>) {
      if (n) std::memset(static_cast<void*>(p), 0, size_t(n) * sizeof(T));
    } else {
      for (OdUInt32 i = n; i > 0; --i) constructDefault(p + i - 1);
    }
  }
  static void constructCopy(T* p, const T& value) { new (static_cast<void*>(p)) T(value); }
  static void copyConstruct(T* to, const T* from, OdUInt32 n)
  {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (n) std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), size_t(n) * sizeof(T));
    } else {
      for (OdUInt32 i = 0; i < n; ++i) new (static_cast<void*>(to + i)) T(from[i]);
    }
  }
  // Assignment over live elements, in the direction that keeps overlapping runs intact.
  static void move(T* to, const T* from, OdUInt32 n)
  {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (n) std::memmove(static_cast<void*>(to), static_cast<const void*>(from), size_t(n) * sizeof(T));
    } else if (to < from) {
      for (OdUInt32 i = 0; i < n; ++i) to[i] = from[i];
    } else {
      for (OdUInt32 i = n; i > 0; --i) to[i - 1] = from[i - 1];
    }
  }
  // From the last to the first.
  static void destroy(T* p, OdUInt32 n)
  {
    while (n) p[--n].~T();
  }
};

template <class T, class A = OdObjectsAllocator<T>>
class OdArray
{
public:
  typedef OdUInt32 size_type;
  typedef T* iterator;
  typedef const T* const_iterator;
  typedef T value_type;

  OdArray() noexcept : m_pData(emptyData()) {}
  // A buffer of the given capacity; a grow step of 0 becomes 8.
  explicit OdArray(size_type physicalLength, int growLength = 8) : m_pData(emptyData())
  {
    if (growLength == 0) growLength = 8;
    m_pData = static_cast<T*>(OdArrayBuffer::allocate(physicalLength, sizeof(T), growLength)->data());
  }
  OdArray(const OdArray& other) noexcept : m_pData(other.m_pData) { buffer()->addRef(); }
  OdArray(OdArray&& other) noexcept : m_pData(other.m_pData) { other.m_pData = emptyData(); }
  ~OdArray() { releaseBuffer(buffer()); }

  OdArray& operator=(const OdArray& other)
  {
    if (m_pData != other.m_pData) {
      other.buffer()->addRef();
      OdArrayBuffer* old = buffer();
      m_pData = other.m_pData;
      releaseBuffer(old);
    }
    return *this;
  }
  OdArray& operator=(OdArray&& other) noexcept
  {
    if (this != &other) {
      OdArrayBuffer* old = buffer();
      m_pData = other.m_pData;
      other.m_pData = emptyData();
      releaseBuffer(old);
    }
    return *this;
  }

  size_type length() const { return size_type(buffer()->m_nLength); }
  size_type size() const { return length(); }
  size_type physicalLength() const { return size_type(buffer()->m_nAllocated); }
  int growLength() const { return buffer()->m_nGrowBy; }
  // A grow step of 0 becomes 8; a shared buffer is copied first.
  void setGrowLength(int growLength)
  {
    copyIfShared();
    if (buffer() == &OdArrayBuffer::g_empty_array_buffer) {
      OdArrayBuffer* b = OdArrayBuffer::allocate(0, sizeof(T), growLength ? growLength : 8);
      m_pData = static_cast<T*>(b->data());
      return;
    }
    buffer()->m_nGrowBy = growLength ? growLength : 8;
  }
  bool isEmpty() const { return length() == 0; }
  bool empty() const { return isEmpty(); }
  bool isShared() const { return buffer()->isShared(); }
  bool isValidIndex(size_type index) const { return index < length(); }

  // Read-only; null for an empty array; never copies.
  const T* getPtr() const { return isEmpty() ? nullptr : m_pData; }
  const T* asArrayPtr() const { return getPtr(); }
  // Writable after copy on write; null for an empty array.
  T* mutableData()
  {
    if (isEmpty()) return nullptr;
    copyIfShared();
    return m_pData;
  }
  iterator begin() { return mutableData(); }
  iterator end()
  {
    T* p = mutableData();
    return p ? p + length() : nullptr;
  }
  const_iterator begin() const { return getPtr(); }
  const_iterator end() const { return isEmpty() ? nullptr : m_pData + length(); }

  // Writable element; OdError_InvalidIndex at or past the length.
  T& at(size_type index)
  {
    if (index >= length()) odArrayThrowInvalidIndex();
    copyIfShared();
    return m_pData[index];
  }
  const T& at(size_type index) const
  {
    if (index >= length()) odArrayThrowInvalidIndex();
    return m_pData[index];
  }
  T& operator[](size_type index) { return at(index); }
  const T& operator[](size_type index) const { return at(index); }
  const T& getAt(size_type index) const { return at(index); }
  OdArray& setAt(size_type index, const T& value)
  {
    at(index) = value;
    return *this;
  }
  T& first() { return at(0); }
  const T& first() const { return at(0); }
  T& last() { return at(length() - 1); }
  const T& last() const { return at(length() - 1); }

  OdArray& append(const T& value)
  {
    insertAt(length(), value);
    return *this;
  }
  // Appends a default element and returns its index.
  size_type append()
  {
    T value = T();
    insertAt(length(), value);
    return length() - 1;
  }
  OdArray& append(const OdArray& other)
  {
    OdArray keep(other);
    return insertRange(length(), keep.getPtr(), keep.getPtr() + keep.length());
  }
  void push_back(const T& value) { insertAt(length(), value); }

  // Inserts before an index; an index equal to the length appends; past it: code 28.
  OdArray& insertAt(size_type index, const T& value)
  {
    size_type n = length();
    if (index > n) odArrayThrowCode28();
    if (inside(&value)) {
      T copy(value);  // the value lives in this array: keep it across the move
      return insertAt(index, copy);
    }
    reserveFor(n + 1, true);
    T* d = m_pData;
    if (index == n) {
      A::constructCopy(d + n, value);
      ++buffer()->m_nLength;
    } else {
      A::constructDefault(d + n);
      ++buffer()->m_nLength;
      A::move(d + index + 1, d + index, n - index);
      d[index] = value;
    }
    return *this;
  }
  // Inserts [first, afterLast) before an index; an index past the end or a reversed
  // range: code 5.
  OdArray& insertRange(size_type index, const T* first, const T* afterLast)
  {
    size_type n = length();
    if (index > n || afterLast < first) odArrayThrowInvalidInput();
    size_type count = size_type(afterLast - first);
    if (count == 0) return *this;
    if (inside(first) || inside(afterLast - 1)) {
      OdArray copy;
      copy.insertRange(0, first, afterLast);
      return insertRange(index, copy.m_pData, copy.m_pData + count);
    }
    if (count > 0x7FFFFFFFu - n) odArrayThrowInvalidInput();
    reserveFor(n + count, true);
    T* d = m_pData;
    // Construct the new slots at the end from their final values first (tail elements
    // or range elements), then shift the rest of the tail up and assign the range.
    for (size_type j = n; j < n + count; ++j) {
      if (j >= count && j - count >= index) A::constructCopy(d + j, d[j - count]);
      else A::constructCopy(d + j, first[j - index]);
    }
    if (n - index > count) A::move(d + index + count, d + index, n - index - count);
    for (size_type j = index; j < index + count && j < n; ++j) d[j] = first[j - index];
    buffer()->m_nLength = OdInt32(n + count);
    return *this;
  }

  // Removes first..last inclusive: a first index at or past the length or a last
  // index below it gives code 28; a last index past the end is cut there.
  OdArray& removeSubArray(size_type first, size_type last)
  {
    size_type n = length();
    if (first >= n || last < first) odArrayThrowCode28();
    if (last >= n) last = n - 1;
    copyIfShared();
    size_type count = last - first + 1;
    A::move(m_pData + first, m_pData + last + 1, n - last - 1);
    A::destroy(m_pData + n - count, count);
    buffer()->m_nLength = OdInt32(n - count);
    return *this;
  }
  OdArray& removeAt(size_type index)
  {
    if (index >= length()) odArrayThrowCode28();
    return removeSubArray(index, index);
  }
  OdArray& removeFirst() { return removeAt(0); }
  OdArray& removeLast() { return removeAt(length() - 1); }
  // Removes the first element equal to value; false when there is none.
  bool remove(const T& value, size_type start = 0)
  {
    size_type index = 0;
    if (!find(value, index, start)) return false;
    removeAt(index);
    return true;
  }
  // Removes [first, afterLast) given as element pointers; returns where the range began.
  iterator erase(iterator first, iterator afterLast)
  {
    const T* base = m_pData;
    if (first == afterLast) return first;
    if (first < base || afterLast < first || afterLast > base + length()) odArrayThrowInvalidInput();
    size_type from = size_type(first - base);
    removeSubArray(from, size_type(afterLast - base) - 1);
    return m_pData + from;
  }
  iterator erase(iterator where) { return erase(where, where + 1); }
  // Other sharers keep their elements.
  void clear()
  {
    // The shared empty buffer stays: clearing an empty array allocates nothing.
    if (buffer() == &OdArrayBuffer::g_empty_array_buffer) return;
    if (isShared()) {
      OdArrayBuffer* old = buffer();
      OdArrayBuffer* b = OdArrayBuffer::allocate(physicalLength(), sizeof(T), old->m_nGrowBy);
      m_pData = static_cast<T*>(b->data());
      releaseBuffer(old);
      return;
    }
    A::destroy(m_pData, length());
    buffer()->m_nLength = 0;
  }

  // New elements are value-initialised.
  OdArray& resize(size_type n)
  {
    size_type len = length();
    if (n > len) {
      reserveFor(n, true);
      A::constructDefaults(m_pData + len, n - len);
      buffer()->m_nLength = OdInt32(n);
    } else if (n < len) {
      copyIfShared();
      A::destroy(m_pData + n, len - n);
      buffer()->m_nLength = OdInt32(n);
    }
    return *this;
  }
  // As resize, but new elements of a trivial type are left unset: for a caller that writes
  // every one of them at once (a run of bytes read into the array).
  OdArray& resizeForOverwrite(size_type n)
  {
    static_assert(std::is_trivial_v<T>, "only trivial elements may be left unset");
    size_type len = length();
    if (n > len) {
      reserveFor(n, true);
      buffer()->m_nLength = OdInt32(n);
      return *this;
    }
    return resize(n);
  }
  OdArray& resize(size_type n, const T& value) { return resizeWithValue(n, value); }
  OdArray& resizeWithValue(size_type n, const T& value)
  {
    size_type len = length();
    if (n > len && inside(&value)) {
      T copy(value);
      return resizeWithValue(n, copy);
    }
    if (n > len) {
      reserveFor(n, true);
      for (size_type i = n; i > len; --i) A::constructCopy(m_pData + i - 1, value);
      buffer()->m_nLength = OdInt32(n);
      return *this;
    }
    return resize(n);
  }
  // 0 takes the shared empty buffer; another capacity moves the elements into a
  // buffer of exactly that size, cutting the length.
  OdArray& setPhysicalLength(size_type n)
  {
    if (n == 0) {
      OdArrayBuffer* old = buffer();
      m_pData = emptyData();
      releaseBuffer(old);
    } else if (n != physicalLength()) {
      copyBuffer(n, true, true);
    }
    return *this;
  }
  OdArray& reserve(size_type n)
  {
    if (n > physicalLength()) setPhysicalLength(n);
    return *this;
  }

  // The index of the first element equal to value at or after start. A start at or
  // past a non-zero length throws OdError_InvalidIndex.
  bool find(const T& value, size_type& foundIndex, size_type start = 0) const
  {
    size_type n = length();
    if (n == 0) return false;
    if (start >= n) odArrayThrowInvalidIndex();
    for (size_type i = start; i < n; ++i)
      if (m_pData[i] == value) {
        foundIndex = i;
        return true;
      }
    return false;
  }
  bool contains(const T& value, size_type start = 0) const
  {
    size_type index = 0;
    return start < length() && find(value, index, start);
  }

  bool operator==(const OdArray& other) const
  {
    if (length() != other.length()) return false;
    for (size_type i = 0; i < length(); ++i)
      if (!(m_pData[i] == other.m_pData[i])) return false;
    return true;
  }
  bool operator!=(const OdArray& other) const { return !(*this == other); }

private:
  static T* emptyData() { return static_cast<T*>(OdArrayBuffer::g_empty_array_buffer.data()); }
  OdArrayBuffer* buffer() const { return reinterpret_cast<OdArrayBuffer*>(m_pData) - 1; }
  bool inside(const T* p) const
  {
    const char* b = reinterpret_cast<const char*>(m_pData);
    const char* q = reinterpret_cast<const char*>(p);
    return q >= b && q < b + size_t(length()) * sizeof(T);
  }
  static void releaseBuffer(OdArrayBuffer* b)
  {
    if (b->release()) {
      A::destroy(static_cast<T*>(b->data()), OdUInt32(b->m_nLength));
      OdArrayBuffer::free(b);
    }
  }
  void copyIfShared()
  {
    if (isShared() && buffer() != &OdArrayBuffer::g_empty_array_buffer) copyBuffer(physicalLength(), false, true);
  }
  // Makes the buffer private with room for n elements.
  void reserveFor(size_type n, bool allowRealloc)
  {
    if (isShared()) copyBuffer(n > physicalLength() ? n : physicalLength(), false, n <= physicalLength());
    else if (physicalLength() < n) copyBuffer(n, allowRealloc, false);
  }
  void copyBuffer(size_type n, bool allowRealloc, bool exact)
  {
    OdArrayBuffer* old = buffer();
    size_type capacity = old->newCapacity(n, exact);
    if (allowRealloc && A::kUseRealloc && old->m_nLength != 0 && !old->isShared() &&
        old != &OdArrayBuffer::g_empty_array_buffer) {
      m_pData = static_cast<T*>(OdArrayBuffer::reallocate(old, capacity, sizeof(T))->data());
      return;
    }
    OdArrayBuffer* fresh = OdArrayBuffer::allocate(capacity, sizeof(T), old->m_nGrowBy);
    size_type keep = size_type(old->m_nLength) < capacity ? size_type(old->m_nLength) : capacity;
    A::copyConstruct(static_cast<T*>(fresh->data()), m_pData, keep);
    fresh->m_nLength = OdInt32(keep);
    m_pData = static_cast<T*>(fresh->data());
    releaseBuffer(old);
  }
  T* m_pData;
};
