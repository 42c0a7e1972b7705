// The layout operations of the drawing database: making current, finding, creating,
// renaming, deleting and counting layouts, each told to the host's layout manager.
#include "database/core/database/OdDbDatabase.h"

#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbLayoutManager.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "runtime/OdError.h"

namespace
{
template <class Call>
void tellManager(OdDbDatabase* database, Call call)
{
  if (OdDbLayoutManager* manager = odDbLayoutManagerOf(database)) manager->notify(call);
}

// The layouts of the dictionary in its order.
std::vector<std::pair<OdString, OdDbObjectId>> layoutEntries(OdDbDatabase* database)
{
  std::vector<std::pair<OdString, OdDbObjectId>> entries;
  OdDbDictionaryPtr layouts = odDbOpenAs<OdDbDictionary>(database->getLayoutDictionaryId(true), OdDbObject::kForRead);
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
    entries.emplace_back(it->name(), it->objectId());
  return entries;
}
}  // namespace

void OdDbDatabase::setCurrentLayout(const OdDbObjectId& layoutId) { odDbSetCurrentLayout(this, layoutId); }

void OdDbDatabase::setCurrentLayout(const OdString& name)
{
  const OdDbObjectId id = findLayoutNamed(name);
  if (id.isNull()) throw OdError(eSettingActiveLayoutFailed);
  setCurrentLayout(id);
}

OdDbObjectId OdDbDatabase::getActiveLayoutBTRId() { return getTILEMODE() ? getModelSpaceId() : getPaperSpaceId(); }

OdDbObjectId OdDbDatabase::currentLayoutId() { return odDbCurrentLayoutId(this); }

OdString OdDbDatabase::findActiveLayout(bool allowModel)
{
  const OdDbObjectId blockId = allowModel ? getActiveLayoutBTRId() : getPaperSpaceId();
  const OdDbObjectId layoutId = odDbOpenAs<OdDbBlockTableRecord>(blockId, OdDbObject::kForRead)->getLayoutId();
  if (layoutId.isNull()) return OdString();
  for (const auto& entry : layoutEntries(this))
    if (entry.second == layoutId) return entry.first;
  return OdString();
}

OdDbObjectId OdDbDatabase::findLayoutNamed(const OdString& name)
{
  OdDbDictionaryPtr layouts = odDbOpenAs<OdDbDictionary>(getLayoutDictionaryId(true), OdDbObject::kForRead);
  return layouts->getAt(name);
}

int OdDbDatabase::countLayouts()
{
  return int(odDbOpenAs<OdDbDictionary>(getLayoutDictionaryId(true), OdDbObject::kForRead)->numEntries());
}

OdDbObjectId OdDbDatabase::createLayout(const OdString& name, OdDbObjectId* blockId)
{
  // The name is checked before anything is made.
  if (!odDbIsValidLayoutName(name, this)) throw OdError(eInvalidLayoutName);
  OdDbObjectId newBlockId;
  {
    OdSmartPtr<OdDbBlockTable> table = odDbOpenAs<OdDbBlockTable>(getBlockTableId(), OdDbObject::kForWrite);
    // A further paper-space block is numbered: "*Paper_Space0", "*Paper_Space1" ... from the
    // number the last one took, so that the layouts of a drawing are made in linear time.
    OdString blockName;
    int& next = implOf(table.get())->m_nextPaperSpaceNumber;
    for (;; ++next) {
      blockName.format(OD_T("*Paper_Space%d"), next);
      if (!table->has(blockName)) break;
    }
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    // A numbered space name, which the name rules refuse from callers.
    implOf(block.get())->setNameField(blockName);
    newBlockId = table->add(block.get());
  }
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  // A metric drawing plots in millimetres.
  if (getMEASUREMENT() == 1) implOf(layout.get())->m_plotPaperUnits = OdDbPlotSettings::kMillimeters;
  layout->addToLayoutDict(this, newBlockId);
  const OdDbObjectId layoutId = layout->objectId();
  layout.release();
  tellManager(this, [&](OdDbLayoutManagerReactor* r) { r->layoutCreated(name, layoutId); });
  if (blockId) *blockId = newBlockId;
  return layoutId;
}

