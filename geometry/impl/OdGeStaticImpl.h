// OdGeStaticImpl: an implementation object in static storage that is never returned to a pool.
#pragma once
#include <cstddef>

// Derives from the implementation class and adds nothing; deleting it runs the destructor and
// releases no memory, so the public static objects can own it like any other implementation.
template <class T>
class OdGeStaticImpl : public T
{
public:
  explicit OdGeStaticImpl(const T& source) : T(source) {}
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*) noexcept {}
  static void operator delete(void*, void*) noexcept {}
};
