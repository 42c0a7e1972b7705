// The database audit pass: every object reached from the symbol tables and the
// named-objects dictionary is tested once through the audit filer, the standard entries of
// the named-objects dictionary are checked for their classes, and block references that
// make a block contain itself are searched last.
#include "database/core/audit/OdDbAuditController.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/core/audit/OdDbAuditFiler.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbBlockCycleAudit.h"
#include "database/core/audit/OdDbHeaderAudit.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbVXTable.h"
#include "database/symtab/OdDbVXTableAudit.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

KIT_RX_DEFINE(OdDbAuditController, OdDbFilerController);

namespace
{
const OdUInt32 kOwnedDuringAudit = 0x20;
const OdUInt32 kPointedToDuringAudit = 0x40;

// The standard entries of the named-objects dictionary and the class each must have, in
// the order they are tested.
struct RequiredEntry
{
  const char16_t* name;
  const char16_t* className;
};
const RequiredEntry kRequiredEntries[] = {
    {u"ACAD_VBA", u"AcDbDictionary"},
    {u"ACAD_IMAGE_VARS", u"AcDbRasterVariables"},
    {u"ACAD_SECTION_MANAGER", u"AcDbSectionManager"},
    {u"ACAD_BACKGROUND", u"AcDbDictionary"},
    {u"AcDbVariableDictionary", u"AcDbDictionary"},
    {u"ACAD_FIELDLIST", u"AcDbFieldList"},
    {u"ACAD_IMAGE_DICT", u"AcDbDictionary"},
    {u"ACAD_WIPEOUT_VARS", u"AcDbWipeoutVariables"},
    {u"ACAD_LAYOUT", u"AcDbDictionary"},
    {u"ACAD_PLOTSETTINGS", u"AcDbDictionary"},
    {u"ACAD_COLOR", u"AcDbDictionary"},
    {u"ACAD_MATERIAL", u"AcDbDictionary"},
    {u"ACAD_VISUALSTYLE", u"AcDbDictionary"},
    {u"ACAD_TABLESTYLE", u"AcDbDictionary"},
    {u"ACAD_MLEADERSTYLE", u"AcDbDictionary"},
    {u"ACAD_PLOTSTYLENAME", u"AcDbDictionaryWithDefault"},
    {u"ACAD_GROUP", u"AcDbDictionary"},
    {u"ACAD_MLINESTYLE", u"AcDbDictionary"},
    {u"ACAD_SCALELIST", u"AcDbDictionary"},
    {u"ACDBHEADERROUNDTRIPXREC", u"AcDbDictionary"},
    {u"ACAD_2007HEADERVARS_RT", u"AcDbDictionary"},
    {u"DWGPROPS", u"AcDbXrecord"},
};

// Symbol tables in the order the pass walks them.
const OdDbTableIndex kTableOrder[] = {kRegAppTable, kTextStyleTable, kUCSTable,    kLinetypeTable, kLayerTable,
                                      kDimStyleTable, kBlockTable,   kViewportTable, kViewTable};

// The object's class or one of its bases carries the name (derived classes pass), or the
// object is a proxy that stands for an object of that class.
bool hasClass(const OdDbObject* object, const OdString& className)
{
  for (const OdRxClass* cls = object->isA(); cls; cls = cls->getParentClass())
    if (cls->getClassName() == className) return true;
  const OdProxyStuff* proxy = OdDbObjectImpl::getImpl(object)->proxyStuff();
  for (const OdRxClass* cls = proxy ? proxy->m_pOriginalClass.get() : nullptr; cls;
       cls = cls->getParentClass())
    if (cls->getClassName() == className) return true;
  return false;
}

void clearAuditMarks(OdDbDatabase* database)
{
  OdDbHandleMap* map = OdDbDatabaseImpl::getImpl(database)->handleMap();
  if (map) map->forEach([](OdDbStub* stub) { stub->setFlags(kOwnedDuringAudit | kPointedToDuringAudit, false); });
}

// The blocks of a database as the cycle search sees them: the block table's records in
// table order, the references each block lists as inserting it, and the blocks of the
// layouts in the layouts dictionary's order.
class DatabaseBlockGraph : public OdDbBlockGraphSource
{
public:
  explicit DatabaseBlockGraph(OdDbDatabase* database) : m_database(database) {}

