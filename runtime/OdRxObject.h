// OdRxObject: the root interface of every kit class (run-time class, references,
// protocol queries, cloning and comparison).
#pragma once
#include "runtime/OdSmartPtr.h"
#include "platform/PlatformTypes.h"

class OdRxClass;

// Ordering answers of comparedTo.
enum OdRx_Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };

class OdRxObject
{
public:
  OdRxObject() = default;
  // Calls the process-wide destruction hook with the object when one is installed.
  virtual ~OdRxObject();

  // The interface of this object for a class, with a reference added, or null.
  // Own descriptor: this object; else an extension attached to OdRxObject's descriptor.
  virtual OdRxObject* queryProtocol(const OdRxClass* cls) const;
  // As queryProtocol but throws: code 5 for a null class, OdError_NotThatKindOfClass
  // when the object lacks the interface.
  virtual OdRxObject* queryProtocolChecked(const OdRxClass* cls) const;
  virtual OdRxClass* isA() const;
  virtual void addRef() = 0;
  virtual void release() = 0;
  // Base: 1.
  virtual OdInt32 numRefs() const;
  // A new object of the same class with this object's state copied into it
  // (the class's pseudo-constructor, then copyFrom). Null when the class makes none.
  virtual OdRxObjectPtr clone() const;
  // Base throws OdError code 4 (not applicable).
  virtual void copyFrom(const OdRxObject* other);
  // Base: kNotOrderable.
  virtual OdRx_Ordering comparedTo(const OdRxObject* other) const;
  // Base: identity.
  virtual bool isEqualTo(const OdRxObject* other) const;

  // The descriptor of OdRxObject itself (static, never registered).
  static OdRxClass* desc();
  // Whether queryProtocol answers for the class. Never throws.
  bool supportsClass(const OdRxClass* cls) const;
  static OdRxObjectPtr castFrom(const OdRxObject* object) { return OdRxObjectPtr(object); }

protected:
  OdRxObject(const OdRxObject&) = default;
  OdRxObject& operator=(const OdRxObject&) = default;
};

typedef void (*OdRxObjectDestructionHook)(OdRxObject* object);
// Installs the single process-wide hook that every OdRxObject destructor calls.
void odSetObjectDestructionHook(OdRxObjectDestructionHook hook);
void odClearObjectDestructionHook();

// Pseudo-constructor of a run-time class: a new instance owning its single reference.
typedef OdRxObjectPtr (*OdPseudoConstructorType)();

// Declares the run-time class members of a kit class: desc(), isA(), queryProtocol(),
// castFrom(), createObject() (defined only for classes with a pseudo-constructor),
// rxInit() and rxUninit(). Defined in the class's .cpp by a KIT_RX_DEFINE... macro
// (runtime/OdRxClass.h).
#define KIT_RX_DECLARE(Class)                                                           \
public:                                                                                 \
  static OdRxClass* desc();                                                             \
  OdRxClass* isA() const override;                                                      \
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;                       \
  static OdSmartPtr<Class> castFrom(const OdRxObject* object);                          \
  static OdSmartPtr<Class> createObject();                                              \
  /* Registers the descriptor; code 312 when it is already registered. */               \
  static void rxInit();                                                                 \
  static void rxInit(OdUInt32 dwgVersion, OdUInt32 maintVersion, OdUInt32 proxyFlags,   \
                     const class OdString& dxfName, const class OdString& appName);     \
  /* Unregisters the descriptor; code 254 when it is not registered. */                 \
  static void rxUninit();                                                               \
  static OdPseudoConstructorType pseudoConstructor();                                   \
                                                                                        \
private:                                                                                \
  static OdRxClass* s_pDesc;                                                            \
                                                                                        \
public:
