// The command registry: commands from functions, groups, lookup, runs with notifications,
// iterators and the reactors.
#include "runtime/edit/OdEdCommandStack.h"

#include <mutex>

#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/edit/OdEdCommandContext.h"
#include "runtime/edit/OdEdException.h"

KIT_RX_DEFINE(OdEdCommandContext, OdRxObject);
KIT_RX_DEFINE(OdEdCommand, OdRxObject);
KIT_RX_DEFINE(OdEdCommandStackReactor, OdRxObject);

OdString OdEdCommand::localName() const
{
  return globalName();
}

OdRxModule* OdEdCommand::module() const
{
  return nullptr;
}

void OdEdCommand::setUndefined(bool)
{
}

OdInt32 OdEdCommand::flags() const
{
  return 0;
}

void OdEdCommandStackReactor::commandAdded(OdEdCommand*) {}
void OdEdCommandStackReactor::commandWillBeRemoved(OdEdCommand*) {}
void OdEdCommandStackReactor::commandWillStart(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::commandEnded(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::commandCancelled(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::commandFailed(OdEdCommand*, OdEdCommandContext*) {}
OdEdCommandPtr OdEdCommandStackReactor::unknownCommand(const OdString&, OdEdCommandContext*)
{
  return OdEdCommandPtr();
}

namespace {
class OdEdCommandImpl : public OdEdCommand
{
public:
  OdString m_group, m_global, m_local;
  OdInt32 m_flags = 0;
  OdEdCommandFunction m_function = nullptr;
  OdRxModule* m_module = nullptr;  // borrowed

  OdString groupName() const override { return m_group; }
  OdString globalName() const override { return m_global; }
  OdString localName() const override { return m_local; }
  void execute(OdEdCommandContext* context) override
  {
    if (m_function == nullptr) throw OdError(eNotApplicable);
    m_function(context);
  }
  OdRxModule* module() const override { return m_module; }
  void setUndefined(bool undefined) override
  {
    if (undefined) m_flags |= kUndefined;
    else m_flags &= ~OdInt32(kUndefined);
  }
  OdInt32 flags() const override { return m_flags; }
};

// One group: its commands by global and by local name, and its place in the newest-first list.
class GroupHolder : public OdRxObject
{
public:
  KIT_RX_DECLARE(GroupHolder);
  OdRxDictionaryPtr m_global = odCreateRxDictionary(false, false);
  OdRxDictionaryPtr m_local = odCreateRxDictionary(false, false);
  GroupHolder* m_prev = nullptr;  // plain links, kept in step with the groups dictionary
  GroupHolder* m_next = nullptr;
};
typedef OdSmartPtr<GroupHolder> GroupHolderPtr;
KIT_RX_DEFINE(GroupHolder, OdRxObject);

OdEdCommandPtr asCommand(const OdRxObjectPtr& object)
{
  if (object.get() == nullptr) return OdEdCommandPtr();
  OdEdCommandPtr command = OdEdCommand::castFrom(object.get());
  if (command.get() == nullptr) throw OdError_NotThatKindOfClass(object->isA(), OdEdCommand::desc());
  return command;
}

// Commands of every group, group by group in the groups dictionary's id order.
class CmdRxIterator : public OdRxIterator
{
public:
  OdRxDictionaryIteratorPtr m_groups;
  OdRxDictionaryIteratorPtr m_commands;  // of the current group; null before the first

  void settle()
  {
    while ((m_commands.get() == nullptr || m_commands->atEnd()) && !m_groups->atEnd()) {
      GroupHolder* group = static_cast<GroupHolder*>(m_groups->currentObject().get());
      m_commands = group->m_global->createIterator(kOdRxDictIterSequential);
      if (m_commands->atEnd()) m_groups->advance();
      else break;
    }
  }
  bool atEnd() const override { return m_commands.get() == nullptr || m_commands->atEnd(); }
  bool advance() override
  {
    if (atEnd()) return false;
    m_commands->advance();
    if (m_commands->atEnd()) {
      m_groups->advance();
      m_commands = OdRxDictionaryIteratorPtr();
      settle();
    }
    return !atEnd();
  }
  OdRxObjectPtr currentObject() const override
  {
    if (atEnd()) throw OdError(eInvalidIndex);
    return m_commands->currentObject();
  }
};

// The command dictionaries of the groups, newest group first.
class CmdGroupIterator : public OdRxIterator
{
public:
  GroupHolderPtr m_group;
  bool atEnd() const override { return m_group.get() == nullptr; }
  bool advance() override
  {
    if (m_group.get() != nullptr) m_group = m_group->m_next;
    return m_group.get() != nullptr;
  }
  OdRxObjectPtr currentObject() const override
  {
    if (m_group.get() == nullptr) throw OdError(eInvalidIndex);
    return OdRxObjectPtr(m_group->m_global.get());
  }
};

class OdEdCommandStackImpl : public OdEdCommandStack
{
public:
  mutable std::recursive_mutex m_lock;  // re-entrant: reactors may call back on the same thread
  OdRxDictionaryPtr m_groups = odCreateRxDictionary(true, false);
  OdArray<OdEdCommandStackReactorPtr> m_reactors;
  GroupHolder* m_first = nullptr;

  typedef std::lock_guard<std::recursive_mutex> Hold;

  GroupHolder* findGroup(const OdString& name) const
  {
    OdRxObjectPtr g = m_groups->valueByKey(name);
    return static_cast<GroupHolder*>(g.get());  // the dictionary keeps it
  }
  bool isRegistered(OdEdCommandStackReactor* reactor) const
  {
    for (OdUInt32 i = 0; i < m_reactors.length(); ++i)
      if (m_reactors[i].get() == reactor) return true;
    return false;
  }
  template <class Call>
  void notify(Call call)
  {
    Hold hold(m_lock);
    const OdArray<OdEdCommandStackReactorPtr> copy = m_reactors;
    for (OdUInt32 i = 0; i < copy.length(); ++i)
      if (isRegistered(copy[i].get())) call(copy[i].get());
  }

  void addReactor(OdEdCommandStackReactor* reactor) override
  {
    Hold hold(m_lock);
    if (reactor != nullptr && !isRegistered(reactor)) m_reactors.append(OdEdCommandStackReactorPtr(reactor));
  }
  void removeReactor(OdEdCommandStackReactor* reactor) override
  {
    Hold hold(m_lock);
    for (OdUInt32 i = 0; i < m_reactors.length(); ++i) {
      if (m_reactors[i].get() == reactor) {
        m_reactors.removeAt(i);
        return;
      }
    }
  }
  OdArray<OdEdCommandStackReactorPtr> reactors() const override
  {
    Hold hold(m_lock);
    return m_reactors;
  }

  void addCommand(OdEdCommand* command) override
  {
    if (command == nullptr) throw OdError(eNullObjectPointer);
    Hold hold(m_lock);
    const OdString groupName = command->groupName();
    GroupHolder* group = findGroup(groupName);
    if (group == nullptr) {
      GroupHolderPtr made = OdRxObjectImpl<GroupHolder>::createObject();
      m_groups->insertOrReplace(groupName, made.get());
      group = made.get();
      group->m_next = m_first;
      if (m_first != nullptr) m_first->m_prev = group;
      m_first = group;
    }
    const OdString global = command->globalName();
    OdRxObjectPtr old = group->m_global->insertOrReplace(global, command);
    if (old.get() != nullptr) {
      group->m_global->insertOrReplace(global, old.get());
      throw OdError(eDuplicateKey);
    }
    const OdString local = command->localName();
    old = group->m_local->insertOrReplace(local, command);
    if (old.get() != nullptr) {
      group->m_local->insertOrReplace(local, old.get());
      group->m_global->eraseByKey(global);
      throw OdError(eDuplicateKey);
    }
    notify([&](OdEdCommandStackReactor* r) { r->commandAdded(command); });
  }

  OdRxIteratorPtr newGroupCommandIterator(const OdString& groupName) override
  {
    Hold hold(m_lock);
    GroupHolder* group = findGroup(groupName);
    if (group == nullptr) throw OdError(eInvalidKey);
    return OdRxIteratorPtr(group->m_global->createIterator(kOdRxDictIterSequential).get());
  }
  OdRxIteratorPtr newIterator() override
  {
    Hold hold(m_lock);
    OdSmartPtr<CmdRxIterator> it = OdRxObjectImpl<CmdRxIterator>::createObject();
    it->m_groups = m_groups->createIterator(kOdRxDictIterSequential);
    it->settle();
    return OdRxIteratorPtr(it.get());
  }
  OdRxIteratorPtr newGroupIterator() override
  {
    Hold hold(m_lock);
    OdSmartPtr<CmdGroupIterator> it = OdRxObjectImpl<CmdGroupIterator>::createObject();
    it->m_group = m_first;
    return OdRxIteratorPtr(it.get());
  }

  static OdEdCommandPtr lookupInGroup(GroupHolder* group, const OdString& name, int flags)
  {
    OdEdCommandPtr found;
    if (flags & kLocalNames) found = asCommand(group->m_local->valueByKey(name));
    if (found.get() == nullptr && (flags & kGlobalNames)) found = asCommand(group->m_global->valueByKey(name));
    return found;
  }
  OdEdCommandPtr lookupCommand(const OdString& name, int flags, const OdString& groupName) override
  {
    Hold hold(m_lock);
    if (!groupName.isEmpty()) {
      GroupHolder* group = findGroup(groupName);
      return group ? lookupInGroup(group, name, flags) : OdEdCommandPtr();
    }
    for (GroupHolder* g = m_first; g != nullptr; g = g->m_next) {
      OdEdCommandPtr found = lookupInGroup(g, name, flags);
      if (found.get() != nullptr) return found;
    }
    return OdEdCommandPtr();
  }

  void executeCommand(const OdString& name, OdEdCommandContext* context, int flags,
                      const OdString& groupName) override
  {
    OdEdCommandPtr command = lookupCommand(name, flags, groupName);
    if (command.get() == nullptr) {
      Hold hold(m_lock);
      for (OdUInt32 i = 0; i < m_reactors.length() && command.get() == nullptr; ++i) {
        OdEdCommandStackReactorPtr reactor = m_reactors[i];
        command = reactor->unknownCommand(name, context);
      }
    }
    if (command.get() != nullptr) executeCommand(command.get(), context);
  }

  // Tells the reactors of a failed run; an OdError of a reactor goes out instead, with the run's
  // error as its previous error.
  template <class Call>
  void notifyFailure(Call call, const OdError& cause)
  {
    try {
      notify(call);
    } catch (OdError& reactorError) {
      reactorError.setPreviousError(cause);
      throw;
    }
  }

  void executeCommand(OdEdCommand* command, OdEdCommandContext* context) override
  {
    if (command == nullptr) throw OdError(eNullObjectPointer);
    notify([&](OdEdCommandStackReactor* r) { r->commandWillStart(command, context); });
    try {
      command->execute(context);
      notify([&](OdEdCommandStackReactor* r) { r->commandEnded(command, context); });
    } catch (const OdEdCancel& cancel) {
      notifyFailure([&](OdEdCommandStackReactor* r) { r->commandCancelled(command, context); }, cancel);
      throw OdEdCancel(cancel.context());
    } catch (const OdError& error) {
      notifyFailure([&](OdEdCommandStackReactor* r) { r->commandFailed(command, context); }, error);
      throw OdError(error);
    } catch (...) {
      notify([&](OdEdCommandStackReactor* r) { r->commandFailed(command, context); });
      throw;
    }
  }

  void removeCommand(OdEdCommand* command) override
  {
    if (command == nullptr) throw OdError(eNullObjectPointer);
    removeCommand(command->groupName(), command->globalName());
  }
  void removeCommand(const OdString& groupName, const OdString& globalName) override
  {
    Hold hold(m_lock);
    GroupHolder* group = findGroup(groupName);
    if (group == nullptr) throw OdError(eInvalidInput);
    OdEdCommandPtr command = asCommand(group->m_global->valueByKey(globalName));
    if (command.get() == nullptr) throw OdError(eInvalidInput);
    const OdString local = command->localName();
    if (!group->m_local->containsKey(local)) throw OdError(eInvalidInput);
    notify([&](OdEdCommandStackReactor* r) { r->commandWillBeRemoved(command.get()); });
    group->m_global->eraseByKey(globalName);
    group->m_local->eraseByKey(local);
    if (group->m_global->entryCount() == 0) removeGroup(groupName);
  }
  void removeGroup(const OdString& groupName) override
  {
    Hold hold(m_lock);
    GroupHolderPtr group(findGroup(groupName));
    if (group.get() == nullptr) return;
    if (!m_reactors.isEmpty() && group->m_global->entryCount() > 0) {
      for (OdRxDictionaryIteratorPtr it = group->m_global->createIterator(kOdRxDictIterSequential); !it->atEnd();
           it->advance()) {
        OdEdCommandPtr command = asCommand(it->currentObject());
        notify([&](OdEdCommandStackReactor* r) { r->commandWillBeRemoved(command.get()); });
      }
    }
    m_groups->eraseByKey(groupName);
    if (group->m_next != nullptr) group->m_next->m_prev = group->m_prev;
    if (group->m_prev != nullptr) group->m_prev->m_next = group->m_next;
    else m_first = group->m_next;
    group->m_prev = group->m_next = nullptr;
  }
};

OdRxObjectPtr newCommandStack()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdEdCommandStackImpl>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdEdCommandStack, OdRxObject, newCommandStack);

OdEdCommand* OdEdCommandStack::addCommand(const OdString& groupName, const OdString& globalName,
                                          const OdString& localName, OdInt32 flags, OdEdCommandFunction function,
                                          OdRxModule* module)
{
  OdSmartPtr<OdEdCommandImpl> command = OdRxObjectImpl<OdEdCommandImpl>::createObject();
  command->m_group = groupName;
  command->m_global = globalName;
  command->m_local = localName;
  command->m_flags = flags;
  command->m_function = function;
  command->m_module = module != nullptr ? module : odCurrentModule();
  addCommand(command.get());
  return command.get();  // the registry's dictionaries keep it alive
}

OdEdCommandStackPtr odedCommandStack()
{
  if (!odRuntimeIsRunning()) return OdEdCommandStackPtr();
  OdRxDictionary* root = odRuntimeRegistry();
  if (root == nullptr) return OdEdCommandStackPtr();
  OdRxObjectPtr entry = root->valueByKey(OdString(u"ODRX_REGISTERED_COMMANDS"));
  return entry.get() ? OdEdCommandStack::castFrom(entry.get()) : OdEdCommandStackPtr();
}

void odEdGroupHolderRxInit()
{
  GroupHolder::rxInit();
}

void odEdGroupHolderRxUninit()
{
  GroupHolder::rxUninit();
}
