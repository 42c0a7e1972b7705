// The application event service and its reactors.
#include "database/core/database/OdRxEvent.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

KIT_RX_DEFINE(OdRxEventReactor, OdRxObject);
KIT_RX_DEFINE(OdEditorReactor, OdRxEventReactor);
KIT_RX_DEFINE(OdRxEvent, OdRxObject);
KIT_RX_DEFINE(OdEditor, OdRxEvent);
KIT_RX_DEFINE(OdRxEventImpl, OdEditor);
KIT_RX_DEFINE_DYNAMIC(OdEditorImpl, OdRxEventImpl);

OdRxEventReactor::OdRxEventReactor() = default;
OdRxEventReactor::~OdRxEventReactor() = default;
void OdRxEventReactor::dwgFileOpened(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::initialDwgFileOpenComplete(OdDbDatabase*) {}
void OdRxEventReactor::databaseConstructed(OdDbDatabase*) {}
void OdRxEventReactor::databaseToBeDestroyed(OdDbDatabase*) {}
void OdRxEventReactor::beginSave(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::saveComplete(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::abortSave(OdDbDatabase*) {}
void OdRxEventReactor::beginDxfIn(OdDbDatabase*) {}
void OdRxEventReactor::abortDxfIn(OdDbDatabase*) {}
void OdRxEventReactor::dxfInComplete(OdDbDatabase*) {}
void OdRxEventReactor::beginDxfOut(OdDbDatabase*) {}
void OdRxEventReactor::abortDxfOut(OdDbDatabase*) {}
void OdRxEventReactor::dxfOutComplete(OdDbDatabase*) {}
void OdRxEventReactor::partialOpenNotice(OdDbDatabase*) {}
void OdRxEventReactor::beginDeepClone(OdDbDatabase*, OdDbIdMapping&) {}
void OdRxEventReactor::beginDeepCloneXlation(OdDbIdMapping&) {}
void OdRxEventReactor::abortDeepClone(OdDbIdMapping&) {}
void OdRxEventReactor::endDeepClone(OdDbIdMapping&) {}
void OdRxEventReactor::beginWblockObjects(OdDbDatabase*, OdDbIdMapping&) {}
void OdRxEventReactor::wblockNotice(OdDbDatabase*) {}
void OdRxEventReactor::beginWblock(OdDbDatabase*, OdDbDatabase*, const OdGePoint3d&) {}
void OdRxEventReactor::beginWblock(OdDbDatabase*, OdDbDatabase*, const OdDbObjectId&) {}
void OdRxEventReactor::beginWblock(OdDbDatabase*, OdDbDatabase*) {}
void OdRxEventReactor::otherWblock(OdDbDatabase*, OdDbIdMapping&, OdDbDatabase*) {}
void OdRxEventReactor::abortWblock(OdDbDatabase*) {}
void OdRxEventReactor::endWblock(OdDbDatabase*) {}
void OdRxEventReactor::beginInsert(OdDbDatabase*, const OdString&, OdDbDatabase*) {}
void OdRxEventReactor::beginInsert(OdDbDatabase*, const OdGeMatrix3d&, OdDbDatabase*) {}
void OdRxEventReactor::otherInsert(OdDbDatabase*, OdDbIdMapping&, OdDbDatabase*) {}
void OdRxEventReactor::abortInsert(OdDbDatabase*) {}
void OdRxEventReactor::endInsert(OdDbDatabase*) {}

OdEditorReactor::OdEditorReactor() = default;
OdEditorReactor::~OdEditorReactor() = default;
void OdEditorReactor::sysVarWillChange(OdDbDatabase*, const OdString&) {}
void OdEditorReactor::sysVarChanged(OdDbDatabase*, const OdString&) {}
void OdEditorReactor::beginAttach(OdDbDatabase*, const OdString&, OdDbDatabase*) {}
void OdEditorReactor::otherAttach(OdDbDatabase*, OdDbDatabase*) {}
void OdEditorReactor::abortAttach(OdDbDatabase*) {}
void OdEditorReactor::endAttach(OdDbDatabase*) {}

OdRxEvent::OdRxEvent() = default;
OdRxEvent::~OdRxEvent() = default;

OdEditor::OdEditor() = default;
OdEditor::~OdEditor() = default;
OdRxEventImpl::OdRxEventImpl() = default;
OdRxEventImpl::~OdRxEventImpl() = default;
OdEditorImpl::OdEditorImpl() = default;
OdEditorImpl::~OdEditorImpl() = default;

namespace
{
const OdChar* const kServiceKey = OD_T("OdRxEvent");
const OdChar* const kEditorKey = OD_T("OdEditor");

// Holds the lock until the end of the scope, also when a reactor throws.
struct Hold
{
  explicit Hold(OdMutex& m) : mutex(m) { mutex.lock(); }
  ~Hold() { mutex.unlock(); }
  OdMutex& mutex;
};

bool inList(const OdArray<OdRxEventReactorPtr>& list, const OdRxEventReactor* reactor)
{
  for (unsigned i = 0; i < list.size(); ++i)
    if (list[i].get() == reactor) return true;
  return false;
}

// The editor side of a reactor, when it has one (by the class system, or by its C++ type
// before the classes are registered).
OdEditorReactor* editorOf(OdRxEventReactor* reactor)
{
  if (OdEditorReactor::desc()) return static_cast<OdEditorReactor*>(reactor->queryProtocol(OdEditorReactor::desc()));
  return dynamic_cast<OdEditorReactor*>(reactor);
}

template <class T>
void registerOnce()
{
  if (!T::desc()) T::rxInit();
}
template <class T>
void unregister()
{
  if (T::desc()) T::rxUninit();
}

OdRxEventImpl* serviceImpl(const OdRxEventPtr& service)
{
  if (service.isNull()) return nullptr;
  auto* impl = dynamic_cast<OdRxEventImpl*>(service.get());
  if (!impl) throw OdError_NotThatKindOfClass(service->isA(), OdRxEventImpl::desc());
  return impl;
}
}  // namespace

void OdRxEventImpl::addReactor(OdRxEventReactor* reactor)
{
  if (!reactor) return;
  Hold hold(m_lock);
  if (!inList(m_reactors, reactor)) m_reactors.append(OdRxEventReactorPtr(reactor));
}

void OdRxEventImpl::removeReactor(OdRxEventReactor* reactor)
{
  Hold hold(m_lock);
  for (unsigned i = 0; i < m_reactors.size(); ++i)
    if (m_reactors[i].get() == reactor) {
      m_reactors.removeAt(i);
      return;
    }
}

OdArray<OdRxEventReactorPtr> OdRxEventImpl::reactors() const
{
  Hold hold(m_lock);
  return m_reactors;
}

template <class F>
void OdRxEventImpl::dispatch(F notify)
{
  Hold hold(m_lock);
  // The copy shares the buffer; a change of the live list copies it first.
  const OdArray<OdRxEventReactorPtr> snapshot = m_reactors;
  for (unsigned i = 0; i < snapshot.size(); ++i) {
    OdRxEventReactor* reactor = snapshot[i].get();
    if (inList(m_reactors, reactor)) notify(reactor);
  }
}

void OdRxEventImpl::fireDatabaseConstructed(OdDbDatabase* database)
{
  dispatch([&](OdRxEventReactor* r) { r->databaseConstructed(database); });
}

void OdRxEventImpl::fireDatabaseToBeDestroyed(OdDbDatabase* database)
{
  dispatch([&](OdRxEventReactor* r) { r->databaseToBeDestroyed(database); });
}

void OdRxEventImpl::fireHeaderVariableWillChange(OdDbDatabase* database, const OdString& name)
{
  dispatch([&](OdRxEventReactor* r) {
    if (OdEditorReactor* editor = editorOf(r)) editor->sysVarWillChange(database, name);
  });
}

void OdRxEventImpl::fireSysVarChanged(OdDbDatabase* database, const OdString& name)
{
  dispatch([&](OdRxEventReactor* r) {
    if (OdEditorReactor* editor = editorOf(r)) editor->sysVarChanged(database, name);
  });
}

void OdRxEventImpl::fireBeginAttach(OdDbDatabase* host, const OdString& pathName, OdDbDatabase* xrefDatabase)
{
  dispatch([&](OdRxEventReactor* r) {
    if (OdEditorReactor* editor = editorOf(r)) editor->beginAttach(host, pathName, xrefDatabase);
  });
}

void OdRxEventImpl::fireOtherAttach(OdDbDatabase* host, OdDbDatabase* xrefDatabase)
{
  dispatch([&](OdRxEventReactor* r) {
    if (OdEditorReactor* editor = editorOf(r)) editor->otherAttach(host, xrefDatabase);
  });
}

void OdRxEventImpl::fireAbortAttach(OdDbDatabase* xrefDatabase)
{
  dispatch([&](OdRxEventReactor* r) {
    if (OdEditorReactor* editor = editorOf(r)) editor->abortAttach(xrefDatabase);
  });
}

void OdRxEventImpl::fireEndAttach(OdDbDatabase* host)
{
  dispatch([&](OdRxEventReactor* r) {
    if (OdEditorReactor* editor = editorOf(r)) editor->endAttach(host);
  });
}

void OdRxEventImpl::fireBeginSave(OdDbDatabase* database, const OdString& intendedName)
{
  dispatch([&](OdRxEventReactor* r) { r->beginSave(database, intendedName); });
}

void OdRxEventImpl::fireSaveComplete(OdDbDatabase* database, const OdString& actualName)
{
  dispatch([&](OdRxEventReactor* r) { r->saveComplete(database, actualName); });
}

void OdRxEventImpl::fireAbortSave(OdDbDatabase* database)
{
  dispatch([&](OdRxEventReactor* r) { r->abortSave(database); });
}

void OdRxEventImpl::firePartialOpenNotice(OdDbDatabase* database)
{
  dispatch([&](OdRxEventReactor* r) { r->partialOpenNotice(database); });
}

void OdRxEventImpl::fireInitialDwgFileOpenComplete(OdDbDatabase* database)
{
  dispatch([&](OdRxEventReactor* r) { r->initialDwgFileOpenComplete(database); });
}

void OdRxEventImpl::fireDxfOut(OdDbDatabase* database, int stage)
{
  dispatch([&](OdRxEventReactor* r) {
    if (stage == 0)
      r->beginDxfOut(database);
    else if (stage == 1)
      r->abortDxfOut(database);
    else
      r->dxfOutComplete(database);
  });
}

void OdRxEventImpl::fireDxfIn(OdDbDatabase* database, int stage)
{
  dispatch([&](OdRxEventReactor* r) {
    if (stage == 0)
      r->beginDxfIn(database);
    else if (stage == 1)
      r->abortDxfIn(database);
    else
      r->dxfInComplete(database);
  });
}

void OdRxEventImpl::fireBeginDeepClone(OdDbDatabase* to, OdDbIdMapping& map)
{
  dispatch([&](OdRxEventReactor* r) { r->beginDeepClone(to, map); });
}
void OdRxEventImpl::fireBeginDeepCloneXlation(OdDbIdMapping& map)
{
  dispatch([&](OdRxEventReactor* r) { r->beginDeepCloneXlation(map); });
}
void OdRxEventImpl::fireAbortDeepClone(OdDbIdMapping& map)
{
  dispatch([&](OdRxEventReactor* r) { r->abortDeepClone(map); });
}
void OdRxEventImpl::fireEndDeepClone(OdDbIdMapping& map)
{
  dispatch([&](OdRxEventReactor* r) { r->endDeepClone(map); });
}
void OdRxEventImpl::fireBeginWblockObjects(OdDbDatabase* from, OdDbIdMapping& map)
{
  dispatch([&](OdRxEventReactor* r) { r->beginWblockObjects(from, map); });
}
void OdRxEventImpl::fireWblockNotice(OdDbDatabase* database)
{
  dispatch([&](OdRxEventReactor* r) { r->wblockNotice(database); });
}
void OdRxEventImpl::fireBeginWblock(OdDbDatabase* to, OdDbDatabase* from)
{
  dispatch([&](OdRxEventReactor* r) { r->beginWblock(to, from); });
}
void OdRxEventImpl::fireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdDbObjectId& blockId)
{
  dispatch([&](OdRxEventReactor* r) { r->beginWblock(to, from, blockId); });
}
void OdRxEventImpl::fireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdGePoint3d& insertionPoint)
{
  dispatch([&](OdRxEventReactor* r) { r->beginWblock(to, from, insertionPoint); });
}
void OdRxEventImpl::fireOtherWblock(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from)
{
  dispatch([&](OdRxEventReactor* r) { r->otherWblock(to, map, from); });
}
void OdRxEventImpl::fireAbortWblock(OdDbDatabase* to)
{
  dispatch([&](OdRxEventReactor* r) { r->abortWblock(to); });
}
void OdRxEventImpl::fireEndWblock(OdDbDatabase* to)
{
  dispatch([&](OdRxEventReactor* r) { r->endWblock(to); });
}
void OdRxEventImpl::fireBeginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from)
{
  dispatch([&](OdRxEventReactor* r) { r->beginInsert(to, blockName, from); });
}
void OdRxEventImpl::fireBeginInsert(OdDbDatabase* to, const OdGeMatrix3d& transform, OdDbDatabase* from)
{
  dispatch([&](OdRxEventReactor* r) { r->beginInsert(to, transform, from); });
}
void OdRxEventImpl::fireOtherInsert(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from)
{
  dispatch([&](OdRxEventReactor* r) { r->otherInsert(to, map, from); });
}
void OdRxEventImpl::fireAbortInsert(OdDbDatabase* to)
{
  dispatch([&](OdRxEventReactor* r) { r->abortInsert(to); });
}
void OdRxEventImpl::fireEndInsert(OdDbDatabase* to)
{
  dispatch([&](OdRxEventReactor* r) { r->endInsert(to); });
}