  OdArray<OdDbObjectId> blocks() const override
  {
    OdArray<OdDbObjectId> out;
    OdDbObjectPtr table = m_database->getBlockTableId().openObject(OdDbObject::kForRead);
    const auto* impl = table.isNull() ? nullptr : dynamic_cast<const OdDbSymbolTableImpl*>(OdDbObjectImpl::getImpl(table.get()));
    if (!impl) return out;
    for (unsigned i = 0; i < impl->m_items.size(); ++i)
      if (!impl->m_items[i].m_id.isNull() && !impl->m_items[i].m_id.isErased()) out.append(impl->m_items[i].m_id);
    return out;
  }
  OdArray<OdDbObjectId> referencesTo(const OdDbObjectId& block) const override
  {
    OdArray<OdDbObjectId> out;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForRead).get());
    if (!record.isNull()) record->getBlockReferenceIds(out);
    return out;
  }
  // Null unless the reference and the block it inserts both open.
  OdDbObjectId insertedBlock(const OdDbObjectId& reference) const override
  {
    OdDbBlockReferencePtr insert = OdDbBlockReference::castFrom(reference.openObject(OdDbObject::kForRead).get());
    if (insert.isNull()) return OdDbObjectId();
    const OdDbObjectId block = insert->blockTableRecord();
    return OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForRead).get()).isNull() ? OdDbObjectId() : block;
  }
  OdDbObjectId ownerBlock(const OdDbObjectId& reference) const override
  {
    OdDbObjectPtr object = reference.openObject(OdDbObject::kForRead);
    return object.isNull() ? OdDbObjectId() : object->ownerId();
  }
  // An entry of the layouts dictionary that is not a layout ends the pass
  // (OdError_NotThatKindOfClass).
  OdArray<OdDbObjectId> layoutBlocks() const override
  {
    OdArray<OdDbObjectId> out;
    OdDbObjectPtr holder = m_database->getLayoutDictionaryId(false).openObject(OdDbObject::kForRead);
    if (holder.isNull()) return out;
    OdDbDictionary* layouts = dynamic_cast<OdDbDictionary*>(holder.get());
    if (!layouts) throw OdError_NotThatKindOfClass(holder->isA(), OdDbDictionary::desc());
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbObjectPtr entry = it->objectId().openObject(OdDbObject::kForRead);
      if (entry.isNull()) continue;
      OdDbLayout* layout = dynamic_cast<OdDbLayout*>(entry.get());
      if (!layout) throw OdError_NotThatKindOfClass(entry->isA(), OdDbLayout::desc());
      out.append(layout->getBlockTableRecordId());
    }
    return out;
  }

private:
  OdDbDatabase* m_database;
};
}  // namespace

OdDbAuditController::OdDbAuditController() = default;
OdDbAuditController::~OdDbAuditController() = default;

void OdDbAuditController::addOwnedReference(const OdDbObjectId& id, OdDbDwgFiler::ReferenceType kind)
{
  addReference(id, int(kind));
  if (OdDbStub* stub = id.stub()) stub->setFlags(kOwnedDuringAudit, true);
}

void OdDbAuditController::auditObject(const OdDbObjectId& id, OdDbAuditFiler& filer)
{
  OdDbAuditInfo* info = auditInfo();
  const int mode = info->fixErrors() ? OdDbObject::kForWrite : OdDbObject::kForRead;
  // An object that something else holds open for read (an annotative entity holds its
  // context-data objects) does not close when this pass lets it go: its write open is
  // taken back here, or the save would find it still open for write.
  const OdDbObject* resident = id.stub() ? dynamic_cast<const OdDbObject*>(id.stub()->object()) : nullptr;
  const bool heldElsewhere = resident && resident->numRefs() > 1 && !resident->isWriteEnabled();
  OdDbObjectPtr object = id.openObject(mode);
  if (object.isNull()) return;
  filer.auditObject(object.get());
  if (heldElsewhere && object->isWriteEnabled() && !object->isErased()) object->downgradeOpen();
  info->incNumEntities();
  if (m_pMeter) m_pMeter->meterProgress();
}

void OdDbAuditController::walkFrom(const OdDbObjectId& root, OdDbAuditFiler& filer)
{
  if (root.isNull()) return;
  auditObject(root, filer);
  // The filer appends to the queue while an entry is audited: take entries by position and
  // empty the queue once every entry is taken.
  while (m_head < references().size()) {
    const OdDbObjectId next = references()[m_head++].id();
    auditObject(next, filer);
  }
  clearReferences();
  m_head = 0;
}

