// Run-time class descriptors: the base behaviour of OdRxObject, the descriptor of
// OdRxObject itself, the registered descriptor kind and class registration.
#include "runtime/OdRxClass.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryChanges.h"
#include "runtime/OdRxKitState.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"

// Answers at run time which class an object has and which protocols it supports, and creates and
// deletes the class descriptors behind those answers. A protocol query ends in a descriptor's
// findExtension, which searches the linked list that attachExtension fills. Creating a descriptor
// records the current module, takes references on the parent and enters it in the class
// dictionary; deleting it goes back through these steps. Module, dictionary and hook are
// process-wide state, so a descriptor created while no dictionary is set is not entered in one.
static OdRxObjectDestructionHook s_destructionHook = nullptr;
static OdRxDictionary* s_classDictionary = nullptr;
static bool s_classDictionaryErasesIfHolding = false;  // asked once, when it is set
static OdRxModule* s_currentModule = nullptr;

OdRxDictionary* odKitClassDictionary()
{
  return s_classDictionary;
}

void odSetKitClassDictionary(OdRxDictionary* dictionary)
{
  s_classDictionary = dictionary;
  s_classDictionaryErasesIfHolding = dictionary && odRxDictionaryErasesIfHolding(dictionary);
}

void odSetCurrentModule(OdRxModule* module)
{
  s_currentModule = module;
}

OdRxModule* odCurrentModule()
{
  return s_currentModule;
}

void odSetObjectDestructionHook(OdRxObjectDestructionHook hook)
{
  s_destructionHook = hook;
}

void odClearObjectDestructionHook()
{
  s_destructionHook = nullptr;
}

// ---- OdRxObject ----

OdRxObject::~OdRxObject()
{
  // The derived parts are already destroyed here, so a hook can use the pointer as an identity but
  // cannot reach derived behaviour.
  if (s_destructionHook) s_destructionHook(this);
}

// desc() is static, so this base version knows just the descriptor of OdRxObject and its
// extensions. A result carries one reference that the caller must release.
OdRxObject* OdRxObject::queryProtocol(const OdRxClass* cls) const
{
  if (!cls) return nullptr;
  if (cls == desc()) {
    const_cast<OdRxObject*>(this)->addRef();
    return const_cast<OdRxObject*>(this);
  }
  return desc()->findExtension(cls).detach();
}

OdRxObject* OdRxObject::queryProtocolChecked(const OdRxClass* cls) const
{
  if (!cls) throw OdError(eInvalidInput);
  if (OdRxObject* found = queryProtocol(cls)) return found;
  throw OdError_NotThatKindOfClass(isA(), cls);
}

OdRxClass* OdRxObject::isA() const
{
  return desc();
}

OdInt32 OdRxObject::numRefs() const
{
  return 1;
}

// The base copyFrom throws, so a class has to override it before its objects can be cloned. A
// class whose constructor yields nothing gives a null result, without an error.
OdRxObjectPtr OdRxObject::clone() const
{
  OdRxClass* cls = isA();
  if (!cls) return OdRxObjectPtr();
  OdRxObjectPtr copy = cls->createInstance();
  if (copy.isNull()) return copy;
  copy->copyFrom(this);
  return copy;
}

void OdRxObject::copyFrom(const OdRxObject*)
{
  throw OdError(eNotApplicable);
}

OdRx_Ordering OdRxObject::comparedTo(const OdRxObject*) const
{
  return kNotOrderable;
}

bool OdRxObject::isEqualTo(const OdRxObject* other) const
{
  return other == this;
}

bool OdRxObject::supportsClass(const OdRxClass* cls) const
{
  OdRxObject* found = nullptr;
  try {
    found = queryProtocol(cls);
  } catch (const OdError&) {
    return false;  // a descriptor that keeps no extensions answers "no"
  }
  if (!found) return false;
  // queryProtocol returned a counted reference; keeping it would leak one on each test.
  found->release();
  return true;
}

OdRxObject* odRxQueryInterfaceChecked(const OdRxObject* object, const OdRxClass* cls)
{
  if (!object) return nullptr;
  if (OdRxObject* found = object->queryProtocol(cls)) return found;
  throw OdError_NotThatKindOfClass(object->isA(), cls);
}

// Takes the same steps as queryProtocol with own in place of desc(). The parents of own are not
// searched here, and a result carries a reference for the caller.
OdRxObject* odRxOwnProtocol(const OdRxObject* self, const OdRxClass* cls, const OdRxClass* own)
{
  if (!cls || !own) return nullptr;
  if (cls == own) {
    const_cast<OdRxObject*>(self)->addRef();
    return const_cast<OdRxObject*>(self);
  }
  return own->findExtension(cls).detach();
}

OdRxObjectPtr odNullConstructor()
{
  return OdRxObjectPtr();
}

// ---- OdRxClass defaults ----

