// OdDbDatabase: one drawing in memory. It owns every object of the drawing through a map
// from handles to ids, keeps the ids of its tables and root dictionary, hands out handles,
// and carries the header and dimension variables.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObject.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/time/OdDbDateTime.h"

class OdDbAuditInfo;
class OdDbDatabaseImpl;
class OdDbDatabaseReactor;
class OdDbDimStyleTableRecord;
class OdDbTransactionReactor;
class OdDbIdMapping;
class OdGeMatrix3d;
class OdDbObjectContextManager;
class OdResBuf;
struct OdDbPasswordParams;
class OdStreamBuf;
class OdDbHostAppServices;
class OdDbUnitsFormatter;
class OdRxDictionary;
class OdRxDictionaryIterator;

class OdDbDatabase : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbDatabase);

  // The count lives in the implementation; the database goes when the last reference
  // does (its own stub does not keep it alive).
  void addRef() override;
  void release() override;
  OdInt32 numRefs() const override;

  // Objects and handles ----------------------------------------------------------------
  // Makes a new object part of this database: null id for a null object or one already in
  // this database. Handle 0 takes the next handle; a present handle raises OdError eHandleAlreadyExists.
  OdDbObjectId addObject(OdDbObject* object, const OdDbObjectId& ownerId = OdDbObjectId(),
                         const OdDbHandle& handle = OdDbHandle());
  // The id of a handle; null when absent unless create (then a new stub without object).
  // Handle 0 with create raises OdError eInvalidInput.
  OdDbObjectId idFromHandle(const OdDbHandle& handle, bool create = false);
  OdUInt32 idCount() const;
  // The handle the next added object receives.
  OdDbHandle handseed() const;

  // Ids of the tables and of the root dictionary as stored (null when absent).
  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getDimStyleTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getLinetypeTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getUCSTableId() const;
  OdDbObjectId getViewTableId() const;
  OdDbObjectId getViewportTableId() const;
  OdDbObjectId getRegAppTableId() const;
  OdDbObjectId getNamedObjectsDictionaryId() const;
  // Cached ids, looked up again in their table when null, without object or erased: layer
  // "0", the model space, the registered application "ACAD", the linetypes Continuous,
  // ByLayer and ByBlock (each linetype lookup refreshes the other stale linetype caches).
  // Null while the table is missing.
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getRegAppAcadId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  // Looked up every time: the block table's paper space, the first text and dimension
  // styles that are not erased, a layer by name.
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getFirstTextStyleId() const;
  OdDbObjectId getFirstDimStyleId() const;
  OdDbObjectId getLayerId(const OdString& name) const;
  // Layers made on request (undo suspended meanwhile): "Defpoints"; kind 0
  // "*ADSK_SYSTEM_LIGHTS", kind 1 "*ADSK_CONSTRAINTS", any other kind OdError eInvalidInput.
  OdDbObjectId getLayerDefpointsId(bool create = true);
  OdDbObjectId getLayerAdskId(int kind, bool create = true);
  // Registers an application name: false, and nothing changes, when a live record has it
  // (or the drawing has no registered-application table).
  bool newRegApp(const OdString& name);
  // With TILEMODE on the viewport record "*Active"; else the paper-space viewport of the
  // current layout, which needs the layouts (null without them).
  OdDbObjectId activeViewportId() const;
  // Switches between model and paper space through the layouts; nothing for the value held.
  void setTILEMODE(const bool& value);

  // Dictionaries of the named-objects dictionary, cached; with create, a missing entry (for
  // most also an erased one) becomes a new empty dictionary. Null without a named-objects
  // dictionary. The multiline-style dictionary is created empty: its "Standard" style is
  // added by the repair of the fundamental objects.
  OdDbObjectId getGroupDictionaryId(bool create = true);
  OdDbObjectId getMLineStyleDictionaryId(bool create = true);
  OdDbObjectId getLayoutDictionaryId(bool create = true);
  OdDbObjectId getPlotSettingsDictionaryId(bool create = true);
  OdDbObjectId getColorDictionaryId(bool create = true);
  OdDbObjectId getTableStyleDictionaryId(bool create = true);
  OdDbObjectId getMLeaderStyleDictionaryId(bool create = true);
  // A dictionary with default holding one place holder "Normal", its default entry.
  OdDbObjectId getPlotStyleNameDictionaryId(bool create = true);
  // With create, a missing, erased or empty "ACAD_SCALELIST" becomes a new dictionary that
  // the installed scale-list filler fills with the default scales.
  OdDbObjectId getScaleListDictionaryId(bool create = true);
  // The font table, made and added on first request.
  OdDbObjectPtr fontTable();
  // The ids of the materials "ByLayer", "ByBlock" and "Global" as the database holds them.
  OdDbObjectId getMaterialByLayerId();
  OdDbObjectId getMaterialByBlockId();
  OdDbObjectId getMaterialGlobalId();
  // The same three made on demand: an id that is null or erased makes the default materials
  // first (odDbEnsureDefaultMaterials). The getters above never make them: saves and loads
  // compare ids with them and must not add objects.
  OdDbObjectId byLayerMaterial();
  OdDbObjectId byBlockMaterial();
  OdDbObjectId globalMaterial();
  // CMATERIAL.
  OdDbObjectId currentMaterial() const;
  // The context collections of this drawing, with a reference added.
  OdSmartPtr<OdDbObjectContextManager> objectContextManager() const;

  // The drawing's units formatter (lengths, angles and points in its unit settings); it
  // lives as long as the database.
  OdDbUnitsFormatter& unitsFormatter();

  // Host services and versions -------------------------------------------------------
  // Borrowed; null for a database made without host services.
  OdDbHostAppServices* appServices() const;
  // Each stores the maintenance release through the pointer when it is not null.
  OdInt32 originalFileVersion(OdInt32* maintenance = nullptr) const;
  OdInt32 originalFileSavedByVersion(OdInt32* maintenance = nullptr) const;
  OdInt32 currentFormatVersion(OdInt32* maintenance = nullptr) const;
  OdInt32 lastSavedAsVersion(OdInt32* maintenance = nullptr) const;
  // -1 not read from a file, 0 DWG, 1 DXF.
  OdInt32 originalFileType() const;
  OdUInt32 headerWriteCount() const;
  // The name of the stream the drawing was read from.
  OdString getFilename() const;

  // Classes ----------------------------------------------------------------------------
  // Records the run-time class of an object added to this database; built-in classes are
  // not recorded (see odDbSetBuiltInClassTest). A proxy records the class it stands for.
  void addClassOfObject(const OdDbObject* object);
  // The classes this drawing uses, by name (borrowed; lives with the database).
  OdRxDictionary* classDictionary() const;

  // Header variables -----------------------------------------------------------------
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) virtual Type get##NAME() const;
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
  // The current annotation scale, or null.
  virtual OdRxObjectPtr getCANNOSCALE() const;
  // Creation and update dates in local time.
  OdDbDateTime getTDCREATE() const;
  OdDbDateTime getTDUPDATE() const;

  // Dimension variables (the database's current dimension settings).
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) virtual Type get##NAME() const;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

  // The legacy combined variables of older DXF headers (DIMATFIT with DIMTMOVE, DIMLUNIT
  // with DIMFRAC); the setters store directly, without notification or undo.
  OdInt16 getDIMFIT() const;
  void setDIMFIT(OdInt16 value);
  OdInt16 getDIMUNIT() const;
  void setDIMUNIT(OdInt16 value);

  // The dimension variables from a dimension style record (the id form opens it for read,
  // OdError_NotThatKindOfClass for another class), and into one.
  void setDimstyleData(const OdDbDimStyleTableRecord* record);
  void setDimstyleData(const OdDbObjectId& recordId);
  void getDimstyleData(OdDbDimStyleTableRecord* record) const;

  // Setters -----------------------------------------------------------------------------
  // A value equal to the stored one changes nothing. Otherwise the generic and the
  // variable's will-change notifications go out, the old value is recorded for undo (the
  // database must be open for write: OdError eNotOpenedForWrite), the value is stored and the two changed
  // notifications follow.
