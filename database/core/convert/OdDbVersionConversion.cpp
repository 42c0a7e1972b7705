// Version conversion of a whole drawing: the driver, its load and save sides, and the
// recording that takes a save's conversion back.
#include "database/core/convert/OdDbVersionConversion.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/convert/OdDbConvertDictionaries.h"
#include <algorithm>
#include <vector>
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbClassPresence.h"
#include "database/core/convert/OdDbDimVarRoundTrip2007.h"
#include "database/core/convert/OdDbHeaderRoundTrip.h"
#include "database/core/convert/OdDbHeaderVarsRoundTrip.h"
#include "database/core/convert/OdDbVarDictionary.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbPasswordParams.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbEntityResolvers.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/core/io/OdDbClassNumbers.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutLeftOutNote.h"
#include "database/layouts/OdDbRepairLayouts.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/fields/OdDbFieldList.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbReadRecords.h"
#include "database/core/audit/OdDbHeaderAudit.h"
#include "database/objects/OdDbSaveLosses.h"
#include "database/objects/OdDbColor.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/datatable/OdDbDataTable.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbVXTableRebuild.h"
#include "database/tables/OdDbTableStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

namespace {
const OdInt32 kR12 = 16;
const OdInt32 kR13 = 19;
const OdInt32 kR14 = 21;
const OdInt32 kR2000 = 23;
const OdInt32 k2004 = 25;
const OdInt32 k2007 = 27;

// The symbol tables in the order in which they convert.
const OdDbTableIndex kTableOrder[] = {kBlockTable,    kLayerTable, kTextStyleTable, kLinetypeTable, kViewTable,
                                      kUCSTable,      kViewportTable, kRegAppTable, kDimStyleTable};

// The newer variables that a save without round-trip data drops from the variable dictionary.
const char16_t* const kNewerVariables[] = {
    u"CTABLESTYLE",      u"CMLEADERSTYLE",    u"CANNOSCALE",       u"ANNOALLVISIBLE",   u"ANNOTATIVEDWG",
    u"MSLTSCALE",        u"LAYEREVAL",        u"LAYERNOTIFY",      u"LIGHTINGUNITS",    u"LIGHTSINBLOCKS",
    u"DRAWORDERCTL",     u"HPINHERIT",        u"HPORIGIN",         u"FIELDEVAL",        u"MSOLESCALE",
    u"UPDATETHUMBNAIL",  u"DWFFRAME",         u"DXEVAL",           u"GEOLATLONGFORMAT", u"GEOMARKERVISIBILITY",
    u"PREVIEWTYPE",      u"EXPORTMODELSPACE", u"EXPORTPAPERSPACE", u"EXPORTPAGESETUP",  u"FRAME",
    u"PDFFRAME",         u"XCLIPFRAME",       u"MESHTYPE",         u"SKYSTATUS"};

OdDbDictionaryPtr namedObjects(OdDbDatabase* database, OdDbObject::OpenMode mode)
{
  return odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), mode);
}

// Runs the step on each object of the class in the named-objects dictionary's dictionary of
// that key, open for write. A caller may hold the object open for read: it is set back to read
// when done, as it would otherwise stay open for write under that caller and be refused by the
// writer; the step records the object's whole state where a save's take-back must restore it.
template <class Step>
void forEachNamedEntry(OdDbDictionary* named, const char16_t* key, const OdRxClass* cls, Step step)
{
  OdDbObjectPtr found = named->getAt(OdString(key)).openObject(OdDbObject::kForRead);
  const OdDbDictionary* dictionary = dynamic_cast<const OdDbDictionary*>(found.get());
  if (!dictionary || !cls) return;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->objectId().openObject(OdDbObject::kForWrite);
    if (entry.isNull() || !entry->isA()->isDerivedFrom(cls)) continue;
    step(entry.get());
    // A step may erase the object or hand its identity to a proxy.
    if (!entry->objectId().isNull() && !entry->isErased()) entry->downgradeOpen();
  }
}

