// OdGsSharedRefTable: the shared geometry of a block's entities, by key.
#include "graphics/gs/OdGsSharedRefTable.h"
#include <algorithm>
#include <iterator>

// Keeps recordings of what entities drew, listed by entity id and told apart by view, epoch, outer
// traits and by-block source. Storing a recording drops the same view's older epochs for that
// entity, so a view's entries for one entity share one epoch and differ in their traits. Lookups
// and layer queries leave the table as it is, while forgetting a view or erasing layers takes out
// entries and then any entity left without one.
bool OdGsSharedGeometryKey::drawnAs(const OdGiSubEntityTraitsValues& traits, const OdGiSubEntityTraitsValues* source) const
{
  // Both sides must agree on having a by-block source before its traits count: without one the
  // stored byBlock holds only defaults and is not compared.
  return odGsSameTraits(outer, traits) && hasByBlock == (source != nullptr) &&
         (!source || odGsSameTraits(byBlock, *source));
}

OdGsSharedRefTable::OdGsSharedRefTable(const OdGsSharedRefTable& other)
{
  // An entry holds its geometry by unique_ptr and so cannot be copied whole. Each is rebuilt with
  // its own geometry, and erasing from one table leaves the other's intact.
  for (const auto& e : other.m_definitions) {
    std::vector<OdGsSharedGeometryEntry>& copies = m_definitions[e.first];
    copies.reserve(e.second.size());
    for (const OdGsSharedGeometryEntry& d : e.second) {
      OdGsSharedGeometryEntry copy;
      copy.key = d.key;
      if (d.geometry) copy.geometry = std::make_unique<OdGsSharedGeometry>(*d.geometry);
      copies.push_back(std::move(copy));
    }
  }
}

// The table keeps ownership of the result. The pointer outlives growth of the list, which moves
// only the unique_ptr, but not the removal or replacement of its entry, so it should not be held
// across add, erase, forgetView or eraseLayers.
const OdGsSharedGeometry* OdGsSharedRefTable::find(OdDbStub* entityId, const void* view, OdUInt64 epoch,
                                                   const OdGiSubEntityTraitsValues& outer,
                                                   const OdGiSubEntityTraitsValues* byBlock) const
{
  auto it = m_definitions.find(entityId);
  if (it == m_definitions.end()) return nullptr;
  for (const OdGsSharedGeometryEntry& d : it->second)
    if (d.key.view == view && d.key.epoch == epoch && d.key.drawnAs(outer, byBlock)) return d.geometry.get();
  return nullptr;
}

bool OdGsSharedRefTable::box(OdDbStub* entityId, const void* view, OdUInt64 epoch, OdGeExtents3d& box) const
{
  auto it = m_definitions.find(entityId);
  if (it == m_definitions.end()) return false;
  OdGeExtents3d all;
  for (const OdGsSharedGeometryEntry& d : it->second) {
    // A recording without primitives adds nothing to the box. If every match is like that, the box
    // stays invalid and the call ends in false.
    if (d.key.view != view || d.key.epoch != epoch || d.geometry->m_primitives.empty()) continue;
    // One drawn recording without extents fails the whole call, as a box of the others alone would
    // be too small. The caller's box is written only on success.
    if (!d.geometry->m_extents.isValidExtents()) return false;
    all.addExt(d.geometry->m_extents);
  }
  if (!all.isValidExtents()) return false;
  box = all;
  return true;
}

void OdGsSharedRefTable::add(OdDbStub* entityId, const void* view, OdUInt64 epoch,
                             const OdGiSubEntityTraitsValues& outer, const OdGiSubEntityTraitsValues* byBlock,
                             std::unique_ptr<OdGsSharedGeometry> geometry)
{
  std::vector<OdGsSharedGeometryEntry>& definitions = m_definitions[entityId];
  definitions.erase(std::remove_if(definitions.begin(), definitions.end(),
                                   [&](const OdGsSharedGeometryEntry& d) {
                                     // If the view has entries of epoch 4, adding one of epoch 5
                                     // removes them all, whatever their traits; a second add at
                                     // epoch 5 removes only an entry drawn alike. Entries of other
                                     // views stay.
                                     return d.key.view == view && (d.key.epoch != epoch || d.key.drawnAs(outer, byBlock));
                                   }),
                    definitions.end());
  OdGsSharedGeometryEntry definition;
  definition.key.view = view;
  definition.key.epoch = epoch;
  definition.key.outer = outer;
  definition.key.hasByBlock = byBlock != nullptr;
  if (byBlock) definition.key.byBlock = *byBlock;
  definition.geometry = std::move(geometry);
  definitions.push_back(std::move(definition));
}

void OdGsSharedRefTable::forgetView(const void* view)
{
  // An entity left with no definition leaves the table.
  for (auto it = m_definitions.begin(); it != m_definitions.end();) {
    std::vector<OdGsSharedGeometryEntry>& kept = it->second;
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [view](const OdGsSharedGeometryEntry& d) { return d.key.view == view; }),
               kept.end());
    // Erasing gives back the following iterator, so the loop moves one entity on in either case
    // and uses no iterator that has become invalid.
    it = kept.empty() ? m_definitions.erase(it) : std::next(it);
  }
}

namespace
{
bool drawnUnder(const OdGsSharedGeometryEntry& d, OdDbStub* layerId)
{
  if (d.key.outer.m_layer == layerId || (d.key.hasByBlock && d.key.byBlock.m_layer == layerId)) return true;
  if (!d.geometry) return false;
  const std::vector<OdDbStub*>& layers = d.geometry->m_layers;
  // The binary search needs m_layers sorted by pointer. drawnUnderAny does not depend on that
  // order, as it looks up each recorded layer in the set instead.
  return std::binary_search(layers.begin(), layers.end(), layerId);
}

bool drawnUnderAny(const OdGsSharedGeometryEntry& d, const std::unordered_set<OdDbStub*>& layerIds)
{
  const auto listed = [&layerIds](OdDbStub* layerId) { return layerIds.count(layerId) != 0; };
  if (listed(d.key.outer.m_layer) || (d.key.hasByBlock && listed(d.key.byBlock.m_layer))) return true;
  return d.geometry && std::any_of(d.geometry->m_layers.begin(), d.geometry->m_layers.end(), listed);
}
}  // namespace

bool OdGsSharedRefTable::usesLayer(OdDbStub* layerId) const
{
  for (const auto& e : m_definitions)
    for (const OdGsSharedGeometryEntry& d : e.second)
      if (drawnUnder(d, layerId)) return true;
  return false;
}

bool OdGsSharedRefTable::usesAnyLayer(const std::unordered_set<OdDbStub*>& layerIds) const
{
  if (layerIds.empty()) return false;
  for (const auto& e : m_definitions)
    for (const OdGsSharedGeometryEntry& d : e.second)
      if (drawnUnderAny(d, layerIds)) return true;
  return false;
}

void OdGsSharedRefTable::eraseLayers(const std::unordered_set<OdDbStub*>& layerIds, const void* view)
{
  if (layerIds.empty()) return;
  for (auto it = m_definitions.begin(); it != m_definitions.end();) {
    std::vector<OdGsSharedGeometryEntry>& entries = it->second;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&layerIds, view](const OdGsSharedGeometryEntry& d) {
                                   // A recording counts as drawn under a layer through its outer
                                   // traits, its by-block source or a layer met inside its
                                   // geometry, so one match in any of them removes the whole
                                   // entry.
                                   return (!view || d.key.view == view) && drawnUnderAny(d, layerIds);
                                 }),
                  entries.end());
    it = entries.empty() ? m_definitions.erase(it) : std::next(it);
  }
}
