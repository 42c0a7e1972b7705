// The object model's direct calls into the drawing database: undo, adding objects, ids of
// the root dictionary and tables, header settings, host warnings, audit information and the
// pending objects of a loader. Each answer for a null database is that of no database.
#include "database/core/database/OdDbDatabaseAccess.h"

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbSymbolTableRecord.h"

namespace {
// The name of a symbol-table record of the drawing; empty for anything else.
OdString recordName(OdDbDatabase* database, const OdDbObjectId& id)
{
  if (!database || id.isNull() || id.database() != database) return OdString();
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  OdDbSymbolTableRecord* record = dynamic_cast<OdDbSymbolTableRecord*>(object.get());
  return record ? record->getName() : OdString();
}

// The id a getter of the drawing answers; null without a drawing.
OdDbObjectId ask(OdDbDatabase* database, OdDbObjectId (OdDbDatabase::*getter)() const)
{
  return database ? (database->*getter)() : OdDbObjectId();
}

OdDbObjectId ask(OdDbDatabase* database, bool create, OdDbObjectId (OdDbDatabase::*getter)(bool))
{
  return database ? (database->*getter)(create) : OdDbObjectId();
}

OdAuditInfo* audit(OdDbAuditInfo* info) { return info; }
OdGePoint3d lift(const OdGePoint2d& point) { return OdGePoint3d(point.x, point.y, 0.0); }
}  // namespace

namespace OdDbAccess
{
// ---- handles, adding objects, code page -------------------------------------------------

OdDbObjectId idFromHandle(OdDbDatabase* database, OdUInt64 handle, bool create)
{
  return (database && handle != 0) ? database->idFromHandle(OdDbHandle(handle), create) : OdDbObjectId();
}

int codePage(OdDbDatabase* database) { return database ? database->getDWGCODEPAGE() : 0; }

OdDbObjectId addObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner, OdUInt64 handle)
{
  return (database && object) ? database->addObject(object, owner, OdDbHandle(handle)) : OdDbObjectId();
}

void addClassOfObject(OdDbDatabase* database, const OdDbObject* object)
{
  if (database) database->addClassOfObject(object);
}

void setModified(OdDbDatabase* database)
{
  if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->setStateFlag(kDbChanged, true);
}

// A closed object of a paging database goes to the recent end of its pager's list.
void touchObject(OdDbDatabase* database, OdDbStub* stub)
{
  if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->touchObject(stub);
}

void notifyReactors(OdDbDatabase* database, OdDbDatabaseEvent event, OdDbObject* object, bool erasing)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) return;
  switch (event) {
  case kOdDbEventObjectAppended: impl->fireObjectAppended(database, object); break;
  case kOdDbEventObjectUnAppended: impl->fireObjectUnappended(database, object); break;
  case kOdDbEventObjectReAppended: impl->fireObjectReappended(database, object); break;
  case kOdDbEventObjectOpenedForModify: impl->fireObjectOpenedForModify(database, object); break;
  case kOdDbEventObjectModified: impl->fireObjectModified(database, object); break;
  case kOdDbEventObjectErased: impl->fireObjectErased(database, object, erasing); break;
  }
}

bool hasReactors(OdDbDatabase* database)
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl && !impl->m_reactors.isEmpty();
}

void loadPendingObjects(OdDbFilerController* controller, OdDbStub* stub)
{
  if (OdDbDatabaseFilerController* loader = dynamic_cast<OdDbDatabaseFilerController*>(controller))
    loader->resolveOwner(OdDbObjectId(stub));
}

bool hasFileLoader(OdDbDatabase* database)
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl && !impl->m_pFileController.isNull();
}

// ---- undo and transactions --------------------------------------------------------------

OdDbDwgFiler* undoFiler(OdDbDatabase* database) { return database ? database->undoFiler() : nullptr; }

bool isReplayingUndo(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl && impl->m_replayingUndo;
}

bool recordsNoUndo(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl && impl->m_pUndoFiler.isNull();
}

void startUndoRecord(OdDbDatabase* database, OdDbDwgFiler* filer, OdDbObject* object, bool fullState)
{
  odDbStartObjectUndoRecord(database, filer, object, fullState);
}

OdUInt32 undoState(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl ? impl->m_undoState : 0;
}

void setUndoState(OdDbDatabase* database, OdUInt32 state)
{
  if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->m_undoState = state;
}