// The objects of the named-objects dictionary's dictionaries that convert themselves for every
// save and after every load (what their streams cannot hold rides in xrecords and extended
// data of their own).
const struct
{
  const char16_t* key;
  OdRxClass* (*cls)();
} kConvertedEntries[] = {{u"ACAD_MATERIAL", &OdDbMaterial::desc},
                         {u"ACAD_VISUALSTYLE", &OdDbVisualStyle::desc},
                         {u"ACAD_TABLESTYLE", &OdDbTableStyle::desc},
                         {u"ACAD_LAYOUT", &OdDbLayout::desc},
                         {u"ACAD_PLOTSETTINGS", &OdDbPlotSettings::desc}};

// Erases the named-objects dictionary's entry of that key; a missing one is skipped.
void eraseNamedEntry(OdDbDatabase* database, const char16_t* key)
{
  OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForRead);
  if (named.isNull()) return;
  OdDbObjectPtr entry = named->getAt(OdString(key)).openObject(OdDbObject::kForWrite);
  if (!entry.isNull()) entry->erase();
}

OdDbObjectId tableId(OdDbDatabase* database, OdDbTableIndex table)
{
  return OdDbDatabaseImpl::getImpl(database)->m_tableIds[table];
}

// Calls each table's conversion hook, in table order, opened for write.
template <class Step>
void forEachTable(OdDbDatabase* database, Step step)
{
  for (OdDbTableIndex table : kTableOrder) {
    OdDbObjectPtr object = tableId(database, table).openObject(OdDbObject::kForWrite);
    if (!object.isNull()) step(object.get());
  }
}

// Registers a class by its run-time name when the run-time system knows it.
void registerClass(OdDbDatabase* database, const char* name)
{
  if (!odRuntimeIsRunning()) return;
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  if (classes.isNull()) return;
  OdRxObjectPtr entry = classes->valueByKey(OdString(name, 0));
  OdRxClass* cls = dynamic_cast<OdRxClass*>(entry.get());
  if (cls) odDbAddClass(database, cls, false);
}

void registerReleaseClasses(OdDbDatabase* database, OdInt32 version)
{
  const bool roundTrip = OdDbAccess::saveRoundTrip(database);
  if (version == kR13 || version == kR14) {
    registerClass(database, "AcDbXrecord");
    if (version == kR14 || roundTrip) {
      registerClass(database, "AcDbPolyline");
      registerClass(database, "AcDbHatch");
    }
    if (roundTrip) {
      registerClass(database, "AcDbPlaceHolder");
      registerClass(database, "AcDbLayout");
    }
  } else if (version == kR2000) {
    registerClass(database, "AcDbPlaceHolder");
    registerClass(database, "AcDbLayout");
  }
  OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForRead);
  if (!named.isNull() && named->has(OdString(u"ACAD_VBA"))) registerClass(database, "AcDbVbaProject");
}

// R13 and R14 DXF hold no layouts: the blocks of model space and the current paper space stay,
// the log names each other layout that held entities (its block goes with them), and each
// layout the file held (not those the read made for its spaces: every layout of an R12 file,
// and those a later file lacked) is named as left out.
void dropLayoutsForOldDxf(OdDbDatabase* database, OdInt32 target)
{
  OdDbDictionaryPtr layouts = odDbOpenConvertDictionary(database->getLayoutDictionaryId(false), OdDbObject::kForWrite);
  if (layouts.isNull()) return;
  std::vector<OdString> keys;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) keys.push_back(it->name());
  const OdDbObjectId modelSpace = database->getModelSpaceId();
  const OdDbObjectId paperSpace = database->getPaperSpaceId();
  // An R12 file holds no layouts: the read made those of its spaces.
  const bool madeByRead = database->originalFileVersion() <= kDbRelease12;
  for (const OdString& key : keys) {
    OdDbObjectPtr object = layouts->getAt(key).openObject(OdDbObject::kForRead);
    if (OdDbLayout* layout = dynamic_cast<OdDbLayout*>(object.get())) {
      const OdDbObjectId block = layout->getBlockTableRecordId();
      if (block != modelSpace && block != paperSpace) {
        OdDbObjectPtr record = block.openObject(OdDbObject::kForWrite);
        if (OdDbBlockTableRecord* space = dynamic_cast<OdDbBlockTableRecord*>(record.get())) {
          int entities = 0;
          for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++entities;
          if (entities > 0)
            OdDbAccess::warning(database, odDbLayoutLeftOutText(target == kR13 ? u"R13" : u"R14", layout->getLayoutName(),
                                                                space->getName(), entities));
        }
        if (!record.isNull()) record->erase();
      }
      if (!madeByRead && !odDbMadeByLoad(layout))
        odDbNoteSaveLoss(database, OdString(u"LAYOUT"), OdString(u"R13 and R14 DXF hold no layouts"));
    }
    layouts->remove(key);
  }
}

