// Draw-order tags ("D_O"): a block record says whether it has a draw order, each entity of
// such a block its position in it; explode results inherit their source's tag with their
// own position among the results, so a consumer of an older release can still sort them.
#include "commands/presave/block_walk.h"
#include "commands/presave/converters/xdata_chain.h"
#include "commands/presave/presave_converters.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/objects/OdDbSortentsTable.h"

namespace {
const OdChar* const kDrawOrderApp = u"D_O";
}  // namespace

int write_draw_order_tags(OdDbDatabase* database)
{
  presave_state& state = presave_pass_state();
  return walk_blocks(
      database,
      [&state](OdDbBlockTableRecord* block) {
        const bool sorted = !block->getSortentsTable(false).isNull();
        block->setXData(xdata_chain(kDrawOrderApp).int32(sorted ? 1 : 0).head());
        if (!sorted) return 0;
        int n = 0;
        for (OdDbObjectIteratorPtr it = block->newIterator(true, true, true); !it->done();
             it->step(true, true)) {
          OdDbObjectPtr entity = it->objectId().openObject(OdDbObject::kForWrite);
          if (entity.isNull() || entity->ownerId().isNull()) continue;
          entity->setXData(xdata_chain(kDrawOrderApp).int32(++n).head());
        }
        const OdString name = block->getName();
        if (name.compareNoCase(u"*MODEL_SPACE") == 0) state.drawOrderModel = true;
        if (name.compareNoCase(u"*PAPER_SPACE") == 0) state.drawOrderPaper = true;
        return n;
      },
      OdDbObject::kForWrite);
}

bool read_draw_order_tag(const OdDbEntity* entity)
{
  presave_state& state = presave_pass_state();
  if (!state.drawOrderApplied) return false;
  state.lastTag = draw_order_tag();
  OdResBufPtr item = entity->xData(kDrawOrderApp);
  if (item.isNull()) return false;
  int values[7];
  int count = 0;
  for (item = item->next(); !item.isNull() && count < 7; item = item->next())
    if (item->restype() == 1071) values[count++] = item->getInt32();
  if (count == 0) return false;
  state.lastTag.order = values[0];
  for (int pair = 0; pair < 3 && 2 + 2 * pair < count; ++pair) {
    state.lastTag.counts[pair] = values[1 + 2 * pair];
    state.lastTag.positions[pair] = values[2 + 2 * pair];
  }
  return state.lastTag.order > 0;
}

void copy_draw_order_tag(const OdArray<OdDbObjectId>& ids, const draw_order_tag& tag)
{
  const unsigned n = ids.length();
  for (unsigned k = 0; k < n; ++k) {
    OdDbObjectPtr entity = ids[k].openObjectOrThrow(OdDbObject::kForWrite);
    xdata_chain chain(kDrawOrderApp);
    chain.int32(tag.order);
    // At most two inherited levels, so an entity carries at most three pairs.
    for (int pair = 0; pair < 2; ++pair)
      if (tag.counts[pair] > 0) chain.int32(tag.counts[pair]).int32(tag.positions[pair]);
    if (n > 1) chain.int32(OdInt32(n)).int32(OdInt32(k + 1));
    entity->setXData(chain.head());
  }
}

int explode_with_draw_order(OdDbEntity* entity, OdDbBlockTableRecord* block)
{
  presave_state& state = presave_pass_state();
  const bool tagged = read_draw_order_tag(entity);
  const draw_order_tag tag = state.lastTag;
  state.explodeIds.clear();
  const OdResult result = entity->explodeToBlock(block, &state.explodeIds);
  if (tagged) copy_draw_order_tag(state.explodeIds, tag);
  return int(result);
}
