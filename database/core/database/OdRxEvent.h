// The application event service: reactors that hear of databases being made and going
// away, of header variables about to change and of copies between databases. The service
// is one editor object registered as "OdRxEvent" and as "OdEditor" in the system registry;
// odRxEvent and odEditor find it.
#pragma once
#include "platform/sync/OdMutex.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbIdMapping;
class OdDbObjectId;
class OdGeMatrix3d;
class OdGePoint3d;

// Every notification does nothing by default.
class OdRxEventReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxEventReactor);

  // In the order of the service's notification slots.
  virtual void dwgFileOpened(OdDbDatabase* database, const OdString& fileName);
  virtual void initialDwgFileOpenComplete(OdDbDatabase* database);
  virtual void databaseConstructed(OdDbDatabase* database);
  virtual void databaseToBeDestroyed(OdDbDatabase* database);
  virtual void beginSave(OdDbDatabase* database, const OdString& intendedName);
  virtual void saveComplete(OdDbDatabase* database, const OdString& actualName);
  virtual void abortSave(OdDbDatabase* database);
  virtual void beginDxfIn(OdDbDatabase* database);
  virtual void abortDxfIn(OdDbDatabase* database);
  virtual void dxfInComplete(OdDbDatabase* database);
  virtual void beginDxfOut(OdDbDatabase* database);
  virtual void abortDxfOut(OdDbDatabase* database);
  virtual void dxfOutComplete(OdDbDatabase* database);

  // Copies between databases.
  virtual void beginInsert(OdDbDatabase* to, const OdGeMatrix3d& transform, OdDbDatabase* from);
  virtual void beginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from);
  virtual void otherInsert(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from);
  virtual void abortInsert(OdDbDatabase* to);
  virtual void endInsert(OdDbDatabase* to);
  virtual void wblockNotice(OdDbDatabase* database);
  virtual void beginWblock(OdDbDatabase* to, OdDbDatabase* from);
  virtual void beginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdDbObjectId& blockId);
  virtual void beginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdGePoint3d& insertionPoint);
  virtual void otherWblock(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from);
  virtual void abortWblock(OdDbDatabase* to);
  virtual void endWblock(OdDbDatabase* to);
  virtual void beginWblockObjects(OdDbDatabase* from, OdDbIdMapping& map);
  virtual void beginDeepClone(OdDbDatabase* to, OdDbIdMapping& map);
  virtual void beginDeepCloneXlation(OdDbIdMapping& map);
  virtual void abortDeepClone(OdDbIdMapping& map);
  virtual void endDeepClone(OdDbIdMapping& map);

  virtual void partialOpenNotice(OdDbDatabase* database);

protected:
  OdRxEventReactor();
  ~OdRxEventReactor() override;
};
typedef OdSmartPtr<OdRxEventReactor> OdRxEventReactorPtr;

// The editor's reactor: adds the variable notifications.
class OdEditorReactor : public OdRxEventReactor
{
public:
  KIT_RX_DECLARE(OdEditorReactor);

  virtual void sysVarWillChange(OdDbDatabase* database, const OdString& name);
  virtual void sysVarChanged(OdDbDatabase* database, const OdString& name);

  // An external reference of the host being loaded: the loaded drawing is about to be
  // merged, is being merged, and the attach ended (aborted: the loaded drawing goes).
  virtual void beginAttach(OdDbDatabase* host, const OdString& pathName, OdDbDatabase* xrefDatabase);
  virtual void otherAttach(OdDbDatabase* host, OdDbDatabase* xrefDatabase);
  virtual void abortAttach(OdDbDatabase* xrefDatabase);
  virtual void endAttach(OdDbDatabase* host);

protected:
  OdEditorReactor();
  ~OdEditorReactor() override;
};

// The service's interface: attaching and detaching reactors.
class OdRxEvent : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxEvent);

  // Appended at the end unless it is there already; a reference is held.
  virtual void addReactor(OdRxEventReactor* reactor) = 0;
  // Takes out the first entry of the reactor, if any.
  virtual void removeReactor(OdRxEventReactor* reactor) = 0;

protected:
  OdRxEvent();
  ~OdRxEvent() override;
};
typedef OdSmartPtr<OdRxEvent> OdRxEventPtr;

// The editor's event service.
class OdEditor : public OdRxEvent
{
public:
  KIT_RX_DECLARE(OdEditor);

protected:
  OdEditor();
  ~OdEditor() override;
};
typedef OdSmartPtr<OdEditor> OdEditorPtr;

// The service. Each notification runs under the service's lock over a snapshot of the
// reactor list; a reactor that has left the live list meanwhile is skipped, one added
// meanwhile waits for the next notification. A reactor's exception ends the pass and
// passes on to the sender.
class OdRxEventImpl : public OdEditor
{
public:
  KIT_RX_DECLARE(OdRxEventImpl);

  void addReactor(OdRxEventReactor* reactor) override;
  void removeReactor(OdRxEventReactor* reactor) override;

