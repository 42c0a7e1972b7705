// The mapper items of rendering devices.
#include "graphics/gi/materials/OdGiMapperItem.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// The map of a channel: 0 diffuse, then specular, reflection, opacity, bump, refraction, normal.
const OdGiMaterialMap& channelMap(const OdGiMaterialTraitsData& data, int channel)
{
  // The default branch serves channel 6 and also any number outside 0 to 5, so a wrong channel
  // number silently reads the normal map.
  switch (channel) {
  case 0: return data.m_diffuseMap;
  case 1: return data.m_specularMap;
  case 2: return data.m_reflectionMap;
  case 3: return data.m_opacityMap;
  case 4: return data.m_bumpMap;
  case 5: return data.m_refractionMap;
  default: return data.m_normalMap;
  }
}

// Creates the entry through its registered class, so this code needs no concrete entry type. A
// missing class and an instance of the wrong kind both end in the same exception, so callers never
// receive null.
OdGiMapperItemEntryPtr newEntry()
{
  OdRxClass* cls = OdGiMapperItemEntry::desc();
  OdGiMapperItemEntryPtr entry = cls ? OdGiMapperItemEntry::castFrom(cls->createInstance().get()) : OdGiMapperItemEntryPtr();
  if (entry.isNull()) throw OdError(eNotInitializedYet);
  return entry;
}

// One channel's entry after a material: made or dropped by the channel's flag.
void applyChannel(OdGiMapperItemEntryPtr& entry, int channel, const OdGiMapperData* entity,
                  const OdGiMaterialTraitsData& material, const OdGeMatrix3d* autoTransform)
{
  // The bit position equals the channel number: channel 0 tests 1, channel 4 tests 16. A cleared
  // bit drops the entry, and the null pointer then marks the channel as unmapped everywhere below.
  if (!(material.m_channelFlags & (1 << channel))) {
    entry.release();
    return;
  }
  // An existing entry is reused, so pointers handed out earlier by entry() or channelEntry() see
  // the new mapping too.
  if (entry.isNull()) entry = newEntry();
  const OdGiMapperData& record = channelMap(material, channel).mapper();
  // Both the entity mapper and the automatic transform are optional, and each combination has its
  // own overload. The material's mapper takes part in all four.
  if (entity && autoTransform)
    entry->setMapper(*entity, record, *autoTransform);
  else if (entity)
    entry->setMapper(*entity, record);
  else if (autoTransform)
    entry->setMapper(record, *autoTransform);
  else
    entry->setMapper(record);
  entry->updateTransforms();
}

// A copy of the entry made through its class, or null.
OdGiMapperItemEntryPtr cloneOf(const OdGiMapperItemEntryPtr& entry)
{
  // An unmapped channel copies as unmapped. Otherwise the entry is cloned rather than shared, so
  // later setters on the copy do not move the source's mapping.
  if (entry.isNull()) return entry;
  return OdGiMapperItemEntry::castFrom(entry->clone().get());
}

