// What the object model asks of the drawing database it belongs to, answered directly by the
// database implementation. For a null database every answer is that of a database without
// undo, transactions, reactors, tables, header or host services: null ids, empty names,
// zeros, VISRETAIN and SAVEROUNDTRIP on, imperial, and nothing done. Internal to database/.
#pragma once
#include <atomic>
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbDatabase;
class OdDbDwgFiler;
class OdDbFilerController;
class OdDbIdMapping;
class OdDbObject;
class OdDbStub;
class OdDbStubLockTable;
struct OdDbCloneIdPair;
template <class T>
class OdSmartPtr;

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

// The header values a layout keeps a copy of.
enum OdDbLayoutHeaderValue
{
  kOdDbLayoutLimMin = 0,  // LIMMIN / PLIMMIN (x, y)
  kOdDbLayoutLimMax,      // LIMMAX / PLIMMAX (x, y)
  kOdDbLayoutInsBase,     // INSBASE / PINSBASE
  kOdDbLayoutExtMin,      // EXTMIN / PEXTMIN
  kOdDbLayoutExtMax,      // EXTMAX / PEXTMAX
  kOdDbLayoutLimCheck,    // LIMCHECK / PLIMCHECK
  kOdDbLayoutPsLtScale,   // PSLTSCALE (paper only)
};

namespace OdDbAccess
{
// ---- handles, adding objects, code page -------------------------------------------------
// The id of a handle (create: a new stub when the handle is unknown); null for handle 0.
OdDbObjectId idFromHandle(OdDbDatabase* database, OdUInt64 handle, bool create);
// DWGCODEPAGE; 0 without a database.
int codePage(OdDbDatabase* database);
// Makes the object resident under the handle (0: the next one) with that owner.
OdDbObjectId addObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner,
                       OdUInt64 handle = 0);
// Records the object's class (for a proxy the class it stands for) as adding an object does.
void addClassOfObject(OdDbDatabase* database, const OdDbObject* object);
// Marks the database modified, as adding an object does.
void setModified(OdDbDatabase* database);
// A paging database learns of every object that becomes closed (its pager keeps the order of use).
void touchObject(OdDbDatabase* database, OdDbStub* stub);
// Fans the event out to the database's reactors.
void notifyReactors(OdDbDatabase* database, OdDbDatabaseEvent event, OdDbObject* object, bool erasing);
// Whether the database has reactors to notify at all.
bool hasReactors(OdDbDatabase* database);
// Loads queued objects of a database loader until the stub's owner is set or the queue is empty.
void loadPendingObjects(OdDbFilerController* controller, OdDbStub* stub);
// Whether a file loader is attached to the database (finished or not).
bool hasFileLoader(OdDbDatabase* database);

// ---- undo and transactions --------------------------------------------------------------
// The database's undo filer (null: no undo).
OdDbDwgFiler* undoFiler(OdDbDatabase* database);
bool isReplayingUndo(OdDbDatabase* database);
// True when the database keeps no undo filer at all, so that an erased object may be let go.
bool recordsNoUndo(OdDbDatabase* database);
// Starts the object's record in the undo filer: with its full state, or only its identity.
void startUndoRecord(OdDbDatabase* database, OdDbDwgFiler* filer, OdDbObject* object, bool fullState);
OdUInt32 undoState(OdDbDatabase* database);
void setUndoState(OdDbDatabase* database, OdUInt32 state);
// The current transaction step: 0 while no transaction is active.
OdInt32 transactionStep(OdDbDatabase* database);
// The transaction step and the undo filer that a change records into (null while undo is
// replayed or not recorded), in one call.
OdDbDwgFiler* recordingFiler(OdDbDatabase* database, OdInt32& step);
// The object joins the objects changed in the open transactions; the count is the depth of
// the open transactions; the swap of two objects' ids goes to the transaction reactors.
void addToTransaction(OdDbDatabase* database, OdDbObject* object);
int activeTransactionCount(OdDbDatabase* database);
void notifyObjectSwapped(OdDbDatabase* database, OdDbObject* object, OdDbObject* otherObject);

// ---- multi-threaded use -----------------------------------------------------------------
// The mode (0 none, 1 locked opens, 2 shared read), the read-only-sharing flag its loader
// mirrors into it, and its stub lock table (null: no locks).
int threadMode(OdDbDatabase* database);
// How many databases are in a mode other than 0: while none is, a release asks no database
// for its mode.
extern std::atomic<int> g_threadedDatabases;
inline bool anyThreadedDatabase() { return g_threadedDatabases.load(std::memory_order_relaxed) != 0; }
bool readOnlySharing(OdDbDatabase* database);
OdDbStubLockTable* stubLockTable(OdDbDatabase* database);

