// OdAtomicCounter: a signed 32-bit counter changed only by locked instructions.
// It is the first field of every string record and array buffer and the count of
// every heap object, so it has the size and layout of a plain 32-bit integer.
#pragma once
#include "platform/PlatformTypes.h"

class OdAtomicCounter
{
public:
  // Stores 0, then exchanges the initial value in.
  explicit OdAtomicCounter(OdInt32 initial = 0) noexcept : m_value(0) { exchange(initial); }
  OdAtomicCounter(const OdAtomicCounter&) = delete;
  OdAtomicCounter& operator=(const OdAtomicCounter&) = delete;

  OdInt32 increment() noexcept { return incrementAndGet(&m_value); }          // new value
  OdInt32 decrement() noexcept { return decrementAndGet(&m_value); }          // new value
  OdInt32 value() const noexcept { return __atomic_fetch_add(const_cast<OdInt32*>(&m_value), 0, __ATOMIC_SEQ_CST); }
  OdInt32 exchange(OdInt32 v) noexcept { return __atomic_exchange_n(&m_value, v, __ATOMIC_SEQ_CST); }  // old value
  OdInt32 add(OdInt32 amount) noexcept { return __atomic_fetch_add(&m_value, amount, __ATOMIC_SEQ_CST); }  // old value

  // Free-standing forms over a plain 32-bit field; both return the new value.
  static OdInt32 incrementAndGet(OdInt32* p) noexcept { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
  static OdInt32 decrementAndGet(OdInt32* p) noexcept { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
  // Atomic read of a plain 32-bit field.
  static OdInt32 valueOf(const OdInt32* p) noexcept { return __atomic_load_n(p, __ATOMIC_SEQ_CST); }
  // Atomic store into a plain 32-bit field.
  static void store(OdInt32* p, OdInt32 v) noexcept { __atomic_store_n(p, v, __ATOMIC_SEQ_CST); }

private:
  OdInt32 m_value;
};
static_assert(sizeof(OdAtomicCounter) == 4, "the counter is one 32-bit field");
