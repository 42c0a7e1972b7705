// OdGsMaterialCache: a model's list of material nodes.
#include "graphics/gs/OdGsMaterialCache.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsMaterialNode.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdGsMaterialCache, OdRxObject);

OdGsMaterialCachePtr OdGsMaterialCache::create(OdGsBaseModel* model)
{
  // One null check below covers both an unregistered class and an instance that is not a cache.
  OdRxClass* cls = desc();
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  OdGsMaterialCachePtr cache = castFrom(made.get());
  if (cache.isNull()) throw OdError(eNotInitializedYet);
  cache->m_pModel = model;
  return cache;
}

OdDbStub* OdGsMaterialCache::resolved(OdDbStub* materialId) const
{
  return m_pModel ? m_pModel->resolvedId(materialId) : materialId;
}

OdGsMaterialNode* OdGsMaterialCache::findNode(OdDbStub* materialId) const
{
  materialId = resolved(materialId);
  // A null id starts the walk at null, so it cannot match a node whose drawable was cleared to
  // null.
  for (OdGsMaterialNode* node = materialId ? m_pFirst : nullptr; node; node = node->next())
    if (node->drawableId() == materialId) return node;
  return nullptr;
}

void OdGsMaterialCache::materialNode(const void* view, OdDbStub* materialId, bool quick)
{
  // The nodes hold their materials' own ids.
  materialId = resolved(materialId);
  if (!materialId) return;
  OdGsMaterialNode* node =
      m_pCurrent && m_pCurrent->drawableId() == materialId ? m_pCurrent : findNode(materialId);
  const bool made = !node;
  if (made) {
    node = m_pModel ? m_pModel->newMaterialNode(materialId) : nullptr;
    // The current node stays as it was when no node can be made.
    if (!node) return;
  } else if (quick) {
    m_pCurrent = node;
    return;
  }
  // Loading comes before linking, so an exception here leaves the list, the count and the current
  // node unchanged. The result is not checked: a node whose material does not open is still
  // listed, and a later request without quick tries to load it again.
  node->loadData(view);
  if (made) {
    node->setNext(m_pFirst);
    if (m_pFirst) m_pFirst->setPrevious(node);
    m_pFirst = node;
    ++m_nCount;
  }
  m_pCurrent = node;
}

void OdGsMaterialCache::removeNode(OdDbStub* materialId)
{
  OdGsMaterialNode* node = findNode(materialId);
  if (!node) return;
  // The setters answer the old links, so the node is detached and its neighbours are known in one
  // step.
  OdGsMaterialNode* prev = node->setPrevious(nullptr);
  OdGsMaterialNode* next = node->setNext(nullptr);
  if (prev)
    prev->setNext(next);
  else
    m_pFirst = next;
  if (next) next->setPrevious(prev);
  --m_nCount;
  // The model deletes the node: it is never handed out again.
  if (m_pCurrent == node) m_pCurrent = nullptr;
}

void OdGsMaterialCache::invalidateAll()
{
  // The null view makes each node drop its data; the nodes stay listed, and their next loadData
  // reads the traits again.
  for (OdGsMaterialNode* node = m_pFirst; node; node = node->next()) node->invalidate(nullptr, nullptr, 0);
}

void OdGsMaterialCache::clear()
{
  m_pFirst = nullptr;
  m_pCurrent = nullptr;
  m_nCount = 0;
}
