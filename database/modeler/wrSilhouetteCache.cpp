/*
 * Keeps silhouette entries matched to viewports, which are named by object id in memory and by
 * place in viewport order in a file. bindViewports turns numbers into ids, once until the next
 * reset; numberByViewportOrder turns ids back into numbers and drops the entries left without one.
 * Both take the order from viewportsInOrder, so a number names the same viewport in both
 * directions while the viewports are unchanged. The flags nothingComputed and unbound decide
 * whether they do anything.
 */
#include "database/modeler/wrSilhouetteCache.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTable.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdError_NotThatKindOfClass.h"

bool wrSilhouette::matchesView(const OdGeVector3d& viewDirection, const OdGeVector3d& up, bool isPerspective) const
{
  const OdGeVector3d direction = cameraLocation - cameraTarget;
  if (direction.isZeroLength()) return false;
  const OdGeTolerance tol = {1e-7, 1e-7};
  // normalize changes a vector in place, hence the copies. The arguments are compared as given, so
  // they must already be unit vectors. Cameras at (0,0,10) and (0,0,2) aimed at the origin both
  // give (0,0,1).
  OdGeVector3d along = direction, upward = upVector;
  return along.normalize().isEqualTo(viewDirection, tol) && upward.normalize().isEqualTo(up, tol) &&
         perspective == isPerspective;
}

void wrSilhouetteCache::reset()
{
  nothingComputed = unbound = true;
  clear();
}

wrSilhouette* wrSilhouetteCache::findByViewport(const OdDbObjectId& id)
{
  if (id.isNull()) return nullptr;
  for (wrSilhouette& entry : *this)
    if (entry.viewportId == id) return &entry;
  return nullptr;
}

wrSilhouette* wrSilhouetteCache::findByNumber(OdInt64 number)
{
  for (wrSilhouette& entry : *this)
    if (entry.viewportNumber == number) return &entry;
  return nullptr;
}

void wrSilhouetteCache::transformBy(const OdGeMatrix3d& matrix)
{
  // The new matrix acts after the transform already held; the wires' points stay as they were
  // made.
  for (wrSilhouette& entry : *this) entry.transform.preMultBy(matrix);
}

void wrSilhouetteCache::setPrimitiveColor(OdUInt32 packedColor)
{
  for (wrSilhouette& entry : *this) {
    for (wrWire& wire : entry.wires) wire.color = OdInt32(packedColor);
    entry.coloursApplied = true;
  }
}

void wrSilhouetteCache::unnumberAll()
{
  for (wrSilhouette& entry : *this) entry.viewportNumber = -1;
}

void wrSilhouetteCache::removeUnnumbered()
{
  OdArray<wrSilhouette> kept;
  for (const wrSilhouette& entry : *this)
    if (entry.viewportNumber != -1) kept.append(entry);
  // Assigned through the base class, so only the entries change and the two flags keep their
  // values.
  static_cast<OdArray<wrSilhouette>&>(*this) = kept;
}

namespace {

// A checked cast of an opened object: OdError_NotThatKindOfClass when it is of another class.
template <class T>
OdSmartPtr<T> openedAs(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObjectOrThrow();
  OdSmartPtr<T> typed = T::castFrom(object.get());
  if (typed.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return typed;
}

// The id of the current space (model space with TILEMODE on, else paper space), null without
// one.
OdDbObjectId currentSpaceId(OdDbDatabase* db)
{
  return db->getTILEMODE() ? db->getModelSpaceId() : db->getPaperSpaceId();
}

// The viewports that count in viewport order: every live record of the viewport table for model
// space; for paper space the layout's viewports that are on and have a number above 0.
OdArray<OdDbObjectId> viewportsInOrder(OdDbDatabase* db, const OdDbObjectId& space)
{
  OdArray<OdDbObjectId> order;
  if (space == db->getModelSpaceId()) {
    OdDbSymbolTablePtr table = openedAs<OdDbViewportTable>(db->getViewportTableId());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) order.append(it->getRecordId());
    return order;
  }
  OdDbBlockTableRecordPtr block = openedAs<OdDbBlockTableRecord>(space);
  OdDbLayoutPtr layout = openedAs<OdDbLayout>(block->getLayoutId());
  OdArray<OdDbObjectId> all;
  layout->getViewportArray(all);
  for (const OdDbObjectId& id : all) {
    OdDbViewportPtr viewport = openedAs<OdDbViewport>(id);
    // A skipped viewport takes no place: with A on, B off and C on, C gets number 1.
    if (viewport->isOn() && viewport->number() > 0) order.append(id);
  }
  return order;
}

}  // namespace

void wrSilhouetteCache::bindViewports(OdDbDatabase* db)
{
  if (!unbound || !db) return;
  const OdDbObjectId space = currentSpaceId(db);
  if (space.isNull()) return;
  // Cleared only once a space is known, so a call made too early leaves the binding to a later
  // one.
  unbound = false;
  const OdArray<OdDbObjectId> order = viewportsInOrder(db, space);
  for (OdUInt32 n = 0; n < order.size(); ++n)
    if (wrSilhouette* entry = findByNumber(n)) entry->viewportId = order[n];
}

void wrSilhouetteCache::numberByViewportOrder(OdDbDatabase* db)
{
  if (nothingComputed || !db) return;
  // Must come before unnumberAll, which wipes the numbers that binding looks up.
  bindViewports(db);
  unnumberAll();
  const OdDbObjectId space = currentSpaceId(db);
  if (space.isNull()) return;
  const OdArray<OdDbObjectId> order = viewportsInOrder(db, space);
  // An entry whose viewport is not in the order keeps -1 and is removed below. With order A, B, C
  // and entries for A and C, the numbers become 0 and 2.
  for (OdUInt32 n = 0; n < order.size(); ++n)
    if (wrSilhouette* entry = findByViewport(order[n])) entry->viewportNumber = n;
  removeUnnumbered();
}
