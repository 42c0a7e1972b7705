// OdDwgRecover: the root objects of a recovered drawing: the symbol tables, the named-objects
// dictionary with its standard dictionaries, the standard records, the entities that nothing
// reaches and the layouts of paper-space blocks.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/filing/OdDbRecoverAccess.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/layouts/OdDbLayout.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbUCSTable.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbVXTable.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "database/symtab/OdDbViewTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "filers/dwg/recover/OdDwgRecover.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace {
// The root tables in the order of the table ids of the R13-R2000 header.
struct RootRow
{
  // The columns hold functions rather than class pointers, so desc() runs when a row is used and
  // not while this static array is being initialised.
  OdRxClass* (*table)();
  OdRxClass* (*record)();
  OdDbTableIndex index;
};
// The row number is also the index into m_roots, and recoverDefaultRecords passes rows as plain
// numbers: 0 for blocks, 1 for layers, 3 for linetypes, 7 for registered applications, 8 for
// dimension styles. Moving a row breaks those calls.
const RootRow kRootRows[10] = {
    {OdDbBlockTable::desc, OdDbBlockTableRecord::desc, kBlockTable},
    {OdDbLayerTable::desc, OdDbLayerTableRecord::desc, kLayerTable},
    {OdDbTextStyleTable::desc, OdDbTextStyleTableRecord::desc, kTextStyleTable},
    {OdDbLinetypeTable::desc, OdDbLinetypeTableRecord::desc, kLinetypeTable},
    {OdDbViewTable::desc, OdDbViewTableRecord::desc, kViewTable},
    {OdDbUCSTable::desc, OdDbUCSTableRecord::desc, kUCSTable},
    {OdDbViewportTable::desc, OdDbViewportTableRecord::desc, kViewportTable},
    {OdDbRegAppTable::desc, OdDbRegAppTableRecord::desc, kRegAppTable},
    {OdDbDimStyleTable::desc, OdDbDimStyleTableRecord::desc, kDimStyleTable},
    {OdDbVXTable::desc, OdDbVXTableRecord::desc, kVXTable},
};

// The object of the id when it is of the class (or derived); null otherwise or on an error.
OdDbObjectPtr openAs(const OdDbObjectId& id, OdRxClass* cls, OdDbObject::OpenMode mode = OdDbObject::kForRead,
                    bool erased = false)
{
  // Every failure gives the same null pointer: a null id, an object of another class, or an
  // OdError while opening. Callers can therefore test one result to decide that something must be
  // repaired.
  if (id.isNull()) return OdDbObjectPtr();
  try {
    OdDbObjectPtr object = id.openObject(mode, erased);
    // A null cls accepts an object of whatever class, which callers use when the class was checked
    // before or does not matter.
    if (!object.isNull() && cls && !object->isA()->isDerivedFrom(cls)) return OdDbObjectPtr();
    return object;
  } catch (const OdError&) {
    return OdDbObjectPtr();
  }
}

bool isSpaceName(const OdString& name)
{
  // The whole name is compared, without regard to case. "*PAPER_SPACE" matches, "*Paper_Space0"
  // does not and is handled as an ordinary named block.
  return name.compareNoCase(OdString(u"*Model_Space")) == 0 || name.compareNoCase(OdString(u"*Paper_Space")) == 0;
}
}  // namespace

// Remembers which file entry holds each root table, for recoverRootTables to fall back on when the
// header's id is of no use. Entries with no class or with a class that is not a symbol table are
// passed over.
void OdDwgRecover::noteRootObject(size_t entry)
{
  OdRxClass* cls = m_entries[entry].cls;
  if (!cls || !cls->isDerivedFrom(OdDbSymbolTable::desc())) return;
  for (int row = 0; row < 10; ++row) {
    // The class must match exactly, and the first entry noted wins. If entries 12 and 40 are both
    // layer tables and are noted in that order, m_roots[1].entry stays 12.
    if (kRootRows[row].table() == cls && m_roots[row].entry < 0) m_roots[row].entry = int(entry);
  }
}

