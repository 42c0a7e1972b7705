// Colour, layer and visibility converters: entities of model space on frozen or switched-off
// layers removed, colour indices mapped through the settings' pen map, a layer renamed.
#include "commands/presave/block_walk.h"
#include "commands/presave/presave_converters.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

namespace {
// Removes, recolours or moves entities according to their layer or colour, using the shared block
// and table walks. Those walks open each entity for write and have stepped past it already, which
// is why a callback may erase the entity it holds. Layer "0" is recognised by the id kept in the
// pass state, so that id must be set before invisible entities are removed in mode 2 or layer "0"
// is renamed. A layer that does not open is treated as visible by the removal, and its entities
// stay.
OdDbLayerTableRecordPtr layerOf(const OdDbEntity* entity)
{
  return OdDbLayerTableRecord::castFrom(entity->layerId().openObject(OdDbObject::kForRead).get());
}

// Mode 2: a reference on a layer that is only off stays while its block holds an entity on
// a layer other than "0" that is not frozen and is on, or is off but holds a block reference.
bool blockShowsSomething(const OdDbBlockReference* reference)
{
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::castFrom(reference->blockTableRecord().openObject(OdDbObject::kForRead).get());
  // A block that does not open shows nothing, so in mode 2 its reference is removed.
  if (block.isNull()) return false;
  const OdDbObjectId layerZero = presave_pass_state().layerZero;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForRead);
    // Entities on layer "0" take on the layer of the reference that shows them, so they are hidden
    // along with it and do not count.
    if (entity.isNull() || entity->layerId() == layerZero) continue;
    OdDbLayerTableRecordPtr layer = layerOf(entity.get());
    if (layer.isNull() || layer->isFrozen()) continue;
    // A nested reference on an off layer counts as visible without a look into its own block; a
    // line on that layer does not.
    if (!layer->isOff() || is_kind(entity.get(), OdDbBlockReference::desc())) return true;
  }
  return false;
}

// The colour index of the colour through the map: -1 when it stays.
int mappedIndex(const OdCmColor& colour, const int* penMap)
{
  const int index = colour.colorIndex();
  // Only 1 to 255 are looked up, so the map needs 256 entries. By-block (0) and by-layer (256)
  // stay as they are. With penMap[1] = 7 index 1 gives 7; with penMap[3] = 3 index 3 gives -1 and
  // nothing is written.
  if (index < 1 || index > 255 || penMap[index] == index) return -1;
  return penMap[index];
}

void mapEntityColour(OdDbEntity* entity, const int* penMap)
{
  const int mapped = mappedIndex(entity->color(), penMap);
  // Entities accept a wider range than layers do: a map entry of 0 or 256 turns the entity to
  // by-block or by-layer.
  if (mapped >= 0 && mapped <= 257) entity->setColorIndex(OdUInt16(mapped), true);
}
}  // namespace

void remove_invisible_entities(OdDbDatabase* database, int mode)
{
  OdDbBlockTableRecordPtr model = open_model_space(database);
  if (model.isNull()) return;
  walk_entities(model.get(), [mode](OdDbEntity* entity) {
    OdDbLayerTableRecordPtr layer = layerOf(entity);
    if (layer.isNull() || (!layer->isFrozen() && !layer->isOff())) return 0;
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity);
    // On a frozen layer everything goes, references included. On a layer that is only off, plain
    // entities go, while a reference stays unless mode is 2 and its block shows nothing.
    if (!reference.isNull() && !layer->isFrozen() && (mode != 2 || blockShowsSomething(reference.get())))
      return 0;
    entity->erase(true);
    return 1;
  });
}

void map_pen_colours(OdDbDatabase* database, const int* penMap)
{
  if (!penMap) return;
  walk_table_records(database->getLayerTableId(), [penMap](OdDbObject* object) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(object);
    if (layer.isNull()) return;
    const int mapped = mappedIndex(layer->color(), penMap);
    // A layer needs a colour of its own, so map entries outside 1 to 255 are ignored here.
    if (mapped >= 1 && mapped <= 255) layer->setColorIndex(OdInt16(mapped));
  });
  walk_blocks(
      database,
      [penMap](OdDbBlockTableRecord* block) {
        return walk_entities(block, [penMap](OdDbEntity* entity) {
          if (entity->ownerId().isNull()) return 0;
          mapEntityColour(entity, penMap);
          OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity);
          // Tables derive from block references and would pass the cast; their own colour is
          // already mapped above, and they are left out of the attribute pass.
          if (reference.isNull() || is_kind_named(entity, u"AcDbTable")) return 0;
          // Attributes belong to their reference and not to the block's entity list, so the entity
          // walk does not reach them.
          for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
            OdDbEntityPtr attribute = it->entity(OdDbObject::kForWrite);
            if (!attribute.isNull()) mapEntityColour(attribute.get(), penMap);
          }
          return 0;
        });
      },
      OdDbObject::kForWrite);
}

int rename_layer(OdDbDatabase* database, const OdString& oldName, const OdString& newName)
{
  if (oldName.compareNoCase(u"0") != 0) {
    bool renamed = false;
    walk_table_records(database->getLayerTableId(), [&](OdDbObject* object) {
      OdDbSymbolTableRecordPtr layer = OdDbSymbolTableRecord::castFrom(object);
      // The walk cannot be stopped early, so the flag makes the remaining records pass by once the
      // first match is renamed.
      if (renamed || layer.isNull() || layer->getName().compareNoCase(oldName) != 0) return;
      layer->setName(newName);
      renamed = true;
    });
    return 1;
  }
  // Layer "0" stays: a new layer takes everything that lies on it.
  OdDbSymbolTablePtr layers =
      OdDbSymbolTable::castFrom(database->getLayerTableId().openObjectOrThrow(OdDbObject::kForWrite).get());
  if (layers.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(newName);
  // The new layer gets its id by joining the table, and entities can be moved to it only after
  // that.
  const OdDbObjectId newLayer = layers->add(layer.get());
  const OdDbObjectId layerZero = presave_pass_state().layerZero;
  // Blocks are opened for read, which is enough: walk_entities opens the entities for write
  // itself, and no entity is added or erased.
  walk_blocks(database, [&](OdDbBlockTableRecord* block) {
    return walk_entities(block, [&](OdDbEntity* entity) {
      if (entity->layerId() != layerZero) return 0;
      entity->setLayer(newLayer, false, true);
      return 1;
    });
  });
  return 1;
}
