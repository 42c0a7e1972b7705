// The protocol reactor interfaces and their implementations.
#include <map>

#include "runtime/OdArray.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/reactors/OdRxProtocolReactorManagerFactory.h"

// Attaches observers to a run-time class in three levels. The factory finds or makes one manager
// per class and stores it on the class descriptor as an extension, the manager maps a reactor
// class to its list, and the list holds plain pointers to the reactors. Managers and lists are
// owned from above and handed out as borrowed pointers, while the iterators only point into the
// container they walk. An iterator therefore has to be dropped before its list or manager goes
// away.
KIT_RX_DEFINE(OdRxProtocolReactor, OdRxObject);
KIT_RX_DEFINE(OdRxProtocolReactorIterator, OdRxObject);
KIT_RX_DEFINE(OdRxProtocolReactorList, OdRxObject);
KIT_RX_DEFINE(OdRxProtocolReactorListIterator, OdRxObject);
KIT_RX_DEFINE(OdRxProtocolReactorManager, OdRxObject);
KIT_RX_DEFINE(OdRxProtocolReactorManagerFactory, OdRxObject);

namespace {
class ListImpl : public OdRxProtocolReactorList
{
public:
  OdRxClass* m_reactorClass = nullptr;       // borrowed
  OdArray<OdRxProtocolReactor*> m_reactors;  // no references held

  OdRxClass* reactorClass() const override { return m_reactorClass; }
  bool addReactor(OdRxProtocolReactor* reactor) override
  {
    // The class check here lets a walker treat what it reads from this list as the list's reactor
    // class. A reactor added twice is stored twice and needs two removals.
    if (reactor == nullptr || !reactor->supportsClass(m_reactorClass)) return false;
    m_reactors.append(reactor);
    return true;
  }
  void removeReactor(OdRxProtocolReactor* reactor) override
  {
    for (OdUInt32 i = 0; i < m_reactors.length(); ++i) {
      if (m_reactors[i] == reactor) {
        m_reactors.removeAt(i);
        // Stopping at the first match leaves a second entry of the same reactor in place, and ends
        // the loop before it goes on over shifted indexes.
        return;
      }
    }
  }
  OdRxProtocolReactorIteratorPtr newIterator() const override;
};

class IteratorImpl : public OdRxProtocolReactorIterator
{
public:
  const ListImpl* m_list = nullptr;  // borrowed: must not outlive the list
  // An index compared with the live length on each call, so a reactor appended during a walk is
  // still reached.
  OdUInt32 m_pos = 0;

  OdRxClass* reactorClass() const override { return m_list->m_reactorClass; }
  void start() override { m_pos = 0; }
  bool advance() override
  {
    if (m_pos < m_list->m_reactors.length()) ++m_pos;
    return m_pos < m_list->m_reactors.length();
  }
  bool atEnd() const override { return m_pos >= m_list->m_reactors.length(); }
  OdRxProtocolReactor* currentObject() const override
  {
    return m_pos < m_list->m_reactors.length() ? m_list->m_reactors[m_pos] : nullptr;
  }
};

OdRxProtocolReactorIteratorPtr ListImpl::newIterator() const
{
  OdSmartPtr<IteratorImpl> it = OdRxObjectImpl<IteratorImpl>::createObject();
  it->m_list = this;
  it->start();
  return OdRxProtocolReactorIteratorPtr(it.get());
}

// Ordered by the descriptor's address.
typedef std::map<const OdRxClass*, OdRxProtocolReactorListPtr> ListMap;

class ListIteratorImpl : public OdRxProtocolReactorListIterator
{
public:
  const ListMap* m_map = nullptr;  // borrowed: must not outlive the manager
  // Has no usable value until start() sets it, which is why newIterator calls start() before
  // handing the iterator out. The walk follows descriptor addresses, not the order in which lists
  // were made.
  ListMap::const_iterator m_pos;

  void start() override { m_pos = m_map->begin(); }
  bool advance() override
  {
    if (m_pos != m_map->end()) ++m_pos;
    return m_pos != m_map->end();
  }
  bool atEnd() const override { return m_pos == m_map->end(); }
  OdRxProtocolReactorList* currentObject() const override
  {
    return m_pos == m_map->end() ? nullptr : m_pos->second.get();
  }
};

class ManagerImpl : public OdRxProtocolReactorManager
{
public:
  ListMap m_lists;

  OdRxProtocolReactorList* createReactorList(OdRxClass* reactorClass) override
  {
    auto found = m_lists.find(reactorClass);
    // A repeated request gets the same list, so reactors added by different callers for one
    // reactor class end up together.
    if (found != m_lists.end()) return found->second.get();
    OdSmartPtr<ListImpl> list = OdRxObjectImpl<ListImpl>::createObject();
    list->m_reactorClass = reactorClass;
    OdRxProtocolReactorListPtr& slot = m_lists[reactorClass];
    slot = list.get();
    return slot.get();
  }
  OdRxProtocolReactorListIteratorPtr newIterator() const override
  {
    OdSmartPtr<ListIteratorImpl> it = OdRxObjectImpl<ListIteratorImpl>::createObject();
    it->m_map = &m_lists;
    it->start();
    return OdRxProtocolReactorListIteratorPtr(it.get());
  }
};

class FactoryImpl : public OdRxProtocolReactorManagerFactory
{
public:
  OdRxProtocolReactorManager* createReactorManager(OdRxClass* cls) const override
  {
    if (cls == nullptr) throw OdError(eInvalidInput);
    OdRxClass* managerClass = OdRxProtocolReactorManager::desc();
    if (managerClass == nullptr) throw OdError(eNotInitializedYet);
    OdRxObjectPtr existing = cls->findExtension(managerClass);
    if (existing.get() != nullptr) {
      OdRxProtocolReactorManagerPtr manager = OdRxProtocolReactorManager::castFrom(existing.get());
      if (manager.get() == nullptr) throw OdError_NotThatKindOfClass(existing->isA(), managerClass);
      return manager.get();  // the descriptor keeps it
    }
    OdSmartPtr<ManagerImpl> made = OdRxObjectImpl<ManagerImpl>::createObject();
    // The extension has to be attached before the return: the local smart pointer lets go of the
    // manager there, and the caller gets only a plain pointer.
    cls->attachExtension(managerClass, made.get());
    return made.get();
  }
};
}  // namespace

OdRxProtocolReactorManagerFactoryPtr OdRxProtocolReactorManagerFactory::createFactory()
{
  return OdRxProtocolReactorManagerFactoryPtr(OdRxObjectImpl<FactoryImpl>::createObject().get());
}
