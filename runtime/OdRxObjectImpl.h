// OdRxObjectImpl: gives an interface class an atomic reference count and heap life.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdAlloc.h"
#include "platform/sync/OdAtomicCounter.h"
#include <new>
#include <utility>

template <class T, class TInterface = T>
class OdRxObjectImpl : public T
{
public:
  // The count starts at 1: the creator's reference.
  template <class... Args>
  explicit OdRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...), m_nRefCounter(1)
  {
  }

  void addRef() override { m_nRefCounter.increment(); }
  // Only the caller that brings the count to 0 deletes the object.
  void release() override
  {
    if (m_nRefCounter.decrement() == 0) delete this;
  }
  OdInt32 numRefs() const override { return m_nRefCounter.value(); }

  // A new object whose single reference belongs to the returned pointer; null when
  // the allocation fails.
  template <class... Args>
  static OdSmartPtr<TInterface> createObject(Args&&... args)
  {
    OdRxObjectImpl* object = new OdRxObjectImpl(std::forward<Args>(args)...);
    return OdSmartPtr<TInterface>(static_cast<TInterface*>(object), kOdRxObjAttach);
  }

  KIT_HEAP_OPERATORS()

private:
  OdAtomicCounter m_nRefCounter;
};
