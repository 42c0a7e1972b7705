// The object model's link to the drawing database: undo filer, adding objects, ids of the
// root dictionary and tables, host warnings, audit information, result-buffer filing,
// pending objects of a loader and the class list of proxies.
#include "database/core/database/OdDbCoreLink.h"

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/clone/OdDbCloneLink.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseSetters.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/database/OdDbResBufDwg.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/containers/OdSysVarDictionary.h"
#include "database/filers/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/core/database/OdDbHeaderVarReaders.h"
#include "database/symtab/OdDbSymbolTableServices.h"
#include "runtime/OdError.h"

namespace {
// The name of a symbol-table record of the drawing; empty for anything else.
OdString recordName(OdDbDatabase* database, const OdDbObjectId& id)
{
  // An id that belongs to another database is turned away before anything is opened, so a record
  // of a different drawing never lends its name to this one.
  if (!database || id.isNull() || id.database() != database) return OdString();
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  // The cast gives null both for an object that did not open and for one that is no symbol-table
  // record, so one test covers both. The raw pointer is good only while the smart pointer above
  // holds the object, which is why the name is returned by value.
  OdDbSymbolTableRecord* record = dynamic_cast<OdDbSymbolTableRecord*>(object.get());
  return record ? record->getName() : OdString();
}

// The id a getter of the drawing answers; null without a drawing.
OdDbObjectId ask(OdDbDatabase* database, OdDbObjectId (OdDbDatabase::*getter)() const)
{
  // The getter arrives as a pointer to a const member function without arguments; only getters of
  // exactly that shape can stand in the list below.
  return database ? (database->*getter)() : OdDbObjectId();
}

// The link queries that one id getter of the drawing answers (null without a drawing).
#define CORE_LINK_ID_ANSWERS(ANSWER)                            \
  ANSWER(namedObjectsDictionaryId, getNamedObjectsDictionaryId) \
  ANSWER(regAppTableId, getRegAppTableId)                       \
  ANSWER(paperSpaceId, getPaperSpaceId)                         \
  ANSWER(blockTableId, getBlockTableId)                         \
  ANSWER(linetypeTableId, getLinetypeTableId)                   \
  ANSWER(textStyleTableId, getTextStyleTableId)                 \
  ANSWER(linetypeByLayerId, getLinetypeByLayerId)               \
  ANSWER(linetypeByBlockId, getLinetypeByBlockId)               \
  ANSWER(linetypeContinuousId, getLinetypeContinuousId)         \
  ANSWER(layerZeroId, getLayerZeroId)                           \
  ANSWER(currentLayerId, getCLAYER)                             \
  ANSWER(textStyleId, getTEXTSTYLE)                             \
  ANSWER(firstTextStyleId, getFirstTextStyleId)                 \
  ANSWER(databaseId, objectId)

// Holds no data of its own: the drawing comes in with each call, so one instance serves all
// databases. Where a query checks for a missing drawing or implementation object, it gives a
// neutral answer (null id, 0, false, empty name) instead of throwing, and callers have to allow
// for that.
class CoreLink : public OdDbDatabaseLink
{
public:
// Turns one row of the list into one override. The row with currentLayerId and getCLAYER, for
// example, becomes a currentLayerId(database) that returns ask(database,
// &OdDbDatabase::getCLAYER). Because of the override keyword, a row whose query the base class
// does not declare fails to compile.
#define ANSWER(query, getter) \
  OdDbObjectId query(OdDbDatabase* database) override { return ask(database, &OdDbDatabase::getter); }
  CORE_LINK_ID_ANSWERS(ANSWER)
#undef ANSWER