KIT_RX_DEFINE(OdRxClass, OdRxObject)

OdRxObjectPtr OdRxClass::attachExtension(OdRxClass*, OdRxObject*)
{
  throw OdError(eNotApplicable);
}

OdRxObjectPtr OdRxClass::findExtension(const OdRxClass*) const
{
  throw OdError(eNotApplicable);
}

OdRxObjectPtr OdRxClass::detachExtension(OdRxClass*)
{
  throw OdError(eNotApplicable);
}

// A class counts as inheriting from itself. A null argument gives false, since the loop ends
// before null is compared.
bool OdRxClass::inheritsFrom(const OdRxClass* other) const
{
  for (const OdRxClass* c = this; c; c = c->getParentClass())
    if (c == other) return true;
  return false;
}

OdPseudoConstructorType OdRxClass::getConstructor() const
{
  return nullptr;
}

namespace
{
// One protocol extension: both pointers hold a reference.
struct ExtensionNode
{
  OdRxClass* protocolClass;
  OdRxObject* extension;
  ExtensionNode* next;
};

class OdRxClassProtocolExtImpl : public OdRxClass
{
public:
  ~OdRxClassProtocolExtImpl() override
  {
    while (ExtensionNode* node = m_pHead) {
      // The head moves on before the releases, so code that a release sets off does not find this
      // node in the list.
      m_pHead = node->next;
      node->extension->release();
      node->protocolClass->release();
      delete node;
    }
  }

  // Keeps at most one extension per protocol class: a null extension detaches, an existing one is
  // replaced and returned, and a new entry returns null.
  OdRxObjectPtr attachExtension(OdRxClass* protocolClass, OdRxObject* extension) override
  {
    if (!extension) return detachExtension(protocolClass);
    if (ExtensionNode* node = findNode(protocolClass)) {
      // Holds the old object across the swap, so the release below cannot destroy it before it is
      // returned.
      OdRxObjectPtr previous(node->extension);
      if (node->extension != extension) {
        extension->addRef();
        node->extension->release();
        node->extension = extension;
      }
      return previous;
    }
    if (!protocolClass) throw OdError(eInvalidInput);
    protocolClass->addRef();
    extension->addRef();
    m_pHead = new ExtensionNode{protocolClass, extension, m_pHead};
    return OdRxObjectPtr();
  }

  OdRxObjectPtr findExtension(const OdRxClass* protocolClass) const override
  {
    ExtensionNode* node = findNode(protocolClass);
    return node ? OdRxObjectPtr(node->extension) : OdRxObjectPtr();
  }

  OdRxObjectPtr detachExtension(OdRxClass* protocolClass) override
  {
    // link is the address of the pointer that leads to the node, so the head and a later node are
    // unlinked the same way.
    for (ExtensionNode** link = &m_pHead; *link; link = &(*link)->next) {
      ExtensionNode* node = *link;
      if (node->protocolClass != protocolClass) continue;
      *link = node->next;
      OdRxObjectPtr extension(node->extension, kOdRxObjAttach);  // the node's reference
      node->protocolClass->release();
      delete node;
      return extension;
    }
    return OdRxObjectPtr();
  }

  OdRxObjectPtr createInstance() const override { return OdRxObjectPtr(); }
  OdString getApplicationName() const override { return OdString(); }
  OdString getDxfClassName() const override { return OdString(); }
  OdUInt32 getDwgVersion(OdUInt32* maintVersion) const override
  {
    if (maintVersion) *maintVersion = 0;
    return 0;
  }
  OdUInt32 getProxyFlags() const override { return 0; }
  void replaceConstructor(OdPseudoConstructorType) override { throw OdError(eNotApplicable); }

private:
  ExtensionNode* findNode(const OdRxClass* protocolClass) const
  {
    for (ExtensionNode* node = m_pHead; node; node = node->next)
      if (node->protocolClass == protocolClass) return node;
    return nullptr;
  }

  ExtensionNode* m_pHead = nullptr;
};

// The descriptor of OdRxObject: static storage, never registered.
class RxClass final : public OdRxClassProtocolExtImpl
{
public:
  // The object has static storage and must not be deleted by a count, so references taken on it as
  // a parent have no effect.
  void addRef() override {}
  void release() override {}
  // Every walk up a class chain ends here: the name is made once and shared.
  OdString getClassName() const override
  {
    static const OdString name(OD_T("OdRxObject"));
    return name;
  }
  OdRxClass* getParentClass() const override { return nullptr; }
  OdRxModule* getModule() const override { return nullptr; }
};

class OdRxBaseClassImpl : public OdRxClassProtocolExtImpl
{
public:
  OdRxClass* getParentClass() const override { return m_pParent; }
  OdRxModule* getModule() const override { return m_pModule; }

