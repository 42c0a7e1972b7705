// A stand-in drawing database for the object-model tests: stubs by handle, registered
// applications, an undo filer in memory, transaction steps, database reactor events, host
// warnings and an audit run. It installs itself as the database link while it lives.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"

// A persistent class with one value, one owned id and one pointer id, filed in DWG and DXF.
class ObjTestThing : public OdDbObject
{
public:
  KIT_RX_DECLARE(ObjTestThing);
  OdInt32 value() const { assertReadEnabled(); return m_value; }
  void setValue(OdInt32 v) { assertWriteEnabled(); m_value = v; }
  OdDbObjectId owned() const { assertReadEnabled(); return m_owned; }
  void setOwned(const OdDbObjectId& id) { assertWriteEnabled(); m_owned = id; }
  OdDbObjectId pointer() const { assertReadEnabled(); return m_pointer; }
  void setPointer(const OdDbObjectId& id) { assertWriteEnabled(); m_pointer = id; }

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

  OdResult subOpen(OpenMode mode) override;
  void subClose() override;
  OdResult subErase(bool erasing) override;
  void modified(const OdDbObject* object) override;

  // What the hooks saw, in order.
  std::vector<std::string>* journal = nullptr;
  OdResult refuseErase = eOk;

protected:
  explicit ObjTestThing(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  template <class, class> friend class OdObjectWithImpl;

private:
  OdInt32 m_value = 0;
  OdDbObjectId m_owned;
  OdDbObjectId m_pointer;
};
typedef OdSmartPtr<ObjTestThing> ObjTestThingPtr;

ObjTestThingPtr newThing();

class FakeDatabase : public OdDbDatabaseLink
{
public:
  FakeDatabase();
  ~FakeDatabase() override;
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

std::string narrow(const OdString& text);
// The audit object the tests pass: only its address is used.
OdDbAuditInfo* testAuditInfo();

// Registers the test classes for one test and removes them afterwards.
class ObjectModelTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

private:
  void add(OdRxClass* (*desc)(), void (*init)(), void (*uninit)());
  std::vector<void (*)()> m_uninit;
};

// The code of the OdError the call raises, 0 when it raises none.
OdResult codeOf(const std::function<void()>& call);
// A chain of one application's extended data: 1001 with the name, one 1070 with the value.
OdResBufPtr xdataApp(const char16_t* name, OdInt16 value);