  void fireDatabaseConstructed(OdDbDatabase* database);
  void fireDatabaseToBeDestroyed(OdDbDatabase* database);
  // Only reactors that are editor reactors hear the variable notifications.
  void fireHeaderVariableWillChange(OdDbDatabase* database, const OdString& name);
  void fireSysVarChanged(OdDbDatabase* database, const OdString& name);
  // The same for the attach notifications of an external reference.
  void fireBeginAttach(OdDbDatabase* host, const OdString& pathName, OdDbDatabase* xrefDatabase);
  void fireOtherAttach(OdDbDatabase* host, OdDbDatabase* xrefDatabase);
  void fireAbortAttach(OdDbDatabase* xrefDatabase);
  void fireEndAttach(OdDbDatabase* host);
  void fireBeginSave(OdDbDatabase* database, const OdString& intendedName);
  void fireSaveComplete(OdDbDatabase* database, const OdString& actualName);
  void fireAbortSave(OdDbDatabase* database);
  void firePartialOpenNotice(OdDbDatabase* database);
  void fireInitialDwgFileOpenComplete(OdDbDatabase* database);
  // DXF output and input: 0 begins, 1 aborted, 2 complete.
  void fireDxfOut(OdDbDatabase* database, int stage);
  void fireDxfIn(OdDbDatabase* database, int stage);

  // The notifications of copies between databases, under the same lock and pass rule.
  void fireBeginDeepClone(OdDbDatabase* to, OdDbIdMapping& map);
  void fireBeginDeepCloneXlation(OdDbIdMapping& map);
  void fireAbortDeepClone(OdDbIdMapping& map);
  void fireEndDeepClone(OdDbIdMapping& map);
  void fireBeginWblockObjects(OdDbDatabase* from, OdDbIdMapping& map);
  void fireWblockNotice(OdDbDatabase* database);
  void fireBeginWblock(OdDbDatabase* to, OdDbDatabase* from);
  void fireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdDbObjectId& blockId);
  void fireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdGePoint3d& insertionPoint);
  void fireOtherWblock(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from);
  void fireAbortWblock(OdDbDatabase* to);
  void fireEndWblock(OdDbDatabase* to);
  void fireBeginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from);
  void fireBeginInsert(OdDbDatabase* to, const OdGeMatrix3d& transform, OdDbDatabase* from);
  void fireOtherInsert(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from);
  void fireAbortInsert(OdDbDatabase* to);
  void fireEndInsert(OdDbDatabase* to);

  // The live list (a snapshot of it).
  OdArray<OdRxEventReactorPtr> reactors() const;

protected:
  OdRxEventImpl();
  ~OdRxEventImpl() override;

private:
  template <class F>
  void dispatch(F notify);

  mutable OdMutex m_lock;
  OdArray<OdRxEventReactorPtr> m_reactors;
};
typedef OdSmartPtr<OdRxEventImpl> OdRxEventImplPtr;

// The service that is made (through its class) and registered.
class OdEditorImpl : public OdRxEventImpl
{
public:
  KIT_RX_DECLARE(OdEditorImpl);

protected:
  OdEditorImpl();
  ~OdEditorImpl() override;
};

// The service registered as "OdRxEvent" (odEditor: "OdEditor") in the system registry, with a
// reference added; null when none is registered, the entry is of another class or the kit
// does not run.
OdRxEventPtr odRxEvent();
OdEditorPtr odEditor();

// Registers the six classes (those not registered yet) and, when the registry holds none, a
// new service made through its class under "OdEditor" and "OdRxEvent". The kit must run.
void odRxEventInit();
// Takes the service out of the registry and unregisters the six classes.
void odRxEventUninit();

// The database's senders: each goes to the registered service; nothing is sent when none
// is registered. A registered service of another class raises OdError_NotThatKindOfClass.
void odDbFireDatabaseConstructed(OdDbDatabase* database);
void odDbFireDatabaseToBeDestroyed(OdDbDatabase* database);
void odDbFireHeaderVariableWillChange(OdDbDatabase* database, const OdString& name);
void odDbFireSysVarChanged(OdDbDatabase* database, const OdString& name);
// The external-reference resolution's attach notifications.
void odDbFireBeginAttach(OdDbDatabase* host, const OdString& pathName, OdDbDatabase* xrefDatabase);
void odDbFireOtherAttach(OdDbDatabase* host, OdDbDatabase* xrefDatabase);
void odDbFireAbortAttach(OdDbDatabase* xrefDatabase);
void odDbFireEndAttach(OdDbDatabase* host);
// The drivers' senders: save begins, ends or is aborted; a drawing opened partially; a
// drawing read to its end.
void odDbFireBeginSave(OdDbDatabase* database, const OdString& intendedName);
void odDbFireSaveComplete(OdDbDatabase* database, const OdString& actualName);
void odDbFireAbortSave(OdDbDatabase* database);
void odDbFirePartialOpenNotice(OdDbDatabase* database);
void odDbFireInitialDwgFileOpenComplete(OdDbDatabase* database);
// The DXF writer's events: 0 beginDxfOut, 1 abortDxfOut, 2 dxfOutComplete.
void odDbFireDxfOut(OdDbDatabase* database, int stage);
// The DXF loader's events: 0 beginDxfIn, 1 abortDxfIn, 2 dxfInComplete.
void odDbFireDxfIn(OdDbDatabase* database, int stage);