// Without round-trip data the newer variables leave the variable dictionary.
void dropNewerSysVarEntries(OdDbDatabase* database)
{
  OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForWrite);
  if (named.isNull()) return;
  OdDbDictionaryPtr variables = odDbOpenConvertDictionary(named->getAt(OdString(u"AcDbVariableDictionary")), OdDbObject::kForWrite);
  if (variables.isNull()) return;
  for (const char16_t* name : kNewerVariables) {
    const OdDbObjectId id = variables->remove(OdString(name));
    OdDbObjectPtr entry = id.openObject(OdDbObject::kForWrite);
    if (!entry.isNull()) entry->erase();
  }
}

// The host's setting, read at each decision.
bool roundTrip(OdDbDatabase* database) { return OdDbAccess::saveRoundTrip(database); }
// Whether the current paper space block record has a layout.
bool paperSpaceHasLayout(OdDbDatabase* database)
{
  const OdDbObjectId paperId = database->getPaperSpaceId();
  if (paperId.isNull()) return false;
  OdDbObjectPtr object = paperId.openObject(OdDbObject::kForRead, true);
  const OdDbBlockTableRecord* paper = dynamic_cast<const OdDbBlockTableRecord*>(object.get());
  // Another class is left for the rebuild to refuse.
  return !paper || !paper->getLayoutId().isNull();
}
}  // namespace

namespace {
std::vector<OdDbObjectId> objectsOfClass(OdDbDatabase* database, const OdRxClass* cls);
}  // namespace

void odDbConvertFromOlderRelease(OdDbDatabase* database, bool fromDxf, OdInt32 fileVersion)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (fileVersion <= kR14) odDbLoadHeaderRoundTrip(database);
  if (fileVersion <= kR2000) odDbRestoreHeaderVarsPre2004(database, fromDxf);
  odDbRepairLayouts(database, fromDxf);
  if (fileVersion < kR13) {
    database->setDIMDEC(database->getLUPREC());
    database->setDIMTDEC(database->getLUPREC());
  }
  if (fileVersion < kR2000) database->setDIMTMOVE(2);
  OdDbObjectPtr style = impl->getTEXTSTYLE().openObject(OdDbObject::kForRead);
  if (OdDbTextStyleTableRecord* record = dynamic_cast<OdDbTextStyleTableRecord*>(style.get()))
    impl->setTEXTSIZE(record->priorSize());
  if (!impl->m_pFileController.isNull()) return;  // the loader converts the objects it reads

  const int loadType = fromDxf ? 1 : 0;
  // The dictionary completes its entries, and theirs, itself.
  if (OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForWrite))
    OdDbObjectImpl::getImpl(named.get())->completeLoad(named.get(), loadType, fileVersion);
  forEachTable(database, [&](OdDbObject* table) {
    OdDbObjectImpl::getImpl(table)->completeLoad(table, loadType, fileVersion);
  });
  // The proxy objects of R14 and older files that no walk above has reached (those owned by a
  // proxy entity's data) take their round-trip records back too; a completed proxy has none.
  if (fileVersion > kR12 && fileVersion <= kR14)
    for (const OdDbObjectId& id : objectsOfClass(database, OdDbProxyObject::desc())) {
      OdDbObjectPtr proxy = id.openObject(OdDbObject::kForWrite);
      if (!proxy.isNull()) OdDbObjectImpl::getImpl(proxy.get())->completeLoad(proxy.get(), loadType, fileVersion);
    }
}