// Holds the diffuse entry together with the inputs of the last setMapping call, so a caller can
// ask whether a mapping is already in place before setting it again. Setters reach the entry only
// if it exists and, for most of them, only if its mapping uses that kind of input.
class OdGiMapperItemImpl : public OdGiMapperItem
{
public:
  void setMaterialMapper(const OdGiMapperData* entity, const OdGiMaterialTraitsData& material,
                         const OdGeMatrix3d* autoTransform) override
  {
    // Changes the entry only. The remembered entity mapper, key and matrix stay as they were, so
    // isSameMapping still answers for the last setMapping call.
    applyChannel(m_entry, 0, entity, material, autoTransform);
  }
  OdGiMapperItemEntryPtr entry() const override { return m_entry; }
  void setMapping(const OdGiMapperData* entity, const OdGiMaterialTraitsData& material, const OdGeMatrix3d* matrix,
                  OdUInt32 key) override
  {
    setMaterialMapper(entity, material, matrix);
    // Without an entity mapper the old m_entity value is left in place; the flag is what keeps
    // isSameMapping from comparing against it.
    m_hasEntity = entity != nullptr;
    if (entity) m_entity = *entity;
    m_key = key;
    // A null matrix is remembered as identity, so isSameMatrix with an identity matrix then
    // answers true.
    m_matrix = matrix ? *matrix : OdGeMatrix3d::kIdentity;
  }
  void setModelMatrix(const OdGeMatrix3d& matrix, bool update) override
  {
    // Leaving early also keeps m_matrix unchanged and skips the update, even when update is true.
    // A caller that postpones updates must therefore end with a setter that this entry accepts.
    if (m_entry.isNull() || !m_entry->usesModelMatrix()) return;
    m_entry->setAutoModelMatrix(matrix);
    if (update) m_entry->updateTransforms();
    // The model and object setters share this one field, so for an entry that uses both, the last
    // call wins.
    m_matrix = matrix;
  }
  void setObjectExtents(const OdGeExtents3d& extents, bool update) override
  {
    if (m_entry.isNull() || !m_entry->usesObjectMatrix()) return;
    m_entry->setAutoObjectExtents(extents);
    if (update) m_entry->updateTransforms();
    // The entry derives the matrix from the extents, so it is read back for later isSameMatrix
    // calls to compare with the one in use.
    m_matrix = m_entry->autoObjectMatrix();
  }
  void setObjectExtents(OdUInt32 count, const OdGePoint3d* points, bool update) override
  {
    if (m_entry.isNull() || !m_entry->usesObjectMatrix()) return;
    m_entry->setAutoObjectExtents(count, points);
    if (update) m_entry->updateTransforms();
    m_matrix = m_entry->autoObjectMatrix();
  }
  void setObjectMatrix(const OdGeMatrix3d& matrix, bool update) override
  {
    if (m_entry.isNull() || !m_entry->usesObjectMatrix()) return;
    m_entry->setAutoObjectMatrix(matrix);
    if (update) m_entry->updateTransforms();
    m_matrix = matrix;
  }
  void setBaseTransform(const OdGeMatrix3d& matrix, bool update) override
  {
    // The base transform applies whatever the mapping uses, and it is not recorded in m_matrix, so
    // the isSame queries do not notice it.
    if (m_entry.isNull()) return;
    m_entry->setBaseTransform(matrix);
    if (update) m_entry->updateTransforms();
  }
  bool isSameMatrix(const OdGeMatrix3d& matrix) const override { return m_matrix.isEqualTo(matrix); }
  bool isSameMapping(const OdGiMapperData* entity, OdUInt32 key, const OdGeMatrix3d* matrix) const override
  {
    // Presence must match as well as value: a mapping set with an entity mapper differs from a
    // query with null, and the reverse.
    const bool sameEntity = m_hasEntity ? (entity && *entity == m_entity) : entity == nullptr;
    // A null matrix here means "do not compare", not identity. After a mapping with key 5 and some
    // matrix M, asking with key 5 and null matches, while asking with another matrix does not.
    return sameEntity && key == m_key && (!matrix || isSameMatrix(*matrix));
  }
  bool isSameKey(OdUInt32 key) const override { return key == m_key; }
  // A missing entry answers true here but false in the four queries below. This lets an unmapped
  // diffuse channel leave the combined answer of the render item to its other channels.
  bool hasEntityMapper() const override { return m_entry.isNull() || m_entry->hasEntityMapper(); }
  bool usesObjectMatrix() const override { return !m_entry.isNull() && m_entry->usesObjectMatrix(); }
  bool usesModelMatrix() const override { return !m_entry.isNull() && m_entry->usesModelMatrix(); }
  bool dependsOnObject() const override { return !m_entry.isNull() && m_entry->dependsOnObject(); }
  bool dependsOnVertices() const override { return !m_entry.isNull() && m_entry->dependsOnVertices(); }
  void setVertexExtents(const OdGeExtents3d& extents) override
  {
    // The query also covers the null entry, so the pointer can be used without a second check.
    if (dependsOnVertices()) m_entry->setVertexTransformFromExtents(extents);
  }
  void setVertices(OdUInt32 count, const OdGePoint3d* points) override
  {
    if (dependsOnVertices()) m_entry->setVertexTransformFromVertices(count, points);
  }
  void setVertexTransform(const OdGeMatrix3d& matrix, bool onlyIfVertexDependent) override
  {
    // With the flag off, the matrix is forced onto any existing entry, even one that does not
    // depend on vertices.
    if (m_entry.isNull() || (onlyIfVertexDependent && !m_entry->dependsOnVertices())) return;
    m_entry->setVertexTransform(matrix);
  }
  void copyFrom(const OdRxObject* other) override
  {
    // A null source or another implementation, the render item included, fails the cast and throws
    // before any member has changed.
    const OdGiMapperItemImpl* from = dynamic_cast<const OdGiMapperItemImpl*>(other);
    if (!from) throw OdError(eNotApplicable);
    m_entry = cloneOf(from->m_entry);
    m_hasEntity = from->m_hasEntity;
    m_entity = from->m_entity;
    m_key = from->m_key;
    m_matrix = from->m_matrix;
  }

private:
  OdGiMapperItemEntryPtr m_entry;
  bool m_hasEntity = false;
  OdGiMapperData m_entity;
  // Chosen by the caller and only compared for equality. Until the first setMapping, a query with
  // no entity mapper, key 0 and no matrix matches.
  OdUInt32 m_key = 0;
  OdGeMatrix3d m_matrix;
};

