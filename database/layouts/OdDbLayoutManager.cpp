// The layout manager and its reactors.
#include "database/layouts/OdDbLayoutManager.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
OdRxObjectPtr newLayoutManager()
{
  // createObject hands over a smart pointer holding one reference. detach gives it up without
  // releasing it, and kOdRxObjAttach takes it over without adding another, so the count stays at
  // 1. Wrapping the raw pointer in the ordinary way would add a reference that nobody releases.
  return OdRxObjectPtr(OdRxObjectImpl<OdDbLayoutManager>::createObject().detach(), kOdRxObjAttach);
}
}  // namespace

// The reactor class is listed without a factory, while the manager class passes newLayoutManager.
ODDB_DEFINE_LISTED_CLASS(OdDbLayoutManagerReactor, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbLayoutManager, newLayoutManager)

void OdDbLayoutManagerReactor::layoutCreated(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutToBeRemoved(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutRemoved(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::abortLayoutRemoved(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutToBeCopied(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutCopied(const OdString&, const OdDbObjectId&, const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::abortLayoutCopied(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutToBeRenamed(const OdString&, const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutRenamed(const OdString&, const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::abortLayoutRename(const OdString&, const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutSwitched(const OdString&, const OdDbObjectId&) {}

OdDbLayoutManager::OdDbLayoutManager() = default;
OdDbLayoutManager::~OdDbLayoutManager() = default;

// This and the other forwarding methods turn a null database into OdError eNoDatabase before using
// it. cloneLayout differs: it answers the null id instead. No reactor is called here, as the
// database operation sends its own notices through notify.
void OdDbLayoutManager::setCurrentLayout(OdDbDatabase* database, const OdString& name)
{
  if (!database) throw OdError(eNoDatabase);
  database->setCurrentLayout(name);
}

OdString OdDbLayoutManager::findActiveLayout(OdDbDatabase* database, bool allowModel)
{
  if (!database) throw OdError(eNoDatabase);
  return database->findActiveLayout(allowModel);
}

OdDbObjectId OdDbLayoutManager::getActiveLayoutBTRId(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  return database->getActiveLayoutBTRId();
}

OdDbObjectId OdDbLayoutManager::findLayoutNamed(OdDbDatabase* database, const OdString& name)
{
  if (!database) throw OdError(eNoDatabase);
  return database->findLayoutNamed(name);
}

void OdDbLayoutManager::deleteLayout(OdDbDatabase* database, const OdString& name)
{
  if (!database) throw OdError(eNoDatabase);
  database->deleteLayout(name);
}

OdDbObjectId OdDbLayoutManager::createLayout(OdDbDatabase* database, const OdString& name, OdDbObjectId* blockId)
{
  if (!database) throw OdError(eNoDatabase);
  return database->createLayout(name, blockId);
}

void OdDbLayoutManager::renameLayout(OdDbDatabase* database, const OdString& oldName, const OdString& newName)
{
  if (!database) throw OdError(eNoDatabase);
  database->renameLayout(oldName, newName);
}

int OdDbLayoutManager::countLayouts(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  return database->countLayouts();
}

OdDbObjectId OdDbLayoutManager::getNonRectVPIdFromClipId(const OdDbObjectId&) { throw OdError(eNotImplementedYet); }
bool OdDbLayoutManager::isVpnumClipped(OdDbDatabase*, int) { throw OdError(eNotImplementedYet); }

void OdDbLayoutManager::addReactor(OdDbLayoutManagerReactor* reactor)
{
  if (!reactor) return;
  // The smart pointer takes a reference, so a listed reactor stays alive until it is removed, even
  // if the caller lets go of it.
  const OdDbLayoutManagerReactorPtr entry(reactor);
  if (!m_reactors.contains(entry)) m_reactors.append(entry);
}

void OdDbLayoutManager::removeReactor(OdDbLayoutManagerReactor* reactor)
{
  // Matching is by object, so a temporary smart pointer around the same address finds the entry.
  // It is safe to call from inside a notification: notify walks a snapshot and skips entries no
  // longer listed.
  m_reactors.remove(OdDbLayoutManagerReactorPtr(reactor));
}

// Clones the block first and the layout second through one id mapping, then adjusts the name and
// tab of the copy. Past the null test, reactors get layoutToBeCopied and then either layoutCopied
// or abortLayoutCopied.
OdDbObjectId OdDbLayoutManager::cloneLayout(OdDbDatabase* database, const OdDbLayout* layout, const OdString& newName,
                                            int newTabOrder)
{
  if (!layout || !database) return OdDbObjectId();
  // Id and name are taken once, before cloning, so that the opening and closing notices describe
  // the source alike.
  const OdDbObjectId sourceId = layout->objectId();
  const OdString name = layout->getLayoutName();
  // Sent outside the try block, so an OdError thrown by a reactor here reaches the caller and no
  // clone is started.
  notify([&](OdDbLayoutManagerReactor* r) { r->layoutToBeCopied(name, sourceId); });
  OdDbObjectId result;
  OdDbDatabase* source = layout->database();
  try {
    // Thrown inside the try block on purpose: a layout that belongs to no database ends in
    // abortLayoutCopied and a null id, not in an exception for the caller.
    if (!source) throw OdError(eNoDatabase);
    OdStaticRxObject<OdDbIdMappingImpl> map(source, database, 1, 1);
    // Two separate lists because the block and the layout go to different owners: the block table
    // and the layout dictionary.
    OdArray<OdDbObjectId> block, self;
    block.append(layout->getBlockTableRecordId());
    self.append(sourceId);
    // Within one database a deep clone is enough, and the copy of the layout gets the same owner
    // as its source. Between databases the wblock clone is used, with the target's own block table
    // and layout dictionary as owners.
    if (source == database) {
      source->deepCloneObjects(block, database->getBlockTableId(), map, true);
      source->deepCloneObjects(self, layout->ownerId(), map, false);
    } else {
      source->wblockCloneObjects(block, database->getBlockTableId(), map, 1, true);
      // Keeps the mapping's setting equal to the value passed to the next call; the block before
      // it was cloned with 1.
      map.setDuplicateRecordCloning(4);
      source->wblockCloneObjects(self, database->getLayoutDictionaryId(true), map, 4, false);
    }
    OdDbIdMapEntry entry(sourceId, OdDbObjectId());
    // The mapping is searched by the source layout's id. An entry that is absent, not cloned or
    // without a target leaves result null, which counts as a failed copy.
    if (map.lookup(entry) && entry.isCloned() && !entry.value().isNull()) {
      OdDbLayoutPtr copy = OdDbLayout::castFrom(entry.value().openObject(OdDbObject::kForWrite).get());
      if (copy.isNull()) throw OdError(eNotThatKindOfClass);
      // An empty newName keeps the name the clone came with, and an equal one is not set again.
      if (!newName.isEmpty() && copy->getLayoutName().compare(newName) != 0) copy->setLayoutName(newName);
      if (newTabOrder != 0) copy->setTabOrder(newTabOrder);
      result = entry.value();
    }
  } catch (const OdError&) {
    // Reset in case of failure, since the null id is what selects the abort notice below. Only
    // OdError is caught; other exceptions pass through.
    result = OdDbObjectId();
  }
  if (!result.isNull())
    notify([&](OdDbLayoutManagerReactor* r) { r->layoutCopied(name, sourceId, newName, result); });
  else
    notify([&](OdDbLayoutManagerReactor* r) { r->abortLayoutCopied(name, sourceId); });
  return result;
}

OdDbLayoutManager* odDbLayoutManagerOf(OdDbDatabase* database)
{
  // A null database and a host without services both end in null, so callers need just one test.
  OdDbHostAppServices* services = database ? database->appServices() : nullptr;
  if (!services) return nullptr;
  try {
    // The pointer is borrowed: the caller gets no reference with it. The cast gives null if the
    // services hold a different kind of object, and an OdError raised while they provide the
    // manager also becomes null.
    return dynamic_cast<OdDbLayoutManager*>(services->layoutManager().get());
  } catch (const OdError&) {
    return nullptr;
  }
}
