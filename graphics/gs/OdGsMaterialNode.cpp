// OdGsMaterialNode: a material's cache node and the copy of its traits.
#include "graphics/gs/OdGsMaterialNode.h"
#include "graphics/conveyor/vectorizer/OdGiMaterialTraitsTaker.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "runtime/OdRxClass.h"
#include "runtime/gi/OdGiDrawable.h"

KIT_RX_DEFINE(OdGsMaterialNode, OdGsNode);

void OdGsMaterialNode::invalidate(OdGsContainerNode*, const void* view, OdUInt32)
{
  if (view) return;
  m_bDataValid = false;
  // The loaded and modified marks stay as they are; only a later loadData changes them.
  m_pRenderData.release();
}

bool OdGsMaterialNode::markLoaded(const void*)
{
  m_bModified = true;
  m_bLoadedInPass = true;
  return true;
}

bool OdGsMaterialNode::loadData(const void* view)
{
  // Cleared before the early returns, so a request answered from valid data, or one that fails,
  // does not count as a load.
  m_bLoadedInPass = false;
  if (m_bDataValid) return true;
  OdGiDrawablePtr material = baseModel() ? baseModel()->openDrawable(drawableId()) : OdGiDrawablePtr();
  // The previous traits stay in m_materialData, but m_bDataValid is still false, so the next call
  // tries again.
  if (material.isNull()) return false;
  OdGiMaterialTraitsTaker taker;
  material->dispatchSetAttributes(taker.drawableTraits());
  m_materialData = taker.data();
  // Set only after the copy is complete: an exception while the traits are taken leaves the data
  // marked not valid.
  m_bDataValid = true;
  markLoaded(view);
  return true;
}

void OdGsMaterialNode::setRenderData(OdRxObject* data)
{
  if (m_pRenderData.get() != data) m_pRenderData = data;
}

OdGsMaterialNode* OdGsMaterialNode::setPrevious(OdGsMaterialNode* node)
{
  OdGsMaterialNode* old = m_pPrev;
  m_pPrev = node;
  return old;
}

OdGsMaterialNode* OdGsMaterialNode::setNext(OdGsMaterialNode* node)
{
  OdGsMaterialNode* old = m_pNext;
  m_pNext = node;
  return old;
}
