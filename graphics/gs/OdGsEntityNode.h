// OdGsEntityNode: the cache node of one entity that a container draws. It owns what the entity
// drew when it was last recorded, one OdGsEntityNode::Metafile per view: the recordings are
// made past the view's transform and clipper, in the view's eye coordinates, so each belongs to
// one view in one state (the view's cache epoch) and the node keeps them in an array by view
// (kArrayMode | kViewportMode). A redraw plays the view's metafile instead of drawing the entity
// again; a changed entity loses its metafiles.
#pragma once
#include <memory>
#include <vector>
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gs/OdGsNode.h"
#include "graphics/gs/OdSiSpatialIndex.h"

class OdGsContainerNode;
class OdGsLayerNode;

class OdGsEntityNode : public OdGsNode
{
public:
  // Entity-node meanings of node flag bits.
  enum EntityFlags : OdUInt32
  {
    kExtentsValid = 0x400,       // m_extents holds the world box of what the entity drew
    kExtentsOutOfRange = 0x1000000  // that box lies beyond 1e10: drawn, never reported
  };

  // One element of a metafile's data chain: the layer the geometry was drawn on (null when
  // none was in force) and the recorded geometry.
  struct DataElement
  {
    OdGsLayerNode* m_pLayer = nullptr;
    OdGiGeometryMetafilePtr m_pGeometry;
    DataElement* m_pNext = nullptr;
  };

  // What the entity drew in one view. The whole recording is the first element's geometry;
  // the metafile is also the entity's entry in the view's spatial index of its container, by
  // the world box of what it drew.
  class Metafile : public OdSiEntity
  {
  public:
    Metafile() = default;
    ~Metafile();
    Metafile(const Metafile&) = delete;
    Metafile& operator=(const Metafile&) = delete;
    bool extents(OdGeExtents3d& e) const override;

    // The view properties the recording depends on: recorded in eye coordinates, every one.
    OdUInt32 m_nAwareFlags = 0x7ffff;
    OdGeExtents3d m_extents;   // of the recorded geometry, in the view's eye coordinates
    bool m_bounded = false;    // m_extents holds a box
    DataElement m_first;
    // The view state the recording belongs to.
    OdUInt64 m_epoch = 0;
    // The world box of what the entity drew, unclipped (it outlives camera changes), and the
    // entry's place in the view's index.
    bool m_hasWorld = false;
    OdGeExtents3d m_world;
    bool m_indexed = false;
    OdUInt64 m_stamp = 0;
    const void* m_view = nullptr;
    OdGsEntityNode* m_pNode = nullptr;   // the node that holds it
  };

  // The node of an entity drawn by the container (null: none known), in the model.
  OdGsEntityNode(OdGsBaseModel* model, OdDbStub* entityId, OdGsContainerNode* container);
  ~OdGsEntityNode() override;

  // The recording made for the view in the state of that epoch, or null; with the box of what
  // it holds (in the view's eye coordinates) when it has one.
  OdGiGeometryMetafile* metafileFor(const void* view, OdUInt64 epoch, const OdGeExtents3d** extents = nullptr) const;
  void setMetafile(const void* view, OdUInt64 epoch, OdGiGeometryMetafile* metafile,
                   const OdGeExtents3d* extents = nullptr);
  // The view's metafile (null: none).
  Metafile* metafile(const void* view) const;
  // The world box of everything the entity drew in the view, unclipped, measured when it was
  // last recorded there (null: none known); with it the entity is in the view's spatial index
  // of the container.
  void setWorldExtents(const void* view, const OdGeExtents3d* extents);
  bool worldExtents(const void* view, OdGeExtents3d& extents) const;
  // The last query of the view's index found the entity under that stamp.
  bool foundBy(const void* view, OdUInt64 stamp) const;
  static void markFound(OdSiEntity* entry, OdUInt64 stamp);
  static bool isFound(const OdSiEntity* entry, OdUInt64 stamp);
  // The node whose metafile is the entry of a view's index.
  static OdGsEntityNode* nodeOfEntry(OdSiEntity* entry);
  OdGsContainerNode* container() const { return m_pContainer; }
  // The node's neighbours in its container's child list (null: none); kept by the container.
  OdGsEntityNode* nextChild() const { return m_pNextChild; }
  OdGsEntityNode* previousChild() const { return m_pPrevChild; }
  void setChildLinks(OdGsEntityNode* prev, OdGsEntityNode* next)
  {
    m_pPrevChild = prev;
    m_pNextChild = next;
  }
  // Drops every metafile.
  void invalidate() { invalidate(nullptr, nullptr, 0); }
  // Drops the view's world box only.
  void forgetWorldExtents(const void* view);
  // Hands every metafile over to the node (which has none) that takes this one's place.
  void moveMetafilesTo(OdGsEntityNode& other);

  // The union of the world boxes measured in every view (kExtentsValid), unless it lies beyond
  // 1e10 (kExtentsOutOfRange: drawn, never reported).
  bool extents(OdGeExtents3d& ext) const override;
  // With a view, drops the view's metafile; without, every metafile. A parent marks the node
  // as changed since the parent last looked.
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  // With a view, the box (eye coordinates) of the view's recording.
  bool extentsInView(const void* view, OdGeExtents3d& ext) const override;
  // The awareness word of the view's metafile (0 without one).
  OdUInt32 awareFlags(const void* view) const;
  // No metafile holds a world box.
  bool extentsUndefined() const;
  // Times the entity was drawn anew for a view since the node was made.
  OdUInt64 regenerationCount() const { return m_regenerations; }
  void countRegeneration() { ++m_regenerations; }
  void setRegenerationCount(OdUInt64 count) { m_regenerations = count; }

private:
  Metafile* slot(const void* view, bool create);
  void unindex(Metafile& m);
  // m_extents and its flags from the views' world boxes.
  void updateExtents();

  OdGsContainerNode* m_pContainer;
  OdGsEntityNode* m_pPrevChild = nullptr;
  OdGsEntityNode* m_pNextChild = nullptr;
  std::vector<std::unique_ptr<Metafile>> m_metafiles;   // by the view's slot in the model
  OdUInt64 m_regenerations = 0;
  OdGeExtents3d m_extents;
};