#define HDRSET(opcode, NAME, Type, kind) virtual void set##NAME(const Type& value);
#define HDRSET_SCALE(opcode, NAME) virtual void set##NAME(OdRxObject* scale);
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET_SCALE
#undef HDRSET
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) virtual void set##NAME(const Type& value);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  // The variables without a setter of their own; the generic notification pair only, under
  // "DIMSTYLE", "TEXTSTYLE", "TEXTSIZE", "UCS" and "PUCS".
  void setCurrentDimStyle(const OdDbObjectId& id);
  void setCurrentTextStyle(const OdDbObjectId& id);
  void setCurrentTextSize(double size);
  // True when anything changed.
  bool setModelSpaceUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                        const OdDbObjectId& ucsName, OdInt16 orthoView);
  bool setPaperSpaceUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                        const OdDbObjectId& ucsName, OdInt16 orthoView);

  // Plays back one undo record the database wrote; records of other classes go to the
  // object base.
  void replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass) override;
  // Reads an id mapping that an undo record holds (its databases, context, duplicate mode,
  // context id and every entry with its flags) into a new mapping.
  OdSmartPtr<OdDbIdMapping> readIdMappingFromUndo(OdDbDwgFiler* filer) const;
  // Sets the dimension variables from (group code, value) pairs up to the end of the chain or
  // a code 0, each through its setter, then records the values they replaced as one undo
  // record. A code that names no dimension variable raises OdError eInvalidInput before anything changes.
  void setDimVarsFromList(const OdResBuf* list);
  // Writes the list of replaced (group code, value) pairs as the database's undo record 5,
  // ended by an item of code 0.
  void recordDimVarUndo(const OdResBuf* previous);

  // Small operations --------------------------------------------------------------------
  // The security parameters of a protected drawing (the flag is accepted and ignored).
  void setSecurityParameters(const OdDbPasswordParams& params, bool setByPassword = true);
  // Copies them out; true when they protect the drawing (flags set and a password given).
  bool getSecurityParameters(OdDbPasswordParams& params) const;
  // A file controller is attached and still reads objects on demand.
  bool isPartiallyLoaded() const;
  // A database is never copied as an object: null, nothing put into the mapping.
  OdSmartPtr<OdDbObject> cloneForWblock(OdDbIdMapping* mapping) const override;

  // Accessors ---------------------------------------------------------------------------
  bool retainOriginalPreview() const;
  void setRetainOriginalPreview(bool retain);
  // The bitmap becomes the bytes given; the header block is reset to 80 zero bytes.
  void setPreviewBitmap(const OdUInt8* data, OdUInt32 length);
  OdString getFileName() const { return getFilename(); }
  bool isEMR() const;
  OdDbObjectId attachedObjectId() const;
  // CTABLESTYLE and CMLEADERSTYLE through their setters.
  OdDbObjectId tablestyle() const { return getCTABLESTYLE(); }
  void setTablestyle(const OdDbObjectId& id) { setCTABLESTYLE(id); }
  OdDbObjectId mleaderstyle() const { return getCMLEADERSTYLE(); }
  void setMLeaderstyle(const OdDbObjectId& id) { setCMLEADERSTYLE(id); }
  // The origins of the orthographic views 1 top, 2 bottom, 3 front, 4 back, 5 left, 6
  // right; any other code raises OdError eInvalidInput before anything is read or stored.
  OdGePoint3d getUcsOriginForView(OdInt16 view) const;
  OdGePoint3d getPaperUcsOriginForView(OdInt16 view) const;
  void setUcsOriginForView(OdInt16 view, const OdGePoint3d& origin);
  void setPaperUcsOriginForView(OdInt16 view, const OdGePoint3d& origin);
  // Stores straight into the variable: no check, notification or undo record.
  void setDrawingCodePageRaw(OdInt32 codePage);

  // Copies the listed objects under an owner (deep clone: in this database; wblock: the
  // owner may belong to another one), recording each copy in the map.
  void deepCloneObjects(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& owner, OdDbIdMapping& map,
                        bool deferTranslation = false);
  void wblockCloneObjects(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& owner, OdDbIdMapping& map,
                          OdInt32 duplicateRecordCloning, bool deferTranslation = false);
  // A new drawing (the caller owns it) holding the whole drawing, one block as its model space
  // (or paper space), or the chosen entities with the base point as INSBASE.
  OdSmartPtr<OdDbDatabase> wblock();
  OdSmartPtr<OdDbDatabase> wblock(const OdDbObjectId& blockId);
  OdSmartPtr<OdDbDatabase> wblock(const OdArray<OdDbObjectId>& ids, const OdGePoint3d& basePoint);
  // Inserts another drawing: its model space (or its block of the source name) as a block of
  // this drawing under the name, whose id is stored; or its model space into this drawing's
  // current space under a transformation. The preserve flag is accepted and not used.
  void insert(OdDbObjectId& blockId, const OdString& blockName, OdDbDatabase* source, bool preserveSource = true);
  void insert(OdDbObjectId& blockId, const OdString& sourceBlockName, const OdString& destinationBlockName,
              OdDbDatabase* source, bool preserveSource = true);
  void insert(const OdGeMatrix3d& transform, OdDbDatabase* source, bool preserveSource = true);

  // Audits the whole drawing (null information raises OdError eNullObjectPointer), then prints the counts.
  void audit(OdDbAuditInfo* info) override;

  // Linetype definition files: every linetype but ByLayer, ByBlock and Continuous written in
  // an encoding (0 UTF-16LE, 1 system code page, 11 UTF-8, 23 UTF-16BE, 31 UTF-32LE, 33
  // UTF-32BE); the definitions of a file whose names match the pattern loaded into the table
  // (duplicate option 1 keeps an existing linetype, 2 replaces its definition, others raise).
  void writeLinetypeFile(OdStreamBuf* stream, int encoding);
  void loadLineTypeFile(const OdString& namePattern, const OdString& fileName, int duplicateOption);
  // Fills an empty database with what every drawing holds: tables, standard dictionaries,
  // layer "0", the "Standard" styles, the standard linetypes, the space blocks (0 imperial,
  // any other value metric).
  void createDefaultContents(int measurement);

  // Reactors ----------------------------------------------------------------------------
  // Appended to the end of the list (twice added: called twice); no reference is taken.
  void addDatabaseReactor(OdDbDatabaseReactor* reactor);
  // Removes the first entry of that reactor, if any.
  void removeDatabaseReactor(OdDbDatabaseReactor* reactor);

  // Files --------------------------------------------------------------------------------
  // Reads a drawing file (share mode as the system services take it, 0x40 by default).
  void readFile(const OdString& fileName, bool allowPartial = false, OdUInt32 shareMode = 0x40,
                const OdString& password = OdString());
  // Reads a drawing from a stream; audit information selects the recovering loaders.
  void readStream(OdStreamBuf* stream, bool allowPartial = false, OdDbAuditInfo* audit = nullptr,
                  const OdString& password = OdString());
  // Writes the drawing: save type 0 DWG, 1 text DXF, 2 binary DXF, in the release given.
  void writeStream(OdStreamBuf* stream, int saveType, OdInt32 release, bool preview = false, int dxfPrecision = 16);
  // The header variables as a DWG header record.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // Leaves in the list, in their order, only the ids that no hard pointer or hard ownership
  // of an object reached from the database through ownership refers to. Erases nothing.
  void purge(OdArray<OdDbObjectId>& ids);
  // Adds to counts[i] (one counter per id, borrowed) the number of hard pointers and hard
  // ownerships that the purge's walk meets to ids[i]; of equal ids only the last one's counter
  // grows, null and erased ids keep theirs. Null counts does nothing, not even the walk.
  void countHardReferences(const OdArray<OdDbObjectId>& ids, OdUInt32* counts);

  // Undo -------------------------------------------------------------------------------
  // The undo filer while recording is on (undo not suppressed and allowed), else null;
  // never creates one.
  OdDbDwgFiler* undoFiler();
  // Records the previous pair for undo (low 16 bits each), then stores the new one.
  // OdError eNotOpenedForWrite when the database is not open for write.
  void setCurrentFormatVersion(OdInt32 release, OdInt32 maintenance);

  // Undo steps. The undo filer is made by the first step; each new step discards the records
  // of the one before (the host keeps no older steps). Inside a transaction the step
  // operations raise OdError eTransactionIsActive.
  // Starts a new step (nothing while undo is suppressed).
  void startUndoRecord();
  bool hasUndo();
  bool hasRedo();
  bool hasUndoMark();
  int numUndoMarks();
  // Takes back the current step, newest change first; what it takes back can be redone.
  // OdError eUndoOperationIsNotAvailable when nothing is recorded. An error while a record is
  // applied takes back what the undo had done and passes on.
  void undo();
  // Does again what the last undo took back (nothing when there is nothing to redo); the redo
  // itself can be undone.
  void redo();
  // Undoes back to the last mark.
  void undoBack();
  // Opens (true) or closes an undo group; also allowed while an undo replays.
  void setUndoGroup(bool begin);
  bool isUndoGroupOpen() const;
  void setUndoMark();
  // The mark record without the transaction check and without marking the step.
  void writeUndoMarkRecord();

  // Transactions -----------------------------------------------------------------------
  // A transaction gathers every change made while it is open: ending it keeps them, aborting
  // it takes them all back (objects made in it are erased again). Transactions nest; end and
  // abort act on the innermost one and raise OdError eNoActiveTransactions outside. Without
  // an undo filer of the host's the database records the changes in one of its own while
  // the outermost transaction is open.
  virtual void startTransaction();
  virtual void endTransaction();
  virtual void abortTransaction();
  virtual int numActiveTransactions();
  // Appended without a duplicate check and without a reference; removal takes the first entry.
  virtual void addTransactionReactor(OdDbTransactionReactor* reactor);
  virtual void removeTransactionReactor(OdDbTransactionReactor* reactor);
  // Inside a transaction, hands the objects changed in it that are still open for write to
  // the drawing's graphics cache (the database's graphics node, through the node link), so
  // that a display shows them before the transaction ends (a closed object told the cache at
  // its close). Nothing outside a transaction, without a node, or while no flush is pending:
  // the end or abort of the outermost transaction makes one pending again.
  void flushGraphics();
  void flushTransactionGraphics();
  void setGraphicsFlushPending(bool pending);

  // Layouts ----------------------------------------------------------------------------
  // The layout manager of the host services hears of every change. Makes the layout current
  // (nothing when it is): TILEMODE follows its block, and a paper layout's block becomes the
  // paper-space block.
  virtual void setCurrentLayout(const OdDbObjectId& layoutId);
  // OdError eSettingActiveLayoutFailed when no layout bears the name.
  virtual void setCurrentLayout(const OdString& name);
  // The layout dictionary's key of the current layout (with allowModel false, of the
  // paper-space block's layout even while model space is current); empty when none.
  virtual OdString findActiveLayout(bool allowModel);
  // Model space with TILEMODE on, else paper space.
  virtual OdDbObjectId getActiveLayoutBTRId();
  // The layout of the name (letter case ignored), or the null id.
  virtual OdDbObjectId findLayoutNamed(const OdString& name);
  // Erases the layout with its block and closes the gap in the tab orders; a deleted current
  // paper layout hands paper space to the last other paper layout. OdError eInvalidKey for an
  // unknown name, eModelSpaceLayoutCantBeDeleted, eLastPaperSpaceLayoutCantBeDeleted.
  virtual void deleteLayout(const OdString& name);
  // A new paper layout with a block of its own at the last tab; a taken name becomes the
  // first free "LayoutN". OdError eInvalidLayoutName for a name with a forbidden character.
  virtual OdDbObjectId createLayout(const OdString& name, OdDbObjectId* blockId = nullptr);
  virtual int countLayouts();
  // The layout's own refusals (model layout, invalid or taken name) and the open error of a
  // missing name are raised after the abort notification.
  virtual void renameLayout(const OdString& oldName, const OdString& newName);
  // The layout of the current space block.
  OdDbObjectId currentLayoutId();

  // Thread mode: 0 single thread, 1 graphics access, 2 loading.
  virtual void setThreadMode(OdInt32 mode);

