// Attaching, unloading and detaching external references, and the dependent-record helpers.
#include "database/xref/OdDbXrefOperations.h"

#include <algorithm>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdPwdCache.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/xref/OdDbXrefGraph.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxKitState.h"

namespace
{
// Edits external references as block records of a host drawing, reached through its block table.
// Attaching only creates the record; no drawing is loaded here. Unloading and detaching write an
// undo record first, then deal with the dependent layers, linetypes and text styles and drop the
// loaded drawing, and detaching also erases the block references and the record. Loops that erase
// or unload records collect the ids first, so no iterator runs over a table while its records
// change.
template <class T>
OdSmartPtr<T> openAs(const OdDbObjectId& id, OdDbObject::OpenMode mode, bool openErased = false)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode, openErased);
  OdSmartPtr<T> cast = T::castFrom(object.get());
  if (cast.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return cast;
}

void requireXref(const OdDbBlockTableRecord* block)
{
  if (!block) throw OdError(eNullObjectPointer);
  if (!block->isFromXrefAttach()) throw OdError(eBlockIsNotAnExternalReferenceDefinition);
}

// Users go before what they use: layers, then the linetypes layers point to, then the text styles
// that linetypes take shapes from.
void eraseDependentsOf(OdDbDatabase* host, const OdDbObjectId& blockId)
{
  eraseDependentRecords(host->getLayerTableId(), blockId);
  eraseDependentRecords(host->getLinetypeTableId(), blockId);
  eraseDependentRecords(host->getTextStyleTableId(), blockId);
}

// How many live external references other than those on the list name the block as nested.
int usersOutside(OdDbBlockTable* table, const OdDbObjectId& nested, const std::vector<OdDbObjectId>& leaving)
{
  int users = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    const OdDbObjectId id = it->getRecordId();
    // A reference that is leaving too does not keep the nested one in the drawing, so its list is
    // not consulted.
    if (std::find(leaving.begin(), leaving.end(), id) != leaving.end()) continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord(OdDbObject::kForRead).get());
    if (block.isNull() || !block->isFromXrefAttach()) continue;
    OdArray<OdDbObjectId> ids;
    block->getNestedXrefIds(ids);
    if (ids.contains(nested)) ++users;
  }
  return users;
}

// The record class registered under the name (a class registered later under the same name
// is the one used), made as a dependent of the block under the full name ("BLOCK|NAME").
OdDbSymbolTableRecordPtr newDependent(OdDbBlockTableRecord* block, const OdString& name, OdRxClass* fallback,
                                      bool prefixed = true)
{
  requireXref(block);
  // The createDependent functions dereference block->database() once this returns, so a block
  // outside a drawing has to stop here.
  if (!block->database()) throw OdError(eNullObjectPointer);
  OdRxClass* cls = fallback;
  // Without a class dictionary, or when the entry is no OdRxClass, the fallback class itself is
  // used.
  if (OdRxDictionary* classes = odKitClassDictionary()) {
    OdRxObjectPtr found = classes->valueByKey(fallback->getClassName());
    if (OdRxClass* registered = dynamic_cast<OdRxClass*>(found.get())) cls = registered;
  }
  OdRxObjectPtr made = cls->createInstance();
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(made.get());
  if (record.isNull()) throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdDbSymbolTableRecord::desc());
  // Block SITE and name WALLS give SITE|WALLS; with prefixed false the name is taken as it stands.
  record->setName(prefixed ? block->getName() + OD_T("|") + name : name);
  // This id, not the name prefix, is what eraseDependentRecords matches.
  record->setXrefBlockId(block->objectId());
  return record;
}

OdDbObjectId addToTable(const OdDbObjectId& tableId, OdDbSymbolTableRecord* record)
{
  return openAs<OdDbSymbolTable>(tableId, OdDbObject::kForWrite)->add(record);
}
}  // namespace

// Stores the path without looking for the file; resolving the returned record is a separate step.
OdDbBlockTableRecordPtr attachXref(OdDbDatabase* database, const OdString& pathName, const OdString& blockName,
                                   bool overlay, const OdString& password, OdUInt64 handle)
{
  if (!database) throw OdError(eNoDatabase);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setPathName(pathName);
  block->setName(blockName);
  OdDbBlockTableRecordImpl* impl = implOf(block.get());
  impl->setFromXrefAttach(true);
  impl->setFromXrefOverlay(overlay);
  // Without host services or a password cache the attach goes on and nothing is cached; an empty
  // password is not added either.
  if (OdDbHostAppServices* services = database->appServices()) {
    OdPwdCachePtr cache = OdPwdCache::castFrom(services->passwordCache().get());
    if (!cache.isNull() && !password.isEmpty()) cache->add(password);
  }
  OdDbBlockTablePtr table = openAs<OdDbBlockTable>(database->getBlockTableId(), OdDbObject::kForWrite);
  // The record joins the database before the table because this call is the one that takes the
  // requested handle.
  database->addObject(block.get(), table->objectId(), OdDbHandle(handle));
  table->add(block.get());
  return block;
}