// Extends the mapping to several channels: an inner item handles diffuse and an array of entries
// handles the rest. Setters go to the inner item first and then to each existing entry, while the
// state behind the isSame queries lives only in the inner item.
class OdGiMapperRenderItemImpl : public OdGiMapperRenderItem
{
public:
  OdGiMapperRenderItemImpl()
  {
    OdRxClass* cls = OdGiMapperItem::desc();
    m_inner = cls ? OdGiMapperItem::castFrom(cls->createInstance().get()) : OdGiMapperItemPtr();
    // The inner item is therefore never null afterwards, and the methods below use it unchecked.
    // OdGiMapperItem must be registered before a render item is created.
    if (m_inner.isNull()) throw OdError(eNotInitializedYet);
  }
  void setMaterialMapper(const OdGiMapperData* entity, const OdGiMaterialTraitsData& material,
                         const OdGeMatrix3d* autoTransform) override
  {
    // Touches diffuse only; the other channels change through setMapping or
    // setChannelMaterialMapper.
    m_inner->setMaterialMapper(entity, material, autoTransform);
  }
  OdGiMapperItemEntryPtr entry() const override { return m_inner->entry(); }
  void setMapping(const OdGiMapperData* entity, const OdGiMaterialTraitsData& material, const OdGeMatrix3d* matrix,
                  OdUInt32 key) override
  {
    m_inner->setMapping(entity, material, matrix, key);
    // Channel numbers start at 1 here because 0 is the inner item, so specular, channel 1, sits at
    // index 0.
    for (int c = 1; c <= kChannels; ++c) applyChannel(m_channels[c - 1], c, entity, material, matrix);
  }
  void setModelMatrix(const OdGeMatrix3d& matrix, bool update) override
  {
    m_inner->setModelMatrix(matrix, update);
    forEntries([&](OdGiMapperItemEntry& e) {
      // The test is repeated for each entry because channels may be mapped differently: one can
      // follow the model matrix while its neighbour ignores it.
      if (!e.usesModelMatrix()) return;
      e.setAutoModelMatrix(matrix);
      if (update) e.updateTransforms();
    });
  }
  void setObjectExtents(const OdGeExtents3d& extents, bool update) override
  {
    m_inner->setObjectExtents(extents, update);
    forEntries([&](OdGiMapperItemEntry& e) {
      if (!e.usesObjectMatrix()) return;
      e.setAutoObjectExtents(extents);
      if (update) e.updateTransforms();
    });
  }
  void setObjectExtents(OdUInt32 count, const OdGePoint3d* points, bool update) override
  {
    m_inner->setObjectExtents(count, points, update);
    forEntries([&](OdGiMapperItemEntry& e) {
      if (!e.usesObjectMatrix()) return;
      // Each entry works out its own matrix from the points, but isSameMatrix reports only on the
      // inner item's.
      e.setAutoObjectExtents(count, points);
      if (update) e.updateTransforms();
    });
  }
  void setObjectMatrix(const OdGeMatrix3d& matrix, bool update) override
  {
    m_inner->setObjectMatrix(matrix, update);
    forEntries([&](OdGiMapperItemEntry& e) {
      if (!e.usesObjectMatrix()) return;
      e.setAutoObjectMatrix(matrix);
      if (update) e.updateTransforms();
    });
  }
  void setBaseTransform(const OdGeMatrix3d& matrix, bool update) override
  {
    m_inner->setBaseTransform(matrix, update);
    forEntries([&](OdGiMapperItemEntry& e) {
      e.setBaseTransform(matrix);
      if (update) e.updateTransforms();
    });
  }
  bool isSameMatrix(const OdGeMatrix3d& matrix) const override { return m_inner->isSameMatrix(matrix); }
  bool isSameMapping(const OdGiMapperData* entity, OdUInt32 key, const OdGeMatrix3d* matrix) const override
  {
    // The inner item can answer for all channels after setMapping, which gives them the same
    // arguments. A later setChannelMaterialMapper call is not reflected.
    return m_inner->isSameMapping(entity, key, matrix);
  }
  bool isSameKey(OdUInt32 key) const override { return m_inner->isSameKey(key); }
  bool hasEntityMapper() const override
  {
    // True only if every mapped channel has an entity mapper; unmapped channels do not count
    // against it. The queries below need just one channel to agree.
    bool all = m_inner->hasEntityMapper();
    forEntries([&](OdGiMapperItemEntry& e) { all = all && e.hasEntityMapper(); });
    return all;
  }
  bool usesObjectMatrix() const override
  {
    return any(m_inner->usesObjectMatrix(), [](OdGiMapperItemEntry& e) { return e.usesObjectMatrix(); });
  }
  bool usesModelMatrix() const override
  {
    return any(m_inner->usesModelMatrix(), [](OdGiMapperItemEntry& e) { return e.usesModelMatrix(); });
  }
  bool dependsOnObject() const override
  {
    return any(m_inner->dependsOnObject(), [](OdGiMapperItemEntry& e) { return e.dependsOnObject(); });
  }
  bool dependsOnVertices() const override
  {
    return any(m_inner->dependsOnVertices(), [](OdGiMapperItemEntry& e) { return e.dependsOnVertices(); });
  }
  void setVertexExtents(const OdGeExtents3d& extents) override
  {
    m_inner->setVertexExtents(extents);
    forEntries([&](OdGiMapperItemEntry& e) {
      if (e.dependsOnVertices()) e.setVertexTransformFromExtents(extents);
    });
  }
  void setVertices(OdUInt32 count, const OdGePoint3d* points) override
  {
    m_inner->setVertices(count, points);
    forEntries([&](OdGiMapperItemEntry& e) {
      if (e.dependsOnVertices()) e.setVertexTransformFromVertices(count, points);
    });
  }
  void setVertexTransform(const OdGeMatrix3d& matrix, bool onlyIfVertexDependent) override
  {
    m_inner->setVertexTransform(matrix, onlyIfVertexDependent);
    forEntries([&](OdGiMapperItemEntry& e) {
      if (!onlyIfVertexDependent || e.dependsOnVertices()) e.setVertexTransform(matrix);
    });
  }
  void setChannelMaterialMapper(int channel, const OdGiMapperData* entity, const OdGiMaterialTraitsData& material,
                                const OdGeMatrix3d* autoTransform) override
  {
    // Channel 0 is ignored here like any number out of range, since diffuse belongs to
    // setMaterialMapper.
    if (channel < 1 || channel > kChannels) return;
    applyChannel(m_channels[channel - 1], channel, entity, material, autoTransform);
  }
  OdGiMapperItemEntryPtr channelEntry(int channel) const override
  {
    return channel < 1 || channel > kChannels ? OdGiMapperItemEntryPtr() : m_channels[channel - 1];
  }
  void copyFrom(const OdRxObject* other) override
  {
    const OdGiMapperRenderItemImpl* from = dynamic_cast<const OdGiMapperRenderItemImpl*>(other);
    if (!from) throw OdError(eNotApplicable);
    // Copies the diffuse entry and the remembered mapping inputs; the remaining channels are
    // cloned one by one, and those empty in the source become empty here.
    m_inner->copyFrom(from->m_inner.get());
    for (int c = 0; c < kChannels; ++c) m_channels[c] = cloneOf(from->m_channels[c]);
  }

private:
  template <class F>
  void forEntries(F f) const
  {
    // Skips unmapped channels, so callbacks always get a real entry. The entry is passed as
    // non-const even from this const method, which lets setters and queries share the loop.
    for (const OdGiMapperItemEntryPtr& e : m_channels)
      if (!e.isNull()) f(*e);
  }
  template <class F>
  bool any(bool first, F f) const
  {
    bool found = first;
    // Once the answer is true, f is no longer called, though the loop still runs to its end.
    forEntries([&](OdGiMapperItemEntry& e) { found = found || f(e); });
    return found;
  }
  OdGiMapperItemPtr m_inner;
  // Entry of channel c at index c - 1, null while the material does not map that channel.
  OdGiMapperItemEntryPtr m_channels[kChannels];
};

OdRxObjectPtr createItem() { return OdRxObjectPtr(OdRxObjectImpl<OdGiMapperItemImpl>::createObject().get()); }
OdRxObjectPtr createRenderItem()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiMapperRenderItemImpl>::createObject().get());
}
}  // namespace

// Ties the abstract class to its factory, which is how createInstance in the render item's
// constructor obtains a working inner item.
KIT_RX_DEFINE_CONS(OdGiMapperItem, OdRxObject, createItem);
KIT_RX_DEFINE_CONS(OdGiMapperRenderItem, OdGiMapperItem, createRenderItem);
