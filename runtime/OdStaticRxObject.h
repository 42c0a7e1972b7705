// OdStaticRxObject: no-op counting for objects of static or automatic storage.
#pragma once
#include "runtime/OdRxObject.h"
#include <utility>

template <class T>
class OdStaticRxObject : public T
{
public:
  template <class... Args>
  explicit OdStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...)
  {
  }
  // The storage governs the life; counting does nothing and numRefs stays 1.
  void addRef() override {}
  void release() override {}
};
