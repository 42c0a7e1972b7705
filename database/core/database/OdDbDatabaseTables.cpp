// The database's reach into its symbol tables: the cached ids (layer "0", model space, "ACAD",
// the standard linetypes, text and dimension styles), lookups by name, the layers and
// registered applications made on request, the active viewport, the anonymous work block
// and the TILEMODE switch.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/database/OdDbStandardNames.h"
#include "database/objects/OdDbDictionary.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbLinetypeTableImpl.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbViewportTable.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
// A cache is looked up again when it is null, holds no object or is erased.
bool isStale(const OdDbObjectId& id) { return !id.isValid() || id.isErased(); }

// Undo is suspended while a record is made on request; taken back on the normal path only.
class UndoPause
{
public:
  // A counter rather than a flag, so pauses nest: begun at 1, a pause raises it to 2 and its end
  // goes back to 1, still suppressed. While it is not 0, undoFiler() returns null and nothing is
  // recorded through it.
  explicit UndoPause(OdDbDatabaseImpl* impl) : m_impl(impl) { ++impl->m_undoSuppression; }
  void end()
  {
    // The outermost transaction assigns the counter outright, so it may already be 0 here. Going
    // below would leave undo suppressed, since undoFiler() tests for any value other than 0.
    if (m_impl->m_undoSuppression > 0) --m_impl->m_undoSuppression;
  }

private:
  OdDbDatabaseImpl* m_impl;
};

OdString standardDimStyleName(const OdDbDatabaseImpl* impl)
{
  return OdString(impl->getMEASUREMENT() != 0 ? OD_T("ISO-25") : OD_T("Standard"));
}
}  // namespace

OdDbObjectId odDbFirstRecordId(const OdDbSymbolTable* table)
{
  // Callers pass the result of odDbOpenTable straight on, which is null for a database without
  // that table.
  if (!table) return OdDbObjectId();
  OdDbSymbolTableIteratorPtr it = table->newIterator(true, true);
  // A table with no unerased record is done at once; the id is read only when there is a record to
  // read it from.
  return it->done() ? OdDbObjectId() : it->getRecordId();
}

OdDbObjectId odDbBlockTableSpaceId(const OdDbObject* blockTable, bool modelSpace)
{
  // The cast is unchecked: the argument must be a block table. The callers here get theirs from
  // odDbOpenTable, which has tested the class.
  const OdDbBlockTableImpl* impl = static_cast<const OdDbBlockTableImpl*>(OdDbSymbolTableImpl::getImpl(blockTable));
  if (!impl) return OdDbObjectId();
  return modelSpace ? impl->m_modelSpaceId : impl->m_paperSpaceId;
}

// ---- cached ids ---------------------------------------------------------------------------

OdDbObjectId OdDbDatabase::getLayerZeroId() const
{
  // A reference to the slot, so that the assignment below fills the cache; the method can be const
  // because the slot lies behind the implementation pointer.
  OdDbObjectId& cache = m_pDbImpl->m_cachedIds[kLayerZeroId];
  if (!isStale(cache)) return cache;
  OdSmartPtr<OdDbLayerTable> table = odDbOpenTable<OdDbLayerTable>(getLayerTableId());
  // Without a table the slot is returned as it stands, which can be an erased id as well as null.
  if (table.isNull()) return cache;
  cache = table->getAt(OdString(OD_T("0")));
  return cache;
}

OdDbObjectId OdDbDatabase::getModelSpaceId() const
{
  OdDbObjectId& cache = m_pDbImpl->m_cachedIds[kModelSpaceId];
  if (!isStale(cache)) return cache;
  OdSmartPtr<OdDbBlockTable> table = odDbOpenTable<OdDbBlockTable>(getBlockTableId());
  if (table.isNull()) return cache;
  // The block table keeps this id itself, so no search by name is needed.
  cache = odDbBlockTableSpaceId(table.get(), true);
  return cache;
}

