// Run-time members of the database classes: the descriptor, the class queries and the
// construction of a public class joined with its implementation in one block.
#pragma once
#include <type_traits>
#include "database/objects/OdDbObjectImpl.h"
#include "database/classes/OdDbClassRows.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "runtime/OdRxClass.h"

// Members shared by every database class. DescExpr gives the descriptor, Cons the
// pseudo-constructor function.
#define ODDB_DEFINE_RX_QUERIES(Class, Parent, DescExpr, Cons)                                   \
  static_assert(std::is_base_of<Parent, Class>::value, #Parent " must be a base of " #Class);    \
  [[maybe_unused]] OdRxClass* Class::desc() { return DescExpr; }                                 \
  [[maybe_unused]] OdRxClass* Class::isA() const { return Class::desc(); }                       \
  [[maybe_unused]] OdRxObject* Class::queryProtocol(const OdRxClass* cls) const                  \
  {                                                                                               \
    if (OdRxObject* own = odRxOwnProtocol(this, cls, Class::desc())) return own;                 \
    return Parent::queryProtocol(cls);                                                            \
  }                                                                                               \
  [[maybe_unused]] OdSmartPtr<Class> Class::castFrom(const OdRxObject* object)                   \
  {                                                                                               \
    OdRxClass* own = Class::desc();                                                               \
    OdRxObject* found = (object && own) ? object->queryProtocol(own) : nullptr;                  \
    return OdSmartPtr<Class>(static_cast<Class*>(found), kOdRxObjAttach);                         \
  }                                                                                               \
  [[maybe_unused]] OdPseudoConstructorType Class::pseudoConstructor() { return Cons; }

// createObject of a concrete class: one block holding the public part and its embedded
// implementation, owning its single reference; OdError eOutOfMemory when no memory is left
// (no caller goes on with a null object). An exception of a constructor frees the block and
// passes on.
#define ODDB_DEFINE_JOINED_CONSTRUCTION(Class, Impl)                                             \
  [[maybe_unused]] OdSmartPtr<Class> Class::createObject()                                       \
  {                                                                                               \
    OdObjectWithImpl<Class, Impl>* made = new OdObjectWithImpl<Class, Impl>();                    \
    if (!made) throw OdError(eOutOfMemory);                                                       \
    return OdSmartPtr<Class>(static_cast<Class*>(made), kOdRxObjAttach);                          \
  }                                                                                               \
  [[maybe_unused]] static OdRxObjectPtr Class##_pseudoConstructor()                              \
  {                                                                                               \
    return OdRxObjectPtr(Class::createObject().detach(), kOdRxObjAttach);                         \
  }

// A class of the class map (an ODDB_MAP_CLASS row of DbClasses.def): its descriptor is the
// class map's entry of the row's type number, set and cleared by the class-map registration
// (no rxInit / rxUninit of its own). The parent is the row's.
#define ODDB_DEFINE_MAP_CLASS(Class, Impl)                                                       \
  ODDB_DEFINE_JOINED_CONSTRUCTION(Class, Impl)                                                    \
  ODDB_DEFINE_RX_QUERIES(Class, OdDbClassRow<Class>::Parent, odDbDwgClassSlot(OdDbClassRow<Class>::kType), \
                         Class##_pseudoConstructor)

// A class registered on its own under ClassName with its registration data. Cons is the
// pseudo-constructor (odNullConstructor for an abstract class).
#define ODDB_DEFINE_CLASS(Class, Parent, ClassName, Cons, DwgVer, MaintVer, ProxyFlags, DxfName, AppName) \
  [[maybe_unused]] OdRxClass* Class::s_pDesc = nullptr;                                          \
  ODDB_DEFINE_RX_QUERIES(Class, Parent, s_pDesc, Cons)                                            \
  [[maybe_unused]] void Class::rxInit()                                                          \
  {                                                                                               \
    Class::rxInit(DwgVer, MaintVer, ProxyFlags, OdString(DxfName), OdString(AppName));            \
  }                                                                                               \
  [[maybe_unused]] void Class::rxInit(OdUInt32 dwgVersion, OdUInt32 maintVersion, OdUInt32 proxyFlags, \
                     const OdString& dxfName, const OdString& appName)                            \
  {                                                                                               \
    if (s_pDesc) throw OdError(eExtendedError);                                                   \
    s_pDesc = odCreateClassDescriptor(OdString(ClassName), Parent::desc(), Cons, dwgVersion,      \
                                      maintVersion, proxyFlags, dxfName, appName);                \
  }                                                                                               \
  [[maybe_unused]] void Class::rxUninit()                                                        \
  {                                                                                               \
    if (!s_pDesc) throw OdError(eNotInitializedYet);                                              \
    OdRxClass* old = s_pDesc;                                                                     \
    s_pDesc = nullptr;                                                                            \
    odDeleteClassDescriptor(old);                                                                 \
  }

// A class of an ODDB_CLASS row of DbClasses.def, registered on its own with the row's parent
// and data. Cons is the pseudo-constructor (nullptr for an interface class).
#define ODDB_DEFINE_LISTED_CLASS(Class, Cons)                                                  \
  ODDB_DEFINE_CLASS(Class, OdDbClassRow<Class>::Parent, OdDbClassRow<Class>::kClassName, Cons,  \
                    OdDbClassRow<Class>::kDwgVersion, OdDbClassRow<Class>::kMaintVersion,      \
                    OdDbClassRow<Class>::kProxyFlags, OdDbClassRow<Class>::kDxfName,           \
                    OdDbClassRow<Class>::kAppName)

// A listed abstract database base: no instances.
#define ODDB_DEFINE_ABSTRACT_CLASS(Class) ODDB_DEFINE_LISTED_CLASS(Class, odNullConstructor)
