// OdGsSharedReferenceImpl: a reference on a shared definition, and the choice to share.
#include "graphics/gs/OdGsSharedReferenceImpl.h"
#include <cmath>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsSharedRefDefinition.h"
#include "graphics/gs/OdSiSelectVisitor.h"

// Lets many block references draw one definition, each under its own unit axes and origin.
// createSharedImpl finds or makes the definition in the block node's slot for the current key and
// wraps it in a reference object that holds a count on it. Display, play and selection push the
// placement on the view, pass the work to the definition and pop it again. An update reuses what a
// shared definition already knows for the viewport and brings its extents into the reference's
// frame, while selection takes its region the opposite way.
const OdSiShape& transformSelectionShape(const OdSiShape& shape, const OdGeMatrix3d& xfm,
                                         std::unique_ptr<OdSiShape>& copy)
{
  if (dynamic_cast<const OdSiOverallSpace*>(&shape) || dynamic_cast<const OdSiNoSpace*>(&shape)) return shape;
  copy.reset(shape.clone());
  if (!copy) return odSiOverallSpace();
  copy->transformBy(xfm);
  // The result refers to the object in copy, so the caller must keep copy alive for as long as it
  // uses the region.
  return *copy;
}

OdGsSharedReferenceImpl::OdGsSharedReferenceImpl(OdGsBaseModel& model, OdGsBlockReferenceNodeImpl* definition,
                                                 const OdGeVector3d axes[3], const OdGePoint3d& origin)
    : m_model(model), m_pDefinition(definition), m_xAxis(axes[0]), m_yAxis(axes[1]), m_zAxis(axes[2]), m_origin(origin)
{
  if (m_pDefinition) m_pDefinition->addRef();
}

OdGeMatrix3d OdGsSharedReferenceImpl::placement() const
{
  OdGeMatrix3d m;
  m.setCoordSystem(m_origin, m_xAxis, m_yAxis, m_zAxis);
  return m;
}

bool OdGsSharedReferenceImpl::releaseDefinition()
{
  if (m_pDefinition) m_pDefinition->release();
  // Cleared so that a later destroy, invalidate or the destructor does not give back the same
  // count twice. Without a definition the drawing and query methods do nothing or return null,
  // false or 0.
  m_pDefinition = nullptr;
  return false;
}

void OdGsSharedReferenceImpl::makeDefinitionPrivate()
{
  if (!m_pDefinition || m_pDefinition->numRefs() < 2) return;
  auto* shared = static_cast<OdGsSharedRefDefinition*>(m_pDefinition);
  // For a shared definition the inner contents are cloned and not the wrapper, so this reference
  // ends up on an unshared implementation and later updates run it directly. The clone is made
  // before the release, while the source is still held.
  OdGsBlockReferenceNodeImpl* copy =
      m_pDefinition->isSharedDefinition() && shared->inner() ? shared->inner()->clone() : m_pDefinition->clone();
  m_pDefinition->release();
  // No addRef here: the count the copy was made with is the one releaseDefinition gives back.
  m_pDefinition = copy;
}

OdUInt32 OdGsSharedReferenceImpl::updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block,
                                                 OdGeExtents3d& extents, OdUInt32& maxLineweight)
{
  if (!m_pDefinition) return 0;
  OdGeExtents3d local;
  OdUInt32 flags = 0;
  const OdUInt32 vp = OdUInt32(view.viewId());
  auto* shared = m_pDefinition->isSharedDefinition() ? static_cast<OdGsSharedRefDefinition*>(m_pDefinition) : nullptr;
  // While the viewport's entry is valid the contents are not walked again: of ten references on
  // one definition, the first updates it and the other nine only place its stored extents.
  if (shared && shared->viewFlags().isViewportValid(vp)) {
    flags = shared->viewFlags().awareFlags(vp);
    local = shared->extents();
    maxLineweight = shared->maxLineweight();
  } else {
    flags = m_pDefinition->updateSubitems(view, block, local, maxLineweight);
  }
  // The definition's extents in the reference's frame.
  if (local.isValidExtents()) {
    // Unturned x and y axes only shift the box: (0,0,0) to (2,1,0) at origin (10,5,0) becomes
    // (10,5,0) to (12,6,0). Otherwise the order of the tests matters: measureTurned runs last, and
    // on success has already set local, so transformBy is skipped; on failure local is unchanged
    // and is transformed whole.
    if (m_xAxis.isEqualTo(OdGeVector3d::kXAxis) && m_yAxis.isEqualTo(OdGeVector3d::kYAxis))
      local = OdGeExtents3d(local.minPoint() + m_origin.asVector(), local.maxPoint() + m_origin.asVector());
    else if (alongAnAxis(m_xAxis) || !view.replaysMetafiles() || !measureTurned(view, local))
      local.transformBy(placement());
    extents.addExt(local);
  }
  return flags;
}

bool OdGsSharedReferenceImpl::alongAnAxis(const OdGeVector3d& axis)
{
  const auto unit = [](double c) { return std::fabs(std::fabs(c) - 1.0) <= 1e-10; };
  return unit(axis.x) || unit(axis.y) || unit(axis.z);
}