namespace {
// The ids of the objects of the class (or derived from it) that are not erased, in handle
// order: the objects sitting anywhere in the drawing that prepare themselves for a save.
std::vector<OdDbObjectId> objectsOfClass(OdDbDatabase* database, const OdRxClass* cls)
{
  std::vector<OdDbObjectId> ids;
  // A drawing that holds none is not walked: the walk opens every object.
  if (!odDbMayHoldObjectsOf(database, cls)) return ids;
  if (OdDbHandleMap* map = OdDbDatabaseImpl::getImpl(database)->handleMap())
    map->forEach([&](OdDbStub* stub) {
      if (stub->isErased()) return;
      const OdDbObjectId id(stub);
      OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
      if (!object.isNull() && object->isA()->isDerivedFrom(cls)) ids.push_back(id);
    });
  return ids;
}

// The field list and the fields prepare themselves for a release before 2004: the walks of
// the tables and the named-objects dictionary do not reach fields, which sit in extension
// dictionaries. Fields are walked only when the save keeps none (R12 holds no objects at all).
void prepareFields(OdDbDatabase* database, int fileType, OdInt32 target)
{
  if (OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForRead)) {
    OdDbObjectPtr list = named->getAt(OdString(u"ACAD_FIELDLIST")).openObject(OdDbObject::kForWrite);
    named.release();
    if (!list.isNull() && list->isA()->isDerivedFrom(OdDbFieldList::desc())) {
      OdDbObjectImpl::prepareOnceForSave(list.get(), fileType, target);
      if (!list->objectId().isNull() && !list->isErased()) list->downgradeOpen();
    }
  }
  if (target < kR13 || odDbSaveKeepsFields(database, target)) return;
  for (const OdDbObjectId& id : objectsOfClass(database, OdDbField::desc())) {
    OdDbObjectPtr field = id.openObject(OdDbObject::kForWrite);
    if (!field.isNull()) OdDbObjectImpl::prepareOnceForSave(field.get(), fileType, target);
  }
}

// Data tables leave themselves out of the forms that hold none.
void prepareDataTables(OdDbDatabase* database, int fileType, OdInt32 target)
{
  for (const OdDbObjectId& id : objectsOfClass(database, OdDbDataTable::desc())) {
    OdDbObjectPtr table = id.openObject(OdDbObject::kForWrite);
    if (table.isNull() || OdDbObjectImpl::isPreparedForSave(table.get())) continue;
    // Recorded whole, so that the take-back of the save brings the table back.
    OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | kOdDbUndoFullRecordRequested);
    OdDbObjectImpl::getImpl(table.get())->prepareForSave(table.get(), fileType, target);
  }
}
}  // namespace

