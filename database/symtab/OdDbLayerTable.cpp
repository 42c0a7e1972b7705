// OdDbLayerTable: run-time class and construction.
#include "database/symtab/OdDbLayerTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbLayerTableImpl.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "database/symtab/OdDbPurgeIds.h"
#include "database/symtab/OdDbSymbolTableIterator.h"

// Repairs the place of layer "0" during an audit and works out which layers are in use. The usage
// pass marks each layer as used, lets the purge check cut the list down, and clears the mark on
// what remains.
ODDB_DEFINE_MAP_CLASS(OdDbLayerTable, OdDbLayerTableImpl)

OdDbLayerTable::OdDbLayerTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbLayerTable::~OdDbLayerTable() = default;

namespace
{
OdDbSymbolTableRecordPtr newLayer() { return OdDbLayerTableRecord::createObject(); }
}  // namespace

void OdDbLayerTableImpl::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableImpl::audit(info);
  checkFirstRecord(info, OdString(OD_T("0")), eLayer0Missing, eLayer0HasInvalidIndex, newLayer);
}

void OdDbLayerTable::generateUsageData()
{
  assertReadEnabled();
  OdArray<OdDbObjectId> ids;
  for (OdDbSymbolTableIteratorPtr it = newIterator(true, true); !it->done(); it->step(true, true)) {
    const OdDbObjectId id = it->getRecordId();
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(id.openObject(OdDbObject::kForRead).get());
    if (layer.isNull()) continue;
    ids.append(id);
    implOf(layer.get())->m_isInUse = true;
  }
  // The purge check leaves in ids just the layers that could be purged. With layers A, B and C
  // where only C is unreferenced, ids comes back holding C, and the loop below clears the mark of
  // C alone.
  odDbPurge(database(), ids);
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(ids[i].openObject(OdDbObject::kForRead, true).get());
    if (!layer.isNull()) implOf(layer.get())->m_isInUse = false;
  }
}