namespace
{
// The registry's entry under the key when it is of the class; null otherwise.
template <class T>
OdSmartPtr<T> registered(const OdChar* key)
{
  if (!odRuntimeIsRunning()) return OdSmartPtr<T>();
  OdRxDictionary* registry = odRuntimeRegistry();
  OdRxObjectPtr entry = registry ? registry->valueByKey(OdString(key)) : OdRxObjectPtr();
  T* service = dynamic_cast<T*>(entry.get());
  return service ? OdSmartPtr<T>(service) : OdSmartPtr<T>();
}
}  // namespace

OdRxEventPtr odRxEvent() { return registered<OdRxEvent>(kServiceKey); }
OdEditorPtr odEditor() { return registered<OdEditor>(kEditorKey); }

void odRxEventInit()
{
  registerOnce<OdRxEvent>();
  registerOnce<OdEditor>();
  registerOnce<OdRxEventImpl>();
  registerOnce<OdEditorImpl>();
  registerOnce<OdRxEventReactor>();
  registerOnce<OdEditorReactor>();
  OdRxDictionary* registry = odRuntimeRegistry();
  if (registry && !registry->containsKey(OdString(kServiceKey))) {
    OdRxObjectPtr service = OdEditorImpl::desc()->createInstance();
    registry->insertOrReplace(OdString(kEditorKey), service.get());
    registry->insertOrReplace(OdString(kServiceKey), service.get());
  }
}