void odDbConvertToOlderRelease(OdDbDatabase* database, int fileType, OdInt32 target)
{
  const bool dxf = fileType == kDbSaveDxf || fileType == kDbSaveBinaryDxf;
  if (target <= k2004 && !roundTrip(database)) eraseNamedEntry(database, u"ACAD_VISUALSTYLE");
  if (target <= kR2000 && !roundTrip(database)) {
    for (const char16_t* key : {u"ACAD_COLOR", u"ACAD_MATERIAL", u"ACAD_TABLESTYLE", u"ACAD_MLEADERSTYLE"})
      eraseNamedEntry(database, key);
  }
  if (target > kR12 && target <= kR14) {
    if (odDbOnlyReadMadeDefaultMaterials(database)) eraseNamedEntry(database, u"ACAD_MATERIAL");
    if (roundTrip(database) && dxf) dropLayoutsForOldDxf(database, target);
    if (!roundTrip(database)) {
      for (const char16_t* key : {u"ACAD_LAYOUT", u"ACAD_PLOTSETTINGS", u"ACAD_PLOTSTYLENAME"})
        eraseNamedEntry(database, key);
    }
    if (dxf) eraseNamedEntry(database, u"ACAD_PLOTSTYLENAME");
    if (roundTrip(database) && (fileType == kDbSaveDwg || (target > kR13 && dxf))) odDbSaveHeaderRoundTrip(database, dxf);
    if (dxf) eraseNamedEntry(database, u"ACAD_TABLESTYLE");
  }
  if (target < k2004) {
    if (roundTrip(database))
      odDbSaveHeaderVarsPre2004(database);
    else
      dropNewerSysVarEntries(database);
  }
  if (target >= kR13 && target <= kR2000) odDbSaveDwgProps(database);

  // R2000 and older DWG files carry the viewport-entity header table of the current layout; a
  // drawing without a paper space, or whose paper space has no layout (one read from R14 or
  // older), has none to rebuild from and keeps its table.
  if (fileType == kDbSaveDwg && target <= kR2000 && paperSpaceHasLayout(database))
    odDbRebuildVxTable(database);

  // R14 and older hold short names only: external-reference blocks whose dependent names are
  // long get a mark that cuts their names to 4 characters while the tables convert; the mark
  // is only for this save and is cleared again, also when a table fails.
  OdArray<OdDbObjectId> longDependentBlocks;
  struct ClearMarks
  {
    OdArray<OdDbObjectId>& ids;
    ~ClearMarks()
    {
      for (const OdDbObjectId& id : ids) id.stub()->setFlags(kOdDbStubLongDependentNames, false);
    }
  } clearMarks{longDependentBlocks};
  if (target <= kR14) {
    for (OdDbTableIndex index : kTableOrder) {
      OdDbObjectPtr table = tableId(database, index).openObject(OdDbObject::kForRead);
      if (OdDbSymbolTableImpl* impl = OdDbSymbolTableImpl::getImpl(table.get()))
        impl->collectLongDependentXrefBlocks(longDependentBlocks);
    }
  }
  forEachTable(database, [&](OdDbObject* table) {
    OdDbObjectImpl::getImpl(table)->prepareForSave(table, fileType, target);
    table->downgradeOpen();
  });
  if (OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForWrite)) {
    // Kept recorded (not suspended) so that the save's take-back restores the entries.
    OdDbDictionaryPtr variables = odDbVariableDictionary(database, OdDbObject::kForWrite);
    const OdString scale = odDbCurrentAnnotationScaleName(database);
    if (!scale.isEmpty() && (target >= k2004 || roundTrip(database)))
      odDbSetVarDictString(database, variables, OdString(u"CANNOSCALE"), scale, OdString());
    if (OdDbDatabaseImpl::getImpl(database)->m_originalVersion < k2007 && target == k2007)
      odDbSetVarDictString(database, variables, OdString(u"LIGHTINGUNITS"), OdString(u"0"), OdString());
    // DWG of 2000 keeps only a colour object's index: its full colour rides in extended data.
    if (fileType == kDbSaveDwg && target <= kR2000)
      forEachNamedEntry(named.get(), u"ACAD_COLOR", OdDbColor::desc(), [&](OdDbObject* color) {
        OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | kOdDbUndoFullRecordRequested);
        OdDbObjectImpl::getImpl(color)->prepareForSave(color, fileType, target);
      });
    for (const auto& entries : kConvertedEntries)
      forEachNamedEntry(named.get(), entries.key, entries.cls(), [&](OdDbObject* object) {
        OdDbAccess::setUndoState(database, OdDbAccess::undoState(database) | kOdDbUndoFullRecordRequested);
        OdDbObjectImpl::getImpl(object)->prepareForSave(object, fileType, target);
      });
    named->downgradeOpen();
  }
  if (target <= kR2000) prepareFields(database, fileType, target);
  // Text DXF of R14 and older holds no data table (R12 holds no objects at all): the tables
  // leave themselves out, wherever they are owned.
  if (fileType == kDbSaveDxf && target > kR12 && target <= kR14) prepareDataTables(database, fileType, target);
  // Last the named-objects dictionary, which prepares every entry the walks above have not
  // reached (those were recorded whole first), and their entries.
  if (OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForWrite))
    OdDbObjectImpl::getImpl(named.get())->prepareForSave(named.get(), fileType, target);
  // R14 and older keep a newer proxy object only as a wrapper with its round-trip record:
  // the proxies that no walk above has reached (those owned by a proxy entity's data) are
  // prepared here.
  if (target > kR12 && target <= kR14)
    for (const OdDbObjectId& id : objectsOfClass(database, OdDbProxyObject::desc())) {
      OdDbObjectPtr proxy = id.openObject(OdDbObject::kForWrite);
      if (!proxy.isNull()) OdDbObjectImpl::prepareOnceForSave(proxy.get(), fileType, target);
    }
}