// Lists a record in the table for its class when the table lacks it, then corrects its owner. The
// table is opened for read first and reopened for write only when something has to be added.
void OdDwgRecover::addRecordToTable(OdDbObject* object)
{
  OdDbSymbolTableRecord* record = dynamic_cast<OdDbSymbolTableRecord*>(object);
  if (!record) return;
  // The row is found by the record's exact class, so a record of a derived class finds none. Row
  // 10 means no match, and the record is left as it is.
  int row = 0;
  while (row < 10 && kRootRows[row].record() != record->isA()) ++row;
  if (row == 10) return;
  const OdDbObjectId tableId = OdDbRecoverAccess::tableIdSlot(database(), kRootRows[row].index);
  OdDbObjectPtr tableObject = openAs(tableId, kRootRows[row].table());
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(tableObject.get());
  if (!table) return;
  const OdDbObjectId id = record->objectId();
  if (!table->has(id)) {
    const OdString name = record->getName();
    // Space blocks go by their slots; the table answers for their names even when a slot is
    // empty, and every paper-space block of a layout but one is named "*Paper_Space" too.
    const bool space = row == 0 && isSpaceName(name);
    // An unnamed record or a second record of a taken name is neither listed nor given a new
    // owner. Space blocks skip this test because their names may rightly repeat.
    if (!space && (name.isEmpty() || table->has(name))) return;  // a record of that name holds the name
    const bool slot =
        space &&
        takesSpaceSlot(table, id, name);
    reportDefect(message(eRecordIsSkipped, odDbObjectToStr(record).c_str()), eAdd);
    tableObject = openAs(tableId, nullptr, OdDbObject::kForWrite);
    if (slot) {
      OdDbRecoverAccess::setSpaceSlotId(tableObject.get(), name.compareNoCase(OdString(u"*Model_Space")) == 0, id);
    } else {
      OdDbRecoverAccess::listId(tableObject.get(), name, id);
      // The first 12 characters are exactly "*Paper_Space", so "*Paper_Space3" counts here as well
      // as a plain "*Paper_Space" that did not get the slot. createMissingLayouts later goes
      // through these ids and gives a layout to those without one.
      if (row == 0 && version() >= kDbRelease2000Early && name.left(12).compareNoCase(OdString(u"*Paper_Space")) == 0)
        m_paperSpaceBlocks.push_back(id);
    }
  }
  // This check also runs for records the table listed all along. The error is counted with or
  // without an audit, while the printed line needs one. The owner is set on the stub, so the
  // record itself is not opened for write.
  if (record->ownerId() != tableId) {
    ++m_errorCount;
    if (OdDbRecover::m_pAudit)
      OdDbRecover::m_pAudit->printError(record, message(eOwnerId, odDbObjectIdToStr(record->ownerId()).c_str()),
                           odDbObjectToStr(table), odDbObjectToStr(table));
    if (OdDbStub* stub = id.stub()) stub->setOwnerId(tableId);
  }
}

bool OdDwgRecover::takesSpaceSlot(const OdDbObject* blocks, const OdDbObjectId& id,
                                  const OdString& name)
{
  // A space block takes its empty slot unless the header names another block for it.
  const bool model = name.compareNoCase(OdString(u"*Model_Space")) == 0;
  // A slot that already gives a block is never taken over; only an empty one or one whose id does
  // not open goes on to the header test.
  if (!openAs(OdDbRecoverAccess::spaceSlotId(blocks, model), OdDbBlockTableRecord::desc()).isNull())
    return false;
  const OdDbObjectId header = model ? OdDbRecoverAccess::cachedIdSlot(database(), kModelSpaceId)
                                    : OdDbRecoverAccess::recordedPaperSpaceId(database());
  // An erased block still counts as the one the header names. If the header names 1F and this
  // record is 2A, 2A gets the slot only when 1F cannot be opened at all; otherwise 2A is listed by
  // name and the slot is left for 1F.
  return header == id || openAs(header, OdDbBlockTableRecord::desc(), OdDbObject::kForRead, true).isNull();
}