// Turned contents grow a box transformed whole: the contents played under the placement are
// measured instead, with the view's replay output untransformed, given back also on a throw.
bool OdGsSharedReferenceImpl::measureTurned(OdGsBaseVectorizeView& view, OdGeExtents3d& extents)
{
  struct Output
  {
    OdGsBaseVectorizeView& view;
    const OdGeMatrix3d saved;
    ~Output() { view.setOutputTransform(saved); }
  } output{view, view.outputTransform()};
  view.setOutputTransform(OdGeMatrix3d::kIdentity);
  OdGeExtents3d measured;
  const auto play = [&] { playSubitems(view, 2); };
  if (!view.measureModelSide(m_model.extentsAccumulator(), play, measured)) return false;
  // playSubitems pushed the placement, so the measured box is already in the reference's frame and
  // must not be transformed again. For a line from (0,0) to (1,1) turned by 45 degrees it has no
  // width, where the transformed box would be about 1.41 wide.
  extents = measured;
  return true;
}

// The definition's work under the reference's placement: pushed on the view's geometry and
// told to the view with the purpose, popped again also when the work throws.
template <class Work>
void OdGsSharedReferenceImpl::underPlacement(OdGsBaseVectorizeView& view, int purpose, Work work)
{
  const OdGeMatrix3d xfm = placement();
  view.pushModelTransform(xfm);
  view.pushOutputTransform(xfm, purpose);
  struct Pop
  {
    OdGsBaseVectorizeView& view;
    int purpose;
    ~Pop()
    {
      // Undone in the reverse order of the pushes, and with the same purpose as the push.
      view.popOutputTransform(purpose);
      view.popModelTransform();
    }
  } pop{view, purpose};
  work();
}

void OdGsSharedReferenceImpl::display(OdGsBaseVectorizeView& view)
{
  if (m_pDefinition) underPlacement(view, 1, [&] { m_pDefinition->display(view); });
}

OdGsSubitemNode* OdGsSharedReferenceImpl::subitem(OdDbStub* entityId) const
{
  return m_pDefinition ? m_pDefinition->subitem(entityId) : nullptr;
}

OdGsEntityNode* OdGsSharedReferenceImpl::firstEntity() const
{
  return m_pDefinition ? m_pDefinition->firstEntity() : nullptr;
}

OdGsBlockReferenceNodeImpl* OdGsSharedReferenceImpl::clone() const
{
  const OdGeVector3d axes[3] = {m_xAxis, m_yAxis, m_zAxis};
  // The copy shares the definition, on which the constructor takes another count; the contents are
  // split only by makeDefinitionPrivate.
  return new OdGsSharedReferenceImpl(m_model, m_pDefinition, axes, m_origin);
}

void OdGsSharedReferenceImpl::playSubitems(OdGsBaseVectorizeView& view, int mode)
{
  if (m_pDefinition) underPlacement(view, 1, [&] { m_pDefinition->playSubitems(view, mode); });
}

bool OdGsSharedReferenceImpl::select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape,
                                     bool check, int mode)
{
  if (!m_pDefinition) return false;
  bool answer = false;
  underPlacement(view, 5, [&] {
    // The region in the definition's frame.
    std::unique_ptr<OdSiShape> copy;
    // The shape arrives in the frame around the reference, so the inverse placement is applied
    // once to the region instead of moving the contents. With unturned axes and origin (10,0,0), a
    // region around x = 12 is tested around x = 2.
    const OdSiShape& region = transformSelectionShape(shape, placement().inverse(), copy);
    answer = m_pDefinition->select(view, visitor, region, check, mode);
  });
  return answer;
}

bool OdGsSharedReferenceImpl::layersChanged(const OdGsBaseVectorizeView& view) const
{
  if (!m_pDefinition) return false;
  if (m_pDefinition->isSharedDefinition()) return static_cast<const OdGsSharedRefDefinition*>(m_pDefinition)->contentsChanged(view);
  return m_pDefinition->layersChanged(view);
}

bool OdGsSharedReferenceImpl::invalidateViewCache(const OdGsBaseVectorizeView& view)
{
  // On a shared definition this reaches all its references: the first one updated afterwards walks
  // the contents again.
  return m_pDefinition ? m_pDefinition->invalidateViewCache(view) : false;
}

OdGsBlockReferenceNodeImpl* createSharedImpl(OdGsBaseVectorizeView& view, OdGsBaseModel& model,
                                             const OdGiDrawable* reference, OdGsBlockNode& blockNode)
{
  // Contents cut by this reference's clip boundary could not serve references placed elsewhere.
  if (view.modelToViewProc().isClipping()) return nullptr;
  OdGePoint3d origin;
  OdGeVector3d axes[3];
  double scale[3];
  // The axis lengths go into the key, the unit axes and origin into the reference. Two references
  // at scale 2 with different rotations can thus share, while one at scale 3 needs another
  // definition.
  if (!odGsSplitPlacement(view.getModelToWorldTransform(), origin, axes, scale)) return nullptr;
  const OdGsSharedRefKey key(view.effectiveTraits(), view.context() && view.context()->plotGeneration(), scale);
  // A reference to the block node's own pointer: the assignment below is what enters a new
  // definition there for later references with an equal key.
  OdGsSharedRefDefinition*& definition = blockNode.definitionSlot(key);
  if (!definition) {
    OdGsBlockReferenceNodeImpl* inner = createBlockReferenceImpl(model, reference);
    definition = new OdGsSharedRefDefinition(model, inner);
    // The definition has taken its own count on inner, so the one from creation is given back
    // here.
    inner->release();
  }
  return new OdGsSharedReferenceImpl(model, definition, axes, origin);
}
