// Creating an object of a database class through its registered class descriptor.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

// OdError eNotInitializedYet when the class is not registered; OdError_NotThatKindOfClass when its
// constructor makes an object of another class. T must have a pseudo-constructor.
template <class T>
OdSmartPtr<T> odDbCreateObject()
{
  OdRxClass* cls = T::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = cls->createInstance();
  // A descriptor without a constructor of its own: the class's own pseudo-constructor.
  if (made.isNull()) return T::createObject();
  OdSmartPtr<T> object = T::castFrom(made.get());
  if (object.isNull()) throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), cls);
  return object;
}

// Opens an id and casts it: the open result as OdError when it fails, OdError_NotThatKindOfClass
// when the object is of another class.
template <class T>
OdSmartPtr<T> odDbOpenAs(const OdDbObjectId& id, int mode)
{
  OdSmartPtr<OdDbObject> object = id.openObjectOrThrow(mode);
  OdSmartPtr<T> cast = T::castFrom(object.get());
  if (cast.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return cast;
}
