// OdDbDatabaseImpl: the record behind every drawing database: handle map, table and
// dictionary ids, cached ids, header variables, versions and the attached file controller.
// Internal to the database core and to the filers that fill a database.
#pragma once
#include <unordered_map>
#include "database/objects/OdCmColor.h"
#include "database/core/database/OdDbHeaderVarKinds.h"
#include "database/core/database/OdDbDatabaseSlots.h"
#include "database/core/database/OdDbPasswordParams.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdRxClassesDictionaryImpl.h"
#include "database/core/io/OdDbDwgHeaderReserved.h"
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStubLockTable.h"
#include "database/services/OdDbUnitsFormatter.h"
#include "database/symtab/OdDimensionInfo.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "platform/sync/OdMutex.h"
#include "runtime/OdArray.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/time/OdDbDateTime.h"

class OdDbDatabase;
class OdDbDatabaseReactor;
class OdDbFilerController;
class OdDbHandleMap;
class OdDbStub;
class OdDbHostAppServices;
class OdAuditInfo;

// A new identifier in registry text form (braces, upper-case hexadecimal): from the kit's
// system services while the kit runs, else from a random source of our own.
OdString odDbNewGuidText();

// Bits of the state flag word.
enum OdDbDatabaseStateFlags : OdUInt32
{
  kDbUndoAllowed = 0x2,       // undo may be recorded
  kDbChanged = 0x4,           // set by every add
  kDbRetainPreview = 0x10,    // keep the preview image read from the file
  kDbSavedByAutoCAD = 0x40,   // read by the saved-by text
};

class OdDbDatabaseImpl : public OdDimensionInfo, public OdDbObjectImpl
{
public:
  OdDbDatabaseImpl();
  ~OdDbDatabaseImpl() override;
  // The database object's own writes are its header variables' undo records: the variables'
  // changes are counted as they are announced.
  bool changesMeasures() const override { return false; }

  static OdDbDatabaseImpl* getImpl(const OdDbDatabase* database);

  // The header defaults of a new drawing: 0 imperial, any other value metric. Writes the
  // stored values directly: no check, notification or undo.
  void setDefaults(int measurement) override;

  // Plain reads and stores of the header block: no check, notification or undo.
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  Type get##NAME() const { return m_##NAME; }                      \
  void set##NAME(const Type& value) { m_##NAME = value; }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR

  // The current annotation scale (a held object, or none).
  OdRxObjectPtr getCANNOSCALE() const { return m_CANNOSCALE; }
  void setCANNOSCALE(OdRxObject* scale) { m_CANNOSCALE = scale; }

  // The stored handle seed of the header.
  OdUInt64 getHANDSEED() const { return m_HANDSEED; }
  void setHANDSEED(OdUInt64 seed) { m_HANDSEED = seed; }
  // The larger of the map's seed and HANDSEED: the handle the next added object receives
  // unless the seed stands at the top of the range with that handle in use.
  OdUInt64 nextHandle() const;
  // The handle the next added object receives: nextHandle(), or when that is the top of the
  // range and in use, the highest free handle below it. OdError eHandleAlreadyExists when no
  // handle at all is free.
  OdUInt64 newHandle();
  // The larger of HANDSEED and the next free handle of the map.
  OdUInt64 getHandseed() const;

  // TDUCREATE and TDUUPDATE in local time; an out-of-range conversion keeps what it gave.
  OdDbDateTime getTDCREATE() const;
  OdDbDateTime getTDUPDATE() const;

  // State flag bits.
  bool stateFlag(OdUInt32 bit) const { return (m_stateFlags & bit) != 0; }
  void setStateFlag(OdUInt32 bit, bool on) { m_stateFlags = on ? (m_stateFlags | bit) : (m_stateFlags & ~bit); }
  OdInt32 threadMode() const { return m_threadMode; }
  bool isMultiThreaded() const { return m_threadMode != 0; }
  // A file loader is attached and it is not a partial load.
  bool isLoading() const;

  // The fixed block after the header variables of a DWG file's header record of R14 to 2004
  // (four int16 -1, from 2004 on also two int32 0 and a false bool); the
  // database's own DWG filing with a file filer writes and reads it (odDbWriteDwgFields,
  // odDbReadDwgHeader), so file writers and loaders do not add it again.
  void writeDwgHeaderTail(OdDbDwgFiler* filer) const;
  void readDwgHeaderTail(OdDbDwgFiler* filer);

