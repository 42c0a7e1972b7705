// EXPLODE: the selected entities replaced by their pieces in their owner block, keeping the
// block's draw order when DRAWORDERCTL asks for it; and the filter that lets the user select
// only what breaks into pieces.
#include "commands/db/DbCommands.h"

#include <cmath>
#include <map>
#include "commands/db/DbCommandsMessages.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/editor/OdEdSSetTracker.h"
#include "database/entities/OdDbEntity.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/selection/OdDbSelectionSetIterator.h"
#include "geometry/OdGeScale3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
class ExplodeFilter : public OdEdSSetTracker
{
public:
  explicit ExplodeFilter(OdInt16 explMode) : m_explMode(explMode) {}
  bool acceptsAppend(OdDbStub* id, const OdDbSelectionMethod*) override { return explodable(id); }
  bool acceptsRemove(OdDbStub* id, const OdDbSelectionMethod*) override { return explodable(id); }

private:
  // Whether the entity breaks into at least one piece (made in memory and dropped); with
  // EXPLMODE 0 a block reference must be scaled alike in every direction (mirrors pass).
  bool explodable(OdDbStub* id) const
  {
    OdDbObjectPtr object = OdDbObjectId(id).openObject(OdDbObject::kForRead);
    if (object.isNull()) return false;
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    if (m_explMode == 0) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
      if (reference.get()) {
        const OdGeScale3d scale = reference->scaleFactors();
        if (std::fabs(std::fabs(scale.sx) - std::fabs(scale.sy)) > 1e-10 ||
            std::fabs(std::fabs(scale.sy) - std::fabs(scale.sz)) > 1e-10)
          return false;
      }
    }
    OdRxObjectPtrArray pieces;
    entity->explode(pieces);
    return !pieces.isEmpty();
  }

  OdInt16 m_explMode;  // the EXPLMODE value when the command began
};

struct Record
{
  OdInt32 index = 0;            // non-selected entities before this one in its owner's order
  OdDbObjectId owner;
  OdArray<OdDbObjectId> pieces;  // filled while the order is kept
};

OdDbBlockTableRecordPtr openBlock(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  return block;
}
}  // namespace

void dbCommandExplode(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbDatabasePtr database = drawing->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  OdResBufPtr orderControl = odDbGetSysVarByName(database.get(), OdString(u"DRAWORDERCTL"));
  const OdInt8 drawOrderCtl = orderControl->restype() == 280 ? orderControl->getInt8() : OdInt8(orderControl->getInt16());
  bool keepOrder = drawOrderCtl > 1;
  OdStaticRxObject<ExplodeFilter> filter(odDbGetSysVarByName(database.get(), OdString(u"EXPLMODE"))->getInt16());
  OdDbSelectionSetPtr selection = io->select(OdString(), 16, nullptr, OdString(), &filter);

  std::map<OdDbStub*, Record> records;
  OdArray<OdDbObjectId> order;  // the selected ids with an owner, in selection order
  OdDbObjectId firstOwner;
  if (selection.get()) {
    for (const OdDbObjectId& id : selection->objectIdArray()) {
      OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
      const OdDbObjectId owner = object->ownerId();
      if (owner.isNull()) continue;
      if (firstOwner.isNull()) firstOwner = owner;
      else if (owner != firstOwner) keepOrder = false;
      if (records.count(id.stub())) continue;
      records[id.stub()].owner = owner;
      order.append(id);
    }
  }

  // Nothing selected has an owner: there is no draw order to keep (and no owner to open).
  if (firstOwner.isNull()) keepOrder = false;
  OdArray<OdDbObjectId> kept;  // the owner's entities that were not selected, in draw order
  OdArray<OdDbObjectId> byDrawOrder;  // the selected ones, in draw order
  if (keepOrder) {
    OdDbBlockTableRecordPtr owner = openBlock(firstOwner, OdDbObject::kForRead);
    for (OdDbObjectIteratorPtr it = owner->newIterator(true, true, true); !it->done(); it->step()) {
      auto found = records.find(it->objectId().stub());
      if (found == records.end()) {
        kept.append(it->objectId());
      } else {
        found->second.index = OdInt32(kept.size());
        byDrawOrder.append(it->objectId());
      }
    }
  }

  int tried = 0, exploded = 0;
  for (const OdDbObjectId& id : order) {
    Record& record = records[id.stub()];
    OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForWrite);
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    OdDbObjectPtr ownerObject = record.owner.openObject(OdDbObject::kForWrite);
    if (ownerObject.isNull()) continue;
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(ownerObject.get());
    if (owner.isNull()) throw OdError_NotThatKindOfClass(ownerObject->isA(), OdDbBlockTableRecord::desc());
    ++tried;
    if (entity->explodeToBlock(owner.get(), keepOrder ? &record.pieces : nullptr) == eOk) {
      ++exploded;
      entity->erase();
    } else {
      record.pieces.clear();
    }
  }

  if (keepOrder) {
    OdDbBlockTableRecordPtr owner = openBlock(firstOwner, OdDbObject::kForWrite);
    OdSmartPtr<OdDbSortentsTable> sortents = owner->getSortentsTable(true);
    // Last entity first, so that each group of pieces lands where its entity was.
    for (OdUInt32 i = byDrawOrder.size(); i-- > 0;) {
      const Record& record = records[byDrawOrder[i].stub()];
      OdUInt32 at = OdUInt32(record.index);
      for (const OdDbObjectId& piece : record.pieces) kept.insertAt(at++, piece);
    }
    if (sortents.get()) sortents->setRelativeDrawOrder(kept);
  }

  if (tried > 0 && exploded < tried) io->putString(odDbCommandsMessage(kMsgNotExploded, tried - exploded));
}
