// What the object model asks of the drawing database before the database core is
// linked in: the id of a handle and the drawing's code page. The database core installs
// both at start.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbDatabase;

// create asks for a new stub when the handle is unknown.
typedef OdDbObjectId (*OdDbHandleResolver)(OdDbDatabase* database, OdUInt64 handle, bool create);
typedef int (*OdDbCodePageQuery)(OdDbDatabase* database);
class OdDbObject;
// Adds a non-resident object to the database under a new handle with the given owner.
typedef OdDbObjectId (*OdDbObjectAdder)(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner);

// Null restores the defaults: every handle gives the null id; code page 0.
void odDbSetHandleResolver(OdDbHandleResolver resolver);
void odDbSetCodePageQuery(OdDbCodePageQuery query);
// Null restores the default: nothing is added (the null id).
void odDbSetObjectAdder(OdDbObjectAdder adder);

// The null id for a null database or the zero handle.
OdDbObjectId odDbIdFromHandle(OdDbDatabase* database, OdUInt64 handle, bool create);
// 0 for a null database.
int odDbCodePageOf(OdDbDatabase* database);
// The new id, or the null id without a database or an installed adder (asks the link's addObject).
OdDbObjectId odDbAddObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner);

class OdDbObject;
class OdDbDwgFiler;
class OdDbAuditInfo;
class OdDbFilerController;
class OdResBuf;
class OdDbStub;
class OdDbStubLockTable;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// Object events that the object base hands to the database's reactors.
enum OdDbDatabaseEvent
{
  kOdDbEventObjectAppended = 0,
  kOdDbEventObjectUnAppended,
  kOdDbEventObjectReAppended,
  kOdDbEventObjectOpenedForModify,
  kOdDbEventObjectModified,
  kOdDbEventObjectErased,
};

// Bits of the database's undo state word.
enum OdDbUndoStateBits : OdUInt32
{
  kOdDbUndoEraseFullRecord = 0x1,   // erase asks for a full record; step replay does not store
  kOdDbUndoUnrecordedChange = 0x2,  // a change was made without its undo record
  kOdDbUndoFullRecordRequested = 0x4,
};

class OdDbIdMapping;
typedef OdSmartPtr<OdDbDwgFiler> OdDbDwgFilerPtr;

// One pair of an id mapping of a deep clone or wblock, as the object base reads and writes it.
struct OdDbCloneIdPair
{
  OdDbObjectId key;
  OdDbObjectId value;
  bool cloned = false;
  bool primary = false;
  bool ownerTranslated = false;
};

// The database services the object base uses. The database core derives from this and
// installs its object at start; every default answers as a database without undo,
// transactions, reactors, tables or host services would.
class OdDbDatabaseLink
{
public:
  virtual ~OdDbDatabaseLink();

  // Undo: the database's undo filer (null: no undo), whether it records, the replay state.
  virtual OdDbDwgFiler* undoFiler(OdDbDatabase* database);
  virtual bool isUndoRecording(OdDbDatabase* database, OdDbDwgFiler* filer);
  virtual bool isReplayingUndo(OdDbDatabase* database);
  // True when the database keeps no undo filer at all, so that an erased object may be let
  // go. False by default: without the database core nothing is dropped.
  virtual bool recordsNoUndo(OdDbDatabase* database);
  // Starts the object's record in the undo filer: with its full state, or only its identity.
  virtual void startUndoRecord(OdDbDatabase* database, OdDbDwgFiler* filer, OdDbObject* object, bool fullState);
  virtual OdUInt32 undoState(OdDbDatabase* database);
  virtual void setUndoState(OdDbDatabase* database, OdUInt32 state);
  // Transactions: the current step (0 when none is active) and the object handed to it.
  virtual OdInt32 transactionStep(OdDbDatabase* database);
  virtual void addToTransaction(OdDbDatabase* database, OdDbObject* object);
  // The number of active transactions (0 by default), and the notice to the database's
  // transaction reactors that two objects swapped their ids (nothing by default).
  virtual int activeTransactionCount(OdDbDatabase* database);
  virtual void notifyObjectSwapped(OdDbDatabase* database, OdDbObject* object, OdDbObject* otherObject);

  // Multi-threaded use: the database's mode (0 none, 1 locked opens, 2 shared read), the
  // read-only-sharing flag its loader mirrors into it, and its stub lock table (null: no
  // locks). Defaults: mode 0, flag clear, no table.
  virtual int threadMode(OdDbDatabase* database);
  virtual bool readOnlySharing(OdDbDatabase* database);
  virtual OdDbStubLockTable* stubLockTable(OdDbDatabase* database);
  // Records the object's class (for a proxy the class it stands for) as adding an object does;
  // nothing by default.
  virtual void addClassOfObject(OdDbDatabase* database, const OdDbObject* object);
  // A paging database learns of every object that becomes closed (its pager keeps the
  // order of use); nothing by default.
  virtual void touchObject(OdDbDatabase* database, OdDbStub* stub);

  // Fans the event out to the database's reactors (a snapshot of the list).
  virtual void notifyReactors(OdDbDatabase* database, OdDbDatabaseEvent event, OdDbObject* object, bool erasing);