  OdDbDwgFiler* undoFiler(OdDbDatabase* database) override
  {
    return database ? database->undoFiler() : nullptr;
  }
  // Object undo: the records go into the database's undo filer, the state word and the
  // replay mark are the database's.
  bool isReplayingUndo(OdDbDatabase* database) override
  {
    // The implementation object holds the state; without one the answer is that no replay is
    // running.
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    return impl && impl->m_replayingUndo;
  }
  void startUndoRecord(OdDbDatabase* database, OdDbDwgFiler* filer, OdDbObject* object, bool fullState) override
  {
    odDbStartObjectUndoRecord(database, filer, object, fullState);
  }
  // The current transaction step: 0 while no transaction is active.
  OdInt32 transactionStep(OdDbDatabase* database) override
  {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    return impl ? impl->m_transactionCounter : 0;
  }
  OdUInt32 undoState(OdDbDatabase* database) override
  {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    return impl ? impl->m_undoState : 0;
  }
  // Replaces the whole word. A caller that wants to change a single bit has to read undoState
  // first and pass the other bits back unchanged.
  void setUndoState(OdDbDatabase* database, OdUInt32 state) override
  {
    if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->m_undoState = state;
  }
  // A closed object of a paging database goes to the recent end of its pager's list.
  void touchObject(OdDbDatabase* database, OdDbStub* stub) override
  {
    if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->touchObject(stub);
  }
  bool recordsNoUndo(OdDbDatabase* database) override
  {
    // Looks at the stored filer itself instead of asking undoFiler. Without an implementation
    // object the answer is false, so false alone does not prove that changes are being recorded.
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    return impl && impl->m_pUndoFiler.isNull();
  }
  // The plain 64-bit handle is wrapped as an OdDbHandle here. Without a drawing the object is not
  // added, and the null id returned is the only sign of it.
  OdDbObjectId addObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner,
                         OdUInt64 handle) override
  {
    return database ? database->addObject(object, owner, OdDbHandle(handle)) : OdDbObjectId();
  }
  // Only ever raises the changed flag; nothing in this class lowers it again.
  void setModified(OdDbDatabase* database) override
  {
    if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->setStateFlag(kDbChanged, true);
  }
  OdDbObjectId mlineStyleDictionaryId(OdDbDatabase* database, bool create) override
  {
    return database ? database->getMLineStyleDictionaryId(create) : OdDbObjectId();
  }

