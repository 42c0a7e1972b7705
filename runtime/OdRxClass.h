// OdRxClass: the run-time class descriptor (name, parent, pseudo-constructor, filing
// attributes, protocol extensions), and the macros that define a class's run-time
// members.
#pragma once
#include <type_traits>
#include "runtime/OdError.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdString.h"

class OdRxModule;

class OdRxClass : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxClass);

  // Stores the extension for a protocol class and returns the previous one (reference
  // added); a null extension detaches. Base: code 4.
  virtual OdRxObjectPtr attachExtension(OdRxClass* protocolClass, OdRxObject* extension);
  // The extension for a protocol class (reference added), or null. Base: code 4.
  virtual OdRxObjectPtr findExtension(const OdRxClass* protocolClass) const;
  // Unlinks and returns the extension (reference added), or null. Base: code 4.
  virtual OdRxObjectPtr detachExtension(OdRxClass* protocolClass);
  // A new instance owning its single reference; code 4 without a pseudo-constructor.
  virtual OdRxObjectPtr createInstance() const = 0;
  virtual OdString getApplicationName() const = 0;
  virtual OdString getDxfClassName() const = 0;
  virtual OdString getClassName() const = 0;
  // Stores the maintenance version when the pointer is not null.
  virtual OdUInt32 getDwgVersion(OdUInt32* maintVersion = nullptr) const = 0;
  virtual OdUInt32 getProxyFlags() const = 0;
  // Whether the class is this descriptor or one of its ancestors.
  virtual bool inheritsFrom(const OdRxClass* other) const;
  virtual OdRxClass* getParentClass() const = 0;
  // The module whose initialisation registered the class (borrowed), or null.
  virtual OdRxModule* getModule() const = 0;
  virtual OdPseudoConstructorType getConstructor() const;
  virtual void replaceConstructor(OdPseudoConstructorType constructor) = 0;

  bool isDerivedFrom(const OdRxClass* other) const { return inheritsFrom(other); }
};
typedef OdSmartPtr<OdRxClass> OdRxClassPtr;

// The pseudo-constructor that makes nothing (createInstance then gives null).
OdRxObjectPtr odNullConstructor();

// A new descriptor registered in the class dictionary (when it exists); the returned
// raw pointer carries the registration reference.
OdRxClass* odCreateClassDescriptor(const OdString& className, OdRxClass* parent,
                                   OdPseudoConstructorType constructor, OdUInt32 dwgVersion,
                                   OdUInt32 maintVersion, OdUInt32 proxyFlags, const OdString& dxfName,
                                   const OdString& appName);
// Unregisters a descriptor and drops the registration reference; 0 for null.
OdInt32 odDeleteClassDescriptor(OdRxClass* descriptor);

// The module whose initApplication is running, or null.
OdRxModule* odCurrentModule();

// Step of every class's queryProtocol: the object itself for its own descriptor, an
// extension attached to that descriptor, or null (then the base class answers).
OdRxObject* odRxOwnProtocol(const OdRxObject* self, const OdRxClass* cls, const OdRxClass* own);

#define KIT_RX_DEFINE_MEMBERS(Class, Parent, Cons)                                                  \
  static_assert(std::is_base_of<Parent, Class>::value, #Parent " must be a base of " #Class);      \
  [[maybe_unused]] OdRxClass* Class::s_pDesc = nullptr;                                             \
  [[maybe_unused]] OdRxClass* Class::desc() { return s_pDesc; }                                     \
  [[maybe_unused]] OdRxClass* Class::isA() const { return s_pDesc; }                                \
  [[maybe_unused]] OdRxObject* Class::queryProtocol(const OdRxClass* cls) const                     \
  {                                                                                                 \
    if (OdRxObject* own = odRxOwnProtocol(this, cls, s_pDesc)) return own;                         \
    return Parent::queryProtocol(cls);                                                              \
  }                                                                                                 \
  [[maybe_unused]] OdSmartPtr<Class> Class::castFrom(const OdRxObject* object)                      \
  {                                                                                                 \
    OdRxObject* found = (object && s_pDesc) ? object->queryProtocol(s_pDesc) : nullptr;            \
    return OdSmartPtr<Class>(static_cast<Class*>(found), kOdRxObjAttach);                           \
  }                                                                                                 \
  [[maybe_unused]] OdPseudoConstructorType Class::pseudoConstructor() { return Cons; }              \
  [[maybe_unused]] void Class::rxInit()                                                             \
  {                                                                                                 \
    if (s_pDesc) throw OdError(eExtendedError);                                                     \
    s_pDesc = odCreateClassDescriptor(OD_T(#Class), Parent::desc(), Cons, 0, 0, 0, OdString(),      \
                                      OdString());                                                  \
  }                                                                                                 \
  [[maybe_unused]] void Class::rxInit(OdUInt32 dwgVersion, OdUInt32 maintVersion, OdUInt32 proxyFlags,\
                     const OdString& dxfName, const OdString& appName)                              \
  {                                                                                                 \
    if (s_pDesc) throw OdError(eExtendedError);                                                     \
    s_pDesc = odCreateClassDescriptor(OD_T(#Class), Parent::desc(), Cons, dwgVersion, maintVersion, \
                                      proxyFlags, dxfName, appName);                                \
  }                                                                                                 \
  [[maybe_unused]] void Class::rxUninit()                                                           \
  {                                                                                                 \
    if (!s_pDesc) throw OdError(eNotInitializedYet);                                                \
    OdRxClass* old = s_pDesc;                                                                       \
    s_pDesc = nullptr;                                                                              \
    odDeleteClassDescriptor(old);                                                                   \
  }

// An interface class without a pseudo-constructor.
#define KIT_RX_DEFINE(Class, Parent) KIT_RX_DEFINE_MEMBERS(Class, Parent, nullptr)

// A class whose pseudo-constructor is Cons (a function returning OdRxObjectPtr);
// createObject() calls it.
#define KIT_RX_DEFINE_CONS(Class, Parent, Cons)                                        \
  KIT_RX_DEFINE_MEMBERS(Class, Parent, Cons)                                           \
  [[maybe_unused]] OdSmartPtr<Class> Class::createObject()                             \
  {                                                                                    \
    OdRxObjectPtr made = Cons();                                                       \
    return OdSmartPtr<Class>(static_cast<Class*>(made.detach()), kOdRxObjAttach);      \
  }

// A concrete class made on the heap as OdRxObjectImpl<Class>.
#define KIT_RX_DEFINE_DYNAMIC(Class, Parent)                                           \
  [[maybe_unused]] static OdRxObjectPtr Class##_pseudoConstructor()                    \
  {                                                                                    \
    return OdRxObjectPtr(OdRxObjectImpl<Class>::createObject().detach(), kOdRxObjAttach); \
  }                                                                                    \
  KIT_RX_DEFINE_CONS(Class, Parent, Class##_pseudoConstructor)