OdInt32 transactionStep(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl ? impl->m_transactionCounter : 0;
}


OdDbDwgFiler* recordingFiler(OdDbDatabase* database, OdInt32& step)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) {
    step = 0;
    return nullptr;
  }
  step = impl->m_transactionCounter;
  return impl->m_replayingUndo ? nullptr : database->undoFiler();
}

// ---- multi-threaded use -----------------------------------------------------------------

std::atomic<int> g_threadedDatabases{0};

int threadMode(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl ? impl->m_threadMode : 0;
}

bool readOnlySharing(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl && impl->m_threadFlag;
}

OdDbStubLockTable* stubLockTable(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return impl ? &impl->m_stubLocks : nullptr;
}

// ---- ids of the database, its tables and dictionaries -----------------------------------

#define ACCESS_ID_ANSWERS(ANSWER)                               \
  ANSWER(databaseId, objectId)                                  \
  ANSWER(namedObjectsDictionaryId, getNamedObjectsDictionaryId) \
  ANSWER(blockTableId, getBlockTableId)                         \
  ANSWER(linetypeTableId, getLinetypeTableId)                   \
  ANSWER(textStyleTableId, getTextStyleTableId)                 \
  ANSWER(regAppTableId, getRegAppTableId)                       \
  ANSWER(viewTableId, getViewTableId)                           \
  ANSWER(modelSpaceId, getModelSpaceId)                         \
  ANSWER(paperSpaceId, getPaperSpaceId)                         \
  ANSWER(linetypeByLayerId, getLinetypeByLayerId)               \
  ANSWER(linetypeByBlockId, getLinetypeByBlockId)               \
  ANSWER(linetypeContinuousId, getLinetypeContinuousId)         \
  ANSWER(layerZeroId, getLayerZeroId)                           \
  ANSWER(currentLayerId, getCLAYER)                             \
  ANSWER(textStyleId, getTEXTSTYLE)                             \
  ANSWER(firstTextStyleId, getFirstTextStyleId)                 \
  ANSWER(currentDimStyleId, getDIMSTYLE)
#define ANSWER(query, getter) \
  OdDbObjectId query(OdDbDatabase* database) { return ask(database, &OdDbDatabase::getter); }
ACCESS_ID_ANSWERS(ANSWER)
#undef ANSWER
#undef ACCESS_ID_ANSWERS

OdDbObjectId mlineStyleDictionaryId(OdDbDatabase* database, bool create)
{
  return ask(database, create, &OdDbDatabase::getMLineStyleDictionaryId);
}

OdDbObjectId layoutDictionaryId(OdDbDatabase* database, bool create)
{
  return ask(database, create, &OdDbDatabase::getLayoutDictionaryId);
}

OdDbObjectId plotSettingsDictionaryId(OdDbDatabase* database, bool create)
{
  return ask(database, create, &OdDbDatabase::getPlotSettingsDictionaryId);
}

OdDbObjectId plotStyleNameDictionaryId(OdDbDatabase* database)
{
  OdDbDictionaryPtr root =
      OdDbDictionary::castFrom(namedObjectsDictionaryId(database).openObject(OdDbObject::kForRead).get());
  return root.isNull() ? OdDbObjectId() : root->getAt(OdString(OD_T("ACAD_PLOTSTYLENAME")));
}

// The linetype table hands over its ByBlock and ByLayer records as they join it.
void setLinetypeByBlockId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (impl) impl->m_cachedIds[kLinetypeByBlockId] = id;
}

void setLinetypeByLayerId(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (impl) impl->m_cachedIds[kLinetypeByLayerId] = id;
}

void setCurrentLayerId(OdDbDatabase* database, const OdDbObjectId& layerId)
{
  if (database) database->setCLAYER(layerId);
}

OdDbObjectId plotStyleIdOfType(OdDbDatabase* database, int type)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  return (impl && type >= 0 && type < 3) ? impl->m_plotStyleIds[type] : OdDbObjectId();
}

// ---- names of records -------------------------------------------------------------------

