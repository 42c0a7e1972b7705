// Copying the draw order of blocks along with their entities.
#include "database/core/clone/OdDbCopyDrawOrder.h"

#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSortentsTable.h"
#include "runtime/OdError.h"

// Works out which part of a source block's drawing order differs from its stored entity order, and
// gives the copies of that part the same relative order in the copy block. odDbCopyDrawOrders
// picks the copied blocks out of the map and runs odDbCopyDrawOrder on each pair. The owner test
// compares with the copy block's id, so both must run after the copies' owners have been
// translated.
void odDbCopyDrawOrder(OdDbIdMapping& map, const OdDbObjectId& sourceBlockId, const OdDbObjectId& copyBlockId)
{
  OdDbBlockTableRecordPtr source = OdDbBlockTableRecord::castFrom(sourceBlockId.openObject().get());
  if (source.isNull() || source->extensionDictionary().isNull()) return;
  // Looked up without making one: the source is only read.
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(source->extensionDictionary().openObject().get());
  if (dictionary.isNull()) return;
  OdDbSortentsTablePtr table = OdDbSortentsTable::castFrom(dictionary->getAt(OD_T("ACAD_SORTENTS")).openObject().get());
  if (table.isNull()) return;
  OdArray<OdDbObjectId> drawOrder;
  table->getFullDrawOrder(drawOrder);
  if (drawOrder.isEmpty()) return;
  std::vector<OdDbObjectId> entityOrder;
  for (OdDbObjectIteratorPtr it = source->newIterator(true, true); !it->done(); it->step(true, true))
    entityOrder.push_back(it->objectId());
  // Finds the first position where the two orders differ; what lies before it is left alone. With
  // draw order A C B D and entities A B C D, first becomes 1 and the copies of C, B and D are
  // ordered.
  unsigned first = 0;
  while (first < drawOrder.size() && first < entityOrder.size() && drawOrder[first] == entityOrder[first]) ++first;
  if (first == drawOrder.size()) return;  // drawn as stored: nothing to carry
  OdArray<OdDbObjectId> copies;
  for (unsigned i = first; i < drawOrder.size(); ++i) {
    OdDbIdMapEntry entry(drawOrder[i], OdDbObjectId());
    if (map.lookup(entry) && !entry.value().isNull() && !entry.value().isErased()) copies.append(entry.value());
  }
  if (copies.size() < 2) return;
  OdDbBlockTableRecordPtr copy = OdDbBlockTableRecord::castFrom(copyBlockId.openObject(OdDbObject::kForWrite).get());
  if (copy.isNull()) return;
  // Only copies that are entities of the copy block have a place to take.
  OdArray<OdDbObjectId> own;
  for (const OdDbObjectId& id : copies) {
    OdDbObjectPtr object = id.openObject();
    if (!object.isNull() && object->ownerId() == copyBlockId) own.append(id);
  }
  // Counted again because the owner test may have dropped some. A single entity has no relative
  // order, and leaving here keeps getSortentsTable(true) from making a table for nothing.
  if (own.size() < 2) return;
  copy->getSortentsTable(true)->setRelativeDrawOrder(own);
}

void odDbCopyDrawOrders(OdDbIdMapping& map, const OdDbObjectId& passOver)
{
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> blocks;
  for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    // The map's assign refuses null keys, so the default null passOver leaves out no block.
    if (!entry.isCloned() || entry.value().isNull() || entry.key() == passOver) continue;
    OdDbObjectPtr object = entry.key().openObject();
    if (!object.isNull() && OdDbBlockTableRecord::castFrom(object.get()).get())
      blocks.emplace_back(entry.key(), entry.value());
  }
  for (const auto& block : blocks) odDbCopyDrawOrder(map, block.first, block.second);
}
