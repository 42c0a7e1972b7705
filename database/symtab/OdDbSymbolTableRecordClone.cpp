// A copied record put into its table: the duplicate-name handling of the copy operation
// (replace, mangle, un-mangle, keep the existing record), the external-reference forms of a
// bind or merge, and the naming of a clone after its source record.
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError.h"

namespace
{
// Deep-clone contexts and duplicate-record modes the table records act on.
enum
{
  kContextBind = 3,
  kContextXrefMerge = 4,
  kContextXrefInsert = 9,
};
enum
{
  kModeReplace = 2,
  kModeXrefMangle = 3,
  kModeMangle = 4,
  kModeUnmangle = 5,
};

OdDbObjectId holderOf(const OdError& error)
{
  const OdErrorContextWithId* context = dynamic_cast<const OdErrorContextWithId*>(error.context());
  return context ? context->objectId() : OdDbObjectId();
}

// The copy gives way to the destination's record of its name: the pair maps onto that record,
// the copy is not a clone any more and the database object owns it until it is discarded.
void mapOntoExisting(OdDbCloneIdPair& pair, OdDbIdMapping* mapping, OdDbObject* clone, const OdDbObjectId& existing)
{
  pair.value = existing;
  pair.cloned = false;
  OdDbAccess::idMapAssign(mapping, pair);
  clone->setOwnerId(OdDbAccess::databaseId(OdDbAccess::idMapDestination(mapping)));
}
// An anonymous block is its own drawing's and never the same as another's of its full name: a
// copy whose full name the destination table holds already ("*D3" of another dimension) takes
// the next free number of its kind instead of mapping onto that record.
void numberAnonymousBlockAnew(OdDbSymbolTable* table, OdDbSymbolTableRecordImpl* impl)
{
  OdDbBlockTableRecordImpl* block = dynamic_cast<OdDbBlockTableRecordImpl*>(impl);
  if (!block || !block->isAnonymous() || !dynamic_cast<OdDbBlockTable*>(table)) return;
  const OdString name = impl->name();
  if (name.getLength() < 3 || name[0] != OdChar('*') || !table->has(name)) return;
  for (int i = 2; i < name.getLength(); ++i)
    if (name[i] < '0' || name[i] > '9') return;
  // The kind ("*D", "*U") and a number no record of the table has.
  const OdString kind = name.left(2);
  OdDbSymbolTableImpl* items = table->tableImpl();
  OdString full;
  for (OdUInt32 number = items->m_items.size();; ++number) {
    full.format(OD_T("%ls%u"), kind.c_str(), number);
    if (items->findId(full, true).isNull()) break;
  }
  block->setNameField(full);
}
}  // namespace

bool odDbAppendCloneToTable(OdDbCloneIdPair& pair, OdDbSymbolTable* table, OdDbIdMapping* mapping,
                            OdDbSymbolTableRecord* clone)
{
  try {
    table->add(clone);
    return true;
  } catch (const OdError& error) {
    if (error.code() == eDuplicateRecordName) {
      const OdDbObjectId existing = holderOf(error);
      const int mode = OdDbAccess::idMapDuplicateRecordCloning(mapping);
      if (mode == kModeReplace) {
        pair.value = existing;
        OdDbAccess::idMapAssign(mapping, pair);
        clone->swapIdWith(existing, false, false);
        // Owners travel with the objects in a swap: the copy, now under the table's id of
        // the name, is the table's record.
        clone->setOwnerId(table->objectId());
      } else if (mode != kModeXrefMangle && mode != kModeMangle) {
        mapOntoExisting(pair, mapping, clone, existing);
      }
      return false;
    }
    if (error.code() != eEmptyRecordName) throw;
  }
  OdDbDatabase* destination = OdDbAccess::idMapDestination(mapping);
  OdDbAccess::warningForObject(destination, eEmptyRecordName, pair.key);
  const OdDbObjectId emptyHolder = table->getAt(OdString());
  if (!emptyHolder.isNull()) {
    mapOntoExisting(pair, mapping, clone, emptyHolder);
    return true;
  }
  clone->setOwnerId(OdDbObjectId());
  OdString generated;
  if (OdDbAccess::idMapContext(mapping) == kContextXrefMerge) {
    generated = odDbGeneratedRecordName(pair.key) + OD_T("_XREF");
  } else {
    const OdDbObjectId own = clone->objectId();
    generated = odDbGeneratedRecordName(own.isNull() ? pair.key : own);
  }
  clone->setName(generated);
  table->add(clone);
  return true;
}

