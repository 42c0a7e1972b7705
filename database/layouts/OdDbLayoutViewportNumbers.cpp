// The numbers a layout gives its viewports: the position in the viewport list and the stacking
// status in the activation list.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"

namespace
{
bool live(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }

// The viewport's block, open for read, or null.
OdDbBlockTableRecordPtr blockOf(const OdDbViewport* viewport)
{
  if (!viewport || viewport->ownerId().isNull()) return OdDbBlockTableRecordPtr();
  return OdDbBlockTableRecord::castFrom(viewport->ownerId().openObject(OdDbObject::kForRead).get());
}

// The layout of the block, open for read, or null.
OdDbLayoutPtr numbersLayoutOf(const OdDbBlockTableRecordPtr& block)
{
  if (block.isNull() || block->getLayoutId().isNull()) return OdDbLayoutPtr();
  return OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForRead).get());
}

// The viewport's position in the layout's viewport list (from 1), or -1.
OdInt16 numberIn(const OdDbLayout* layout, const OdDbViewport* viewport, bool skipErased)
{
  const OdDbObjectId self = viewport->objectId();
  // A stale list (read from a file, block just set) is the block's live viewports.
  OdArray<OdDbObjectId> ids = readImpl(layout)->m_viewports;
  if (ids.isEmpty()) layout->getViewportArray(ids);
  OdInt16 count = 0;
  for (const OdDbObjectId& id : ids) {
    if (skipErased && !live(id)) continue;
    ++count;
    if (id == self) return !skipErased && !live(id) ? OdInt16(-1) : count;
  }
  return -1;
}

// The stacking position of a viewport that is on and numbered: among the viewports that are on,
// in the activation order, up to MAXACTVP; -1 when it is not among them.
OdInt16 statusIn(const OdDbLayout* layout, const OdDbViewport* viewport)
{
  const OdDbDatabase* db = viewport->database();
  const int most = db ? db->getMAXACTVP() : 64;
  OdArray<OdDbObjectId> order = readImpl(layout)->m_activation;
  // Lists not built yet: the viewport list stands for the activation order.
  bool any = false;
  for (const OdDbObjectId& id : order) any = any || live(id);
  if (!any) layout->getViewportArray(order);
  const OdDbObjectId self = viewport->objectId();
  int position = 1;
  for (const OdDbObjectId& id : order) {
    if (position > most) break;
    if (!live(id)) continue;
    if (id == self) return OdInt16(position);
    // One that does not open now (open for write elsewhere) counts as on.
    OdDbObjectPtr object;
    if (id.openObjectResult(object, OdDbObject::kForRead) != eOk) {
      ++position;
      continue;
    }
    OdDbViewportPtr other = OdDbViewport::castFrom(object.get());
    if (!other.isNull() && other->isOn()) ++position;
  }
  return -1;
}
}  // namespace

void odDbViewportFileNumbers(const OdDbViewport* viewport, OdInt16& number, OdInt16& status)
{
  number = -1;
  status = 0;
  OdDbBlockTableRecordPtr block = blockOf(viewport);
  if (block.isNull()) return;
  if (!block->getLayoutId().isNull()) {
    OdDbLayoutPtr layout = numbersLayoutOf(block);
    if (layout.isNull()) return;
    number = numberIn(layout.get(), viewport, true);
    if (number > 0 && viewport->isOn()) status = statusIn(layout.get(), viewport);
    return;
  }
  // A block without a layout numbers its viewports by their position among its entities.
  OdInt16 position = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true)) {
    const OdDbObjectId id = it->objectId();
    if (id != viewport->objectId()) {
      OdDbObjectPtr object;
      if (id.openObjectResult(object, OdDbObject::kForRead) == eOk && OdDbViewport::castFrom(object.get()).isNull()) continue;
    }
    ++position;
    if (id != viewport->objectId()) continue;
    number = position;
    status = viewport->isOn() ? position : OdInt16(0);
    return;
  }
}

OdInt16 odDbLayoutViewportNumber(const OdDbViewport* viewport, bool skipErased)
{
  OdDbLayoutPtr layout = numbersLayoutOf(blockOf(viewport));
  return layout.isNull() ? OdInt16(-1) : numberIn(layout.get(), viewport, skipErased);
}

OdInt16 odDbLayoutViewportStatus(const OdDbViewport* viewport)
{
  if (!viewport || !viewport->isOn()) return 0;
  OdDbLayoutPtr layout = numbersLayoutOf(blockOf(viewport));
  if (layout.isNull() || numberIn(layout.get(), viewport, true) < 1) return 0;
  return statusIn(layout.get(), viewport);
}
