// OdDbBlockTableRecord drawing (the entities as nested drawables, once per block at a time)
// and extents under a transformation.
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/xref/OdDbXrefResolution.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiWorldDraw.h"

namespace
{

// Whether the drawable path of the draw holds the block (from the innermost level out).
bool onDrawPath(const OdGiCommonDraw* draw, const OdDbObjectId& id)
{
  for (const OdGiPathNode* node = draw->currentGiPath(); node; node = node->parent())
    if (node->persistentDrawableId() == id.stub()) return true;
  return false;
}

// Clears a state bit of the block when the scope ends, on a throw too.
struct StateBit
{
  OdDbBlockTableRecordImpl* d;
  OdUInt8 bit;
  ~StateBit() { d->setBlockFlag(bit, false); }
};
}  // namespace

void OdDbBlockTableRecord::drawEntities(OdGiCommonDraw* draw) const
{
  OdDbBlockTableRecordImpl* d = const_cast<OdDbBlockTableRecordImpl*>(readImpl(this));
  OdDbDatabase* contextDatabase = draw->context() ? dynamic_cast<OdDbDatabase*>(draw->context()->database()) : nullptr;
  OdDbDatabase* database = contextDatabase ? contextDatabase : d->database();
  // With locked opens several threads draw at once: only the path of this draw tells.
  const bool shared = database && OdDbAccess::threadMode(database) == 1;
  if (shared ? onDrawPath(draw, objectId()) : d->blockFlag(kOdDbBlockDrawing)) return;
  if (!shared) d->setBlockFlag(kOdDbBlockDrawing, true);
  StateBit guard{d, OdUInt8(shared ? 0 : kOdDbBlockDrawing)};

  const bool sorted = contextDatabase && draw->regenType() != kOdGiForExplode;
  OdGiGeometry& geometry = draw->rawGeometry();
  for (OdDbObjectIteratorPtr it = createEntityIterator(true, true, sorted); !it->done() && !draw->regenAbort();
       it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull()) continue;
    OdDbEntityDrawable nested(entity.get());
    geometry.draw(&nested);
  }
}

bool OdDbBlockTableRecord::worldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  // An external reference never loaded is loaded now, as when a reference to it is drawn.
  if (isFromExternalReference()) loadXrefForDrawing(this);
  drawEntities(worldDraw);
  return true;
}

OdResult odDbEntityExtentsUnder(const OdDbEntity* entity, const OdGeMatrix3d& xform, bool identity,
                                 OdGeExtents3d& extents)
{
  OdResult result = eInvalidExtents;
  if (const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(entity)) {
    result = reference->geomExtentsBestFit(extents, xform);
  } else if (identity) {
    result = entity->getGeomExtents(extents);
  } else {
    OdDbEntityPtr copy;
    result = entity->getTransformedCopy(xform, copy);
    if (result == eOk) result = copy.isNull() ? eInvalidExtents : copy->getGeomExtents(extents);
  }
  return result == eOk && !extents.isValidExtents() ? eInvalidExtents : result;
}

OdResult OdDbBlockTableRecordImpl::extentsUnder(const OdDbBlockTableRecord* self, const OdGeMatrix3d& xform,
                                                OdGeExtents3d& extents)
{
  if (blockFlag(kOdDbBlockExtents)) return eInvalidExtents;
  setBlockFlag(kOdDbBlockExtents, true);
  StateBit guard{this, kOdDbBlockExtents};
  const bool identity = xform.isEqualTo(OdGeMatrix3d::kIdentity);
  OdGeExtents3d found;
  bool any = false;
  for (OdDbObjectIteratorPtr it = self->createEntityIterator(true, true, false); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    OdGeExtents3d one;
    if (entity.isNull() || odDbEntityExtentsUnder(entity.get(), xform, identity, one) != eOk) continue;
    found.addExt(one);
    any = true;
  }
  // The answer is that of all entities together, as for the plain extents: an entity that
  // has none (a reference back into this block, say) leaves the others' extents standing
  // even when it comes last.
  if (!any) return eInvalidExtents;
  extents = found;
  return eOk;
}

OdResult OdDbBlockTableRecord::getGeomExtentsBestFit(OdGeExtents3d& extents, const OdGeMatrix3d& xform) const
{
  OdDbBlockTableRecordImpl* d = const_cast<OdDbBlockTableRecordImpl*>(readImpl(this));
  const OdResult result = d->extentsUnder(this, xform, extents);
  if (result == eOk && !d->m_origin.isEqualTo(OdGePoint3d::kOrigin)) {
    const OdGeVector3d shift = d->m_origin.asVector();
    extents.set(extents.minPoint() - shift, extents.maxPoint() - shift);
  }
  return result;
}