void eraseDependentRecords(const OdDbObjectId& tableId, const OdDbObjectId& xrefBlockId)
{
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(tableId, OdDbObject::kForRead);
  std::vector<OdDbObjectId> ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true))
    ids.push_back(it->getRecordId());
  for (const OdDbObjectId& id : ids) {
    // Erased records may be opened here, so one erased since the ids were collected is skipped by
    // the test below instead of raising.
    OdDbSymbolTableRecordPtr record = openAs<OdDbSymbolTableRecord>(id, OdDbObject::kForWrite, true);
    if (!record->isErased() && record->xrefBlockId() == xrefBlockId) record->erase();
  }
}

// The block must be an external reference: this is not checked here, and unloadAllXrefs filters
// for it before calling. The unloaded flag is set even when no drawing was attached.
void unloadXref(OdDbBlockTableRecord* block)
{
  if (!block) throw OdError(eNullObjectPointer);
  OdDbDatabase* host = block->database();
  if (!host) throw OdError(eNoDatabase);
  undoRecordXrefUnload(block);
  if (!block->isWriteEnabled()) block->upgradeOpen();
  if (block->xrefDatabase()) {
    // With VISRETAIN set the dependents stay in the host's tables, where the next load can find
    // them again.
    if (!host->getVISRETAIN()) eraseDependentsOf(host, block->objectId());
    block->setXrefDatabase(nullptr);
  }
  implOf(block)->setBlockFlag(kOdDbBlockUnloaded, true);
}

void unloadAllXrefs(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  OdDbBlockTablePtr table = openAs<OdDbBlockTable>(database->getBlockTableId(), OdDbObject::kForRead);
  std::vector<OdDbObjectId> ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true))
    ids.push_back(it->getRecordId());
  for (const OdDbObjectId& id : ids) {
    OdDbBlockTableRecordPtr block = openAs<OdDbBlockTableRecord>(id, OdDbObject::kForWrite);
    if (block->isFromXrefAttach()) unloadXref(block.get());
  }
}

// An id that cannot be opened as a block record raises and ends the loop; the references before it
// stay unloaded.
void unloadXrefs(const OdArray<OdDbObjectId>& ids)
{
  for (const OdDbObjectId& id : ids) unloadXref(openAs<OdDbBlockTableRecord>(id, OdDbObject::kForWrite).get());
}

// Refuses a reference that is only nested, then gathers the full set of records that leave, then
// erases them. Gathering comes first because usersOutside reads the nested lists of records that
// are still live.
OdResult detachXref(OdDbBlockTableRecord* block)
{
  if (!block || !block->isFromXrefAttach()) return eBlockIsNotAnExternalReferenceDefinition;
  OdDbDatabase* host = block->database();
  if (!host) return eNoDatabase;
  try {
    {
      // The inner braces end the graph's life before any record is erased. A block for which the
      // graph has no node is let through.
      OdDbXrefGraph graph;
      OdDbXrefGraph::buildFromDatabase(host, graph);
      const OdDbXrefGraphNode* node = graph.xrefNodeByBlockId(block->objectId());
      if (node && !node->isMarkedAs(OdDbGraphNode::kMarkFirstLevel)) return eBlockDependOnOtherXRefs;
    }
    // The record and, level by level, each nested reference that no reference staying behind
    // still uses: a loop of nested references is met once.
    OdDbBlockTablePtr table = openAs<OdDbBlockTable>(host->getBlockTableId(), OdDbObject::kForRead);
    std::vector<OdDbObjectId> leaving{block->objectId()};
    // The list grows while it is walked, so the loop uses an index and copies the id: push_back
    // may move the elements and would invalidate an iterator or a reference.
    for (size_t i = 0; i < leaving.size(); ++i) {
      OdDbObjectPtr object;
      const OdDbObjectId id = leaving[i];
      OdDbBlockTableRecordPtr parent = id == block->objectId() ? OdDbBlockTableRecordPtr(block)
          : (id.openObjectResult(object, OdDbObject::kForRead) == eOk ? OdDbBlockTableRecord::castFrom(object.get())
                                                                      : OdDbBlockTableRecordPtr());
      if (parent.isNull()) continue;
      OdArray<OdDbObjectId> nested;
      parent->getNestedXrefIds(nested);
      for (const OdDbObjectId& child : nested) {
        if (child.isNull() || child.isErased()) continue;
        if (std::find(leaving.begin(), leaving.end(), child) != leaving.end()) continue;
        // If A lists B and C, and C lists B, then detaching A passes B over at first because C
        // still uses it. C joins the list, and when C's own nested list is read B has no user
        // outside and joins too, giving A, C, B.
        if (usersOutside(table.get(), child, leaving) == 0) leaving.push_back(child);
      }
    }
    table.release();
    for (const OdDbObjectId& id : leaving) {
      OdDbBlockTableRecordPtr record = id == block->objectId() ? OdDbBlockTableRecordPtr(block)
                                                               : openAs<OdDbBlockTableRecord>(id, OdDbObject::kForWrite);
      if (!record->isWriteEnabled()) record->upgradeOpen();
      undoRecordXrefUnload(record.get());
      // VISRETAIN is not consulted, unlike in unloadXref: the reference itself goes, so no later
      // load could find these records again.
      eraseDependentsOf(host, id);
      if (record->xrefDatabase()) record->setXrefDatabase(nullptr);
      implOf(record.get())->setBlockFlag(kOdDbBlockUnloaded, true);
      OdArray<OdDbObjectId> references;
      record->getBlockReferenceIds(references);
      // The insertions go before the block they insert, so that none is left pointing at an erased
      // record. One that cannot be opened raises, and its code is returned.
      for (const OdDbObjectId& reference : references) reference.openObjectOrThrow(OdDbObject::kForWrite)->erase();
      record->erase();
    }
    return eOk;
  } catch (const OdError& error) {
    return error.code();
  }
}

