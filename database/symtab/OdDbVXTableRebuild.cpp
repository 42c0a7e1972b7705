// odDbRebuildVxTable: one VX record per viewport of the current layout, chained in the
// layout's activation order.
#include "database/symtab/OdDbVXTableRebuild.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbVXTable.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The drawing's VX table open for write; a new one (without owner) when it has none.
OdDbVXTablePtr openOrCreateVxTable(OdDbDatabase* database)
{
  OdDbDatabaseImpl* db = OdDbDatabaseImpl::getImpl(database);
  OdDbObjectId& tableId = db->m_tableIds[kVXTable];
  if (!tableId.isNull() && !tableId.isErased()) return odDbOpenAs<OdDbVXTable>(tableId, OdDbObject::kForWrite);
  OdDbVXTablePtr table = odDbCreateObject<OdDbVXTable>();
  tableId = database->addObject(table.get(), OdDbObjectId());
  return table;
}

// The activation order: the layout's activation list (its first entry the active viewport),
// then the viewports that list lacks, in viewport-list order.
// A layout without an activation list (one made for an R12 drawing) starts with the
// viewport of the drawing's current VX record, when it is one of the layout's.
OdArray<OdDbObjectId> activationOrder(const OdDbLayout* layout, const OdArray<OdDbObjectId>& viewports,
                                      const OdDbObjectId& currentViewport)
{
  OdArray<OdDbObjectId> order;
  auto listed = [](const OdArray<OdDbObjectId>& ids, const OdDbObjectId& id) {
    for (const OdDbObjectId& each : ids)
      if (each == id) return true;
    return false;
  };
  for (const OdDbObjectId& id : OdDbLayoutImpl::getImpl(layout)->m_activation)
    if (!id.isNull() && listed(viewports, id) && !listed(order, id)) order.append(id);
  if (order.isEmpty() && listed(viewports, currentViewport)) order.append(currentViewport);
  for (const OdDbObjectId& id : viewports)
    if (!listed(order, id)) order.append(id);
  return order;
}

// A new record added to the table, open for write.
OdDbVXTableRecordPtr addRecord(OdDbVXTable* table)
{
  OdDbVXTableRecordPtr record = odDbCreateObject<OdDbVXTableRecord>();
  table->add(record.get());
  return record;
}

// The record of the id open for write, erased or not.
OdDbVXTableRecordPtr openRecord(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForWrite, true);
  OdDbVXTableRecordPtr record = OdDbVXTableRecord::castFrom(object.get());
  if (record.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbVXTableRecord::desc());
  return record;
}

// Undo recording suspended on the objects for the length of the rebuild.
class UndoSuspension
{
public:
  void add(OdDbObject* object)
  {
    object->disableUndoRecording(true);
    m_objects.append(OdDbObjectPtr(object));
  }
  ~UndoSuspension()
  {
    for (const OdDbObjectPtr& object : m_objects) object->disableUndoRecording(false);
  }

private:
  OdArray<OdDbObjectPtr> m_objects;
};
}  // namespace

void odDbRebuildVxTable(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  OdDbBlockTableRecordPtr paper = odDbOpenAs<OdDbBlockTableRecord>(database->getPaperSpaceId(), OdDbObject::kForRead);
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(paper->getLayoutId(), OdDbObject::kForRead);
  OdArray<OdDbObjectId> listed, viewports;
  layout->getViewportArray(listed);
  // A viewport kept as a proxy (its class does not file its fields yet) goes out as the record
  // it was read from, without a link to this table.
  for (const OdDbObjectId& id : listed)
    if (!OdDbViewport::castFrom(id.openObject(OdDbObject::kForRead).get()).isNull()) viewports.append(id);

  // The viewport of the current record, taken before the records are reused.
  OdDbObjectId currentViewport;
  const OdDbObjectId current = OdDbDatabaseImpl::getImpl(database)->m_firstVxRecordId;
  if (!current.isNull() && !current.isErased())
    if (OdDbVXTableRecordPtr record = OdDbVXTableRecord::castFrom(current.openObject().get())) currentViewport = record->viewportId();

  OdDbVXTablePtr table = openOrCreateVxTable(database);
  UndoSuspension suspended;
  suspended.add(table.get());
  if (viewports.isEmpty()) return;

  // The records there are (erased ones included; those gone for good are passed over), taken
  // before any is added: the first stands for no viewport, the next ones are reused in order
  // and the rest erased.
  OdArray<OdDbObjectId> present;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step(true, false))
    if (!it->getRecordId().openObject(OdDbObject::kForRead, true).isNull()) present.append(it->getRecordId());
  if (present.isEmpty()) addRecord(table.get());
  unsigned next = 1;
  for (const OdDbObjectId& viewportId : viewports) {
    OdDbVXTableRecordPtr record;
    if (next < present.size()) {
      record = openRecord(present[next++]);
      if (record->isErased()) record->erase(false);
    } else {
      record = addRecord(table.get());
    }
    suspended.add(record.get());
    OdDbViewportPtr viewport = odDbOpenAs<OdDbViewport>(viewportId, OdDbObject::kForWrite);
    record->setViewportId(viewportId);
    record->setIsOn(viewport->isOn());
    viewport->assertWriteEnabled();
    implOf(viewport.get())->m_entityHeaderId = record->objectId();
  }
  for (; next < present.size(); ++next) {
    OdDbObjectPtr spare = present[next].openObject(OdDbObject::kForWrite, true);
    if (!spare.isNull() && !spare->isErased()) spare->erase(true);
  }

  // The chain follows the activation order; the drawing keeps its first record.
  OdDbVXTableRecordPtr previous;
  for (const OdDbObjectId& viewportId : activationOrder(layout.get(), viewports, currentViewport)) {
    OdDbViewportPtr viewport = odDbOpenAs<OdDbViewport>(viewportId, OdDbObject::kForRead);
    OdDbVXTableRecordPtr record =
        odDbOpenAs<OdDbVXTableRecord>(implOf(viewport.get())->m_entityHeaderId, OdDbObject::kForWrite);
    if (previous.isNull()) OdDbDatabaseImpl::getImpl(database)->m_firstVxRecordId = record->objectId();
    else previous->setNextId(record->objectId());
    previous = record;
  }
  if (!previous.isNull()) previous->setNextId(OdDbObjectId());
}

OdDbObjectId odDbFirstVxRecordId(const OdDbDatabase* database)
{
  return database ? OdDbDatabaseImpl::getImpl(database)->m_firstVxRecordId : OdDbObjectId();
}
