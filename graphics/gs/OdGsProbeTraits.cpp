// The small helpers of the graphics cache.
#include "graphics/gs/OdGsProbeTraits.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "runtime/gi/OdGiDrawable.h"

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

OdGsEntityNode* odGsNodeForPathNode(const OdGiPathNode& path, OdGsBaseModel& model)
{
  const OdGiDrawable* drawable = path.transientDrawable();
  OdSmartPtr<OdGiDrawable> opened;
  if (!drawable && path.persistentDrawableId() && model.indirectEntityAccessor()) {
    opened = model.indirectEntityAccessor()->openDrawable(path.persistentDrawableId());
    drawable = opened.get();
  }
  // The model keeps its entity nodes by object id: a drawable without one has none.
  OdDbStub* id = drawable ? drawable->id() : nullptr;
  if (!id) return nullptr;
  const OdGiPathNode* parent = path.parent();
  return model.entityNode(id, true, parent ? parent->persistentDrawableId() : nullptr);
}