namespace {
// Whether an R12 file of the type holds the entity's kind: DWG the kinds of its entity types
// with their R12 sequence, DXF the kinds of class numbers 1 to 37 (the writers leave others
// out of the file).
bool r12Holds(const OdDbEntity* entity, int fileType)
{
  if (fileType == kDbSaveDwg) {
    const OdDbR12DwgClass* row = odDbR12DwgClassOf(entity->isA());
    return row && row->write;
  }
  OdRxClass* cls = entity->saveAsClass(entity->isA());
  OdDbDwgClassMap* map = odDbGetDwgClassMap();
  const OdUInt16 number = cls && map ? map->classNumber(cls) : 0;
  return number >= 1 && number <= 37;
}

// An R12 save leaves out the entities of kinds the release has no record for (raster images,
// underlays, wipeouts, OLE frames, meshes, proxies and the like): each is counted as left out,
// once the conversion has made the stand-ins it makes, so that the log names the kind and the
// result says so. Blocks of external references are not written with their entities.
void noteKindsR12CannotHold(OdDbDatabase* database, int fileType)
{
  OdDbObjectPtr object = database->getBlockTableId().openObject(OdDbObject::kForRead);
  OdDbSymbolTable* blocks = dynamic_cast<OdDbSymbolTable*>(object.get());
  if (!blocks) return;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull() || block->isFromExternalReference()) continue;
    for (OdDbObjectIteratorPtr entities = block->newIterator(); !entities->done(); entities->step()) {
      OdDbEntityPtr entity = entities->entity();
      if (!entity.isNull() && !r12Holds(entity.get(), fileType)) odDbNoteSaveLoss(entity.get());
    }
  }
}
}  // namespace

void odDbConvertDatabase(OdDbDatabase* database, OdInt32 version, int fileType, bool loading)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) throw OdError(eInvalidInput);
  const OdInt32 recorded = impl->m_currentVersion;
  OdDbConversionMeter meter;
  meter.setDatabase(database);
  meter.start(OdString());
  if (loading)
    odDbConvertFromOlderRelease(database, fileType != 0, recorded);
  else {
    odDbConvertToOlderRelease(database, fileType, version);
    // What load completions took out of the records goes back into a save to the file's release.
    odDbRestoreReadRecords(database, version, fileType == kDbSaveDwg);
    // The 2007 dimension variables that a DWG file before 2007 holds in a dictionary of their own.
    if (fileType == kDbSaveDwg && version >= kR13 && version <= k2004 && roundTrip(database))
      odDbSave2007DimVars(database);
  }
  if (version > kR12) registerReleaseClasses(database, version);
  if (version > kR12 && !loading) {
    odDbListClassesOfKeptProxies(database, fileType, version);
    odDbLeaveOutUnfiledObjects(database);
  }
  if (!loading && version <= kR12) noteKindsR12CannotHold(database, fileType);
  // A protected drawing saved where no password can go comes out unprotected: said.
  OdDbPasswordParams protection;
  if (!loading && database->getSecurityParameters(protection) && (fileType != kDbSaveDwg || version < k2004))
    OdDbAccess::warning(database, OdString(fileType != kDbSaveDwg
                                               ? u"the drawing's password left out of the save: DXF holds none"
                                               : u"the drawing's password left out of the save: DWG before 2004 holds none"));
  // One warning per kind of record the save leaves out.
  if (!loading) odDbReportSaveLosses(database);
  impl->m_currentVersion = version;
  impl->m_currentMaintenance = odDbMaintenanceOfRelease(version);
  meter.stop();
}

// ---- taking a save's conversion back ------------------------------------------------------------

namespace {
// A bit of the database's state flag word (beside those of OdDbDatabaseImpl.h and
// OdDbDatabaseUndo.h): the drawing is dropped after its save, which keeps the conversion.
const OdUInt32 kDbDiscardedAfterSave = 0x100;
// What a save's recording replaced. It is kept by the drawing itself (not in a table by the
// drawing's address): a drawing dropped with its recording still open (converted for a save
// that never wrote) takes it along, and a later drawing made at the same address starts
// without one.
class SaveRecording : public OdRxObject
{
public:
  OdRxObjectPtr hostFiler;
  OdInt32 hostLastRecord = -1;
  OdInt32 hostSuppression = 0;
  bool hostAllowed = false;
  OdSmartPtr<OdDbMemoryCopyFiler> filer;
  OdUInt64 handseed = 0;
};
}  // namespace