  // Checks the fundamental objects that every drawing must hold, reports each one missing
  // through the audit information and, when repairing, creates it. With audit information
  // its fix flag decides and repair is ignored; without it nothing is reported.
  void repairFundamentals(OdAuditInfo* audit, bool repair);
  // The symbol tables and the model-space and paper-space blocks, the same way: a drawing
  // without a table, or whose block table names no space block (or an object of another
  // kind), gets new ones. True when one was missing.
  bool repairTablesAndSpaceBlocks(OdAuditInfo* audit, bool repair);
  // Reports a missing linetype and, when repairing, adds it to the table (open for write)
  // with its description; the new id, null when not repairing.
  OdDbObjectId addMissingLinetype(OdAuditInfo* audit, OdDbObject* linetypeTable, bool repair, const OdString& name,
                                  const OdString& description);
  // The anonymous block "*U" of the long-transaction and cloning work, made when the cache
  // is stale (OdError eNotInitializedYet while the block record class is not registered).
  OdDbObjectId getAnonymousWorkBlockId();

  // Notifications to the attached reactors. Each pass goes over a snapshot of the list and
  // skips a reactor that has left the live list meanwhile.
  void fireHeaderVarWillChange(const OdDbDatabase* database, const OdString& name);
  void fireHeaderVarChanged(const OdDbDatabase* database, const OdString& name);
#define HDRSET(opcode, NAME, Type, kind) void fireWillChange##NAME(const OdDbDatabase* database);
#define HDRSET_TILEMODE(NAME, Type, kind) HDRSET(0, NAME, Type, kind)
#define HDRSET_SCALE(opcode, NAME) HDRSET(opcode, NAME, , )
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET_SCALE
#undef HDRSET_TILEMODE
#undef HDRSET
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) void fireChanged##NAME(const OdDbDatabase* database);
#define HDRVAR_SCALE(order, NAME) HDRVAR(order, NAME, , , , , )
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_SCALE
#undef HDRVAR
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  void fireWillChange##NAME(const OdDbDatabase* database);            \
  void fireChanged##NAME(const OdDbDatabase* database);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  void fireObjectAppended(const OdDbDatabase* database, const OdDbObject* object);
  void fireObjectUnappended(const OdDbDatabase* database, const OdDbObject* object);
  void fireObjectReappended(const OdDbDatabase* database, const OdDbObject* object);
  void fireObjectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object);
  void fireObjectModified(const OdDbDatabase* database, const OdDbObject* object);
  void fireObjectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased);
  void fireDatabaseDestroying(const OdDbDatabase* database);

  OdDbHandleMap* handleMap() const { return m_pHandleMap; }

  // Object paging (database/core/paging). setupPager makes the pager when the host's page
  // controller allows it; touchObject moves a closed object to the most recent end of the
  // paging list; recordFilePosition keeps where the loader read an object (for unloading).
  // All three do nothing without a pager.
  void setupPager();
  void touchObject(OdDbStub* stub);
  void recordFilePosition(OdDbStub* stub, OdUInt32 position);
  OdRxObjectPtr m_pPager;

  // Ids and caches.
  OdDbObjectId m_fontTableId;
  OdDbObjectId m_firstVxRecordId;  // the head of the VX chain, set by odDbRebuildVxTable
  OdBinaryData m_r12UnitData;       // an R12 DWG header's unit factors and names, written back as read
  OdDbObjectId m_namedObjectsDictionaryId;
  OdDbObjectId m_tableIds[kTableCount];
  OdDbObjectId m_dictionaryIds[kDictionaryCount];
  OdDbObjectId m_cachedIds[kCachedCount];
  OdDbObjectId m_materialIds[3];  // "ByLayer", "ByBlock", "Global"
  OdDbObjectId m_plotStyleIds[3];  // by plot-style-name type 0, 1, 2
  OdDbObjectId m_attachedObjectId;
  OdRxObjectPtr m_pAttachedObject;

  OdStaticRxObject<OdRxClassesDictionaryImpl> m_classDictionary;
  // The drawing's units formatter, bound to the database by its constructor.
  OdStaticRxObject<OdDbUnitsFormatterImpl> m_unitsFormatter;
  OdUInt32 m_stateFlags = kDbUndoAllowed;
  OdRxObjectPtr m_pUndoFiler;
  // The object records of the undo filer: where the newest one starts (-1: none), the undo
  // state word of the object base (OdDbUndoStateBits) and whether a replay is running.
  OdInt32 m_lastUndoRecord = -1;
  OdUInt32 m_undoState = 0;
  bool m_replayingUndo = false;
  OdDbHostAppServices* m_pHostApp = nullptr;   // no reference held
  OdArray<OdDbDatabaseReactor*> m_reactors;
  OdArray<OdRxObject*> m_transactionReactors;   // OdDbTransactionReactor, no references held
  // The objects changed inside the open transactions, in the order of their first change.
  OdArray<OdDbObjectId> m_transactionResidents;
  // Per open transaction, where its undo records start in the undo filer.
  OdArray<OdUInt64> m_transactionStarts;
  // The undo state the outermost transaction replaced when it brought a filer of its own
  // (null when the host's filer records the transaction).
  OdRxObjectPtr m_pTransactionFiler;
  OdInt32 m_hostLastUndoRecord = -1;
  OdInt32 m_hostUndoSuppression = 0;
  bool m_hostUndoAllowed = false;
  // What a save's conversion replaced while the conversion is recorded for its take-back
  // (odDbBeginSaveConversion); null otherwise. Goes with the drawing.
  OdRxObjectPtr m_pSaveRecording;
  OdDbHandleMap* m_pHandleMap = nullptr;
  OdUInt32 m_stubNumber = 0;  // the number the database's stubs name it by (odDbAddStubDatabase)
  // Of a drawing loaded for an external reference: the pairs of the id map its merge into the
  // host made, kept for binding the reference (plain ids: the host may go first).
  OdArray<OdDbIdMapEntry> m_xrefIdPairs;
  // What the read repaired without audit information, for the next audit to report.
  OdArray<OdDbLoadRepair> m_loadRepairs;
  // The host's external-reference block record that the drawing was loaded for (plain id).
  OdDbObjectId m_xrefHostBlockId;
  OdSmartPtr<OdDbFilerController> m_pFileController;
  // After a partial load the loader stays for loading objects on demand.
  bool m_partialLoad = false;

  OdInt32 m_emr = 0;   // set by the host's create-database operation
  OdBinaryData m_previewHeader;
  OdBinaryData m_previewBitmap;
  OdBinaryData m_previewOther;

  // Values as they were when loading finished.
  OdDbObjectId m_loadFirstEntityId;
  OdDbObjectId m_loadModelSpaceId;
  OdUInt64 m_loadNextHandle = 0;

  OdInt32 m_lastSavedVersion = 0;
  OdInt32 m_lastSavedMaintenance = 0;
  OdInt32 m_originalVersion = 29;
  OdInt32 m_originalMaintenance = 6;
  OdInt32 m_writerVersion = 0;
  OdInt32 m_writerMaintenance = 0;
  OdInt32 m_originalFileType = -1;   // 1 from DXF, 0 from DWG
  OdInt32 m_transactionCounter = 0;
  OdUInt8 m_graphicsFlushPending = 1;   // 0: flushGraphics hands nothing to the graphics
  OdDbPasswordParams m_securityParams;
  OdRxObjectPtr m_pObjectContextManager;
  // The xrecords load completions took out of extension dictionaries, as read (OdDbReadRecords.h).
  OdRxObjectPtr m_readRecords;
  // What the save under way leaves out, per kind (OdDbSaveLosses.h).
  OdRxObjectPtr m_saveLosses;
  OdInt32 m_currentVersion = 29;
  OdInt32 m_currentMaintenance = 6;
  OdString m_fileName;
  void* m_pPageController = nullptr;
  OdUInt32 m_savedByVersion = 0;     // four version bytes, lowest first
  OdUInt32 m_headerWriteCount = 0;
  OdInt32 m_threadMode = 0;
  bool m_threadFlag = false;
  OdDbStubLockTable m_stubLocks;      // per-object sections of opens in thread mode 1
  mutable OdMutex m_lock;
  OdRxObjectPtr m_pLongTransaction;
  // The object-retention mode: while it is 1 the database holds one more reference to every
  // object that was resident when the mode began, so that the graphics system's pointers to
  // them stay good. Returns 0 when the mode is already current, else 1. Leaving mode 1 for 0
  // lets the held objects go and clears the marks.
  OdInt32 setObjectRetention(OdInt32 mode);
  OdInt32 objectRetention() const { return m_objectRetention; }
  bool isRetained(const OdDbStub* stub) const { return m_retainedObjects.count(stub) != 0; }
  OdInt32 m_objectRetention = 0;
  std::unordered_map<const OdDbStub*, OdRxObjectPtr> m_retainedObjects;  // the marks, by stub
  // A number the database answers for the graphics system; 0 unless set.
  OdInt32 m_databaseNumber = 0;
  // The pattern lines that the drawing's hatches hold in their caches: all of them together
  // stay within kPatternLinesPerDrawing (a hatch beyond is drawn as its outline).
  static const OdUInt64 kPatternLinesPerDrawing = 1000000;
  OdUInt64 m_patternLines = 0;
  OdRxObjectPtr m_pSummaryInfo;      // the document properties (OdDbDatabaseSummaryInfo), once made
  OdRxObjectPtr m_pFileDependencies;  // the outside files (OdFileDependencyManager), once asked for
  OdDbObjectId m_longTransactionId;   // the current long transaction

  // The values of a DWG header record that are no header variables, kept as read.
  OdDbDwgHeaderReserved m_dwgReserved;

  // Values of the header kept outside the block.
  OdUInt64 m_HANDSEED = 0;
  OdString m_USERS[5];
  OdInt16 m_BINDTYPE = 0;

private:
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) Type m_##NAME;
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
  OdRxObjectPtr m_CANNOSCALE;

  // Every header variable takes the value of one column (the constructor's and the
  // defaults' common step).
  void assignHeaderValues(int measurement);
};