// Not cached, unlike model space: when another paper space becomes current, the former block is
// still valid and not erased, so isStale would not notice the change.
OdDbObjectId OdDbDatabase::getPaperSpaceId() const
{
  OdSmartPtr<OdDbBlockTable> table = odDbOpenTable<OdDbBlockTable>(getBlockTableId());
  return table.isNull() ? OdDbObjectId() : odDbBlockTableSpaceId(table.get(), false);
}

OdDbObjectId OdDbDatabase::getRegAppAcadId() const
{
  OdDbObjectId& cache = m_pDbImpl->m_cachedIds[kRegAppAcadId];
  if (!isStale(cache)) return cache;
  OdSmartPtr<OdDbRegAppTable> table = odDbOpenTable<OdDbRegAppTable>(getRegAppTableId());
  if (table.isNull()) return cache;
  cache = table->getAt(OdString(OD_T("ACAD")));
  return cache;
}

namespace {
// The table's own ByLayer or ByBlock id; by name when the table holds none.
OdDbObjectId tableLinetypeId(const OdDbLinetypeTable* table, bool byLayer)
{
  const OdDbLinetypeTableImpl* impl = static_cast<const OdDbLinetypeTableImpl*>(OdDbSymbolTableImpl::getImpl(table));
  OdDbObjectId id = impl ? (byLayer ? impl->m_byLayerId : impl->m_byBlockId) : OdDbObjectId();
  // Only a null id falls back to the name; an id the table does hold is returned without a test
  // for erasure.
  if (id.isNull()) id = table->getAt(OdString(byLayer ? OD_T("ByLayer") : OD_T("ByBlock")));
  return id;
}

// The slot must be one of the three linetype slots, since anything other than Continuous and
// ByLayer is looked up as ByBlock.
void refreshLinetypeCache(OdDbDatabaseImpl* impl, const OdDbLinetypeTable* table, int slot)
{
  OdDbObjectId& cache = impl->m_cachedIds[slot];
  if (!isStale(cache)) return;
  if (slot == kLinetypeContinuousId)
    cache = table->getAt(OdString(OD_T("Continuous")));
  else
    cache = tableLinetypeId(table, slot == kLinetypeByLayerId);
}

// One opening of the table serves several slots. With all three empty, a request for ByLayer fills
// ByLayer and ByBlock and leaves Continuous for later, while a request for Continuous fills all
// three.
OdDbObjectId linetypeId(const OdDbDatabase* database, OdDbDatabaseImpl* impl, int slot)
{
  if (!isStale(impl->m_cachedIds[slot])) return impl->m_cachedIds[slot];
  OdSmartPtr<OdDbLinetypeTable> table = odDbOpenTable<OdDbLinetypeTable>(database->getLinetypeTableId());
  if (table.isNull()) return impl->m_cachedIds[slot];
  refreshLinetypeCache(impl, table.get(), slot);
  // Continuous refreshes both others; ByLayer and ByBlock refresh each other.
  if (slot != kLinetypeByLayerId) refreshLinetypeCache(impl, table.get(), kLinetypeByLayerId);
  // Costs next to nothing when the slot is still good, as refreshLinetypeCache leaves a live id
  // alone.
  if (slot != kLinetypeByBlockId) refreshLinetypeCache(impl, table.get(), kLinetypeByBlockId);
  return impl->m_cachedIds[slot];
}
}  // namespace

OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const { return linetypeId(this, m_pDbImpl, kLinetypeContinuousId); }
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const { return linetypeId(this, m_pDbImpl, kLinetypeByLayerId); }
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const { return linetypeId(this, m_pDbImpl, kLinetypeByBlockId); }

// Looked up on each call, so once the first style is erased the next call moves on to the one
// after it.
OdDbObjectId OdDbDatabase::getFirstTextStyleId() const
{
  OdSmartPtr<OdDbTextStyleTable> table = odDbOpenTable<OdDbTextStyleTable>(getTextStyleTableId());
  return odDbFirstRecordId(table.get());
}

OdDbObjectId OdDbDatabase::getFirstDimStyleId() const
{
  OdSmartPtr<OdDbDimStyleTable> table = odDbOpenTable<OdDbDimStyleTable>(getDimStyleTableId());
  return odDbFirstRecordId(table.get());
}

