// OdDbDwgClassMap: class-map entries, their registration in list order and the lookups by
// type number.
#include "database/classes/OdDbDwgClassMap.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/DbClassList.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include <cstdint>
#include <functional>

// One attached protocol extension; both pointers hold a reference.
struct OdDbDwgClassExtension
{
  OdRxClass* protocolClass;
  OdRxObject* extension;
  OdDbDwgClassExtension* next;
};

namespace
{
OdDbDwgClassMap* s_pClassMap = nullptr;
// The descriptor of each fixed type number while the class map is registered.
OdRxClass* s_descSlots[OdDbDwgClassMap::kNumEntries] = {};

// The type numbers of the class-map rows: ascending, each below the number of entries, the
// last one the map's last entry.
constexpr unsigned kRowTypes[] = {
#define ODDB_MAP_CLASS(type, ...) type,
#define ODDB_MAP_PENDING(type, ...) type,
#include "database/classes/DbClasses.def"
};

// Here next is the lowest number the following row may use. Rows 5 then 7 move it to 6 and then 8;
// a second 7 is below 8 and fails, so duplicates are caught as well as wrong order. Gaps pass, and
// their entries stay blank. The final test requires the last row to be 82.
constexpr bool rowTypesFitTheMap()
{
  unsigned next = 0;
  for (unsigned type : kRowTypes) {
    if (type < next || type >= unsigned(OdDbDwgClassMap::kNumEntries)) return false;
    next = type + 1;
  }
  return next == unsigned(OdDbDwgClassMap::kNumEntries);
}
static_assert(rowTypesFitTheMap(), "the class-map rows of DbClasses.def must ascend and end at the map's last entry");

// The result is borrowed: the smart pointer that valueByKey returns is gone when this function
// returns, so the pointer relies on the registration staying in place. The cast is unchecked and
// expects class descriptors only in this dictionary.
OdRxClass* registeredClass(const OdChar* name)
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  return static_cast<OdRxClass*>(classes->valueByKey(OdString(name)).get());
}
}  // namespace

OdRxClass* odDbDwgClassSlot(unsigned type)
{
  return type < unsigned(OdDbDwgClassMap::kNumEntries) ? s_descSlots[type] : nullptr;
}

OdDbDwgClassMap* odDbGetDwgClassMap()
{
  return s_pClassMap;
}

// ---- entries ----------------------------------------------------------------------------

OdDbDwgClassMap::Entry::Entry() = default;

// The head moves on before the references are dropped, so the list never leads to a node that is
// being taken apart.
OdDbDwgClassMap::Entry::~Entry()
{
  while (OdDbDwgClassExtension* node = m_pExtensions) {
    m_pExtensions = node->next;
    node->extension->release();
    node->protocolClass->release();
    delete node;
  }
}

// Entries are array members of the map, so a smart pointer reaching a count of zero must not
// delete them. Their life ends with the map, whatever references are still held.
void OdDbDwgClassMap::Entry::addRef() {}
void OdDbDwgClassMap::Entry::release() {}
OdInt32 OdDbDwgClassMap::Entry::numRefs() const { return 1; }

// Returns the extension that was attached before, or null when the protocol class had none. A null
// extension means detach.
OdRxObjectPtr OdDbDwgClassMap::Entry::attachExtension(OdRxClass* protocolClass, OdRxObject* extension)
{
  if (!extension) return detachExtension(protocolClass);
  for (OdDbDwgClassExtension* node = m_pExtensions; node; node = node->next) {
    if (node->protocolClass != protocolClass) continue;
    // This takes a reference of its own first, so the old extension outlives the release below and
    // can be handed to the caller.
    OdRxObjectPtr previous(node->extension);
    if (node->extension != extension) {
      extension->addRef();
      node->extension->release();
      node->extension = extension;
    }
    return previous;
  }
  // Checked only after the search, which a null class can't match because no node is ever made
  // with one.
  if (!protocolClass) throw OdError(eInvalidInput);
  protocolClass->addRef();
  extension->addRef();
  m_pExtensions = new OdDbDwgClassExtension{protocolClass, extension, m_pExtensions};
  return OdRxObjectPtr();
}