void odRxEventUninit()
{
  if (odRuntimeIsRunning())
    if (OdRxDictionary* registry = odRuntimeRegistry()) {
      registry->eraseByKey(OdString(kEditorKey));
      registry->eraseByKey(OdString(kServiceKey));
    }
  unregister<OdEditorReactor>();
  unregister<OdRxEventReactor>();
  unregister<OdEditorImpl>();
  unregister<OdRxEventImpl>();
  unregister<OdEditor>();
  unregister<OdRxEvent>();
}

namespace
{
// Runs one notification on the registered service, which stays alive while its reactors
// run even if one takes it out of the registry.
template <class F>
void fireOnService(F notify)
{
  const OdRxEventPtr service = odRxEvent();
  if (OdRxEventImpl* impl = serviceImpl(service)) notify(*impl);
}
} // namespace

void odDbFireDatabaseConstructed(OdDbDatabase* database)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireDatabaseConstructed(database); });
}

void odDbFireDatabaseToBeDestroyed(OdDbDatabase* database)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireDatabaseToBeDestroyed(database); });
}

void odDbFireHeaderVariableWillChange(OdDbDatabase* database, const OdString& name)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireHeaderVariableWillChange(database, name); });
}

void odDbFireSysVarChanged(OdDbDatabase* database, const OdString& name)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireSysVarChanged(database, name); });
}

