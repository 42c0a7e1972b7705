// Class tests of the kit for passes over many objects.
#pragma once
#include "database/objects/OdDbStub.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObject.h"

// The object as a T, or null when there is none or it is of another class. The kit's class
// descriptors answer (a walk up the parents, a few loads each); the C++ library's test, which
// compares type names across the shared library, only serves a class whose descriptor is not
// registered.
template <class T, class From>
T* odDbKindOf(From* object)
{
  if (!object) return nullptr;
  const OdRxClass* cls = object->isA();
  const OdRxClass* wanted = T::desc();
  if (cls && wanted) return cls->isDerivedFrom(wanted) ? static_cast<T*>(object) : nullptr;
  return dynamic_cast<T*>(object);
}

// The object a handle-map entry holds, as a T, or null.
template <class T>
T* odDbResidentObjectAs(const OdDbStub* stub)
{
  return stub ? odDbKindOf<T>(stub->object()) : nullptr;
}

// Asks the processor for the first bytes of the object a stub holds, ahead of a pass that will
// touch it (objects lie apart in memory; a pass over thousands of them waits on each one
// otherwise). Only a hint: nothing is read when the stub or its object is null.
inline void odDbPrefetchObject(const OdDbStub* stub)
{
#if defined(__GNUC__)
  if (stub)
    if (const OdRxObject* object = stub->object()) __builtin_prefetch(object);
#else
  (void)stub;
#endif
}
