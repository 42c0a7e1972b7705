// infoCast: an object taken as a class of the report's expectation, or OdError_NotThatKindOfClass.
#pragma once
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObject.h"

template <class T>
OdSmartPtr<T> infoCast(const OdRxObject* object)
{
  OdSmartPtr<T> made = T::castFrom(object);
  if (made.isNull()) throw OdError_NotThatKindOfClass(object ? object->isA() : nullptr, T::desc());
  return made;
}
