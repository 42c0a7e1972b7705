// The small helpers of the graphics cache.
#include "graphics/gs/OdGsProbeTraits.h"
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
  OdDbStub* id = drawable ? drawable->id() : path.persistentDrawableId();
  return id ? model.entityNode(id, false) : nullptr;
}
