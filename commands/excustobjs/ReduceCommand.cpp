// reduce of the group "DrxDebug": the drawing cut down to the selected objects, what they refer
// to by hard references, the blocks that own them and the references inserting those; every
// other block definition and entity erased in one transaction.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/filing/OdIdFiler.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"

namespace
{
// The base of the two reference filers: the object's database; reference counting off.
class RefFilerBase : public OdIdFiler
{
public:
  explicit RefFilerBase(OdDbDatabase* database) : m_database(database) {}
  void addRef() override {}
  void release() override {}
  OdDbDatabase* database() const override { return m_database; }
  void writeSoftOwnershipId(const OdDbObjectId&) override {}
  void writeSoftPointerId(const OdDbObjectId&) override {}

private:
  OdDbDatabase* m_database;
};

// Every hard-ownership and hard-pointer id the object writes, a null one too, in writing order.
class HardReferences : public RefFilerBase
{
public:
  HardReferences(OdDbDatabase* database, OdArray<OdDbObjectId>& ids) : RefFilerBase(database), m_ids(ids) {}
  void writeHardOwnershipId(const OdDbObjectId& id) override { m_ids.append(id); }
  void writeHardPointerId(const OdDbObjectId& id) override { m_ids.append(id); }

private:
  OdArray<OdDbObjectId>& m_ids;
};

// Whether the object writes the target as a hard reference.
class HardReferenceTo : public RefFilerBase
{
public:
  HardReferenceTo(OdDbDatabase* database, const OdDbObjectId& target)
      : RefFilerBase(database), m_target(target)
  {
  }
  void writeHardOwnershipId(const OdDbObjectId& id) override { m_found = m_found || id == m_target; }
  void writeHardPointerId(const OdDbObjectId& id) override { m_found = m_found || id == m_target; }
  bool takeFound()
  {
    const bool found = m_found;
    m_found = false;
    return found;
  }

private:
  OdDbObjectId m_target;
  bool m_found = false;
};

void appendAllHardReferences(const OdDbObject* object, OdArray<OdDbObjectId>& ids)
{
  if (!object) return;
  HardReferences filer(object->database(), ids);
  object->writeDwgFields(&filer);
}

OdDbBlockTablePtr blockTable(OdDbDatabase* database, OdDbObject::OpenMode mode)
{
  return exCustOpenAs<OdDbBlockTable>(database->getBlockTableId(), mode);
}

// Every entity of the drawing, in any block, that refers to the target by a hard reference.
void appendAllHardReferencesTo(OdDbDatabase* database, const OdDbObjectId& target, OdArray<OdDbObjectId>& ids)
{
  HardReferenceTo filer(database, target);
  OdDbBlockTablePtr table = blockTable(database, OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr records = table->newIterator(); !records->done(); records->step()) {
    OdDbBlockTableRecordPtr block =
        exCustOpenAs<OdDbBlockTableRecord>(records->getRecordId(), OdDbObject::kForRead);
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
      OdDbObjectPtr entity = it->objectId().openObject(OdDbObject::kForRead);
      if (entity.isNull()) continue;
      entity->writeDwgFields(&filer);
      if (filer.takeFound()) ids.append(it->objectId());
    }
  }
}

bool listed(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& id)
{
  for (unsigned i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return true;
  return false;
}

// The selection and everything it reaches by hard references, to any depth.
void keepDeep(const OdArray<OdDbObjectId>& selected, OdArray<OdDbObjectId>& kept)
{
  kept = selected;
  OdArray<OdDbObjectId> sweep = selected;
  while (!sweep.isEmpty()) {
    OdArray<OdDbObjectId> found;
    for (unsigned i = 0; i < sweep.size(); ++i) {
      OdArray<OdDbObjectId> references;
      appendAllHardReferences(sweep[i].openObject(OdDbObject::kForRead).get(), references);
      for (unsigned r = 0; r < references.size(); ++r)
        if (!listed(kept, references[r]) && !listed(found, references[r])) found.append(references[r]);
    }
    kept.append(found);
    sweep = found;
  }
}

// Whether a viewport of the block stays: all do when asked, else only its layout's active one.
bool viewportStays(const OdDbBlockTableRecord* block, const OdDbObjectId& viewportId, bool preserveViewports)
{
  if (preserveViewports) return true;
  OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForRead).get());
  return !layout.isNull() && layout->activeViewportId() == viewportId;
}