OdDbObjectId regAppId(OdDbDatabase* database, const OdString& name)
{
  OdSmartPtr<OdDbRegAppTable> table = odDbOpenTable<OdDbRegAppTable>(regAppTableId(database));
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

bool newRegApp(OdDbDatabase* database, const OdString& name) { return database && database->newRegApp(name); }
OdString regAppName(OdDbDatabase* database, const OdDbObjectId& id) { return recordName(database, id); }
OdString blockName(OdDbDatabase* database, const OdDbObjectId& id) { return recordName(database, id); }

OdUInt64 layerHandle(OdDbDatabase* database, const OdString& name)
{
  OdDbObjectId id = database ? database->getLayerId(name) : OdDbObjectId();
  return id.isNull() ? 0 : OdUInt64(id.getHandle());
}

OdString layerName(OdDbDatabase* database, OdUInt64 handle)
{
  if (!database || handle == 0) return OdString();
  return recordName(database, database->idFromHandle(OdDbHandle(handle)));
}

// ---- header settings --------------------------------------------------------------------

bool visRetain(OdDbDatabase* database) { return !database || database->getVISRETAIN(); }

bool saveRoundTrip(OdDbDatabase* database)
{
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  return !host || host->getSAVEROUNDTRIP();
}

bool isMetric(OdDbDatabase* database) { return database && database->getMEASUREMENT() != 0; }
bool isPlotStyleColorDependent(OdDbDatabase* database) { return database && database->getPSTYLEMODE(); }

OdGePoint3d headerPoint(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper)
{
  if (!database) return OdGePoint3d();
  switch (value) {
  case kOdDbLayoutLimMin: return lift(paper ? database->getPLIMMIN() : database->getLIMMIN());
  case kOdDbLayoutLimMax: return lift(paper ? database->getPLIMMAX() : database->getLIMMAX());
  case kOdDbLayoutInsBase: return paper ? database->getPINSBASE() : database->getINSBASE();
  case kOdDbLayoutExtMin: return paper ? database->getPEXTMIN() : database->getEXTMIN();
  case kOdDbLayoutExtMax: return paper ? database->getPEXTMAX() : database->getEXTMAX();
  default: return OdGePoint3d();
  }
}

void setHeaderPoint(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper, const OdGePoint3d& point)
{
  if (!database) return;
  const OdGePoint2d flat(point.x, point.y);
  switch (value) {
  case kOdDbLayoutLimMin: paper ? database->setPLIMMIN(flat) : database->setLIMMIN(flat); break;
  case kOdDbLayoutLimMax: paper ? database->setPLIMMAX(flat) : database->setLIMMAX(flat); break;
  case kOdDbLayoutInsBase: paper ? database->setPINSBASE(point) : database->setINSBASE(point); break;
  case kOdDbLayoutExtMin: paper ? database->setPEXTMIN(point) : database->setEXTMIN(point); break;
  case kOdDbLayoutExtMax: paper ? database->setPEXTMAX(point) : database->setEXTMAX(point); break;
  default: break;
  }
}

bool headerSwitch(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper)
{
  if (!database) return false;
  if (value == kOdDbLayoutLimCheck) return paper ? database->getPLIMCHECK() : database->getLIMCHECK();
  if (value == kOdDbLayoutPsLtScale) return database->getPSLTSCALE();
  return false;
}

void setHeaderSwitch(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper, bool on)
{
  if (!database) return;
  if (value == kOdDbLayoutLimCheck) paper ? database->setPLIMCHECK(on) : database->setLIMCHECK(on);
  else if (value == kOdDbLayoutPsLtScale && paper) database->setPSLTSCALE(on);
}

// ---- host services ----------------------------------------------------------------------

void warning(OdDbDatabase* database, const OdString& text)
{
  if (OdDbHostAppServices* host = database ? database->appServices() : nullptr) host->warningText(text);
}

void warningForObject(OdDbDatabase* database, OdResult code, const OdDbObjectId& id)
{
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  if (host) host->warningForObject(code, id);
}

// ---- audit information ------------------------------------------------------------------

bool auditFixErrors(OdDbAuditInfo* info) { return info && audit(info)->fixErrors(); }
int auditNumErrors(OdDbAuditInfo* info) { return info ? audit(info)->numErrors() : 0; }

void auditErrorsFound(OdDbAuditInfo* info, int count)
{
  if (info) audit(info)->errorsFound(count);
}

void auditErrorsFixed(OdDbAuditInfo* info, int count)
{
  if (info) audit(info)->errorsFixed(count);
}

void auditPrintError(OdDbAuditInfo* info, OdDbObject* object, const OdString& value,
                     const OdString& validation, const OdString& defaultValue)
{
  if (info) audit(info)->printError(object, value, validation, defaultValue);
}
}  // namespace OdDbAccess
