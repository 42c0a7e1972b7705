// OdGsEntityNode: an entity's recordings, one per view, and its entries in the views' indexes.
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsContainerNode.h"

OdGsEntityNode::Metafile::~Metafile()
{
  for (DataElement* e = m_first.m_pNext; e;) {
    DataElement* next = e->m_pNext;
    delete e;
    e = next;
  }
}

bool OdGsEntityNode::Metafile::extents(OdGeExtents3d& e) const
{
  if (!m_hasWorld) return false;
  e = m_world;
  return true;
}

OdGsEntityNode::OdGsEntityNode(OdGsBaseModel* model, OdDbStub* entityId, OdGsContainerNode* container)
    : OdGsNode(model, entityId), m_pContainer(container)
{
  setFlags(kAttached | kArrayMode | kViewportMode, true);
}

OdGsEntityNode::~OdGsEntityNode()
{
  // A node that goes leaves its container's list.
  if (m_pContainer && hasFlags(kChild)) m_pContainer->unlinkChild(this);
  for (auto& m : m_metafiles)
    if (m) unindex(*m);
}

OdGsEntityNode::Metafile* OdGsEntityNode::slot(const void* view, bool create)
{
  OdGsBaseModel* model = baseModel();
  const int i = model ? model->viewSlot(view, create) : -1;
  if (i < 0) return nullptr;
  if (size_t(i) >= m_metafiles.size()) {
    if (!create) return nullptr;
    m_metafiles.resize(size_t(i) + 1);
  }
  std::unique_ptr<Metafile>& m = m_metafiles[size_t(i)];
  if (!m && create) {
    m = std::make_unique<Metafile>();
    m->m_view = view;
    m->m_pNode = this;
  }
  return m.get();
}

OdGsEntityNode::Metafile* OdGsEntityNode::metafile(const void* view) const
{
  return const_cast<OdGsEntityNode*>(this)->slot(view, false);
}

void OdGsEntityNode::unindex(Metafile& m)
{
  if (!m.m_indexed) return;
  m.m_indexed = false;
  if (OdSiSpatialIndex* index = m_pContainer ? m_pContainer->spatialIndex(m.m_view, false) : nullptr)
    index->remove(&m);
}

OdGiGeometryMetafile* OdGsEntityNode::metafileFor(const void* view, OdUInt64 epoch, const OdGeExtents3d** extents) const
{
  if (extents) *extents = nullptr;
  const Metafile* m = metafile(view);
  if (!m || m->m_epoch != epoch || m->m_first.m_pGeometry.isNull()) return nullptr;
  if (extents && m->m_bounded) *extents = &m->m_extents;
  return m->m_first.m_pGeometry.get();
}

void OdGsEntityNode::setMetafile(const void* view, OdUInt64 epoch, OdGiGeometryMetafile* metafile,
                                 const OdGeExtents3d* extents)
{
  Metafile& m = *slot(view, true);
  m.m_epoch = epoch;
  m.m_first.m_pGeometry = metafile;
  m.m_bounded = extents != nullptr;
  m.m_extents = extents ? *extents : OdGeExtents3d();
}

void OdGsEntityNode::setWorldExtents(const void* view, const OdGeExtents3d* extents)
{
  Metafile& m = *slot(view, true);
  // The index must not see the box change under it.
  unindex(m);
  m.m_hasWorld = extents != nullptr && extents->isValidExtents();
  m.m_world = m.m_hasWorld ? *extents : OdGeExtents3d();
  setFlags(kInIndex, false);
  updateExtents();
  if (!m.m_hasWorld || !m_pContainer) return;
  if (OdSiSpatialIndex* index = m_pContainer->spatialIndex(view, true)) {
    index->insert(&m);
    m.m_indexed = true;
    setFlags(kInIndex, true);
  }
}

bool OdGsEntityNode::worldExtents(const void* view, OdGeExtents3d& extents) const
{
  const Metafile* m = metafile(view);
  return m && m->extents(extents);
}

bool OdGsEntityNode::foundBy(const void* view, OdUInt64 stamp) const
{
  const Metafile* m = metafile(view);
  return m && m->m_stamp == stamp;
}

void OdGsEntityNode::markFound(OdSiEntity* entry, OdUInt64 stamp) { static_cast<Metafile*>(entry)->m_stamp = stamp; }

bool OdGsEntityNode::isFound(const OdSiEntity* entry, OdUInt64 stamp)
{
  return static_cast<const Metafile*>(entry)->m_stamp == stamp;
}

OdGsEntityNode* OdGsEntityNode::nodeOfEntry(OdSiEntity* entry) { return static_cast<Metafile*>(entry)->m_pNode; }

void OdGsEntityNode::invalidate(OdGsContainerNode* parent, const void* view, OdUInt32)
{
  if (view) {
    const int i = baseModel() ? baseModel()->viewSlot(view, false) : -1;
    if (i >= 0 && size_t(i) < m_metafiles.size() && m_metafiles[size_t(i)]) {
      unindex(*m_metafiles[size_t(i)]);
      m_metafiles[size_t(i)].reset();
      updateExtents();
    }
  } else {
    for (auto& m : m_metafiles)
      if (m) unindex(*m);
    m_metafiles.clear();
    setFlags(kInIndex, false);
    updateExtents();
  }
  if (parent) setFlags(kNotPersistent, true);
}

void OdGsEntityNode::forgetWorldExtents(const void* view)
{
  if (Metafile* m = slot(view, false)) {
    unindex(*m);
    m->m_hasWorld = false;
    updateExtents();
  }
}

void OdGsEntityNode::moveMetafilesTo(OdGsEntityNode& other)
{
  other.m_metafiles.swap(m_metafiles);
  for (auto& m : other.m_metafiles)
    if (m) m->m_pNode = &other;
  // The entries in the indexes stay where they are: they belong to the same container.
  other.m_pContainer = m_pContainer;
  other.setFlags(kInIndex, hasFlags(kInIndex));
  other.updateExtents();
  m_metafiles.clear();
  setFlags(kInIndex, false);
  updateExtents();
}

void OdGsEntityNode::updateExtents()
{
  m_extents = OdGeExtents3d();
  bool any = false;
  for (const auto& m : m_metafiles)
    if (m && m->m_hasWorld) {
      m_extents.addExt(m->m_world);
      any = true;
    }
  setFlags(kExtentsValid, any);
  const OdGePoint3d lo = m_extents.minPoint(), hi = m_extents.maxPoint();
  const double far = 1e10;
  setFlags(kExtentsOutOfRange, any && (lo.x < -far || lo.y < -far || lo.z < -far || hi.x > far || hi.y > far ||
                                       hi.z > far));
}

bool OdGsEntityNode::extents(OdGeExtents3d& ext) const
{
  if (!hasFlags(kExtentsValid) || hasFlags(kExtentsOutOfRange)) return false;
  ext = m_extents;
  return true;
}

bool OdGsEntityNode::extentsInView(const void* view, OdGeExtents3d& ext) const
{
  if (!view) return extents(ext);
  const Metafile* m = metafile(view);
  if (!m || !m->m_bounded) return false;
  ext = m->m_extents;
  return true;
}

OdUInt32 OdGsEntityNode::awareFlags(const void* view) const
{
  const Metafile* m = metafile(view);
  return m ? m->m_nAwareFlags : 0;
}

bool OdGsEntityNode::extentsUndefined() const { return !hasFlags(kExtentsValid); }
