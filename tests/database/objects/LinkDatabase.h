// A stand-in database that installs itself as the object model's database link while it
// lives and records what the object base asks of it. Only the tests of the links themselves
// use it (OdDbObjectServiceLinksTest); it goes with the links.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "tests/database/objects/ObjectModelFixture.h"

class LinkDatabase : public OdDbDatabaseLink
{
public:
  LinkDatabase();
  ~LinkDatabase() override;
  OdDbDatabase* db() const;

  // Makes the object resident under the next handle (or the given one).
  OdDbObjectId add(OdDbObject* object, const OdDbObjectId& owner = OdDbObjectId(), OdUInt64 handle = 0);
  // A registered application record (a plain object) under a name.
  OdDbObjectId addRegApp(const OdString& name);
  OdDbObjectId stubOf(OdUInt64 handle, bool create);

  // The recorded undo: where each object's record starts.
  struct UndoRecord { OdDbObjectId id; OdUInt64 offset; bool full; };
  void enableUndo();
  // Replays the records from the last one back to `from` (each in the object opened for write).
  void replayUndo(size_t from = 0);

  std::vector<std::string> events;
  std::vector<std::string> warnings;
  std::vector<UndoRecord> undoRecords;
  std::vector<std::string> printed;
  OdDbDwgMemoryFilerPtr undo;
  OdInt32 step = 0;
  OdUInt32 state = 0;
  bool replaying = false;
  bool fix = false;
  int found = 0;
  int fixed = 0;

  OdDbDwgFiler* undoFiler(OdDbDatabase*) override { return undo.get(); }
  bool isReplayingUndo(OdDbDatabase*) override { return replaying; }
  bool recordsNoUndo(OdDbDatabase*) override { return undo.isNull() && !replaying; }
  void startUndoRecord(OdDbDatabase*, OdDbDwgFiler* filer, OdDbObject* object, bool fullState) override;
  OdUInt32 undoState(OdDbDatabase*) override { return state; }
  void setUndoState(OdDbDatabase*, OdUInt32 s) override { state = s; }
  OdInt32 transactionStep(OdDbDatabase*) override { return step; }
  void notifyReactors(OdDbDatabase*, OdDbDatabaseEvent event, OdDbObject* object, bool erasing) override;
  OdDbObjectId addObject(OdDbDatabase*, OdDbObject* object, const OdDbObjectId& owner, OdUInt64 handle) override
  {
    return add(object, owner, handle);
  }
  OdDbObjectId namedObjectsDictionaryId(OdDbDatabase*) override { return namedObjects; }
  OdDbObjectId regAppId(OdDbDatabase*, const OdString& name) override;
  bool newRegApp(OdDbDatabase*, const OdString& name) override;
  OdString regAppName(OdDbDatabase*, const OdDbObjectId& id) override;
  void warning(OdDbDatabase*, const OdString& text) override;
  OdUInt64 layerHandle(OdDbDatabase*, const OdString& name) override;
  OdString layerName(OdDbDatabase*, OdUInt64 handle) override;
  std::vector<std::pair<OdString, OdUInt64>> layers;
  bool auditFixErrors(OdDbAuditInfo*) override { return fix; }
  int auditNumErrors(OdDbAuditInfo*) override { return found; }
  void auditErrorsFound(OdDbAuditInfo*, int n) override { found += n; }
  void auditErrorsFixed(OdDbAuditInfo*, int n) override { fixed += n; }
  void auditPrintError(OdDbAuditInfo*, OdDbObject*, const OdString& value, const OdString& validation,
                       const OdString& defaultValue) override;

  OdDbObjectId namedObjects;

  // Multi-threaded use, class records, transactions.
  int threading = 0;
  bool sharing = false;
  OdDbStubLockTable* lockTable = nullptr;
  std::vector<const OdDbObject*> classesAdded;
  int transactions = 0;
  std::vector<std::pair<const OdDbObject*, const OdDbObject*>> swapped;
  int threadMode(OdDbDatabase*) override { return threading; }
  bool readOnlySharing(OdDbDatabase*) override { return sharing; }
  OdDbStubLockTable* stubLockTable(OdDbDatabase*) override { return lockTable; }
  void addClassOfObject(OdDbDatabase*, const OdDbObject* object) override { classesAdded.push_back(object); }
  int activeTransactionCount(OdDbDatabase*) override { return transactions; }
  void notifyObjectSwapped(OdDbDatabase*, OdDbObject* a, OdDbObject* b) override { swapped.emplace_back(a, b); }
  std::vector<OdDbStub*> touched;
  void touchObject(OdDbDatabase*, OdDbStub* stub) override { touched.push_back(stub); }
  int pendingLoads = 0;
  void loadPendingObjects(OdDbFilerController*, OdDbStub*) override { ++pendingLoads; }

private:
  std::vector<std::unique_ptr<OdDbStub>> m_stubs;
  std::vector<std::pair<OdString, OdDbObjectId>> m_regApps;
  OdUInt64 m_next = 0x20;
};