// ---- ids of the database, its tables and dictionaries -----------------------------------
OdDbObjectId databaseId(OdDbDatabase* database);
OdDbObjectId namedObjectsDictionaryId(OdDbDatabase* database);
// "ACAD_MLINESTYLE", "ACAD_LAYOUT", "ACAD_PLOTSETTINGS": made when missing and asked for.
OdDbObjectId mlineStyleDictionaryId(OdDbDatabase* database, bool create);
OdDbObjectId layoutDictionaryId(OdDbDatabase* database, bool create);
OdDbObjectId plotSettingsDictionaryId(OdDbDatabase* database, bool create);
// The entry "ACAD_PLOTSTYLENAME" of the named-objects dictionary (never created).
OdDbObjectId plotStyleNameDictionaryId(OdDbDatabase* database);
OdDbObjectId blockTableId(OdDbDatabase* database);
OdDbObjectId linetypeTableId(OdDbDatabase* database);
OdDbObjectId textStyleTableId(OdDbDatabase* database);
OdDbObjectId regAppTableId(OdDbDatabase* database);
OdDbObjectId viewTableId(OdDbDatabase* database);
OdDbObjectId modelSpaceId(OdDbDatabase* database);
OdDbObjectId paperSpaceId(OdDbDatabase* database);
OdDbObjectId linetypeByLayerId(OdDbDatabase* database);
OdDbObjectId linetypeByBlockId(OdDbDatabase* database);
OdDbObjectId linetypeContinuousId(OdDbDatabase* database);
// The linetype table stores its ByBlock and ByLayer records' ids in the database's cached ids.
void setLinetypeByBlockId(OdDbDatabase* database, const OdDbObjectId& id);
void setLinetypeByLayerId(OdDbDatabase* database, const OdDbObjectId& id);
OdDbObjectId layerZeroId(OdDbDatabase* database);
// CLAYER, its setter, TEXTSTYLE, the first record of the text-style table and DIMSTYLE.
OdDbObjectId currentLayerId(OdDbDatabase* database);
void setCurrentLayerId(OdDbDatabase* database, const OdDbObjectId& layerId);
OdDbObjectId textStyleId(OdDbDatabase* database);
OdDbObjectId firstTextStyleId(OdDbDatabase* database);
OdDbObjectId currentDimStyleId(OdDbDatabase* database);
// type 0, 1 or 2: the plot-style id that the database keeps for that plot-style-name type.
OdDbObjectId plotStyleIdOfType(OdDbDatabase* database, int type);

// ---- names of records -------------------------------------------------------------------
// The registered application of that name (letter case ignored), or the null id.
OdDbObjectId regAppId(OdDbDatabase* database, const OdString& name);
// Adds a registered application; false when the name is there already.
bool newRegApp(OdDbDatabase* database, const OdString& name);
// The name of the registered application or block of that id; empty when it names none.
OdString regAppName(OdDbDatabase* database, const OdDbObjectId& id);
OdString blockName(OdDbDatabase* database, const OdDbObjectId& blockId);
// Layers by name and by handle: the zero handle and the empty name when there is none.
OdUInt64 layerHandle(OdDbDatabase* database, const OdString& name);
OdString layerName(OdDbDatabase* database, OdUInt64 handle);

// ---- header settings --------------------------------------------------------------------
bool visRetain(OdDbDatabase* database);
// The host's SAVEROUNDTRIP.
bool saveRoundTrip(OdDbDatabase* database);
// MEASUREMENT is 1.
bool isMetric(OdDbDatabase* database);
// PSTYLEMODE 1: colour-dependent plot styles.
bool isPlotStyleColorDependent(OdDbDatabase* database);
// A point value (a 2D value in x and y, z 0) or a switch of the model (paper false) or the
// paper-space header.
OdGePoint3d headerPoint(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper);
void setHeaderPoint(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper,
                    const OdGePoint3d& point);
bool headerSwitch(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper);
void setHeaderSwitch(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper, bool on);

// ---- host services ----------------------------------------------------------------------
void warning(OdDbDatabase* database, const OdString& text);
void warningForObject(OdDbDatabase* database, OdResult code, const OdDbObjectId& id);

// ---- audit information of the run (nothing without one) ---------------------------------
bool auditFixErrors(OdDbAuditInfo* info);
int auditNumErrors(OdDbAuditInfo* info);
void auditErrorsFound(OdDbAuditInfo* info, int count);
void auditErrorsFixed(OdDbAuditInfo* info, int count);
void auditPrintError(OdDbAuditInfo* info, OdDbObject* object, const OdString& value,
                     const OdString& validation, const OdString& defaultValue);

// ---- the id mapping of a deep clone or wblock (8 and 1 without a mapping) ---------------
// Lookup: true when the key is mapped; the pair then holds the value and flags.
bool idMapLookup(OdDbIdMapping* mapping, OdDbCloneIdPair& pair);
void idMapAssign(OdDbIdMapping* mapping, const OdDbCloneIdPair& pair);
OdDbDatabase* idMapDestination(OdDbIdMapping* mapping);
int idMapContext(OdDbIdMapping* mapping);
int idMapDuplicateRecordCloning(OdDbIdMapping* mapping);
// The block of the external reference whose drawing the mapping copies from (null when none).
OdDbObjectId idMapXrefBlockId(OdDbIdMapping* mapping);
// The mapping keeps no flag that lets a wblock in context 7 carry proxies yet: false.
bool idMapFlag(OdDbIdMapping* mapping);
}  // namespace OdDbAccess
