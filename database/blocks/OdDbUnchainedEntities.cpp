#include "database/blocks/OdDbUnchainedEntities.h"
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockEnd.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/blocks/OdEntitySeqEndContainer.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"

OdUInt32 odDbAdoptUnchainedEntities(OdDbDatabase* database, OdDbAuditInfo* audit)
{
  if (!database) return 0;
  OdDbHandleMap* map = OdDbDatabaseImpl::getImpl(database)->handleMap();
  if (!map) return 0;
  std::vector<OdDbObjectId> blocks;
  map->forEach([&](OdDbStub* stub) {
    if (stub->object() && !stub->flagsSet(kOdDbStubNotLoaded1) && odDbKindOf<OdDbBlockTableRecord>(stub->object()))
      blocks.push_back(OdDbObjectId(stub));
  });
  // The blocks whose chain broke, by stub, with the entities they list.
  std::unordered_map<const OdDbStub*, OdDbBlockTableRecordImpl*> broken;
  // The polylines and references whose chain of sub-entities broke.
  std::unordered_map<const OdDbStub*, OdEntityContainer*> cutLists;
  map->forEach([&](OdDbStub* stub) {
    if (!stub->object() || stub->flagsSet(kOdDbStubNotLoaded1)) return;
    OdDbEntity* entity = odDbKindOf<OdDbEntity>(stub->object());
    if (!entity) return;
    OdEntityContainer* list = OdDbObjectImpl::getImpl(entity)->subEntityList(false);
    if (list && list->pendingChainIsCut()) cutLists.emplace(stub, list);
  });
  for (const OdDbObjectId& id : blocks) {
    OdDbBlockTableRecordImpl* impl = implOf(static_cast<OdDbBlockTableRecord*>(id.stub()->object()));
    // A whole chain is left to be taken in when the block is first walked.
    if (!impl->pendingChainIsCut()) continue;
    impl->adoptLinkedEntities();
    impl->m_chainCut = false;
    broken.emplace(id.stub(), impl);
  }
  if (broken.empty() && cutLists.empty()) return 0;
  // The entities cut off were never reached: every object still waiting is loaded.
  std::vector<OdDbObjectId> waiting;
  map->forEach([&](OdDbStub* stub) {
    if (stub->flagsSet(kOdDbStubNotLoaded1)) waiting.push_back(OdDbObjectId(stub));
  });
  for (const OdDbObjectId& id : waiting) id.openObject(OdDbObject::kForRead, true);
  // An entity that a block's chain leads to but that names another block as owner belongs to
  // that one: every block's list is taken in, so that what none lists is known.
  std::unordered_map<const OdDbStub*, OdDbBlockTableRecordImpl*> others;
  for (const OdDbObjectId& id : blocks) {
    if (broken.count(id.stub())) continue;
    OdDbBlockTableRecordImpl* impl = implOf(static_cast<OdDbBlockTableRecord*>(id.stub()->object()));
    impl->adoptLinkedEntities();
    impl->m_chainCut = false;
    others.emplace(id.stub(), impl);
  }
  std::unordered_set<const OdDbStub*> listed;
  for (const auto* owners : {&broken, &others})
    for (const auto& entry : *owners)
      for (const OdDbObjectId& id : entry.second->entityIds()) listed.insert(id.stub());
  for (const auto& entry : cutLists)
    for (const OdDbObjectId& id : *entry.second) listed.insert(id.stub());
  std::vector<OdDbObjectId> entities;
  map->forEach([&](OdDbStub* stub) {
    if (!stub->object() || stub->flagsSet(kOdDbStubNotLoaded1) || stub->flagsSet(kOdDbStubErasedMask)) return;
    // The block's begin and end entities are held apart from its list.
    const OdRxObject* object = stub->object();
    if (listed.count(stub) || !odDbKindOf<const OdDbEntity>(object) || odDbKindOf<const OdDbBlockBegin>(object) ||
        odDbKindOf<const OdDbBlockEnd>(object))
      return;
    entities.push_back(OdDbObjectId(stub));
  });
  std::unordered_map<const OdDbStub*, std::vector<OdDbObjectId>> found;
  for (const OdDbObjectId& id : entities) {
    OdDbObjectPtr entity = id.openObject(OdDbObject::kForRead);
    const OdDbStub* owner = entity.isNull() ? nullptr : entity->ownerId().stub();
    if (broken.count(owner) || others.count(owner)) {
      found[owner].push_back(id);
      continue;
    }
    const auto list = cutLists.find(owner);
    if (list != cutLists.end() && list->second->isValidSubentityClass(entity->isA())) found[owner].push_back(id);
  }
  OdUInt32 adopted = 0;
  for (const auto& entry : found) {
    OdDbBlockTableRecordImpl* block = nullptr;
    for (const auto* owners : {&broken, &others})
      if (!block && owners->count(entry.first)) block = owners->at(entry.first);
    if (block) {
      for (const OdDbObjectId& id : entry.second) block->entityIds().push_back(id);
      block->resetIteratorCache();
    } else {
      // The list held the first and the last sub-entity: it takes them all in handle order.
      OdEntityContainer* list = cutLists[entry.first];
      std::vector<OdDbObjectId> all(list->begin(), list->end());
      all.insert(all.end(), entry.second.begin(), entry.second.end());
      std::sort(all.begin(), all.end(), [](const OdDbObjectId& a, const OdDbObjectId& b) {
        return OdUInt64(a.getHandle()) < OdUInt64(b.getHandle());
      });
      OdArray<OdDbObjectId> ids;
      for (const OdDbObjectId& id : all) ids.push_back(id);
      list->assign(ids);
      list->resetIteratorCache();
    }
    adopted += OdUInt32(entry.second.size());
    OdDbObjectId ownerId(const_cast<OdDbStub*>(entry.first));
    OdString value;
    value.format(OD_T("%u entities owned by the object are not in its chain of entities"), OdUInt32(entry.second.size()));
    const OdString validation = odDbAuditMessage(database, eInvalid), fix = OD_T("Added");
    OdDbObjectPtr owner = ownerId.openObject(OdDbObject::kForRead, true);
    if (audit) {
      OdDbAccess::auditPrintError(audit, owner.get(), value, validation, fix);
      OdDbAccess::auditErrorsFound(audit, 1);
      OdDbAccess::auditErrorsFixed(audit, 1);
    } else {
      odDbNoteLoadRepair(database, ownerId, odDbObjectToStr(owner.get()), value, validation, fix);
    }
  }
  return adopted;
}
