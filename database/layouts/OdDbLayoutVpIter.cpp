// The walk over a layout's viewport list or activation list, in place: the iterator holds the
// layout (so its lists stay) and an index into the list.
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbEntity.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
class LayoutVpIter : public OdDbObjectIterator
{
public:
  LayoutVpIter(const OdDbLayout* layout, const OdArray<OdDbObjectId>* list) : m_layout(layout), m_pList(list) {}

  // The index goes to the first id whatever the direction asked; an erased first id is
  // stepped over in that direction.
  void start(bool atBeginning, bool skipErased) override
  {
    m_skipsErased = skipErased;
    m_index = 0;
    if (skipErased && !m_pList->isEmpty() && (*m_pList)[0].isErased()) step(atBeginning, skipErased);
  }
  // Unsigned: a step back from the first id ends the walk too.
  bool done() const override { return m_index >= m_pList->size(); }
  OdDbObjectId objectId() const override
  {
    if (done()) throw OdError_InvalidIndex();
    return (*m_pList)[m_index];
  }
  OdDbEntityPtr entity(OdDbObject::OpenMode mode, bool openErased) const override
  {
    return OdDbEntity::castFrom(objectId().openObject(mode, openErased).get());
  }
  void step(bool forward, bool skipErased) override
  {
    m_index += forward ? 1u : OdUInt32(-1);
    while (skipErased && !done() && (*m_pList)[m_index].isErased()) m_index += forward ? 1u : OdUInt32(-1);
  }
  bool seek(const OdDbObjectId& id) override
  {
    OdUInt32 found = 0;
    if (!m_pList->find(id, found)) return false;
    m_index = found;
    return true;
  }
  bool seek(const OdDbEntity* entity) override { return entity && seek(entity->objectId()); }

  // The first step of a new walk: to the list's first id (its last when starting at the
  // end), past an erased one in the start direction.
  void begin(bool atBeginning, bool skipErased)
  {
    m_skipsErased = skipErased;
    m_index = atBeginning || m_pList->isEmpty() ? 0u : m_pList->size() - 1;
    if (skipErased && !done() && (*m_pList)[m_index].isErased()) step(atBeginning, skipErased);
  }

private:
  OdDbLayoutPtr m_layout;  // keeps the layout, and with it the list
  const OdArray<OdDbObjectId>* m_pList;
  OdUInt32 m_index = 0;
};

OdDbObjectIteratorPtr walkOver(const OdDbLayout* layout, const OdArray<OdDbObjectId>& list)
{
  OdSmartPtr<LayoutVpIter> walk = OdRxObjectImpl<LayoutVpIter>::createObject(layout, &list);
  walk->begin(true, true);
  return OdDbObjectIteratorPtr(walk.get());
}
}  // namespace

OdDbObjectIteratorPtr OdDbLayoutImpl::newViewportIterator(const OdDbLayout* layout)
{
  layout->assertReadEnabled();
  OdDbLayoutImpl* impl = implOf(layout);
  impl->updateViewportLists();
  return walkOver(layout, impl->m_viewports);
}

OdDbObjectIteratorPtr OdDbLayoutImpl::newActivationIterator(const OdDbLayout* layout)
{
  layout->assertReadEnabled();
  OdDbLayoutImpl* impl = implOf(layout);
  impl->updateViewportLists();
  return walkOver(layout, impl->m_activation);
}