// A record that already has the wanted state returns before the write check, so it may be open for
// read only.
void setOverlaid(OdDbBlockTableRecord* block, bool overlaid)
{
  requireXref(block);
  if (block->isFromXrefOverlay() == overlaid) return;
  block->assertWriteEnabled();
  implOf(block)->setFromXrefOverlay(overlaid);
}

// Appends to the caller's array without clearing it, leaving out null and erased ids.
void nestedXrefIds(const OdDbBlockTableRecord* block, OdArray<OdDbObjectId>& ids)
{
  requireXref(block);
  OdArray<OdDbObjectId> nested;
  block->getNestedXrefIds(nested);
  for (const OdDbObjectId& id : nested)
    if (!id.isNull() && !id.isErased()) ids.append(id);
}

OdDbObjectId xrefBlockIdOf(const OdDbSymbolTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  return record->xrefBlockId();
}

bool isByBlock(const OdString& name) { return name.compareNoCase(OD_T("ByBlock")) == 0; }
bool isByLayer(const OdString& name) { return name.compareNoCase(OD_T("ByLayer")) == 0; }
bool isContinuous(const OdString& name) { return name.compareNoCase(OD_T("Continuous")) == 0; }

// The name is checked before the block, so "0" or "defpoints" raises eBadLayerName even with a
// null block. The bare name is tested, not the prefixed one.
OdDbObjectId createDependentLayer(OdDbBlockTableRecord* block, const OdString& name)
{
  if (name.compareNoCase(OD_T("0")) == 0 || name.compareNoCase(OD_T("Defpoints")) == 0) throw OdError(eBadLayerName);
  OdDbSymbolTableRecordPtr record = newDependent(block, name, OdDbLayerTableRecord::desc());
  return addToTable(block->database()->getLayerTableId(), record.get());
}

OdDbObjectId createDependentLinetype(OdDbBlockTableRecord* block, const OdString& name)
{
  if (isContinuous(name) || isByLayer(name) || isByBlock(name)) throw OdError(eBadLineTypeName);
  OdDbSymbolTableRecordPtr record = newDependent(block, name, OdDbLinetypeTableRecord::desc());
  return addToTable(block->database()->getLinetypeTableId(), record.get());
}

// An empty name selects the shape-file style. Its fixed name already holds the bar, so it is not
// prefixed with the block's name, and the shape-file flag is set before the record joins the
// table.
OdDbObjectId createDependentTextStyle(OdDbBlockTableRecord* block, const OdString& name)
{
  const bool shapes = name.isEmpty();
  OdDbSymbolTableRecordPtr record =
      newDependent(block, shapes ? OdString(OD_T("SHAPE|REF")) : name, OdDbTextStyleTableRecord::desc(), !shapes);
  if (shapes) OdDbTextStyleTableRecord::castFrom(record.get())->setIsShapeFile(true);
  return addToTable(block->database()->getTextStyleTableId(), record.get());
}
