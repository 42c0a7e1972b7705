// What the sample classes of the module "ExCustObjs" share: their registration data, their
// checked creation, and the registration of the three in the module's order.
#pragma once
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

// The application name the sample classes file: a drawing that holds one of their records
// loads the module by its first part ("ExCustObjs").
extern const OdChar kExCustObjsAppName[];
// The file version of release 2000, the first that carries the classes.
const OdUInt32 kExCustDwgVersion = 23;
// Erase, colour, layer, linetype, linetype scale, visibility, cloning, lineweight, plot style
// and 0x800 allowed on a proxy of the sphere; its entity class also allows transforms.
const OdUInt32 kExSphereProxyFlags = 0xBFD;
const OdUInt32 kExCustEntityProxyFlags = 0xBFF;

// A new object of a sample class through its descriptor; OdError eNotInitializedYet while the
// class is not registered.
template <class T>
OdSmartPtr<T> exCustCreate()
{
  OdRxClass* cls = T::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = cls->createInstance();
  OdSmartPtr<T> typed = T::castFrom(made.get());
  if (typed.isNull()) throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), cls);
  return typed;
}

// ExCustObject, ExCustEntity, ExSphere, in this order; OdError 312 for a class already
// registered, after taking back those this call registered.
void exCustRegisterClasses();
// In the reverse order; OdError 254 at the first class not registered (those before stay
// unregistered).
void exCustUnregisterClasses();
