// A growable array of plain values held through one pointer: its size and room (32 bits
// each) sit in the heap block in front of the values, so an empty array costs 8 bytes in its record (a
// std::vector costs 24). The drawing keeps several of them in every entity. Copies are deep.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <vector>

// Stores its values in one realloc'd block behind h_, which stays null until room is first needed;
// size, capacity and data read a null block as an empty array. Growth runs through grow_to,
// usually at least doubling the size, and may move the block, so pointers and iterators into the
// array do not survive it. Elements are shifted and copied as raw bytes. Indexing, front, back,
// pop_back and erase check nothing and need the elements they touch to exist.
template <class T>
class compact_vector {
  // realloc, memmove and memcpy move values without running constructors or destructors, so other
  // types would break.
  static_assert(std::is_trivially_copyable<T>::value, "plain values only");

 public:
  typedef T value_type;
  typedef T* iterator;
  typedef const T* const_iterator;
  typedef size_t size_type;

  compact_vector() = default;
  compact_vector(std::initializer_list<T> v) { assign(v.begin(), v.end()); }
  compact_vector(const T* first, const T* last) { assign(first, last); }
  compact_vector(const std::vector<T>& v) { assign(v.data(), v.data() + v.size()); }
  compact_vector(const compact_vector& o) { assign(o.begin(), o.end()); }
  compact_vector(compact_vector&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  ~compact_vector()
  {
    if (h_) std::free(h_);  // most arrays of a drawing stay empty
  }
  compact_vector& operator=(const compact_vector& o)
  {
    if (this != &o) assign(o.begin(), o.end());
    return *this;
  }
  compact_vector& operator=(compact_vector&& o) noexcept
  {
    if (this != &o) {
      std::free(h_);
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  compact_vector& operator=(std::initializer_list<T> v)
  {
    assign(v.begin(), v.end());
    return *this;
  }
  compact_vector& operator=(const std::vector<T>& v)
  {
    assign(v.data(), v.data() + v.size());
    return *this;
  }

  size_t size() const { return h_ ? h_->size : 0; }
  size_t capacity() const { return h_ ? h_->room : 0; }
  bool empty() const { return size() == 0; }
  T* data() { return h_ ? values() : nullptr; }
  const T* data() const { return h_ ? values() : nullptr; }
  T* begin() { return data(); }
  T* end() { return data() + size(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  T& operator[](size_t i) { return values()[i]; }
  const T& operator[](size_t i) const { return values()[i]; }
  T& front() { return values()[0]; }
  const T& front() const { return values()[0]; }
  T& back() { return values()[size() - 1]; }
  const T& back() const { return values()[size() - 1]; }

  // Keeps the block and its room for refilling; shrink_to_fit gives the memory back, and for an
  // empty array returns h_ to null.
  void clear()
  {
    if (h_) h_->size = 0;
  }
  void reserve(size_t n)
  {
    if (n > capacity()) grow_to(n);
  }
  void shrink_to_fit()
  {
    if (!h_) return;
    if (h_->size == 0) {
      std::free(h_);
      h_ = nullptr;
    } else if (h_->size < h_->room) {
      grow_to(h_->size);
    }
  }
  void resize(size_t n, const T& v = T())
  {
    size_t old = size();
    // Growing from 10 to 11 values makes room for 20, while growing from 10 to 50 makes room for
    // exactly 50.
    if (n > capacity()) grow_to(n > 2 * old ? n : 2 * old);
    // The pointer and the value are read once: a byte array's stores could otherwise alias
    // them, and the fill would go byte by byte.
    T* p = data();
    const T fill = v;
    for (size_t i = old; i < n; ++i) p[i] = fill;
    if (h_) h_->size = uint32_t(n);
  }
  void push_back(const T& v)
  {
    T copy = v;  // v may lie inside the array
    // Room grows 4, 8, 16 and so on when values are pushed one by one.
    if (size() == capacity()) grow_to(size() ? 2 * size() : 4);
    values()[h_->size++] = copy;
  }
  void pop_back() { --h_->size; }
  void assign(const T* first, const T* last)
  {
    size_t n = size_t(last - first);
    // The old values are not needed, so the block is freed rather than copied by realloc. h_ is
    // nulled first, so a throwing grow_to leaves an empty array, not a dangling pointer. A range
    // from this same array never gets here, since it cannot exceed the capacity.
    if (n > capacity()) {
      std::free(h_);
      h_ = nullptr;
      grow_to(n);
    }
    if (h_) {
      // memmove because the source may overlap this array; the test on n avoids handing it a null
      // source.
      if (n) std::memmove(values(), first, n * sizeof(T));
      h_->size = uint32_t(n);
    }
  }
  template <class It>
  void assign(It first, It last)
  {
    // The temporary vector accepts iterators of other containers and value types. assign(3, 0)
    // with two ints also lands here, and std::vector reads it as a count and a value.
    std::vector<T> copy(first, last);
    assign(copy.data(), copy.data() + copy.size());
  }
  void assign(size_t n, const T& v)
  {
    clear();
    resize(n, v);
  }
  T* insert(T* at, const T* first, const T* last)
  {
    // The position is kept as an index because grow_to may move the block and leave `at` dangling.
    size_t pos = size_t(at - begin()), n = size_t(last - first), old = size();
    if (n == 0) return begin() + pos;
    if (h_ && first < end() && last > begin()) {  // a range inside the array is copied first
      std::vector<T> copy(first, last);
      return insert(at, copy.data(), copy.data() + n);
    }
    if (old + n > capacity()) grow_to(old + n > 2 * old ? old + n : 2 * old);
    // Opens a gap by moving the tail up: inserting two values at index 1 of [1, 2, 5] moves 2 and
    // 5 to indexes 3 and 4.
    std::memmove(values() + pos + n, values() + pos, (old - pos) * sizeof(T));
    std::memcpy(values() + pos, first, n * sizeof(T));
    h_->size = uint32_t(old + n);
    return begin() + pos;
  }
  T* insert(T* at, const T& v) { return insert(at, &v, &v + 1); }
  // Closes the gap and returns the position of the value after the erased ones; the room stays as
  // it was.
  T* erase(T* first, T* last)
  {
    size_t pos = size_t(first - begin()), n = size_t(last - first);
    std::memmove(values() + pos, values() + pos + n, (size() - pos - n) * sizeof(T));
    h_->size -= uint32_t(n);
    return begin() + pos;
  }
  T* erase(T* at) { return erase(at, at + 1); }
  void swap(compact_vector& o) noexcept
  {
    head* h = h_;
    h_ = o.h_;
    o.h_ = h;
  }

  friend bool operator==(const compact_vector& a, const compact_vector& b)
  {
    // Compares bytes, not values: 0.0 and -0.0 differ, and padding inside T counts. The empty test
    // keeps null pointers away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
  }
  friend bool operator!=(const compact_vector& a, const compact_vector& b) { return !(a == b); }
  friend bool operator==(const compact_vector& a, const std::vector<T>& b)
  {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
  }
  friend bool operator==(const std::vector<T>& a, const compact_vector& b) { return b == a; }

 private:
  struct head {
    uint32_t size, room;  // at most 2^32 - 1 values: more is refused as out of memory
  };
  // Values begin 8 bytes into the block, which suits types aligned to 8 bytes or less.
  T* values() const { return reinterpret_cast<T*>(reinterpret_cast<char*>(h_) + sizeof(head)); }
  // Also serves to shrink, so `room` must not be below the current size. If realloc fails, the old
  // block and h_ are untouched and the array keeps its contents.
  void grow_to(size_t room)
  {
    if (room > UINT32_MAX) throw std::bad_alloc();
    void* p = std::realloc(h_, sizeof(head) + room * sizeof(T));
    if (!p) throw std::bad_alloc();
    // Noted before h_ is overwritten: realloc leaves a new block's size unset, while an existing
    // one carries its size over.
    bool fresh = h_ == nullptr;
    h_ = static_cast<head*>(p);
    if (fresh) h_->size = 0;
    h_->room = uint32_t(room);
  }
  head* h_ = nullptr;
};