  // Makes the object resident (handle 0: the next one); by default through the installed
  // object adder, the null id without one.
  virtual OdDbObjectId addObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner, OdUInt64 handle);
  virtual OdDbObjectId namedObjectsDictionaryId(OdDbDatabase* database);
  // The multiline-style dictionary ("ACAD_MLINESTYLE" in the named-objects dictionary); made
  // there when missing and asked for (by default through the named-objects dictionary).
  virtual OdDbObjectId mlineStyleDictionaryId(OdDbDatabase* database, bool create);
  // Marks the database modified, as adding an object does (nothing by default).
  virtual void setModified(OdDbDatabase* database);
  // The id of the database object itself.
  virtual OdDbObjectId databaseId(OdDbDatabase* database);
  virtual OdDbObjectId regAppTableId(OdDbDatabase* database);
  virtual OdDbObjectId paperSpaceId(OdDbDatabase* database);
  // The registered application of that name (letter case ignored), or the null id.
  virtual OdDbObjectId regAppId(OdDbDatabase* database, const OdString& name);
  // Adds a registered application; false when the name is there already.
  virtual bool newRegApp(OdDbDatabase* database, const OdString& name);
  // The name of the registered application of that id; empty when it names none.
  virtual OdString regAppName(OdDbDatabase* database, const OdDbObjectId& id);

  // Settings and standard ids the symbol-table records use. Defaults: VISRETAIN and the
  // host's SAVEROUNDTRIP on, not metric (MEASUREMENT 0), every id null.
  virtual bool visRetain(OdDbDatabase* database);
  virtual bool saveRoundTrip(OdDbDatabase* database);
  virtual bool isMetric(OdDbDatabase* database);
  virtual OdDbObjectId blockTableId(OdDbDatabase* database);
  virtual OdDbObjectId linetypeTableId(OdDbDatabase* database);
  virtual OdDbObjectId textStyleTableId(OdDbDatabase* database);
  virtual OdDbObjectId linetypeByLayerId(OdDbDatabase* database);
  virtual OdDbObjectId linetypeByBlockId(OdDbDatabase* database);
  virtual OdDbObjectId linetypeContinuousId(OdDbDatabase* database);
  // The linetype table stores its ByBlock and ByLayer records' ids in the database's cached
  // ids when it adds or repairs them (nothing by default).
  virtual void setLinetypeByBlockId(OdDbDatabase* database, const OdDbObjectId& id);
  virtual void setLinetypeByLayerId(OdDbDatabase* database, const OdDbObjectId& id);
  virtual OdDbObjectId layerZeroId(OdDbDatabase* database);
  // CLAYER and TEXTSTYLE, and the first record of the text-style table.
  virtual OdDbObjectId currentLayerId(OdDbDatabase* database);
  virtual OdDbObjectId textStyleId(OdDbDatabase* database);
  virtual OdDbObjectId firstTextStyleId(OdDbDatabase* database);

  // Layers by name and by handle: the zero handle and the empty name when there is none.
  virtual OdUInt64 layerHandle(OdDbDatabase* database, const OdString& name);
  virtual OdString layerName(OdDbDatabase* database, OdUInt64 handle);

  // Host services: warnings (dropped by default).
  virtual void warning(OdDbDatabase* database, const OdString& text);
  virtual void warningForObject(OdDbDatabase* database, OdResult code, const OdDbObjectId& id);

  // Audit information of the run.
  virtual bool auditFixErrors(OdDbAuditInfo* info);
  virtual int auditNumErrors(OdDbAuditInfo* info);
  virtual void auditErrorsFound(OdDbAuditInfo* info, int count);
  virtual void auditErrorsFixed(OdDbAuditInfo* info, int count);
  virtual void auditPrintError(OdDbAuditInfo* info, OdDbObject* object, const OdString& value,
                               const OdString& validation, const OdString& defaultValue);

  // One result buffer in the DWG form of the id filers (code, then the value by kind).
  virtual void writeResBufToDwg(OdDbDwgFiler* filer, const OdResBuf* buffer);
  virtual OdResBufPtr readResBufFromDwg(OdDbDwgFiler* filer);
  // The id mapping of a deep clone or wblock: lookup (true when the key is mapped; the pair then
  // holds the value and flags), assign, the destination database, the external-reference block
  // being bound (null when none), the clone context and the duplicate-record handling.
  virtual bool idMapLookup(OdDbIdMapping* mapping, OdDbCloneIdPair& pair);
  virtual void idMapAssign(OdDbIdMapping* mapping, const OdDbCloneIdPair& pair);
  virtual OdDbDatabase* idMapDestination(OdDbIdMapping* mapping);
  virtual OdDbObjectId idMapXrefBlockId(OdDbIdMapping* mapping);
  virtual int idMapContext(OdDbIdMapping* mapping);
  virtual int idMapDuplicateRecordCloning(OdDbIdMapping* mapping);
  // The mapping's own flag that lets a wblock in context 7 carry proxies (false by default).
  virtual bool idMapFlag(OdDbIdMapping* mapping);
  // The deep-clone or wblock-clone filer over the mapping (default: an OdDbDeepCloneFiler or
  // OdDbWblockCloneFiler holding the mapping), and the processing of the references it collected once the clone is read.
  virtual OdDbDwgFilerPtr newCloneFiler(OdDbIdMapping* mapping, bool wblock);
  virtual void finishCloneFiler(OdDbIdMapping* mapping, OdDbDwgFiler* filer);
  // The name of a block table record (the external-reference block of a bind).
  virtual OdString blockName(OdDbDatabase* database, const OdDbObjectId& blockId);

  // Loads queued objects until the stub's owner is set or the queue is empty.
  virtual void loadPendingObjects(OdDbFilerController* controller, OdDbStub* stub);
};

// Installs the link (no ownership; null restores the defaults).
void odDbSetDatabaseLink(OdDbDatabaseLink* link);
OdDbDatabaseLink& odDbLink();

// "(1F)": the handle in upper-case hexadecimal between parentheses; "(0)" for the null id.
OdString odDbObjectIdToStr(const OdDbObjectId& id);
// The class name followed by the id's text; "Null" for no object.
OdString odDbObjectToStr(const OdDbObject* object);
// A message of the result-code table with its argument put in.
OdString odDbFormatMessage(int code, ...);