// A null result means either that there is no layer table or that it has no such layer; the caller
// cannot tell which.
OdDbObjectId OdDbDatabase::getLayerId(const OdString& name) const
{
  OdSmartPtr<OdDbLayerTable> table = odDbOpenTable<OdDbLayerTable>(getLayerTableId());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

OdDbObjectId odDbGetStandardTextStyleId(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) return OdDbObjectId();
  OdDbObjectId& cache = impl->m_cachedIds[kTextStyleStandardId];
  if (!isStale(cache)) return cache;
  OdSmartPtr<OdDbTextStyleTable> table = odDbOpenTable<OdDbTextStyleTable>(database->getTextStyleTableId());
  if (!table.isNull()) cache = table->getAt(OdString(OD_T("Standard")));
  return cache;
}

OdDbObjectId odDbGetDefaultDimStyleId(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) return OdDbObjectId();
  OdDbObjectId& cache = impl->m_cachedIds[kDimStyleStandardId];
  if (!isStale(cache)) return cache;
  OdSmartPtr<OdDbDimStyleTable> table = odDbOpenTable<OdDbDimStyleTable>(database->getDimStyleTableId());
  // With MEASUREMENT at 1 this caches the id of "ISO-25"; setting it to 0 later does not change
  // the answer while that record lives.
  if (!table.isNull()) cache = table->getAt(standardDimStyleName(impl));
  return cache;
}

