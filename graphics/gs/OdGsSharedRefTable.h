// OdGsSharedRefTable: shared block geometry. What one entity of a block drew, in the
// block's own coordinates (an OdGsSharedGeometry), kept under an OdGsSharedGeometryKey: the view and
// the view state it was drawn in, the traits of what drew the entity and the by-block source
// in force. The first reference to draw the entity so records it; every other reference that
// draws it alike plays it under its own transform. A block node keeps in one what a multiple
// insert's cell drew of the whole block and what entities of blocks nested deeper drew; an entity
// node of a shared definition keeps in one what its entity drew there.
#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gs/OdGsSharedGeometry.h"

class OdDbStub;

struct OdGsSharedGeometryKey
{
  const void* view = nullptr;
  OdUInt64 epoch = 0;
  OdGiSubEntityTraitsValues outer;
  bool hasByBlock = false;
  OdGiSubEntityTraitsValues byBlock;
  // Drawn under those traits and that by-block source (null: none).
  bool drawnAs(const OdGiSubEntityTraitsValues& traits, const OdGiSubEntityTraitsValues* source) const;
};

struct OdGsSharedGeometryEntry
{
  OdGsSharedGeometryKey key;
  std::unique_ptr<OdGsSharedGeometry> geometry;
};

class OdGsSharedRefTable
{
public:
  OdGsSharedRefTable() = default;
  // A copy of every definition (each geometry copied).
  OdGsSharedRefTable(const OdGsSharedRefTable& other);
  OdGsSharedRefTable& operator=(const OdGsSharedRefTable&) = delete;
  // The definition of the entity for the view in the state of that epoch, drawn alike; null
  // when none is kept.
  const OdGsSharedGeometry* find(OdDbStub* entityId, const void* view, OdUInt64 epoch,
                                 const OdGiSubEntityTraitsValues& outer,
                                 const OdGiSubEntityTraitsValues* byBlock) const;
  // Keeps the geometry; what the view recorded of the entity in another state, or alike
  // before, goes.
  void add(OdDbStub* entityId, const void* view, OdUInt64 epoch, const OdGiSubEntityTraitsValues& outer,
           const OdGiSubEntityTraitsValues* byBlock, std::unique_ptr<OdGsSharedGeometry> geometry);
  // The box holding every definition of the entity for the view in the state of that epoch;
  // false when there is none or one that drew something has no box.
  bool box(OdDbStub* entityId, const void* view, OdUInt64 epoch, OdGeExtents3d& box) const;
  // The entity's definitions go; false when it had none.
  bool erase(OdDbStub* entityId) { return m_definitions.erase(entityId) != 0; }
  // The view's definitions go.
  void forgetView(const void* view);
  void clear() { m_definitions.clear(); }
  bool empty() const { return m_definitions.empty(); }
  // Some definition was drawn under the layer's traits (an entity's, or the traits or by-block
  // source it was drawn in).
  bool usesLayer(OdDbStub* layerId) const;
  // Some definition was drawn under the traits of one of the layers.
  bool usesAnyLayer(const std::unordered_set<OdDbStub*>& layerIds) const;
  // The definitions drawn under the traits of one of the layers go (the view's alone, or every
  // view's when null); the others stay.
  void eraseLayers(const std::unordered_set<OdDbStub*>& layerIds, const void* view = nullptr);

private:
  std::unordered_map<OdDbStub*, std::vector<OdGsSharedGeometryEntry>> m_definitions;
};