  OdRxModule* m_pModule = nullptr;  // borrowed; a reference is taken only on the parent's module
  OdRxClass* m_pParent = nullptr;   // referenced when registered inside a module
};

class OdRxClassConsImpl : public OdRxBaseClassImpl
{
public:
  OdRxObjectPtr createInstance() const override
  {
    // There are two ways to have no instance: a null constructor, which descriptor creation can
    // store, throws, while odNullConstructor returns a null pointer. replaceConstructor turns null
    // into the second.
    if (!m_pConstructor) throw OdError(eNotApplicable);
    return m_pConstructor();
  }
  OdPseudoConstructorType getConstructor() const override { return m_pConstructor; }
  void replaceConstructor(OdPseudoConstructorType constructor) override
  {
    m_pConstructor = constructor ? constructor : odNullConstructor;
  }

  OdPseudoConstructorType m_pConstructor = odNullConstructor;
};

class OdRxNamedClassImpl : public OdRxClassConsImpl
{
public:
  OdString getClassName() const override { return m_name; }
  OdString m_name;
};

class OdDxfClassImpl : public OdRxNamedClassImpl
{
public:
  OdString getDxfClassName() const override { return m_dxfName; }
  OdString getApplicationName() const override { return m_appName; }
  OdUInt32 getDwgVersion(OdUInt32* maintVersion) const override
  {
    if (maintVersion) *maintVersion = m_maintVersion;
    return m_dwgVersion;
  }
  OdUInt32 getProxyFlags() const override { return m_proxyFlags; }

  OdString m_dxfName;
  OdString m_appName;
  OdUInt32 m_proxyFlags = 0;
  OdUInt16 m_maintVersion = 0;
  OdUInt16 m_dwgVersion = 0;
};

// A class holds its parent, so that a class removed before its children leaves their chain
// whole until they go too; inside a module it also holds the parent's module.
void addParentReferences(OdRxBaseClassImpl* d)
{
  if (!d->m_pParent) return;
  OdRxModule* parentModule = d->m_pParent->getModule();
  if (d->m_pModule && parentModule && parentModule != d->m_pModule) parentModule->addRef();
  d->m_pParent->addRef();
}

// Must test the same conditions as addParentReferences, or a module's count drifts. The parent
// goes last, because its module is read through it.
void dropParentReferences(OdRxClass* d)
{
  OdRxModule* module = d->getModule();
  OdRxClass* parent = d->getParentClass();
  if (!parent) return;
  OdRxModule* parentModule = parent->getModule();
  if (module && parentModule && parentModule != module) parentModule->release();
  parent->release();
}
}  // namespace

OdRxClass* OdRxObject::desc()
{
  // Built on first use, so static initialisers elsewhere can ask for it in any order.
  static RxClass s_rxClass;
  return &s_rxClass;
}

OdRxClass* odCreateClassDescriptor(const OdString& className, OdRxClass* parent,
                                   OdPseudoConstructorType constructor, OdUInt32 dwgVersion,
                                   OdUInt32 maintVersion, OdUInt32 proxyFlags, const OdString& dxfName,
                                   const OdString& appName)
{
  OdRxModule* module = odCurrentModule();
  OdSmartPtr<OdDxfClassImpl> d = OdRxObjectImpl<OdDxfClassImpl>::createObject();
  if (d.isNull()) throw OdError(eOutOfMemory);
  d->m_pModule = module;
  d->m_pParent = parent;
  d->m_pConstructor = constructor;
  d->m_name = className;
  d->m_dxfName = dxfName;
  d->m_appName = appName;
  // Both versions are kept in 16 bits: 65537 would be stored as 1.
  d->m_dwgVersion = OdUInt16(dwgVersion);
  d->m_maintVersion = OdUInt16(maintVersion);
  d->m_proxyFlags = proxyFlags;
  // Reads the module and the parent, so both must be set before this call.
  addParentReferences(d.get());
  if (OdRxDictionary* classes = odKitClassDictionary()) classes->insertOrReplace(className, d.get());
  // The creation reference passes to the caller, and odDeleteClassDescriptor is what gives it
  // back.
  return d.detach();
}

OdInt32 odDeleteClassDescriptor(OdRxClass* descriptor)
{
  if (!descriptor) return 0;
  // The entry goes only when it is this descriptor: a later one of the same name took it over.
  if (OdRxDictionary* classes = odKitClassDictionary()) {
    const OdString name = descriptor->getClassName();
    if (s_classDictionaryErasesIfHolding)
      odRxEraseIfHolding(classes, name, descriptor);
    else if (classes->valueByKey(name).get() == descriptor)
      classes->eraseByKey(name);
  }
  // Comes before the descriptor's own release, because the parent and module are read from it.
  dropParentReferences(descriptor);
  // Counted beforehand, since the release may destroy the descriptor. 0 means the last reference
  // went; a higher number is what others, such as child classes, still hold.
  OdInt32 left = descriptor->numRefs() - 1;
  descriptor->release();
  return left;
}