OdRxObjectPtr OdDbDwgClassMap::Entry::findExtension(const OdRxClass* protocolClass) const
{
  for (OdDbDwgClassExtension* node = m_pExtensions; node; node = node->next)
    if (node->protocolClass == protocolClass) return OdRxObjectPtr(node->extension);
  return OdRxObjectPtr();
}

OdRxObjectPtr OdDbDwgClassMap::Entry::detachExtension(OdRxClass* protocolClass)
{
  // Walking the address of each link, not the node, lets the first node and a later one be
  // unlinked by the same assignment.
  for (OdDbDwgClassExtension** link = &m_pExtensions; *link; link = &(*link)->next) {
    OdDbDwgClassExtension* node = *link;
    if (node->protocolClass != protocolClass) continue;
    *link = node->next;
    // Attaching adopts the count the node held, so only the protocol class is released by hand.
    OdRxObjectPtr extension(node->extension, kOdRxObjAttach);  // the node's reference
    node->protocolClass->release();
    delete node;
    return extension;
  }
  return OdRxObjectPtr();
}

OdRxObjectPtr OdDbDwgClassMap::Entry::createInstance() const
{
  return m_pConstructor ? m_pConstructor() : OdRxObjectPtr();
}

OdString OdDbDwgClassMap::Entry::getApplicationName() const { return m_appName; }
OdString OdDbDwgClassMap::Entry::getDxfClassName() const { return m_dxfName; }
OdString OdDbDwgClassMap::Entry::getClassName() const { return m_className; }

OdUInt32 OdDbDwgClassMap::Entry::getDwgVersion(OdUInt32* maintVersion) const
{
  if (maintVersion) *maintVersion = m_maintVersion;
  return m_dwgVersion;
}

OdUInt32 OdDbDwgClassMap::Entry::getProxyFlags() const { return m_proxyFlags; }
OdRxClass* OdDbDwgClassMap::Entry::getParentClass() const { return m_pParent; }
OdRxModule* OdDbDwgClassMap::Entry::getModule() const { return m_pModule; }
OdPseudoConstructorType OdDbDwgClassMap::Entry::getConstructor() const { return m_pConstructor; }

// Changes what createInstance makes from now on; the class's own static pseudoConstructor still
// answers the built-in function.
void OdDbDwgClassMap::Entry::replaceConstructor(OdPseudoConstructorType constructor)
{
  m_pConstructor = constructor;
}

// Attached extensions are left alone, so filling an entry again keeps them.
void OdDbDwgClassMap::Entry::init(OdRxModule* module, OdRxClass* parent, OdPseudoConstructorType constructor,
                                  const OdString& className, const OdString& dxfName,
                                  const OdString& appName, OdUInt16 dwgVersion, OdUInt16 maintVersion,
                                  OdUInt32 proxyFlags)
{
  m_pModule = module;
  m_pParent = parent;
  m_pConstructor = constructor;
  m_className = className;
  m_dxfName = dxfName;
  m_appName = appName;
  m_dwgVersion = dwgVersion;
  m_maintVersion = maintVersion;
  m_proxyFlags = proxyFlags;
}

// ---- the map ----------------------------------------------------------------------------

OdDbDwgClassMap::OdDbDwgClassMap(OdRxModule* owner) : m_pOwner(owner)
{
  s_pClassMap = this;
}

OdDbDwgClassMap::~OdDbDwgClassMap()
{
  // With two maps alive the later one is current, and destroying the earlier one must not clear
  // it.
  if (s_pClassMap == this) s_pClassMap = nullptr;
}

