// OdGsContainerDrawContext: the listing world draw of a container's drawable.
#include "graphics/gs/OdGsContainerDrawContext.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "runtime/gi/OdGiDrawable.h"

// Primitives drawn through the raw geometry must reach this context rather than the view, or the
// listing would miss them and not fail.
OdGiGeometry& OdGsContainerDrawContext::rawGeometry() const
{
  return const_cast<OdGsContainerDrawContext&>(*this);
}

OdGiRegenType OdGsContainerDrawContext::regenType() const { return m_pView->regenType(); }

bool OdGsContainerDrawContext::regenAbort() const { return m_pView->regenAbort(); }

OdGiSubEntityTraits& OdGsContainerDrawContext::subEntityTraits() const { return m_pView->subEntityTraits(); }

OdGiContext* OdGsContainerDrawContext::context() const { return m_pView->context(); }

OdUInt32 OdGsContainerDrawContext::numberOfIsolines() const { return m_pView->numberOfIsolines(); }

double OdGsContainerDrawContext::deviation(OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const
{
  return m_pView->deviation(type, pointOnCurve);
}

const OdGiPathNode* OdGsContainerDrawContext::currentGiPath() const { return m_pView->currentGiPath(); }

OdGiWorldGeometry& OdGsContainerDrawContext::geometry() const
{
  return const_cast<OdGsContainerDrawContext&>(*this);
}

// Null is ignored, and after a failure nothing more is passed to child(), since the list is
// already unusable. A drawable without a persistent id fails the listing, as does a false answer
// from child().
void OdGsContainerDrawContext::draw(const OdGiDrawable* drawable)
{
  if (!drawable || m_failed) return;
  OdDbStub* id = drawable->isPersistent() ? drawable->id() : nullptr;
  if (!id || !child(*drawable, id)) fail();
}

// Walks the path from the current node up through its parents. With block A drawing B, a reference
// to A met inside B is recursive, because A is found one step up. An id that resolves to no block
// is not.
bool OdGsContainerDrawContext::isRecursiveBlockReference(const OdGsBaseModel& model, OdDbStub* id) const
{
  OdDbStub* block = model.referencedBlock(id);
  if (!block) return false;
  for (const OdGiPathNode* node = currentGiPath(); node; node = node->parent())
    if (node->persistentDrawableId() == block) return true;
  return false;
}
