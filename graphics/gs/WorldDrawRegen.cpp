// WorldDrawRegen: the listing of a block's contents.
#include "graphics/gs/WorldDrawRegen.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForAttributeDef.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlock.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "runtime/gi/OdGiDrawable.h"

// The view, the model and the container are borrowed and must outlive the listing. The block's id
// is kept so that draw can spot a reference back to the same block; the visit is moved in and
// called once for each drawable that passes draw.
WorldDrawRegen::WorldDrawRegen(OdGsBaseVectorizeView& view, OdGsBaseModel& model, OdDbStub* blockId,
                               OdGsContainerNode* container, std::function<void(const OdGiDrawable&)> visit)
    : OdGsContainerDrawContext(&view),
      m_view(view),
      m_model(model),
      m_blockId(blockId),
      m_pContainer(container),
      m_visit(std::move(visit))
{
}

void WorldDrawRegen::draw(const OdGiDrawable* drawable)
{
  // Once the context has failed, nothing more reaches the visit, even if the caller goes on
  // drawing.
  if (!drawable || failed()) return;
  if (OdGiIndirectEntityAccessor* accessor = m_model.indirectEntityAccessor()) {
    const auto* definition = static_cast<const OdGiIndirectEntityDataForAttributeDef*>(
        accessor->getData(drawable, OdGiIndirectEntityAccessor::kAttributeDefinition));
    // No data from the accessor means the drawable is no attribute definition, so it passes on to
    // the recursion test.
    if (definition && !definition->isConstant(drawable)) return;
  }
  // This test has to come before the visit: a child made for a self-reference would list the same
  // block again without end.
  if (::isRecursiveBlockReference(m_view, *drawable, m_model, m_blockId)) return;
  m_visit(*drawable);
}

void WorldDrawRegen::listBlock(const OdGiDrawable& block)
{
  OdGiIndirectEntityAccessor* accessor = m_model.indirectEntityAccessor();
  const auto* data = accessor ? static_cast<const OdGiIndirectEntityDataForBlock*>(
                                    accessor->getData(&block, OdGiIndirectEntityAccessor::kBlockTableRecord))
                              : nullptr;
  // Without an accessor or block data there is no iterator, and the block lists as empty.
  OdGiIndirectEntityDataForBlock::ObjectIteratorPtr it =
      data ? data->newObjectIterator(&block, true) : nullptr;
  if (!it) return;
  // Abort and failure are tested before each entity, so a stopped listing leaves the visit with
  // the first part of the block.
  for (it->start(); !it->done() && !regenAbort() && !failed(); it->step()) {
    OdSmartPtr<OdGiDrawable> entity = it->object();
    if (!entity.isNull()) draw(entity.get());
  }
}

OdGsSubitemNode* WorldDrawRegen::childNodeFor(const OdGiDrawable& drawable) const
{
  return findOrCreateSubitemNode(drawable, m_model, m_pContainer);
}
