// The small helpers of the graphics cache.
#include "graphics/gs/OdGsProbeTraits.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "runtime/gi/OdGiDrawable.h"

// Answers the questions the cache has about a drawable. Giving out the probe's own m_material for
// the material class routes a drawable's material setters into it, and touched() reads the outcome
// later. The other functions classify light types and lead from a path node back to the model's
// node.
OdRxObject* OdGiMSTraits_Stub::queryProtocol(const OdRxClass* cls) const
{
  if (cls && cls == OdGiMaterialTraits::desc()) return const_cast<OdStaticRxObject<OdGiMaterialTraits_Stub>*>(&m_material);
  return OdGiDummySubEntityTraits::queryProtocol(cls);
}

bool odGsIsLightType(int drawableType)
{
  return drawableType == 1 || drawableType == 2 || drawableType == 3 || drawableType == 10;
}

PathNodeFromCache::PathNodeFromCache(const OdGiDrawable* drawable, const OdGiPathNode* parent)
    : m_pParent(parent), m_persistentId(drawable && drawable->isPersistent() ? drawable->id() : nullptr),
      m_pDrawable(drawable)
{
}

OdGsNode* odGsNodeForPathNode(const OdGiPathNode& path, OdGsBaseModel& model)
{
  const OdGiDrawable* drawable = path.transientDrawable();
  // Declared outside the block so that an opened drawable stays alive until nodeForDrawable has
  // used the raw pointer.
  OdSmartPtr<OdGiDrawable> opened;
  if (!drawable && path.persistentDrawableId()) {
    opened = model.openDrawable(path.persistentDrawableId());
    drawable = opened.get();
  }
  if (!drawable) return nullptr;
  const OdGiPathNode* parent = path.parent();
  return model.nodeForDrawable(*drawable, nullptr, parent ? parent->persistentDrawableId() : nullptr);
}