void OdDbDwgClassMap::rxInit()
{
  // Each row: point the class's descriptor at its entry, fill the entry, enter it into the
  // class dictionary. The parent is read now; a pending row's parent is found by its
  // registered name (null while that class is not registered). The class dictionary is asked
  // for once.
  const OdRxDictionaryPtr classes = odRuntimeClassDictionary();
// The entry is filled before it is inserted because the dictionary key is read back from it.
#define ODDB_MAP_REGISTER(type, parentDesc, cons, name, dxf, app, dwg, maint, proxy)                 \
  {                                                                                                  \
    s_descSlots[type] = &m_entries[type];                                                            \
    m_entries[type].init(m_pOwner, parentDesc, cons, OdString(OD_T(name)), OdString(OD_T(dxf)),      \
                         OdString(OD_T(app)), dwg, maint, proxy);                                    \
    classes->insertOrReplace(m_entries[type].getClassName(), &m_entries[type]);                     \
  }
// A parent that is itself a map class answers from its slot, so its row must come earlier or null
// is stored as the parent.
#define ODDB_MAP_CLASS(type, Class, Parent, name, dxf, app, dwg, maint, proxy) \
  ODDB_MAP_REGISTER(type, Parent::desc(), Class::pseudoConstructor(), name, dxf, app, dwg, maint, proxy)
// With no constructor, createInstance of such an entry returns null, though its names and versions
// can be queried.
#define ODDB_MAP_PENDING(type, Class, parentName, name, dxf, app, dwg, maint, proxy) \
  ODDB_MAP_REGISTER(type, registeredClass(OD_T(parentName)), nullptr, name, dxf, app, dwg, maint, proxy)
#include "database/classes/DbClasses.def"
#undef ODDB_MAP_PENDING
#undef ODDB_MAP_CLASS
#undef ODDB_MAP_REGISTER
}

void OdDbDwgClassMap::rxUninit()
{
  const OdRxDictionaryPtr classes = odRuntimeClassDictionary();
// The name is read through the slot, so the slot is cleared last. The entry keeps its data, and
// classAt still shows it afterwards.
#define ODDB_MAP_UNREGISTER(type)                                                  \
  {                                                                                \
    classes->eraseByKey(s_descSlots[type]->getClassName());                        \
    s_descSlots[type] = nullptr;                                                   \
  }
#define ODDB_MAP_CLASS(type, ...) ODDB_MAP_UNREGISTER(type)
#define ODDB_MAP_PENDING(type, ...) ODDB_MAP_UNREGISTER(type)
#include "database/classes/DbClasses.def"
#undef ODDB_MAP_PENDING
#undef ODDB_MAP_CLASS
#undef ODDB_MAP_UNREGISTER
}

OdDbDwgClassMap::Entry& OdDbDwgClassMap::classAt(unsigned type)
{
  if (type >= unsigned(kNumEntries)) throw OdError(eInvalidInput);
  return m_entries[type];
}

// The entry index of a descriptor from its address alone, or -1.
int OdDbDwgClassMap::indexOf(const OdRxClass* cls) const
{
  // std::less orders unrelated pointers too, which the built-in comparison does not promise; cls
  // may point anywhere.
  std::less<const void*> before;
  const void* first = &m_entries[0];
  const void* end = &m_entries[kNumEntries];
  if (!cls || before(cls, first) || !before(cls, end)) return -1;
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(cls) - reinterpret_cast<std::uintptr_t>(first);
  // Rejects an address inside an entry. If an Entry took 200 bytes, offset 600 would give index 3
  // and offset 650 would be refused.
  if (offset % sizeof(Entry) != 0) return -1;
  const int index = int(offset / sizeof(Entry));
  return static_cast<const OdRxClass*>(&m_entries[index]) == cls ? index : -1;
}

bool OdDbDwgClassMap::isFixedClass(const OdRxClass* cls) const
{
  return indexOf(cls) >= 0;
}

// Zero is also the index of the first entry, so a result of 0 alone does not tell an unknown class
// from that one; isFixedClass does.
OdUInt16 OdDbDwgClassMap::classNumber(const OdRxClass* cls) const
{
  if (!cls) return 0;
  const int index = indexOf(cls);
  if (index >= 0) return OdUInt16(index);
  // The proxies have no entry; their descriptors are the registered ones of those names.
  if (!odRuntimeIsRunning()) return 0;
  // The name only finds the registered descriptor; the match is by address. An unregistered proxy
  // class gives null, which can't equal cls because null was turned away above.
  if (cls == registeredClass(OD_T("AcDbProxyEntity"))) return kProxyEntityType;
  if (cls == registeredClass(OD_T("AcDbProxyObject"))) return kProxyObjectType;
  return 0;
}