void OdDbSymbolTableRecord::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(owner);
  if (!table) {
    OdDbObject::appendToOwner(pair, owner, mapping);
    return;
  }
  assertWriteEnabled();
  OdDbSymbolTableRecordImpl* impl = recordImpl();
  const int context = OdDbAccess::idMapContext(mapping);
  const int mode = OdDbAccess::idMapDuplicateRecordCloning(mapping);
  const OdDbObjectId xrefBlock = OdDbAccess::idMapXrefBlockId(mapping);
  const OdString original = impl->name();

  if (!xrefBlock.isNull()) {
    const OdString prefix = OdDbAccess::blockName(xrefBlock.database(), xrefBlock);
    if (context == kContextBind) {
      // PREFIX$0$NAME, PREFIX$1$NAME... until the table takes one.
      int index = 0;
      // A naming that gives the same name again (an anonymous block keeps its own) ends it.
      bool accepted = impl->mangleName(kContextBind, kModeXrefMangle, original, index, prefix);
      while (!odDbAppendCloneToTable(pair, table, mapping, this) && accepted) {
        const OdString tried = impl->name();
        accepted = impl->mangleName(kContextBind, kModeXrefMangle, original, ++index, prefix) && impl->name() != tried;
      }
    } else if (context == kContextXrefMerge) {
      impl->setXrefBlockId(xrefBlock, this);
      impl->mangleName(kContextXrefMerge, kModeXrefMangle, original, 0, prefix);
      impl->appendMergedClone(pair, table, mapping, this);
    } else if (context == kContextXrefInsert) {
      odDbAppendCloneToTable(pair, table, mapping, this);
    }
    return;
  }

  numberAnonymousBlockAnew(table, impl);
  if (mode == kModeMangle) {
    for (int index = 0;; ++index) {
      const bool accepted = impl->mangleName(context, kModeMangle, original, index, OdString());
      if (odDbAppendCloneToTable(pair, table, mapping, this)) return;
      if (!accepted) {
        // The record keeps its name: it maps onto the destination's record of that name.
        pair.value = table->getAt(impl->name());
        setOwnerId(OdDbAccess::databaseId(OdDbAccess::idMapDestination(mapping)));
        return;
      }
    }
  }
  if (mode == kModeUnmangle) impl->mangleName(context, kModeUnmangle, impl->name(), 0, OdString());
  odDbAppendCloneToTable(pair, table, mapping, this);
}

void OdDbSymbolTableRecordImpl::nameCloneFromSource(OdDbCloneIdPair& pair, OdDbIdMapping* mapping,
                                                    OdDbIdMapping* ownerMapping)
{
  OdDbObjectPtr source = pair.key.openObject(OdDbObject::kForRead, true);
  const OdDbSymbolTableRecordImpl* sourceImpl = odDbRecordImpl(source.get());
  const OdString sourceName = sourceImpl ? sourceImpl->name() : OdString();
  if (OdDbAccess::idMapDuplicateRecordCloning(mapping) == kModeXrefMangle) {
    const OdDbObjectId xrefBlock = OdDbAccess::idMapXrefBlockId(mapping);
    const OdString block =
        xrefBlock.isNull() ? OdString() : OdDbAccess::blockName(xrefBlock.database(), xrefBlock);
    for (int counter = 0;; ++counter) {
      OdString candidate;
      candidate.format(OD_T("%ls$%d$%ls"), block.c_str(), counter, sourceName.c_str());
      try {
        setName(candidate);
        break;
      } catch (const OdError& error) {
        if (error.code() != eDuplicateRecordName) throw;
      }
    }
  } else {
    try {
      setName(sourceName);
    } catch (const OdError& error) {
      if (error.code() != eDuplicateRecordName) throw;
      pair.value = holderOf(error);
      OdDbAccess::idMapAssign(mapping, pair);
      OdDbObjectPtr self = m_id.openObject(OdDbObject::kForWrite, true);
      if (!self.isNull()) self->setOwnerId(OdDbAccess::databaseId(OdDbAccess::idMapDestination(mapping)));
    }
  }
  OdDbCloneIdPair own;
  own.key = m_id;
  own.value = m_id;
  own.cloned = true;
  own.primary = true;
  OdDbAccess::idMapAssign(ownerMapping, own);
}
