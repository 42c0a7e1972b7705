// OdGsSharedRefDefinition: a block's contents shared by references alike.
#include "graphics/gs/OdGsSharedRefDefinition.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsSubitemNode.h"

// Lets several block references use one set of block contents by wrapping a reference-counted
// inner implementation and passing drawing, selection and updates on to it. It adds its own record
// of which viewports are up to date, plus the extents and line weight of the last update.
// Questions about changed layers are answered by walking the entities' recordings, and the answers
// are kept for the length of one layer pass of the model. After destroy() there is no inner
// implementation, and the methods that use it do nothing or give an empty answer.
OdGsSharedRefDefinition::OdGsSharedRefDefinition(OdGsBaseModel& model, OdGsBlockReferenceNodeImpl* inner)
    : m_model(model), m_pImpl(inner)
{
  if (m_pImpl) m_pImpl->addRef();
}

OdGsSharedRefDefinition::~OdGsSharedRefDefinition()
{
  if (m_pImpl) m_pImpl->release();
}

OdUInt32 OdGsSharedRefDefinition::updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block,
                                                 OdGeExtents3d& extents, OdUInt32& maxLineweight)
{
  if (!m_pImpl) return 0;
  // The extents and line weight are kept as they stand after this call, so they include whatever
  // the caller had already put in them.
  const OdUInt32 flags = m_pImpl->updateSubitems(view, block, extents, maxLineweight);
  m_extents = extents;
  m_maxLineweight = maxLineweight;
  // An aborted regeneration may have covered only part of the block, so the viewport is not marked
  // valid then.
  if (!view.regenAbort()) {
    const OdUInt32 vp = OdUInt32(view.viewId());
    m_viewFlags.setAwareFlags(vp, flags);
    m_viewFlags.setViewportValid(true, vp);
  }
  return flags;
}

void OdGsSharedRefDefinition::display(OdGsBaseVectorizeView& view)
{
  if (m_pImpl) m_pImpl->display(view);
}

bool OdGsSharedRefDefinition::destroy()
{
  if (m_pImpl) {
    m_pImpl->destroy();
    m_pImpl->release();
    // Nulling the pointer keeps the destructor, or a second destroy(), from releasing the same
    // reference twice.
    m_pImpl = nullptr;
  }
  return false;
}

OdGsSubitemNode* OdGsSharedRefDefinition::subitem(OdDbStub* entityId) const
{
  return m_pImpl ? m_pImpl->subitem(entityId) : nullptr;
}

bool OdGsSharedRefDefinition::usesLayer(OdDbStub* layerId) const
{
  for (OdGsEntityNode* node = firstEntity(); node; node = odGsNextContent(*node))
    if (static_cast<OdGsSubitemNode*>(node)->recordings().usesLayer(layerId)) return true;
  return false;
}

// Gives the view's cache cell for the current pass: -1 is not yet known, 0 is no, 1 is yes. Null
// means the answer must not be cached, either because no pass is running or because the view has
// no slot.
OdInt8* OdGsSharedRefDefinition::passAnswer(const OdGsBaseVectorizeView& view) const
{
  const OdUInt64 pass = m_model.layerPass();
  if (pass == 0) return nullptr;
  // The first question of a new pass drops the answers of the old one, for all views at once.
  if (pass != m_answeredPass) {
    m_answeredPass = pass;
    m_contentsChanged.clear();
    m_usesChangedLayer = -1;
  }
  const int slot = m_model.viewSlot(&view, false);
  if (slot < 0) return nullptr;
  // Slot 2 with an empty list grows it to three cells, all -1. Growth may move the cells, so a
  // returned pointer is good only until the next call.
  if (size_t(slot) >= m_contentsChanged.size()) m_contentsChanged.resize(size_t(slot) + 1, -1);
  return &m_contentsChanged[size_t(slot)];
}

bool OdGsSharedRefDefinition::contentsChanged(const OdGsBaseVectorizeView& view) const
{
  OdInt8* answer = passAnswer(view);
  if (answer && *answer >= 0) return *answer != 0;
  const bool changed = OdGsBlockReferenceNodeImpl::layersChanged(view);
  if (answer) *answer = changed ? 1 : 0;
  return changed;
}

bool OdGsSharedRefDefinition::layersChanged(const OdGsBaseVectorizeView& view) const
{
  if (contentsChanged(view)) return true;
  // Within a pass (which contentsChanged began for the definition) the layers do not change.
  const bool inPass = m_model.layerPass() != 0;
  // This answer depends on the model's changed layers and not on the view, so one value serves all
  // views in the pass.
  if (inPass && m_usesChangedLayer >= 0) return m_usesChangedLayer != 0;
  bool uses = false;
  for (OdGsEntityNode* node = firstEntity(); node && !uses; node = odGsNextContent(*node))
    uses = static_cast<OdGsSubitemNode*>(node)->recordings().usesAnyLayer(m_model.changedLayers());
  if (inPass) m_usesChangedLayer = uses ? 1 : 0;
  return uses;
}

OdGsEntityNode* OdGsSharedRefDefinition::firstEntity() const { return m_pImpl ? m_pImpl->firstEntity() : nullptr; }

// The clone shares the inner implementation and takes its own reference to it, but starts with its
// own viewport flags and cached answers.
OdGsBlockReferenceNodeImpl* OdGsSharedRefDefinition::clone() const { return new OdGsSharedRefDefinition(m_model, m_pImpl); }

void OdGsSharedRefDefinition::playSubitems(OdGsBaseVectorizeView& view, int mode)
{
  if (m_pImpl) m_pImpl->playSubitems(view, mode);
}

bool OdGsSharedRefDefinition::select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape,
                                     bool check, int mode)
{
  return m_pImpl && m_pImpl->select(view, visitor, shape, check, mode);
}

bool OdGsSharedRefDefinition::invalidateViewCache(const OdGsBaseVectorizeView& view)
{
  // Only this definition's flag for the viewport is cleared; the inner implementation is not told.
  m_viewFlags.setViewportValid(false, OdUInt32(view.viewId()));
  return true;
}

void OdGsSharedRefDefinition::forgetView(const void* view)
{
  // The model still knows the view's viewport: it forgets it after its blocks forget the view.
  OdUInt32 vp = 0;
  if (m_model.viewportOf(view, vp)) m_viewFlags.setViewportValid(false, vp);
  if (m_pImpl) m_pImpl->forgetView(view);
}

bool OdGsSharedRefDefinition::forgetEntity(OdDbStub* entityId)
{
  // The contents are shared by all viewports, so losing an entity makes every one of them out of
  // date.
  m_viewFlags.clear();
  if (m_pImpl) m_pImpl->forgetEntity(entityId);
  return true;
}