// Makes an object of the class and returns the id it lives under. A given id is kept, so handles
// elsewhere in the drawing that name it lead to the new object; a null id gets a new one from the
// database. In both cases the database becomes the owner.
OdDbObjectId OdDwgRecover::createRootObject(const OdDbObjectId& id, OdRxClass* cls)
{
  reportDefect(message(eRootObject, cls->getClassName().c_str()), eCreated);
  OdDbObjectPtr object = OdDbObject::castFrom(cls->createInstance().get());
  if (object.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbDatabase* db = database();
  if (id.isNull()) return db->addObject(object.get(), OdDbAccess::databaseId(db));
  // The places here that fill an id which gave no object call dropResolver before setObject. Keep
  // that order when adding another.
  dropResolver(id);
  id.stub()->setObject(object.get());
  id.stub()->setOwnerId(OdDbAccess::databaseId(db));
  return id;
}

// Makes sure that the tables of rows first to last, both included, exist, and gathers their
// records for checkRecordClasses. A table is taken from the header's id, then from the entry noted
// by noteRootObject, and is created empty when neither opens.
void OdDwgRecover::recoverRootTables(int first, int last)
{
  for (int row = first; row <= last; ++row) {
    OdRxClass* cls = kRootRows[row].table();
    // This is a reference to the database's own slot, so assigning t below changes which table the
    // database uses.
    OdDbObjectId& t = OdDbRecoverAccess::tableIdSlot(database(), kRootRows[row].index);
    const int entry = m_roots[row].entry;
    const OdDbObjectId c = entry >= 0 ? m_entries[size_t(entry)].id : OdDbObjectId();
    m_recoveringRoot = true;
    if (openAs(t, cls).isNull()) {
      // If the header names 5, which does not open as a layer table, and the file holds one at 2A,
      // the slot becomes 2A. If 2A does not open either, the new table is made under 5; with a
      // null header id it is made under 2A.
      if (!c.isNull() && c != t && !openAs(c, cls).isNull()) {
        // The table found in the file stands for the one the header names.
        if (!t.isNull()) reportDefect(message(eRootObject, cls->getClassName().c_str()), eCreated);
        t = c;
      } else {
        t = createRootObject(t.isNull() ? c : t, cls);
      }
      // The result is opened once more, whichever way it was found. Recovery cannot go on without
      // a root table, so a failure here ends it with an exception rather than a report alone.
      if (openAs(t, cls).isNull()) {
        m_recoveringRoot = false;
        reportDefect(message(eUnableToRecoverRootTables), eFailed);
        throw OdError(eRecoveryFailed);
      }
    }
    m_recoveringRoot = false;
    // Every record of the table's class that the file holds, listed by the table or not.
    std::vector<OdDbObjectId>& records = m_roots[row].records;
    // Clearing first keeps ids from being doubled when the same row is recovered again. Entries
    // marked with an error are not gathered.
    records.clear();
    for (const OdDwgRecoverEntry& e : m_entries)
      if (e.cls == kRootRows[row].record() && !e.error) records.push_back(e.id);
  }
  // The queue is loaded after the last row, so that records which add themselves to a table find
  // the tables of this range in place.
  loadQueuedObjects();
}

// Puts an empty record of the right class under the same id and carries over just the name. It
// returns false when the id gives no symbol table record, even an erased one, which tells
// checkRecordClasses to take the id out of the table.
bool OdDwgRecover::replaceWrongRecord(int row, const OdDbObjectId& id, const OdDbObjectId& tableId)
{
  OdDbSymbolTableRecordPtr wrong =
      OdDbSymbolTableRecord::castFrom(openAs(id, OdDbSymbolTableRecord::desc(), OdDbObject::kForRead, true).get());
  if (wrong.isNull()) return false;
  OdRxClass* cls = kRootRows[row].record();
  reportDefect(message(eInvalidClassTypeOf, odDbObjectToStr(wrong.get()).c_str()), cls->getClassName(),
               cls->getClassName());
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(cls->createInstance().get());
  if (record.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbLoaderAccess::setRecordNameField(record.get(), wrong->getName());
  // The wrong record goes with the stub's reference to it.
  wrong.release();
  id.stub()->setObject(record.get());
  id.stub()->setOwnerId(tableId);
  return true;
}

void OdDwgRecover::checkRecordClasses(int row, bool drain)
{
  // Opening a record loads it; one that its table does not list is added then (loadObject).
  for (const OdDbObjectId& id : m_roots[row].records) openAs(id, nullptr);
  // A record of another class that the table lists is replaced in place; the table lets go
  // of the ids that give no table record at all.
  const OdDbObjectId tableId = OdDbRecoverAccess::tableIdSlot(database(), kRootRows[row].index);
  OdDbObjectPtr table = openAs(tableId, kRootRows[row].table());
  if (!table.isNull()) {
    // The loop runs over its own array of ids, because unlistId changes the table's list while the
    // loop is under way.
    const OdArray<OdDbObjectId> listed = OdDbRecoverAccess::listedIds(table.get());
    for (const OdDbObjectId& id : listed) {
      // Erased records of the right class are kept too: the open asks for erased objects, so an
      // erased record is not mistaken for a missing one.
      if (id.isNull() || !openAs(id, kRootRows[row].record(), OdDbObject::kForRead, true).isNull()) continue;
      if (replaceWrongRecord(row, id, tableId)) continue;
      reportDefect(message(eObject756, odDbObjectIdToStr(id).c_str()), eRemoved);
      table = openAs(tableId, nullptr, OdDbObject::kForWrite);
      OdDbRecoverAccess::unlistId(table.get(), id);
    }
  }
  // recoverDefaultRecords passes false for blocks and dimension styles and loads the queue itself
  // at its end, after the space slots are settled.
  if (drain) loadQueuedObjects();
}

// Gives a layout to the model space, the current paper space and the paper-space blocks collected
// by addRecordToTable. Spaces that do not open are skipped, and so are those whose layout is
// sound; without a layout dictionary the whole step ends.
void OdDwgRecover::createMissingLayouts()
{
  OdDbDatabase* db = database();
  std::vector<std::pair<OdDbObjectId, bool>> spaces = {{db->getModelSpaceId(), true}, {db->getPaperSpaceId(), false}};
  for (const OdDbObjectId& id : m_paperSpaceBlocks) spaces.emplace_back(id, false);
  for (const auto& space : spaces) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(openAs(space.first, nullptr).get());
    if (block.isNull()) continue;
    OdDbDictionaryPtr layouts =
        OdDbDictionary::castFrom(openAs(db->getLayoutDictionaryId(true), nullptr, OdDbObject::kForWrite).get());
    if (layouts.isNull()) return;
    const OdDbObjectId layoutId = block->getLayoutId();
    // Both conditions must hold: a layout that opens but is missing from the dictionary is treated
    // like no layout at all.
    if (!openAs(layoutId, OdDbLayout::desc()).isNull() && layouts->hasId(layoutId)) continue;
    reportDefect(message(space.second ? eModelSpaceHasNoLayout : ePaperSpaceHasNoLayout), eCreated);
    // Numbering starts at the entry count and moves up to a free name. With three entries it tries
    // 3 first, and 4 if that name is taken. For the model space the old "Model" entry is removed
    // instead, so that the name is free.
    int number = int(layouts->numEntries());
    if (!space.second) {
      while (layouts->has(message(eLayout, number))) ++number;
    } else if (layouts->has(OdString(u"Model"))) {
      layouts->remove(OdString(u"Model"));
    }
    // The dictionary is open for write, so it is let go before the layout is added through the
    // database. The next turn of the loop opens it again.
    layouts.release();
    try {
      odDbAddSpaceLayout(db, space.first, space.second, number);
    } catch (const OdError&) {
      // A failure is reported for this space alone, and the remaining spaces are still handled.
      reportDefect(message(space.second ? eModelSpace : ePaperSpace), eFailed);
    }
  }
}

// Brings the database's id and the dictionary's entry for the key together. The id is passed by
// reference and is updated in place; a usable id is preferred, then the entry under the key, and a
// new object comes last.
void OdDwgRecover::recoverDictionaryEntry(OdDbDictionary* dictionary, OdDbObjectId& id, OdRxClass* cls,
                                          const OdChar* key)
{
  const OdDbObjectId e = dictionary->getAt(OdString(key));
  if (!openAs(id, cls).isNull()) {
    // A good id is listed again only when the key's entry gives no object and the id is not in the
    // dictionary at all. An id already present under another key is left there.
    if (openAs(e, nullptr).isNull() && !dictionary->hasId(id)) {
      OdDbObjectPtr object = openAs(id, nullptr, OdDbObject::kForWrite);
      if (!e.isNull()) dictionary->remove(OdString(key));
      // The entry is listed again under its key.
      dictionary->setAt(OdString(key), object.get());
    }
    return;
  }
  // For example, with a null header id and a key that leads to D, the database's id simply becomes
  // D and nothing is created.
  if (!openAs(e, cls).isNull()) {
    id = e;
    return;
  }
  reportDefect(message(eMessage765, cls->getClassName().c_str(), key), eCreated);
  OdDbObjectPtr object = OdDbObject::castFrom(cls->createInstance().get());
  if (object.isNull()) throw OdError(eNotThatKindOfClass);
  // The dead entry goes first, so that setAt makes a fresh one and returns the id to keep.
  if (!e.isNull()) dictionary->remove(OdString(key));
  id = dictionary->setAt(OdString(key), object.get());
}

void OdDwgRecover::recoverPlotStyleNames(OdDbDictionary* nod)
{
  // A dictionary with a default, whose default is the place holder "Normal"; R14 and older
  // files hold it only when a later release added it.
  OdDbObjectId& id = OdDbRecoverAccess::dictionaryIdSlot(database(), kPlotStyleNameDict);
  const OdString key(u"ACAD_PLOTSTYLENAME");
  if (version() < kDbRelease2000Early && id.isNull() && !nod->has(key)) return;
  if (id.isNull()) id = nod->getAt(key);
  ensureClass(OdDbDictionaryWithDefault::desc());
  recoverDictionaryEntry(nod, id, OdDbDictionaryWithDefault::desc(), key.c_str());
  OdDbDictionaryWithDefaultPtr names =
      OdDbDictionaryWithDefault::castFrom(openAs(id, nullptr, OdDbObject::kForWrite).get());
  // A default that opens is accepted whatever its class; the repair below is for a default id that
  // is null or gives no object.
  if (names.isNull() || !openAs(names->defaultId(), nullptr).isNull()) return;
  reportDefect(message(ePlotStyleNormal), eCreated);
  ensureClass(OdDbPlaceHolder::desc());
  OdDbObjectPtr normal = OdDbObject::castFrom(OdDbPlaceHolder::desc()->createInstance().get());
  if (normal.isNull()) throw OdError(eNotThatKindOfClass);
  const OdDbObjectId old = names->defaultId();
  // The place holder is put under the old default id, so that objects naming that id as their plot
  // style find it again.
  if (!old.isNull()) {
    dropResolver(old);
    old.stub()->setObject(normal.get());
    old.stub()->setOwnerId(id);
  }
  const OdString name(u"Normal");
  // A "Normal" entry that points to another id is removed, while one that already holds the old
  // default stays. setAt then returns the id that becomes the default.
  if (names->has(name) && names->getAt(name) != old) names->remove(name);
  names->setDefaultId(names->setAt(name, normal.get()));
}

// Recovers the root dictionary first, since the others are looked up and listed in it. The id
// slots of the standard dictionaries are corrected along the way, and recoverDefaultRecords later
// reads the plot style one for layer "0".
void OdDwgRecover::recoverNamedObjectsDictionary()
{
  OdDbDatabase* db = database();
  OdDbObjectId& root = OdDbRecoverAccess::namedObjectsDictionaryIdSlot(db);
  if (openAs(root, OdDbDictionary::desc()).isNull()) root = createRootObject(root, OdDbDictionary::desc());
  else loadQueuedObjects();
  OdDbDictionaryPtr nod = OdDbDictionary::castFrom(openAs(root, nullptr, OdDbObject::kForWrite).get());
  if (nod.isNull()) throw OdError(eRecoveryFailed);
  recoverDictionaryEntry(nod.get(), OdDbRecoverAccess::dictionaryIdSlot(db, kGroupDict), OdDbDictionary::desc(), u"ACAD_GROUP");
  recoverDictionaryEntry(nod.get(), OdDbRecoverAccess::dictionaryIdSlot(db, kMLineStyleDict), OdDbDictionary::desc(),
                         u"ACAD_MLINESTYLE");
  OdDbDictionaryPtr styles =
      OdDbDictionary::castFrom(openAs(OdDbRecoverAccess::dictionaryIdSlot(db, kMLineStyleDict), nullptr, OdDbObject::kForWrite).get());
  if (!styles.isNull() && openAs(styles->getAt(OdString(u"Standard")), nullptr).isNull()) {
    reportDefect(message(eMLineStyleStandard), eCreated);
    OdDbMlineStylePtr style = createStandardMlineStyle(database()->getLinetypeByLayerId());
    if (styles->has(OdString(u"Standard"))) styles->remove(OdString(u"Standard"));
    styles->setAt(OdString(u"Standard"), style.get());
  }
  recoverPlotStyleNames(nod.get());
  // R14 and older files hold these dictionaries only when a later release added them.
  struct Later
  {
    OdDbDictionaryIndex index;
    const OdChar* key;
  };
  for (const Later& later : {Later{kPlotSettingsDict, u"ACAD_PLOTSETTINGS"}, Later{kLayoutDict, u"ACAD_LAYOUT"}}) {
    OdDbObjectId& id = OdDbRecoverAccess::dictionaryIdSlot(db, later.index);
    // An R14 drawing with neither an id nor an entry for the key is left without the dictionary.
    // If either is there, the dictionary is repaired just as in a 2000 drawing.
    if (version() < kDbRelease2000Early && id.isNull() && !nod->has(OdString(later.key))) continue;
    recoverDictionaryEntry(nod.get(), id, OdDbDictionary::desc(), later.key);
  }
  loadQueuedObjects();
}

void OdDwgRecover::recoverDefaultRecords()
{
  OdDbDatabase* db = database();
  // A record of the name, of the table's record class, added when the table has none.
  const auto ensureRecord = [this](const OdDbObjectId& tableId, OdRxClass* cls, const OdChar* name, OdResult report) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(openAs(tableId, nullptr, OdDbObject::kForWrite).get());
    // Null is returned both when the table cannot be opened and when the name is already there. A
    // non-null result thus means a record made just now, and the callers set further properties
    // only on such a record.
    if (table.isNull() || table->has(OdString(name))) return OdDbSymbolTableRecordPtr();
    reportDefect(message(report), eCreated);
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(cls->createInstance().get());
    if (record.isNull()) throw OdError(eNotThatKindOfClass);
    record->setName(OdString(name));
    table->add(record.get());
    return record;
  };
  // The id the application table lists first: a new "ACAD" takes it when it gives no object,
  // so that what names the application by handle still finds it.
  OdDbObjectId firstListed;
  {
    // The first id has to be read before checkRecordClasses(7, true), which takes ids without an
    // object out of the table and would lose it.
    OdDbObjectPtr apps = openAs(db->getRegAppTableId(), OdDbRegAppTable::desc());
    const OdArray<OdDbObjectId> listed = apps.isNull() ? OdArray<OdDbObjectId>() : OdDbRecoverAccess::listedIds(apps.get());
    if (!listed.isEmpty()) firstListed = listed.first();
  }
  checkRecordClasses(7, true);
  {
    OdDbObjectPtr apps = openAs(db->getRegAppTableId(), OdDbRegAppTable::desc(), OdDbObject::kForWrite);
    OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(apps.get());
    // The id is reused only when it gives no object at all, not even an erased one, so that no
    // existing record is overwritten.
    const bool reuse = !firstListed.isNull() && firstListed.stub() &&
                       openAs(firstListed, nullptr, OdDbObject::kForRead, true).isNull();
    if (table && reuse && !table->has(OdString(u"ACAD"))) {
      reportDefect(message(eRegAppACAD), eCreated);
      OdDbRegAppTableRecordPtr record = odDbCreateObject<OdDbRegAppTableRecord>();
      OdDbLoaderAccess::setRecordNameField(record.get(), OdString(u"ACAD"));
      dropResolver(firstListed);
      firstListed.stub()->setObject(record.get());
      firstListed.stub()->setOwnerId(table->objectId());
      // checkRecordClasses may have taken this id off the list, in which case it is listed again
      // under "ACAD".
      if (!table->has(firstListed)) OdDbRecoverAccess::listId(table, OdString(u"ACAD"), firstListed);
    }
  }
  // This covers the case in which no listed id could be reused; the record is then added under an
  // id of its own.
  ensureRecord(db->getRegAppTableId(), OdDbRegAppTableRecord::desc(), u"ACAD", eRegAppACAD);
  for (int row : {2, 5, 6, 4, 3}) checkRecordClasses(row, true);
  OdDbObjectPtr linetypes = openAs(db->getLinetypeTableId(), OdDbLinetypeTable::desc(), OdDbObject::kForWrite);
  if (!linetypes.isNull()) {
    // ByBlock and ByLayer sit in slots of their own, apart from the table's names.
    struct Slot
    {
      OdDbObjectId& id;
      OdDbCachedIndex cached;
      const OdChar* name;
      OdResult report;
    };
    // The header's id comes first, then the table's own; a record made anew takes the
    // header's id when there is one, so that what names it by handle still finds it.
    for (const Slot& slot :
         {Slot{OdDbRecoverAccess::linetypeSlot(linetypes.get(), true), kLinetypeByBlockId, u"ByBlock", eLineTypeByBlock},
          Slot{OdDbRecoverAccess::linetypeSlot(linetypes.get(), false), kLinetypeByLayerId, u"ByLayer", eLineTypeByLayer}}) {
      OdDbObjectId& id = OdDbRecoverAccess::cachedIdSlot(db, slot.cached);
      if (openAs(id, OdDbLinetypeTableRecord::desc()).isNull()) {
        if (!openAs(slot.id, OdDbLinetypeTableRecord::desc()).isNull()) {
          id = slot.id;
        } else {
          reportDefect(message(slot.report), eCreated);
          OdDbLinetypeTableRecordPtr record = odDbCreateObject<OdDbLinetypeTableRecord>();
          OdDbLoaderAccess::setRecordNameField(record.get(), OdString(slot.name));
          // If the header's id is 14 and gives no linetype, the new record is put under 14.
          // Without a header id the database assigns one.
          if (!id.isNull()) {
            dropResolver(id);
            id.stub()->setObject(record.get());
            id.stub()->setOwnerId(linetypes->objectId());
          } else {
            id = db->addObject(record.get(), linetypes->objectId());
          }
        }
      }
      // Whichever way the record was found, the table's slot and the database's cached id end up
      // the same.
      slot.id = id;
    }
  }
  // ensureRecord opens the linetype table for write itself, so this pointer is let go first.
  linetypes.release();
  {
    OdDbLinetypeTableRecordPtr continuous = OdDbLinetypeTableRecord::castFrom(
        ensureRecord(db->getLinetypeTableId(), OdDbLinetypeTableRecord::desc(), u"Continuous", eLineTypeContinuous).get());
    if (!continuous.isNull()) {
      continuous->setDescription(OdString(u"Solid line"));
      OdDbLoaderAccess::setLinetypeContinuousId(db, continuous->objectId());
    }
  }
  checkRecordClasses(1, true);
  OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::castFrom(
      ensureRecord(db->getLayerTableId(), OdDbLayerTableRecord::desc(), u"0", eLayerZero).get());
  if (!zero.isNull()) {
    // A new layer "0" plots with the default plot style.
    OdDbDictionaryWithDefaultPtr names = OdDbDictionaryWithDefault::castFrom(
        openAs(OdDbRecoverAccess::dictionaryIdSlot(db, kPlotStyleNameDict), nullptr).get());
    if (!names.isNull() && !openAs(names->defaultId(), OdDbPlaceHolder::desc()).isNull())
      zero->setPlotStyleNameId(names->defaultId());
  }
  zero.release();
  checkRecordClasses(0, false);
  OdDbObjectPtr blocks = openAs(db->getBlockTableId(), OdDbBlockTable::desc(), OdDbObject::kForWrite);
  if (!blocks.isNull()) {
    // The block table keeps its two spaces apart from its list of records.
    for (bool model : {true, false}) {
      const OdDbObjectId id = OdDbRecoverAccess::spaceSlotId(blocks.get(), model);
      if (!openAs(id, OdDbBlockTableRecord::desc()).isNull()) continue;
      // The block the header names takes the empty slot; a block made anew takes the header's
      // id when the slot has none, so that its entities' owner id still finds it.
      const OdDbObjectId header =
          model ? OdDbRecoverAccess::cachedIdSlot(db, kModelSpaceId) : OdDbRecoverAccess::recordedPaperSpaceId(db);
      const OdDbObjectId other = OdDbRecoverAccess::spaceSlotId(blocks.get(), !model);
      // The header's block may fill the slot only if it is not the other space's block and is not
      // in the table's list, since a space block is kept in its slot and not in both places.
      const bool headerFree = !header.isNull() && header != other && OdDbRecoverAccess::indexOfId(blocks.get(), header) < 0;
      OdDbObjectId made;
      // Say the slot is null and the header names 1F. If 1F opens as a block, it takes the slot.
      // If nothing opens under 1F, a new block is made there. If 1F holds an object of another
      // class, the new block gets a new id.
      if (headerFree && !openAs(header, OdDbBlockTableRecord::desc()).isNull()) {
        made = header;
      } else {
        reportDefect(message(model ? eModelSpace : ePaperSpace), eCreated);
        OdDbBlockTableRecordPtr block = odDbCreateObject<OdDbBlockTableRecord>();
        OdDbLoaderAccess::setRecordNameField(block.get(), OdString(model ? u"*Model_Space" : u"*Paper_Space"));
        // Only an id that gives no object takes the new block.
        for (const OdDbObjectId& free : {id, headerFree ? header : OdDbObjectId()})
          if (made.isNull() && !free.isNull() && openAs(free, nullptr, OdDbObject::kForRead, true).isNull())
            made = free;
        if (!made.isNull()) {
          dropResolver(made);
          made.stub()->setObject(block.get());
          made.stub()->setOwnerId(blocks->objectId());
        } else {
          made = db->addObject(block.get(), blocks->objectId());
        }
      }
      OdDbRecoverAccess::setSpaceSlotId(blocks.get(), model, made);
    }
  }
  // The loop above and takesSpaceSlot both read this cached id, so it is cleared only after the
  // two slots are settled.
  OdDbRecoverAccess::cachedIdSlot(db, kModelSpaceId) = OdDbObjectId();
  checkRecordClasses(8, false);
  loadQueuedObjects();
}