void odDbSetDiscardedAfterSave(OdDbDatabase* database, bool discarded)
{
  if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database)) impl->setStateFlag(kDbDiscardedAfterSave, discarded);
}

void odDbBeginSaveConversion(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) return;
  odDbTakeBackSaveConversion(database);  // a recording left by a save that never ended
  OdSmartPtr<SaveRecording> recording = OdRxObjectImpl<SaveRecording>::createObject();
  recording->hostFiler = impl->m_pUndoFiler;
  recording->hostLastRecord = impl->m_lastUndoRecord;
  recording->hostSuppression = impl->m_undoSuppression;
  recording->hostAllowed = impl->stateFlag(kDbUndoAllowed);
  recording->handseed = impl->getHandseed();
  recording->filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  recording->filer->setDatabase(database);
  odDbSetUndoFiler(database, recording->filer.get());
  impl->m_undoSuppression = 0;
  impl->setStateFlag(kDbUndoAllowed, true);
  impl->m_pSaveRecording = recording.get();
}

void odDbTakeBackSaveConversion(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl || impl->m_pSaveRecording.isNull()) return;
  const OdSmartPtr<SaveRecording> held(static_cast<SaveRecording*>(impl->m_pSaveRecording.get()));
  impl->m_pSaveRecording.release();
  const SaveRecording& recording = *held;
  const auto restoreHost = [&]() {
    odDbSetUndoFiler(database, static_cast<OdDbDwgFiler*>(recording.hostFiler.get()));
    impl->m_lastUndoRecord = recording.hostLastRecord;
    impl->m_undoSuppression = recording.hostSuppression;
    impl->setStateFlag(kDbUndoAllowed, recording.hostAllowed);
  };
  try {
    odDbUndoObjectRecords(database, 0);
    // The objects the conversion made are gone with it; nothing of this is recorded.
    ++impl->m_undoSuppression;
    std::vector<OdDbObjectId> made;
    OdDbHandleMap* map = impl->handleMap();
    if (map && impl->getHandseed() != recording.handseed)
      map->forEach([&](OdDbStub* stub) {
        if (OdUInt64(stub->handle()) >= recording.handseed && !stub->isErased()) made.push_back(OdDbObjectId(stub));
      });
    for (const OdDbObjectId& id : made) {
      OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
      if (object.isNull()) continue;
      // A sequence end goes with the stand-in owner it was made for.
      if (OdDbSequenceEnd* end = dynamic_cast<OdDbSequenceEnd*>(object.get())) odDbEraseWithOwner(end);
      else object->erase();
    }
    odDbDropSaveMadeExtensions(database, recording.handseed);
  } catch (...) {
    restoreHost();
    throw;
  }
  restoreHost();
}

// ---- the drivers' hooks ---------------------------------------------------------------------------