// Erases the blocks and entities that are not kept.
void erasePasses(OdDbDatabase* database, const OdDbSelectionSet* kept,
                 const OdArray<OdDbObjectId>& keptBlocks, bool preserveViewports)
{
  OdDbBlockTablePtr table = blockTable(database, OdDbObject::kForWrite);
  for (OdDbSymbolTableIteratorPtr records = table->newIterator(); !records->done(); records->step()) {
    const OdDbObjectId id = records->getRecordId();
    if (listed(keptBlocks, id) || kept->isMember(id)) continue;
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(id, OdDbObject::kForWrite);
    if (!block->isLayout()) block->erase(true);
  }
  table->downgradeOpen();
  for (OdDbSymbolTableIteratorPtr records = table->newIterator(); !records->done(); records->step()) {
    OdDbBlockTableRecordPtr block =
        exCustOpenAs<OdDbBlockTableRecord>(records->getRecordId(), OdDbObject::kForWrite);
    if (kept->isMember(block->objectId())) continue;
    OdDbSortentsTablePtr order = block->getSortentsTable(false);
    if (!order.isNull()) order->erase(true);
    order.release();
    OdDbObjectIteratorPtr it = block->createEntityIterator();
    while (!it->done()) {
      const OdDbObjectId entityId = it->objectId();
      it->step();  // before the erase, so that the walk is not disturbed
      OdDbObjectPtr entity = entityId.openObject(OdDbObject::kForWrite);
      if (entity.isNull() || kept->isMember(entityId)) continue;
      if (!OdDbViewport::castFrom(entity.get()).isNull() &&
          viewportStays(block.get(), entityId, preserveViewports))
        continue;
      entity->erase(true);
    }
  }
}
}  // namespace

void exCustCmdreduce(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbDatabase* database = cmd.database.get();
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 128);
  if (selection.isNull() || selection->numEntities() == 0) return;
  const bool preserveViewports =
      cmd.io->getKeyword(OdString(u"Preserve all viewports?"), OdString(u"Yes No"), -1) == 0;
  const bool deep = cmd.io->getKeyword(OdString(u"Deep reduce?"), OdString(u"Yes No"), 0) == 0;

  const OdArray<OdDbObjectId> selected = selection->objectIdArray();
  OdArray<OdDbObjectId> kept, keptBlocks;
  if (deep) {
    keepDeep(selected, kept);
  } else {
    for (unsigned i = 0; i < selected.size(); ++i)
      appendAllHardReferences(selected[i].openObject(OdDbObject::kForRead).get(), kept);
  }
  for (unsigned i = 0; i < selected.size(); ++i) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(selected[i].openObject(OdDbObject::kForRead).get());
    if (entity.isNull()) continue;
    OdDbBlockTableRecordPtr owner =
        exCustOpenAs<OdDbBlockTableRecord>(entity->ownerId(), OdDbObject::kForRead);
    keptBlocks.append(owner->objectId());
    // The references inserting the block, directly or through nested blocks, and their owners.
    OdArray<OdDbObjectId> references;
    owner->getBlockReferenceIds(references, false, false);
    kept.append(references);
    for (unsigned r = 0; r < references.size(); ++r) {
      OdDbObjectPtr reference = references[r].openObject(OdDbObject::kForRead);
      if (!reference.isNull()) keptBlocks.append(reference->ownerId());
    }
    appendAllHardReferencesTo(database, owner->objectId(), kept);
  }
  for (unsigned i = 0; i < kept.size(); ++i)
    if (!kept[i].isNull() && !selection->isMember(kept[i])) selection->append(kept[i]);

  database->startUndoRecord();
  database->startTransaction();
  try {
    erasePasses(database, selection.get(), keptBlocks, preserveViewports);
    database->endTransaction();
  } catch (const OdError& error) {
    if (database->appServices()) database->appServices()->warningText(error.description());
    database->abortTransaction();
  }
  selection->clear();
}