OdDbObjectId odDbGetStandardMLineStyleId(OdDbDatabase* database)
{
  OdDbObjectPtr object = database->getMLineStyleDictionaryId(true).openObjectOrThrow();
  OdDbDictionaryPtr styles = OdDbDictionary::castFrom(object.get());
  if (styles.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  // An empty dictionary is an error, whereas one with entries but no "Standard" passes this test
  // and gives a null id below.
  if (styles->numEntries() == 0) throw OdError(eInvalidDrawing);
  return styles->getAt(odDbStandardName());
}

// ---- records made on request ------------------------------------------------------------------

namespace {
// Finds the layer by name and makes it only when asked to and when the lookup gives no live
// record, so repeated requests return the same layer.
OdDbObjectId layerOnRequest(OdDbDatabase* database, OdDbDatabaseImpl* impl, const OdChar* name, bool create)
{
  OdSmartPtr<OdDbLayerTable> table = odDbOpenTable<OdDbLayerTable>(database->getLayerTableId());
  if (table.isNull()) return OdDbObjectId();
  OdString key(name);
  OdDbObjectId id = table->getAt(key);
  if (!create || !isStale(id)) return id;
  OdDbLayerTableRecordPtr layer = odDbCreateObject<OdDbLayerTableRecord>();
  layer->setName(key);
  // The pause begins before the table is opened for write, so neither the upgrade nor the add gets
  // an undo filer from the database.
  UndoPause pause(impl);
  // The table was opened for read; it is upgraded only once a layer really has to be added, so a
  // plain lookup never opens it for write.
  table->upgradeOpen();
  id = table->add(layer.get());
  pause.end();
  return id;
}
}  // namespace

OdDbObjectId OdDbDatabase::getLayerDefpointsId(bool create)
{
  return layerOnRequest(this, m_pDbImpl, OD_T("Defpoints"), create);
}

// Only kinds 0 and 1 exist; any other value throws before a table is opened, even when create is
// false.
OdDbObjectId OdDbDatabase::getLayerAdskId(int kind, bool create)
{
  if (kind == 0) return layerOnRequest(this, m_pDbImpl, OD_T("*ADSK_SYSTEM_LIGHTS"), create);
  if (kind == 1) return layerOnRequest(this, m_pDbImpl, OD_T("*ADSK_CONSTRAINTS"), create);
  throw OdError(eInvalidInput);
}

// False stands both for a missing table and for a name already registered. Unlike the layers made
// on request, the new record is added without an undo pause.
bool OdDbDatabase::newRegApp(const OdString& name)
{
  OdSmartPtr<OdDbRegAppTable> table = odDbOpenTable<OdDbRegAppTable>(getRegAppTableId(), OdDbObject::kForWrite);
  if (table.isNull()) return false;
  if (!table->getAt(name).isNull()) return false;  // erased records are not found
  OdDbRegAppTableRecordPtr app = odDbCreateObject<OdDbRegAppTableRecord>();
  app->setName(name);
  table->add(app.get());
  return true;
}

OdDbObjectId OdDbDatabase::activeViewportId() const
{
  if (!getTILEMODE()) {
    // The active viewport of the layout that the current paper space belongs to.
    OdDbObjectPtr object = getPaperSpaceId().openObject(OdDbObject::kForRead);
    // Each step of this chain tolerates null: a space or layout that does not open, or is of
    // another class, ends in a null id instead of an exception.
    OdDbBlockTableRecord* space = dynamic_cast<OdDbBlockTableRecord*>(object.get());
    OdDbObjectPtr layoutObject = space ? space->getLayoutId().openObject(OdDbObject::kForRead) : OdDbObjectPtr();
    OdDbLayout* layout = dynamic_cast<OdDbLayout*>(layoutObject.get());
    return layout ? layout->activeViewportId() : OdDbObjectId();
  }
  OdSmartPtr<OdDbViewportTable> table = odDbOpenTable<OdDbViewportTable>(getViewportTableId());
  return table.isNull() ? OdDbObjectId() : table->getAt(OdString(OD_T("*Active")));
}

// The block is made once and then shared by later requests; a new one is added only after the
// cached one is erased.
OdDbObjectId OdDbDatabaseImpl::getAnonymousWorkBlockId()
{
  OdDbObjectId& cache = m_cachedIds[kAnonymousWorkBlockId];
  if (!isStale(cache)) return cache;
  OdDbBlockTableRecordPtr block = odDbCreateObject<OdDbBlockTableRecord>();
  OdSmartPtr<OdDbBlockTable> table = odDbOpenTable<OdDbBlockTable>(m_tableIds[kBlockTable], OdDbObject::kForWrite);
  if (table.isNull()) return cache;
  block->setName(OdString(OD_T("*U")));
  cache = table->add(block.get());
  return cache;
}

// ---- the TILEMODE switch ------------------------------------------------------------------------

void OdDbDatabase::setTILEMODE(const bool& value)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  // Setting the current value again activates no layout and notifies no reactor.
  if (value == impl->getTILEMODE()) return;
  if (OdDbLayoutActivation activate = odDbLayoutActivation()) {
    // The layout of model space (on) or paper space (off) becomes current; the layout
    // announces and stores the variable.
    activate(this, value ? getModelSpaceId() : getPaperSpaceId());
    // Going on would announce and store the variable a second time.
    return;
  }
  // Without layouts the database switches the variable itself, announced as a layout would.
  OdString name(OD_T("TILEMODE"));
  // The store sits between the two pairs: reactors called by the first two lines still read the
  // old value from the database, those called by the last two read the new one. The general
  // notification precedes the one for the variable in both pairs.
  impl->fireHeaderVarWillChange(this, name);
  impl->fireWillChangeTILEMODE(this);
  impl->setTILEMODE(value);
  impl->fireHeaderVarChanged(this, name);
  impl->fireChangedTILEMODE(this);
}

void odDbRefreshCachesAfterMappingDrop(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) return;
  // The slots are emptied first because the getters return any id that is still live without a
  // lookup, and would keep the old records.
  for (int slot : {kLayerZeroId, kLinetypeByLayerId, kLinetypeByBlockId, kLinetypeContinuousId,
                   kTextStyleStandardId})
    impl->m_cachedIds[slot] = OdDbObjectId();
  // These calls are made for their effect on the cache; the returned ids are not needed.
  database->getLayerZeroId();
  database->getLinetypeContinuousId();  // also ByLayer and ByBlock
  odDbGetStandardTextStyleId(database);
  // This relies on the order of OdDbDictionaryIndex: slots 1 to 10 are cleared and kGroupDict,
  // slot 0, is kept. A dictionary inserted before kMLineStyleDict would be kept as well.
  for (int slot = kMLineStyleDict; slot < kDictionaryCount; ++slot) impl->m_dictionaryIds[slot] = OdDbObjectId();
}