namespace {
void toVersion(OdDbDatabase* database, OdInt32 release, int fileKind, int direction)
{
  if (direction == 1) {
    odDbConvertDatabase(database, release, fileKind, true);
    return;
  }
  // The conversion opens and closes objects: one that the caller holds open for write would
  // be closed under it, so the save stops before anything changes.
  if (OdDbHandleMap* map = OdDbDatabaseImpl::getImpl(database)->handleMap()) {
    OdDbObjectId open;
    map->forEach([&](OdDbStub* stub) {
      if (!open.isNull() || stub->isErased()) return;
      const OdDbObject* object = odDbResidentObjectAs<const OdDbObject>(stub);
      if (object && object->isWriteEnabled()) open = OdDbObjectId(stub);
    });
    if (!open.isNull()) throw OdError_WasOpenForWrite(open);
  }
  // A drawing discarded after the save keeps the conversion: recording it and taking it back
  // would be work for nothing.
  if (!OdDbDatabaseImpl::getImpl(database)->stateFlag(kDbDiscardedAfterSave)) odDbBeginSaveConversion(database);
  odDbConvertDatabase(database, release, fileKind, false);
  if (release > kR2000) odDbSaveHeaderVars2004(database, release);
}

void afterSave(OdDbDatabase* database) { odDbTakeBackSaveConversion(database); }

// After a load the anonymous block names are made whole and unique, records without a name
// are named (noted as repairs of the read), and after a DWG load the header's current records
// that name no record are set to their table's default (noted as well) and the lines of
// multiline attributes are joined.
void composeBlockNames(OdDbDatabase* database, bool fromNewDwg)
{
  odDbNameNamelessRecordsAfterLoad(database);
  if (fromNewDwg) odDbRepairCurrentRecordsAfterLoad(database);
  OdDbObjectPtr object = database->getBlockTableId().openObject(OdDbObject::kForWrite);
  if (OdDbBlockTable* table = dynamic_cast<OdDbBlockTable*>(object.get()))
    implOf(table)->composeRecordNames(fromNewDwg);
  object.release();
  // A DWG loader completes each object as it reads it, before the lines of a multiline
  // attribute are there to join and the colour objects are there to bind (other loaders do
  // both as they complete the drawing).
  if (fromNewDwg) {
    // One walk of the handle map finds whether any entry may be a split attribute and which
    // entities wait for their colours. A join opens and erases entities, so once one is due the
    // walk stops looking and the colours are looked for after it; binding adds objects to the
    // map, so the ids come first.
    OdDbHandleMap* map = OdDbDatabaseImpl::getImpl(database)->handleMap();
    bool mayJoin = !map;
    std::vector<OdDbObjectId> colours;
    // Neither question is answered yes for an entry that is erased, or loaded with neither
    // extended data nor an extension dictionary: one look at the object sets most entries aside.
    const auto setAside = [](OdDbStub* stub) {
      if (stub->isErased()) return true;
      if (stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) return false;
      const OdDbObject* object = odDbResidentObjectAs<const OdDbObject>(stub);
      if (!object) return false;
      const OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
      return !impl->m_pXData && impl->m_extensionDictionary.isNull();
    };
    const auto findColours = [&](bool joinUnknown) {
      colours.clear();
      if (map)
        map->forEach([&](OdDbStub* stub) {
          if (setAside(stub)) return;
          if (!joinUnknown) {
            if (odDbKeepsRoundTripColorBlock(stub)) colours.push_back(OdDbObjectId(stub));
          } else if (!mayJoin) {
            mayJoin = odDbMayBeSplitMultilineAttribute(stub);
            if (!mayJoin && odDbKeepsRoundTripColorBlock(stub)) colours.push_back(OdDbObjectId(stub));
          }
        });
    };
    findColours(true);
    if (mayJoin) {
      odDbJoinMultilineAttributesAfterLoad(database);
      findColours(false);
    }
    odDbBindRoundTripColorsAfterLoad(colours);
  }
}

void fromR14(OdDbDatabase* database) { odDbLoadHeaderRoundTrip(database); }
void fromBefore2007(OdDbDatabase* database) { odDbRestore2007DimVars(database); }
void fromR2000(OdDbDatabase* database, int fromDxf) { odDbRestoreHeaderVarsPre2004(database, fromDxf != 0); }
void from2004(OdDbDatabase* database) { odDbRestoreHeaderVars2004(database); }
}  // namespace

void odDbInstallVersionConversion()
{
  OdDbFormatConversions conversions = odDbFormatConversions();
  conversions.toVersion = toVersion;
  conversions.fromR14 = fromR14;
  conversions.fromBefore2007 = fromBefore2007;
  conversions.fromR2000 = fromR2000;
  conversions.from2004 = from2004;
  conversions.afterSave = afterSave;
  odDbSetFormatConversions(&conversions);
  odDbSetBlockTableUpdate(composeBlockNames);
}

void odDbRemoveVersionConversion()
{
  OdDbFormatConversions conversions = odDbFormatConversions();
  if (conversions.toVersion == toVersion) conversions.toVersion = nullptr;
  if (conversions.fromR14 == fromR14) conversions.fromR14 = nullptr;
  if (conversions.fromBefore2007 == fromBefore2007) conversions.fromBefore2007 = nullptr;
  if (conversions.fromR2000 == fromR2000) conversions.fromR2000 = nullptr;
  if (conversions.from2004 == from2004) conversions.from2004 = nullptr;
  if (conversions.afterSave == afterSave) conversions.afterSave = nullptr;
  odDbSetFormatConversions(&conversions);
  if (odDbBlockTableUpdate() == composeBlockNames) odDbSetBlockTableUpdate(nullptr);
}
