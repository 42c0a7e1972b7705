// The layout repair after a drawing is read.
#include "database/layouts/OdDbRepairLayouts.h"
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbReadRecords.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
struct KeptLayout
{
  OdDbObjectId id;
  int tabOrder;
};

// The space's new layout, or the null id when the space has no block record.
OdDbObjectId addSpaceLayout(OdDbDatabase* database, const OdDbObjectId& blockId, bool model)
{
  if (OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForRead).get()).isNull()) return OdDbObjectId();
  odDbAddSpaceLayout(database, blockId, model, model ? 0 : 1);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForRead).get());
  if (block.isNull()) return OdDbObjectId();
  // The file did not hold it: a save that cannot hold layouts does not name it as left out.
  odDbNoteMadeByLoad(block->getLayoutId());
  return block->getLayoutId();
}
}  // namespace

void odDbRepairLayouts(OdDbDatabase* database, bool fromDxf)
{
  // A drawing without a named-objects dictionary (a DXF file of a header only) has no place
  // for layouts.
  if (database->getNamedObjectsDictionaryId().openObject().isNull()) return;
  const OdDbObjectId dictionaryId = OdDbAccess::layoutDictionaryId(database, true);
  OdDbObjectPtr object = dictionaryId.openObjectOrThrow(OdDbObject::kForWrite);
  OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(object.get());
  if (layouts.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());

  std::vector<OdDbObjectId> entries;
  std::vector<OdString> keys;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdDbDictionary::kDictCollated); !it->done();
       it->next()) {
    entries.push_back(it->objectId());
    keys.push_back(it->name());
  }

  const OdDbObjectId modelSpace = database->getModelSpaceId();
  const OdDbObjectId paperSpace = database->getPaperSpaceId();
  bool modelHasLayout = false;
  bool paperHasLayout = false;
  std::vector<KeptLayout> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    const OdDbObjectId& id = entries[i];
    OdDbLayoutPtr layout = OdDbLayout::castFrom(id.openObject(OdDbObject::kForWrite).get());
    if (layout.isNull()) {
      layouts->removeId(id);
      continue;
    }
    // A layout is listed under its own name (a damaged file can have either changed): the
    // key follows the name, or the layout takes the key when its name is empty or listed.
    const OdString name = layout->getLayoutName();
    if (name.compareNoCase(keys[i]) != 0) {
      if (name.isEmpty() || layouts->has(name) || !layouts->setName(keys[i], name))
        OdDbLayoutImpl::getImpl(layout.get())->m_layoutName = keys[i];
    }
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    // A block record of another class is as unusable as a missing one: the layout goes
    // rather than the whole read failing.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    if (block.isNull()) {
      layout->erase();
      continue;
    }
    if (!blockId.isNull() && blockId == modelSpace) modelHasLayout = true;
    if (!blockId.isNull() && blockId == paperSpace) paperHasLayout = true;
    block->setLayoutId(id);
    kept.push_back({id, layout->getTabOrder()});
  }
  layouts.release();
  object.release();

  if (!modelHasLayout) {
    const OdDbObjectId id = addSpaceLayout(database, modelSpace, true);
    if (!id.isNull()) kept.push_back({id, 0});
  }
  if (!paperHasLayout) {
    const OdDbObjectId id = addSpaceLayout(database, paperSpace, false);
    if (!id.isNull()) {
      OdDbLayoutPtr layout = OdDbLayout::castFrom(id.openObject(OdDbObject::kForWrite).get());
      if (!layout.isNull()) {
        if (fromDxf) OdDbLayoutImpl::getImpl(layout.get())->sortViewportLists();
        kept.push_back({id, layout->getTabOrder()});
      }
    }
  }

  std::stable_sort(kept.begin(), kept.end(),
                   [](const KeptLayout& a, const KeptLayout& b) { return a.tabOrder < b.tabOrder; });
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].tabOrder == int(i)) continue;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(kept[i].id.openObject(OdDbObject::kForWrite).get());
    if (!layout.isNull()) layout->setTabOrder(int(i));
  }
}