  // Settings and standard records of the drawing.
  bool visRetain(OdDbDatabase* database) override { return !database || database->getVISRETAIN(); }
  bool saveRoundTrip(OdDbDatabase* database) override
  {
    // A missing drawing or host counts as SAVEROUNDTRIP switched on, so in doubt the answer
    // favours keeping round-trip data.
    OdDbHostAppServices* host = database ? database->appServices() : nullptr;
    return !host || host->getSAVEROUNDTRIP();
  }
  // Any nonzero MEASUREMENT counts as metric; without a drawing the answer is false. visRetain
  // above goes the other way and answers true when there is no drawing.
  bool isMetric(OdDbDatabase* database) override { return database && database->getMEASUREMENT() != 0; }
  // Multi-threaded use of the drawing.
  int threadMode(OdDbDatabase* database) override
  {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    return impl ? impl->m_threadMode : 0;
  }
  bool readOnlySharing(OdDbDatabase* database) override
  {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    return impl && impl->m_threadFlag;
  }
  OdDbStubLockTable* stubLockTable(OdDbDatabase* database) override
  {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    // The address of a member is handed out, not a copy: the table belongs to the implementation
    // object, must not be deleted by the caller and is valid only as long as that object lives.
    return impl ? &impl->m_stubLocks : nullptr;
  }
  void addClassOfObject(OdDbDatabase* database, const OdDbObject* object) override
  {
    if (database) database->addClassOfObject(object);
  }
  // The linetype table hands over its ByBlock and ByLayer records as they join it.
  void setLinetypeByBlockId(OdDbDatabase* database, const OdDbObjectId& id) override
  {
    // The id goes into its cache slot unchecked and replaces what was there, so a later call wins
    // and a null id empties the slot.
    if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->m_cachedIds[kLinetypeByBlockId] = id;
  }
  void setLinetypeByLayerId(OdDbDatabase* database, const OdDbObjectId& id) override
  {
    if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->m_cachedIds[kLinetypeByLayerId] = id;
  }
  OdDbObjectId regAppId(OdDbDatabase* database, const OdString& name) override
  {
    // The table id comes from the generated query above, which already turns a null drawing into a
    // null id. A table that could not be opened is answered with a null id too, not dereferenced.
    OdSmartPtr<OdDbRegAppTable> table = odDbOpenTable<OdDbRegAppTable>(regAppTableId(database));
    return table.isNull() ? OdDbObjectId() : table->getAt(name);
  }
  bool newRegApp(OdDbDatabase* database, const OdString& name) override
  {
    return database && database->newRegApp(name);
  }
  OdString regAppName(OdDbDatabase* database, const OdDbObjectId& id) override
  {
    return recordName(database, id);
  }
  // Uses 0 for "no such layer", and layerName takes 0 back as an empty name. An unknown name thus
  // gives a null id, then 0, and layerName(0) gives the empty string.
  OdUInt64 layerHandle(OdDbDatabase* database, const OdString& name) override
  {
    OdDbObjectId id = database ? database->getLayerId(name) : OdDbObjectId();
    return id.isNull() ? 0 : OdUInt64(id.getHandle());
  }
  OdString layerName(OdDbDatabase* database, OdUInt64 handle) override
  {
    if (!database || handle == 0) return OdString();
    // recordName accepts a record of any symbol table, so the caller must know that the handle is
    // a layer's. A handle that leads to some other kind of object yields an empty name.
    return recordName(database, database->idFromHandle(OdDbHandle(handle)));
  }
  OdString blockName(OdDbDatabase* database, const OdDbObjectId& blockId) override
  {
    return recordName(database, blockId);
  }
  void warning(OdDbDatabase* database, const OdString& text) override
  {
    // Without a drawing or a host the text is dropped silently; a caller cannot tell whether the
    // warning was shown.
    if (OdDbHostAppServices* host = database ? database->appServices() : nullptr) host->warningText(text);
  }
  void warningForObject(OdDbDatabase* database, OdResult code, const OdDbObjectId& id) override
  {
    if (OdDbHostAppServices* host = database ? database->appServices() : nullptr) host->warningForObject(code, id);
  }
  void notifyReactors(OdDbDatabase* database, OdDbDatabaseEvent event, OdDbObject* object, bool erasing) override
  {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    if (!impl) return;
    // Forwards each event to the matching fire method. The erasing argument matters for
    // kOdDbEventObjectErased only, and an event without a case here is ignored, so a new event
    // needs its own line.
    switch (event) {
    case kOdDbEventObjectAppended: impl->fireObjectAppended(database, object); break;
    case kOdDbEventObjectUnAppended: impl->fireObjectUnappended(database, object); break;
    case kOdDbEventObjectReAppended: impl->fireObjectReappended(database, object); break;
    case kOdDbEventObjectOpenedForModify: impl->fireObjectOpenedForModify(database, object); break;
    case kOdDbEventObjectModified: impl->fireObjectModified(database, object); break;
    case kOdDbEventObjectErased: impl->fireObjectErased(database, object, erasing); break;
    }
  }
  // Without audit information the answer is false, so code that asks outside an audit does not
  // start repairing.
  bool auditFixErrors(OdDbAuditInfo* info) override { return info && audit(info)->fixErrors(); }
  int auditNumErrors(OdDbAuditInfo* info) override { return info ? audit(info)->numErrors() : 0; }
  void auditErrorsFound(OdDbAuditInfo* info, int count) override
  {
    if (info) audit(info)->errorsFound(count);
  }
  void auditErrorsFixed(OdDbAuditInfo* info, int count) override
  {
    if (info) audit(info)->errorsFixed(count);
  }
  void auditPrintError(OdDbAuditInfo* info, OdDbObject* object, const OdString& value, const OdString& validation,
                       const OdString& defaultValue) override
  {
    if (info) audit(info)->printError(object, value, validation, defaultValue);
  }
  void writeResBufToDwg(OdDbDwgFiler* filer, const OdResBuf* buffer) override { odDbDwgOutResBuf(filer, buffer); }
  OdResBufPtr readResBufFromDwg(OdDbDwgFiler* filer) override { return odDbReadResBuf(filer); }
  bool idMapLookup(OdDbIdMapping* map, OdDbCloneIdPair& pair) override { return odDbCloneLinkLookup(map, pair); }
  void idMapAssign(OdDbIdMapping* map, const OdDbCloneIdPair& pair) override { odDbCloneLinkAssign(map, pair); }
  OdDbDatabase* idMapDestination(OdDbIdMapping* map) override { return odDbCloneLinkDestination(map); }
  int idMapContext(OdDbIdMapping* map) override { return odDbCloneLinkContext(map); }
  int idMapDuplicateRecordCloning(OdDbIdMapping* map) override { return odDbCloneLinkDuplicateRecordCloning(map); }
  OdDbObjectId idMapXrefBlockId(OdDbIdMapping* map) override
  {
    // A null mapping, or one that is not an OdDbIdMappingImpl, makes the cast null and is answered
    // with a null id.
    const OdDbIdMappingImpl* impl = dynamic_cast<const OdDbIdMappingImpl*>(map);
    return impl ? impl->xrefBlockId() : OdDbObjectId();
  }
  OdDbDwgFilerPtr newCloneFiler(OdDbIdMapping* map, bool wblock) override { return odDbCloneLinkNewFiler(map, wblock); }
  void finishCloneFiler(OdDbIdMapping* map, OdDbDwgFiler* filer) override { odDbCloneLinkFinishFiler(map, filer); }
  void loadPendingObjects(OdDbFilerController* controller, OdDbStub* stub) override
  {
    // Only a controller that is an OdDbDatabaseFilerController is asked to resolve the stub; for
    // any other, or for null, the call does nothing.
    if (OdDbDatabaseFilerController* loader = dynamic_cast<OdDbDatabaseFilerController*>(controller))
      loader->resolveOwner(OdDbObjectId(stub));
  }

private:
  // Plain upcast without a null test, so the callers above check info first. It makes them use the
  // audit functions as the base class OdAuditInfo declares them.
  static OdAuditInfo* audit(OdDbAuditInfo* info) { return info; }
};