// Goes through the entries not yet loaded and puts entities back into the block they name as
// owner. Entities whose owner is not a plain block table record, and objects that are not
// entities, are left out.
void OdDwgRecover::reattachEntities()
{
  for (OdDwgRecoverEntry& entry : m_entries) {
    if (entry.loaded || entry.error || !entry.cls) continue;
    try {
      if (!entry.cls->isDerivedFrom(OdDbEntity::desc())) {
        // Nothing reached it: it stays out of the drawing.
        dropResolver(entry.id);
        continue;
      }
      OdDbEntityPtr entity = OdDbEntity::castFrom(openAs(entry.id, nullptr, OdDbObject::kForWrite).get());
      if (entity.isNull()) continue;
      OdDbObjectPtr ownerObject = openAs(entity->ownerId(), nullptr, OdDbObject::kForWrite);
      OdDbBlockTableRecord* owner = dynamic_cast<OdDbBlockTableRecord*>(ownerObject.get());
      if (!owner || owner->isA() != OdDbBlockTableRecord::desc()) {
        dropResolver(entry.id);
        continue;
      }
      // The block may already list the entity even though nothing had loaded it; appending it then
      // would put it in twice.
      bool listed = false;
      for (OdDbObjectIteratorPtr it = owner->newIterator(true, false); !it->done() && !listed; it->step())
        listed = it->objectId() == entry.id;
      if (!listed) {
        // The block takes the entity back (it leaves its old owner's links first).
        if (OdDbStub* stub = entry.id.stub()) stub->setOwnerId(OdDbObjectId());
        owner->appendEntity(entity.get());
      }
    } catch (const OdError&) {
      // An error costs just the entry at hand; it is reported and the loop goes on to the next.
      reportDefect(message(eRemainsEntry), eSkip);
    }
  }
  // Opening entities and their owners can queue further objects, which are loaded once the loop
  // over the entries has ended.
  loadQueuedObjects();
}