void OdDbAuditController::auditNamedObjectsEntries()
{
  OdDbDatabase* db = database();
  OdDbAuditInfo* info = auditInfo();
  const int mode = info->fixErrors() ? OdDbObject::kForWrite : OdDbObject::kForRead;
  OdDbObjectPtr root = db->getNamedObjectsDictionaryId().openObject(mode);
  if (root.isNull()) return;
  OdDbDictionary* named = dynamic_cast<OdDbDictionary*>(root.get());
  if (!named) throw OdError_NotThatKindOfClass(root->isA(), OdDbDictionary::desc());

  for (const RequiredEntry& entry : kRequiredEntries) {
    const OdString name(entry.name);
    const OdDbObjectId id = named->getAt(name);
    if (id.isNull()) continue;
    OdDbObjectPtr object = id.openObject(mode);
    if (object.isNull()) continue;
    const OdString required(entry.className);
    if (hasClass(object.get(), required)) continue;
    info->errorsFound(1);
    const OdString actual = object->isA() ? object->isA()->getClassName() : OdString();
    OdString item;
    item.format(odDbAuditMessage(db, eMessage765).c_str(), actual.c_str(), name.c_str());
    info->printError(object.get(), item, required, odDbAuditMessage(db, eRemoved));
    if (!info->fixErrors()) continue;
    // A symbol table (another program's entry naming the VX table) belongs to the drawing: the
    // entry goes and the table stays.
    if (dynamic_cast<const OdDbSymbolTable*>(object.get())) {
      named->remove(name);
      info->errorsFixed(1);
    } else if (object->erase() == eOk) {
      info->errorsFixed(1);
    }
  }
}

void OdDbAuditController::auditDatabase(OdDbDatabase* db, OdDbAuditInfo* info, const OdDbBlockGraphSource* blocks)
{
  if (!db || !info) throw OdError(eNullObjectPointer);
  odDbCloseFileController(db);

  setDatabase(db);
  setAuditInfo(info);
  clearReferences();
  m_head = 0;
  OdDbHostAppServices* services = db->appServices();
  m_pMeter = services ? services->newProgressMeter() : nullptr;
  // The meter goes back to the host and the bindings are dropped however the pass ends.
  struct Finish
  {
    OdDbAuditController* self;
    OdDbHostAppServices* services;
    ~Finish()
    {
      if (self->m_pMeter) {
        self->m_pMeter->stop();
        if (services) services->releaseProgressMeter(self->m_pMeter);
      }
      self->m_pMeter = nullptr;
      self->clearReferences();
      self->m_head = 0;
    }
  } finish{this, services};
  if (m_pMeter) {
    m_pMeter->start(odDbAuditMessage(db, eAuditingTo));
    m_pMeter->setLimit(int(db->idCount()));
  }

  clearAuditMarks(db);
  OdStaticRxObject<OdDbAuditFiler> filer(this);

  odDbAuditLoadRepairs(db, info);
  odDbAuditHeader(db, info);
  info->incNumEntities();
  clearAuditMarks(db);

  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  for (OdDbTableIndex table : kTableOrder)
    walkFrom(impl->m_tableIds[table], filer);
  // The viewport-entity header records: one per existing viewport and one without.
  OdDbVXTablePtr vxTable = OdDbVXTable::castFrom(impl->m_tableIds[kVXTable].openObject().get());
  if (!vxTable.isNull()) odDbAuditVxTableRecords(vxTable.get(), info);

  auditNamedObjectsEntries();
  walkFrom(db->getNamedObjectsDictionaryId(), filer);

  if (blocks)
    odDbAuditBlockReferenceCycles(db, info, *blocks);
  else
    odDbAuditBlockReferenceCycles(db, info, DatabaseBlockGraph(db));
}

void odDbAuditDatabase(OdDbDatabase* database, OdDbAuditInfo* info)
{
  if (!info) throw OdError(eNullObjectPointer);
  {
    OdStaticRxObject<OdDbAuditController> controller;
    controller.auditDatabase(database, info);
  }
  OdString line;
  line.format(odDbAuditMessage(database, eObjectsAudited).c_str(), info->numEntities());
  info->printInfo(line);
  line.format(odDbAuditMessage(database, eTotalErrorsFoundDuringAuditFixed).c_str(), info->numErrors(),
              info->numFixes());
  info->printInfo(line);
}