protected:
  OdDbDatabase();
  ~OdDbDatabase() override;

private:
  friend class OdDbDatabaseImpl;
  OdDbDatabaseImpl* m_pDbImpl;
  bool m_destroying = false;
};
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;

// Whether a class is one of the kit's built-in database classes (their objects are not
// recorded in a drawing's class dictionary). Null restores the default: the descriptors of
// the DWG class map.
typedef bool (*OdDbBuiltInClassTest)(const OdRxClass* cls);
void odDbSetBuiltInClassTest(OdDbBuiltInClassTest test);
// The class a proxy object stands for: null for an object that is no proxy; for a proxy
// without one, isProxy is set and null returned. Null restores the default (proxy objects).
typedef const OdRxClass* (*OdDbProxyClassQuery)(const OdDbObject* object, bool* isProxy);
void odDbSetProxyClassQuery(OdDbProxyClassQuery query);

// Registers the database class when it is not registered yet. Safe to call more than once.
void odDbCoreInit();
// Unregisters the database class.
void odDbCoreUninit();
// The database and database-reactor classes, registered by the database module at their
// place in its start sequence (a class registered earlier is registered again so that it
// belongs to the running class dictionary) and taken out by its stop.
void odDbDatabaseClassInit();
void odDbDatabaseClassUninit();
