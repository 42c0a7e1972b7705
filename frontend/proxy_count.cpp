// The entities a save writes as proxy records.
#include "frontend/proxy_count.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbClassPresence.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbSurface.h"
#include "database/layouts/OdDbViewport.h"
#include "geometry/OdGeExtents3d.h"
#include "database/objects/OdDbProxyData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/text_utf8.h"

namespace
{
// Each entity of every block of the drawing, opened for read.
template <class Fn>
void forEachBlockEntity(OdDbDatabase* db, Fn visit)
{
  // The layouts' blocks are records of this table too, so model space and paper space are visited
  // with the ordinary blocks. A record that does not open as a block is passed over.
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (blocks.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) visit(e->objectId().openObject());
  }
}
}  // namespace

// The map comes back empty for a null database, for a release up to 18 and for a drawing without
// proxies, so the caller can't tell these cases apart.
std::map<std::string, int> proxies_of_save(OdDbDatabase* db, int saveType, int release)
{
  std::map<std::string, int> counts;
  if (!db || release <= 18) return counts;
  // A drawing without proxy entities is not walked: the walk opens every entity.
  if (!odDbMayHoldObjectsOf(db, OdDbProxyEntity::desc())) return counts;
  forEachBlockEntity(db, [&](const OdDbObjectPtr& object) {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(object.get());
    if (proxy.isNull()) return;
    const OdProxyStuff* data = proxy->proxyStuff();
    // Only DWG against DXF matters here: types 1 and 2 both ask as DXF. A proxy without data skips
    // this test and is counted.
    if (data && data->savesAsOriginal(release, saveType != 0, db)) return;
    const OdString name = proxy->originalDxfName();
    ++counts[name.isEmpty() ? std::string("ACAD_PROXY_ENTITY") : to_utf8(name)];
  });
  return counts;
}

// The limit differs from that of proxies_of_save: releases 17 and 18 give an empty map from both
// functions.
std::map<std::string, int> wire_forms_of_save(OdDbDatabase* db, int release)
{
  std::map<std::string, int> counts;
  if (!db || release > 16) return counts;
  // A drawing without bodies is not walked: the walk opens every entity.
  if (!odDbMayHoldObjectsOf(db, OdDb3dSolid::desc()) && !odDbMayHoldObjectsOf(db, OdDbRegion::desc()) &&
      !odDbMayHoldObjectsOf(db, OdDbBody::desc()) && !odDbMayHoldObjectsOf(db, OdDbSurface::desc()))
    return counts;
  forEachBlockEntity(db, [&](const OdDbObjectPtr& object) {
    // The casts accept derived classes too, while the count goes under the DXF name of the
    // entity's own class. An extruded surface is thus counted apart from a plain one.
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull() || (OdDb3dSolid::castFrom(entity.get()).isNull() && OdDbRegion::castFrom(entity.get()).isNull() &&
                            OdDbBody::castFrom(entity.get()).isNull() && OdDbSurface::castFrom(entity.get()).isNull()))
      return;
    // The wire form is what the entity draws: its edges give its extents; one without edges may
    // still draw its faces' meshes when taken apart.
    OdGeExtents3d extents;
    OdRxObjectPtrArray parts;
    // The entity is taken apart only when it gives no extents, which spares that work for most
    // bodies. The parts serve as proof that something is drawn and are released when the visit
    // ends.
    if (entity->getGeomExtents(extents) == eOk || (entity->explodeGeometry(parts) == eOk && !parts.isEmpty()))
      ++counts[to_utf8(entity->isA()->getDxfClassName())];
  });
  return counts;
}

// Walks the block table itself rather than through forEachBlockEntity, because it must judge each
// block before looking at its entities.
int viewports_in_layout_blocks_of_save(OdDbDatabase* db, int release)
{
  if (!db || release > 16) return 0;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (blocks.isNull()) return 0;
  int count = 0;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    // These two spaces are told by id, before the block is opened.
    if (id == db->getModelSpaceId() || id == db->getPaperSpaceId()) continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(id.openObject().get());
    // A block without a layout is an ordinary definition, whose viewports are not counted.
    if (block.isNull() || block->getLayoutId().isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step())
      if (!OdDbViewport::castFrom(e->objectId().openObject().get()).isNull()) ++count;
  }
  return count;
}