void OdDbDatabase::renameLayout(const OdString& oldName, const OdString& newName)
{
  const OdDbObjectId id = findLayoutNamed(oldName);
  tellManager(this, [&](OdDbLayoutManagerReactor* r) { r->layoutToBeRenamed(oldName, newName, id); });
  try {
    odDbOpenAs<OdDbLayout>(id, OdDbObject::kForWrite)->setLayoutName(newName);
  } catch (const OdError&) {
    tellManager(this, [&](OdDbLayoutManagerReactor* r) { r->abortLayoutRename(oldName, newName, id); });
    throw;
  }
  tellManager(this, [&](OdDbLayoutManagerReactor* r) { r->layoutRenamed(oldName, newName, id); });
}

void OdDbDatabase::deleteLayout(const OdString& name)
{
  const OdDbObjectId id = findLayoutNamed(name);
  if (id.isNull() || id.isErased()) throw OdError(eInvalidKey);
  tellManager(this, [&](OdDbLayoutManagerReactor* r) { r->layoutToBeRemoved(name, id); });
  auto refuse = [&](OdResult code) {
    tellManager(this, [&](OdDbLayoutManagerReactor* r) { r->abortLayoutRemoved(name, id); });
    throw OdError(code);
  };
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(id, OdDbObject::kForWrite);
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  if (blockId == getModelSpaceId()) refuse(eModelSpaceLayoutCantBeDeleted);
  if (blockId == getPaperSpaceId()) {
    // Paper space goes to the last other paper layout of the dictionary.
    const OdDbObjectId modelLayout = odDbOpenAs<OdDbBlockTableRecord>(getModelSpaceId(), OdDbObject::kForRead)->getLayoutId();
    OdDbObjectId replacement;
    for (const auto& entry : layoutEntries(this))
      if (entry.second != modelLayout && entry.second != id) replacement = entry.second;
    if (replacement.isNull()) refuse(eLastPaperSpaceLayoutCantBeDeleted);
    if (replacement != currentLayoutId()) {
      OdDbLayoutPtr next = odDbOpenAs<OdDbLayout>(replacement, OdDbObject::kForWrite);
      implOf(next.get())->updateViewportLists();
      if (next->getBlockTableRecordId() != getPaperSpaceId()) {
        OdSmartPtr<OdDbBlockTable> table = odDbOpenAs<OdDbBlockTable>(getBlockTableId(), OdDbObject::kForWrite);
        odDbSwapPaperSpaceBlock(table.get(), next->getBlockTableRecordId());
      }
      odDbApplyPaperLayout(this, next.get());
    }
  }
  const int tab = layout->getTabOrder();
  {
    // A layout whose block is gone goes alone.
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject(OdDbObject::kForWrite).get());
    layout->erase();
    layout.release();
    if (!block.isNull()) {
      std::vector<OdDbObjectId> entities;
      for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true))
        entities.push_back(it->objectId());
      for (const OdDbObjectId& entity : entities) {
        OdDbObjectPtr object = entity.openObject(OdDbObject::kForWrite);
        if (!object.isNull() && !object->isErased()) object->erase();
      }
      if (!block->isErased()) block->erase();
    }
  }
  // The block's number is free again for the next layout made.
  if (OdDbObjectPtr table = getBlockTableId().openObject(OdDbObject::kForRead))
    if (OdDbBlockTable* blocks = dynamic_cast<OdDbBlockTable*>(table.get())) implOf(blocks)->m_nextPaperSpaceNumber = 0;
  tellManager(this, [&](OdDbLayoutManagerReactor* r) { r->layoutRemoved(name, id); });
  for (const auto& entry : layoutEntries(this)) {
    OdDbLayoutPtr other = OdDbLayout::castFrom(entry.second.openObject(OdDbObject::kForRead).get());
    if (other.isNull() || other->getTabOrder() <= tab) continue;
    other->upgradeOpen();
    other->setTabOrder(other->getTabOrder() - 1);
  }
}