void odDbFireBeginAttach(OdDbDatabase* host, const OdString& pathName, OdDbDatabase* xrefDatabase)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireBeginAttach(host, pathName, xrefDatabase); });
}

void odDbFireOtherAttach(OdDbDatabase* host, OdDbDatabase* xrefDatabase)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireOtherAttach(host, xrefDatabase); });
}

void odDbFireAbortAttach(OdDbDatabase* xrefDatabase)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireAbortAttach(xrefDatabase); });
}

void odDbFireEndAttach(OdDbDatabase* host)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireEndAttach(host); });
}

void odDbFireBeginSave(OdDbDatabase* database, const OdString& intendedName)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireBeginSave(database, intendedName); });
}

void odDbFireSaveComplete(OdDbDatabase* database, const OdString& actualName)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireSaveComplete(database, actualName); });
}

void odDbFireAbortSave(OdDbDatabase* database)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireAbortSave(database); });
}

void odDbFirePartialOpenNotice(OdDbDatabase* database)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.firePartialOpenNotice(database); });
}

void odDbFireInitialDwgFileOpenComplete(OdDbDatabase* database)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireInitialDwgFileOpenComplete(database); });
}

void odDbFireDxfOut(OdDbDatabase* database, int stage)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireDxfOut(database, stage); });
}

void odDbFireDxfIn(OdDbDatabase* database, int stage)
{
  fireOnService([&](OdRxEventImpl& impl) { impl.fireDxfIn(database, stage); });
}
