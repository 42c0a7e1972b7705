// OdDbDwgClassMap: the descriptors of the database classes that have a fixed DWG object
// type number, one entry per number 0 to 82, owned by the database module.
#pragma once
#include "runtime/OdRxClass.h"
#include "runtime/OdString.h"

class OdRxModule;
struct OdDbDwgClassExtension;

class OdDbDwgClassMap
{
public:
  enum { kNumEntries = 83, kProxyEntityType = 498, kProxyObjectType = 499 };

  // A class descriptor of static life: counting does nothing and the module query always
  // answers the module that owns the map. A blank entry has empty names, no parent and a
  // pseudo-constructor that makes nothing.
  class Entry : public OdRxClass
  {
  public:
    Entry();
    ~Entry() override;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    void addRef() override;
    void release() override;
    OdInt32 numRefs() const override;

    OdRxObjectPtr attachExtension(OdRxClass* protocolClass, OdRxObject* extension) override;
    OdRxObjectPtr findExtension(const OdRxClass* protocolClass) const override;
    OdRxObjectPtr detachExtension(OdRxClass* protocolClass) override;
    // Null for a blank entry or a class without a pseudo-constructor.
    OdRxObjectPtr createInstance() const override;
    OdString getApplicationName() const override;
    OdString getDxfClassName() const override;
    OdString getClassName() const override;
    OdUInt32 getDwgVersion(OdUInt32* maintVersion = nullptr) const override;
    OdUInt32 getProxyFlags() const override;
    OdRxClass* getParentClass() const override;
    OdRxModule* getModule() const override;
    OdPseudoConstructorType getConstructor() const override;
    void replaceConstructor(OdPseudoConstructorType constructor) override;

    // Stores the values only: no reference is taken on the parent or the module.
    void init(OdRxModule* module, OdRxClass* parent, OdPseudoConstructorType constructor,
              const OdString& className, const OdString& dxfName, const OdString& appName,
              OdUInt16 dwgVersion, OdUInt16 maintVersion, OdUInt32 proxyFlags);

  private:
    friend class OdDbDwgClassMap;
    OdRxModule* m_pModule = nullptr;      // the database module (borrowed)
    OdRxClass* m_pParent = nullptr;       // borrowed
    OdPseudoConstructorType m_pConstructor = nullptr;
    OdString m_className;
    OdString m_dxfName;
    OdString m_appName;
    OdUInt32 m_proxyFlags = 0;
    OdUInt16 m_maintVersion = 0;
    OdUInt16 m_dwgVersion = 0;
    OdDbDwgClassExtension* m_pExtensions = nullptr;  // attached protocol extensions, owned
  };

  // Builds the 83 blank entries owned by the module.
  explicit OdDbDwgClassMap(OdRxModule* owner);
  ~OdDbDwgClassMap();
  OdDbDwgClassMap(const OdDbDwgClassMap&) = delete;
  OdDbDwgClassMap& operator=(const OdDbDwgClassMap&) = delete;

  // Fills the 78 entries of the class list in its order and puts each into the class
  // dictionary (a former object under the name is released). OdError eNotInitializedYet when the run time
  // is not started: the first class's descriptor is then already set.
  void rxInit();
  // Takes the 78 classes out of the class dictionary and clears their descriptors, in the
  // same order. Only after a completed rxInit.
  void rxUninit();

  // The entry of a type number (blank ones included); OdError eInvalidInput for 83 and above.
  Entry& classAt(unsigned type);
  // The type number of a descriptor: its entry's index, 498 for the proxy entity, 499 for the
  // proxy object, else 0. Never compares names.
  OdUInt16 classNumber(const OdRxClass* cls) const;
  // True when the descriptor is one of the 83 entries.
  bool isFixedClass(const OdRxClass* cls) const;

private:
  int indexOf(const OdRxClass* cls) const;

  OdRxModule* m_pOwner;
  Entry m_entries[kNumEntries];
};

// The descriptor that the class map holds for a DWG fixed type number while the class map
// is registered; null otherwise (and for numbers of 83 and above).
OdRxClass* odDbDwgClassSlot(unsigned type);

// The class map of the database module object, or null while none exists.
OdDbDwgClassMap* odDbGetDwgClassMap();