// Its address is registered by odDbInstallCoreLink, hence the static lifetime: it has to exist for
// as long as it is registered.
CoreLink s_link;

// What the symbol tables ask of the drawing, answered from its header: PSTYLEMODE, DIMSTYLE
// and the CLAYER setter. The rest keeps the link's answers.
class CoreSymbolTableServices : public OdDbSymbolTableServices
{
public:
  bool isPlotStyleColorDependent(OdDbDatabase* database) override { return database && database->getPSTYLEMODE(); }
  OdDbObjectId currentDimStyleId(OdDbDatabase* database) override { return ask(database, &OdDbDatabase::getDIMSTYLE); }
  void setCurrentLayerId(OdDbDatabase* database, const OdDbObjectId& layerId) override
  {
    if (database) database->setCLAYER(layerId);
  }
};

CoreSymbolTableServices s_symbolTableServices;

// The class list of a drawing: a class's number is 500 plus its id in the class dictionary.
int classNumberOf(OdDbDatabase* database, const OdString& className)
{
  if (!database) return -1;
  OdUInt32 id = database->classDictionary()->idOfKey(className);
  // The "not found" id must be caught before the addition, or it would come out as a number. Id 3
  // gives class number 503, an unknown name gives -1.
  return id == kOdRxDictNoId ? -1 : int(500 + id);
}

OdRxClass* classOfNumber(OdDbDatabase* database, int classNumber)
{
  // Reverses classNumberOf: 503 leads back to id 3. Numbers below 500 are refused first, since 499
  // - 500 converted to unsigned would become 4294967295 and be looked up as an id.
  if (!database || classNumber < 500) return nullptr;
  OdRxObjectPtr value = database->classDictionary()->valueById(OdUInt32(classNumber - 500));
  // The cast is unchecked and relies on the class dictionary holding nothing but OdRxClass
  // objects. The smart pointer lets go on return, so the caller gets no reference of its own and
  // must not release the result.
  return static_cast<OdRxClass*>(value.get());
}

// Values go in the storage of the buffer's own kind; a dimension colour stays a colour
// whatever the buffer's code.
template <class T>
void put(OdResBuf* value, const T& v)
{
  odDbPutByKind(value, v);
}
// For a colour this overload is preferred to the template, because a non-template function wins
// when both match equally well.
void put(OdResBuf* value, const OdCmColor& v) { value->setColor(v); }

}  // namespace

void odDbDimVarValue(OdDbDatabase* database, int index, OdResBuf* value)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl || !value) throw OdError(eNullObjectPointer);
  // The index counts from 0 and the orders in the table are one higher: index 0 picks the row of
  // order 1. Each row of the include expands to one case that reads the variable by its getter,
  // whose return type selects the put to use. Two rows with the same order would not compile, and
  // an index without a row throws eInvalidIndex.
  switch (index + 1) {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  case order: put(value, impl->name()); break;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  default: throw OdError(eInvalidIndex);
  }
}

// Hands the object model its access to the drawing through four registrations. Objects and
// functions are registered by address, and nothing is allocated, so a repeated call just sets the
// same values again.
void odDbInstallCoreLink()
{
  odDbSetDatabaseLink(&s_link);
  odDbSetSymbolTableServices(&s_symbolTableServices);
  odDbSetClassListQueries(classNumberOf, classOfNumber);
  odDbSetDimVarAccessors(odDbDimVarValue, odDbSetDimVarFromResBuf);
}

// Must mirror odDbInstallCoreLink: a registration added there needs its reset here, otherwise the
// object model would keep a pointer into this code after the removal.
void odDbRemoveCoreLink()
{
  odDbSetDatabaseLink(nullptr);
  odDbSetSymbolTableServices(nullptr);
  odDbSetClassListQueries(nullptr, nullptr);
  odDbSetDimVarAccessors(nullptr, nullptr);
}
