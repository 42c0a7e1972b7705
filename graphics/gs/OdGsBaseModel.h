// OdGsBaseModel: the graphics cache that views share. The drawables a view is given are its
// containers (a block such as model space): they draw their entities each time, so that new and
// erased entities are seen, and each entity they draw has a node that keeps, for each view, the
// metafile of what the entity drew in that view's current state; a redraw plays the metafile
// instead of drawing the entity again. A changed entity loses its metafiles. A block reference
// is cached whole, nested geometry included; the block it draws has a block node that knows the
// references drawn through it, so that a change inside the block (an entity changed, added or
// erased, the block itself changed or erased) drops only their metafiles. What the block's
// entities drew, in the block's coordinates, is kept once and played by the other references
// that draw them alike. A multiple insert has a node of its own: its block is drawn once for
// the first cell and played under each other cell's translation. A layer that entities were
// recorded under has a layer node: a change of the layer redraws only those entities. A change
// of anything else the model does not know (a linetype, a layer no recorded entity used) drops
// every metafile.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gs/OdGsModel.h"
#include "graphics/gs/OdGsProperties.h"
#include "graphics/gs/OdGsSharedGeometry.h"
#include "graphics/gs/OdSiSpatialIndex.h"

class OdGsBaseModel;
class OdGsVisualStyleProperties;

class OdGsEntityNode
{
public:
  // The node of an entity drawn by the container (null: none known), in the model.
  explicit OdGsEntityNode(OdGsBaseModel* model = nullptr, OdDbStub* container = nullptr)
      : m_pModel(model), m_container(container)
  {
  }
  ~OdGsEntityNode();
  OdGsEntityNode(const OdGsEntityNode&) = delete;
  OdGsEntityNode& operator=(const OdGsEntityNode&) = delete;

  // The metafile made for the view in the state of that epoch, or null; with the box of what it
  // holds (in the view's eye coordinates) when it has one.
  OdGiGeometryMetafile* metafileFor(const void* view, OdUInt64 epoch, const OdGeExtents3d** extents = nullptr) const;
  void setMetafile(const void* view, OdUInt64 epoch, OdGiGeometryMetafile* metafile,
                   const OdGeExtents3d* extents = nullptr);
  // The world box of everything the entity drew in the view, unclipped, measured when it was
  // last recorded there (null: none known). It outlives camera changes; with it the entity is
  // in the view's spatial index of the container.
  void setWorldExtents(const void* view, const OdGeExtents3d* extents);
  bool worldExtents(const void* view, OdGeExtents3d& extents) const;
  // The last query of the view's index found the entity under that stamp.
  bool foundBy(const void* view, OdUInt64 stamp) const;
  static void markFound(OdSiEntity* entry, OdUInt64 stamp);
  OdDbStub* container() const { return m_container; }
  void invalidate();
  void forgetView(const void* view);
  // Drops the view's world box only.
  void forgetWorldExtents(const void* view);

private:
  struct Entry : OdSiEntity
  {
    const void* view = nullptr;
    OdUInt64 epoch = 0;
    OdGiGeometryMetafilePtr metafile;
    bool bounded = false;
    OdGeExtents3d eyeBox;
    bool hasWorld = false;
    OdGeExtents3d world;
    bool indexed = false;
    OdUInt64 stamp = 0;
    bool extents3d(OdGeExtents3d& e) const;
    bool extents(OdGeExtents3d& e) const override { return extents3d(e); }
  };
  Entry* entryFor(const void* view) const;
  Entry& entry(const void* view);
  void unindex(Entry& e);

  OdGsBaseModel* m_pModel;
  OdDbStub* m_container;
  std::vector<std::unique_ptr<Entry>> m_entries;
};

// The block node of a block definition: the cached entities whose metafiles hold its geometry
// (references to it, and references to blocks that nest it).
class OdGsBlockNode
{
public:
  void addInsert(OdDbStub* entityId) { m_inserts.insert(entityId); }
  const std::unordered_set<OdDbStub*>& inserts() const { return m_inserts; }

private:
  std::unordered_set<OdDbStub*> m_inserts;
};

// The grid of a multiple insert, as the model's accessor reads it from the drawing.
struct OdGsMInsertGrid
{
  int columns = 1, rows = 1;
  double columnStep = 0.0, rowStep = 0.0;   // between cells, in the block's coordinates
  OdGeMatrix3d blockTransform;
  // Draws one copy of the block's entities, each with its own traits, as the insert does.
  std::function<void(OdGiWorldDraw*)> drawBlock;
};

// The node of a multiple insert: what its last recording did with the cells of its grid. The
// first cell draws the block; the others play what the first one drew, moved, unless the block
// drew something that cannot be played (texts, transforms, by-block linetypes ...): then each
// cell draws the block.
class OdGsMInsertBlockNode
{
public:
  void begin(const OdGsMInsertGrid& grid)
  {
    m_columns = grid.columns;
    m_rows = grid.rows;
    m_drawnCells = m_playedCells = 0;
  }
  void countDrawn() { ++m_drawnCells; }
  void countPlayed() { ++m_playedCells; }
  int columns() const { return m_columns; }
  int rows() const { return m_rows; }
  // Cells of the last recording that drew the block, and cells that played the first cell.
  int drawnCells() const { return m_drawnCells; }
  int playedCells() const { return m_playedCells; }

private:
  int m_columns = 0, m_rows = 0;
  int m_drawnCells = 0, m_playedCells = 0;
};

// The node of a layer: the layer's traits when an entity was first recorded under it, and the
// entities recorded under it since. A change of the layer marks the node pending; before the
// next draw the model compares the layer's traits with the kept ones and, when they differ,
// drops the metafiles of those entities alone.
class OdGsLayerNode
{
public:
  void addUser(OdDbStub* entityId) { m_users.insert(entityId); }
  void removeUser(OdDbStub* entityId) { m_users.erase(entityId); }
  const std::unordered_set<OdDbStub*>& users() const { return m_users; }
  bool isUsed() const { return m_filled; }
  const OdGiLayerTraitsData& traits() const { return m_traits; }
  void setTraits(const OdGiLayerTraitsData& traits)
  {
    m_traits = traits;
    m_filled = true;
  }
  bool isPending() const { return m_pending; }
  void setPending(bool on) { m_pending = on; }
  // The records draw alike: every field but the transparency (which nothing drawn here reads)
  // is equal, the plot-style name only when it is named by id.
  static bool sameTraits(const OdGiLayerTraitsData& a, const OdGiLayerTraitsData& b);

private:
  OdGiLayerTraitsData m_traits;
  bool m_filled = false;
  bool m_pending = false;
  std::unordered_set<OdDbStub*> m_users;
};

class OdGsBaseModel : public OdGsModel
{
public:
  KIT_RX_DECLARE(OdGsBaseModel);
  OdGsBaseModel();
  ~OdGsBaseModel() override;

  // Null when create is false and the drawable has no node; a new node belongs to the container.
  OdGsEntityNode* entityNode(OdDbStub* id, bool create, OdDbStub* container = nullptr);
  // The drawable is shown by a view: its entities have nodes, it has none.
  void addContainer(OdDbStub* id);
  bool isContainer(OdDbStub* id) const { return m_containers.count(id) != 0; }

  void highlight(const OdGiPathNode& path, bool on, const OdGsView* view) override;
  void onModified(OdGiDrawable* modified, OdGiDrawable* parent) override;
  void onModified(OdGiDrawable* modified, OdDbStub* parentId) override;
  // The object changed: its node; every node when it is neither a container nor one of a
  // container's entities.
  void onModified(OdDbStub* id, OdDbStub* parentId);
  // The object joined the owner, or left it.
  void onAdded(OdDbStub* id, OdDbStub* parentId);
  void onErased(OdDbStub* id, OdDbStub* parentId);
  // Drops every metafile.
  void invalidate();

  // How the model learns what a block reference draws: the owner of a persistent object (the
  // block record of an entity in a block definition) and the block a reference shows (null for
  // other objects); the layout helpers give the database's. Without them a change inside a block
  // drops every metafile.
  void setResolvers(std::function<OdDbStub*(OdDbStub*)> ownerOf, std::function<OdDbStub*(OdDbStub*)> blockOf)
  {
    m_ownerOf = std::move(ownerOf);
    m_referencedBlock = std::move(blockOf);
  }
  // How the model reads a multiple insert's grid (false: the object is none, or one whose cells
  // cannot share a recording: clipped, annotative, with attributes); the layout helpers give
  // the database's.
  void setMInsertAccessor(std::function<bool(OdDbStub*, OdGsMInsertGrid&)> accessor)
  {
    m_mInsertGrid = std::move(accessor);
  }
  bool mInsertGrid(OdDbStub* id, OdGsMInsertGrid& grid) const { return id && m_mInsertGrid && m_mInsertGrid(id, grid); }
  // Null when create is false and the insert has none.
  OdGsMInsertBlockNode* mInsertNode(OdDbStub* id, bool create);

  // The cached entity was recorded under the layer, whose traits were those (the first ones
  // kept); null when the layer has no node.
  void noteLayer(OdDbStub* layerId, OdDbStub* cachedId, const OdGiLayerTraitsData& traits);
  // The cached entity played a recording made under the layer (nothing when it has no node).
  void addLayerUser(OdDbStub* layerId, OdDbStub* cachedId);
  const OdGsLayerNode* layerNode(OdDbStub* layerId) const;
  size_t numLayerNodes() const { return m_layers.size(); }
  // Before a draw: each pending layer's traits now (false: the layer is gone) are compared with
  // the kept ones; the entities recorded under a layer whose traits changed lose their metafiles.
  void refreshPendingLayers(const std::function<bool(OdDbStub*, OdGiLayerTraitsData&)>& traitsOf);
  bool hasPendingLayers() const { return !m_pendingLayers.empty(); }

  // The entity was recorded for the cached entity: nested (drawn inside it), or the cached
  // entity itself; a reference among them makes the cached entity one of its block's inserts.
  void noteNested(OdDbStub* nestedId, OdDbStub* cachedId);
  void noteRecorded(OdDbStub* cachedId);
  // Null when no reference drew the block.
  const OdGsBlockNode* blockNode(OdDbStub* blockId) const;
  size_t numBlockNodes() const { return m_blocks.size(); }

  // What an entity of a block drew for the view in the state of that epoch, under the traits of
  // what draws it and the by-block source in force (null: none); null when not recorded.
  const OdGsSharedGeometry* sharedGeometry(OdDbStub* id, const void* view, OdUInt64 epoch,
                                           const OdGiSubEntityTraitsValues& outer,
                                           const OdGiSubEntityTraitsValues* byBlock) const;
  void setSharedGeometry(OdDbStub* id, const void* view, OdUInt64 epoch, const OdGiSubEntityTraitsValues& outer,
                         const OdGiSubEntityTraitsValues* byBlock, std::unique_ptr<OdGsSharedGeometry> geometry);
  // Entities of blocks recorded for sharing, and recordings played instead of drawing, since
  // the last reset.
  OdUInt64 sharedRecordCount() const { return m_sharedRecords; }
  OdUInt64 sharedPlayCount() const { return m_sharedPlays; }
  void countSharedRecord() { ++m_sharedRecords; }
  void countSharedPlay() { ++m_sharedPlays; }
  // The view is going: its metafiles go.
  void forgetView(const void* view);

  // The spatial index of the view over the world boxes of the container's entities (null when
  // create is false and there is none). Off, the views measure nothing and draw every entity of
  // their containers.
  OdSiSpatialIndex* spatialIndex(const void* view, OdDbStub* container, bool create);
  void enableSpatialIndex(bool on) { m_indexEnabled = on; }
  bool spatialIndexEnabled() const { return m_indexEnabled; }
  // What the view measured depends on a state of the view that changed (frozen layers,
  // linetype scales): its world boxes and indexes go.
  void forgetViewExtents(const void* view);
  // Entities drawn or played by views, and entities the views skipped as lying outside what
  // they draw or select, since the last reset (one a selection passes over by its recorded box
  // after visiting it counts in both).
  OdUInt64 drawnCount() const { return m_drawn; }
  OdUInt64 culledCount() const { return m_culled; }
  void countDrawn() { ++m_drawn; }
  void countCulled() { ++m_culled; }

  // How the model opens drawables by id (null: nothing opens).
  void setOpenDrawableFn(OdGsOpenDrawableFn fn) { m_openFn = fn; }
  // The model's own visual style. A null id releases it; else its properties are made
  // (OdError eNotInitializedYet without their class) and read from the opened style.
  void setVisualStyle(OdDbStub* visualStyleId);
  OdGsVisualStyleProperties* visualStyleProperties() const { return m_pVisualStyle.get(); }

  // Entity nodes drawn anew (not played) since the last reset.
  OdUInt64 regenerationCount() const { return m_regenerations; }
  void resetCounters() { m_regenerations = m_sharedRecords = m_sharedPlays = m_drawn = m_culled = 0; }
  void countRegeneration() { ++m_regenerations; }
  size_t numEntityNodes() const { return m_entities.size(); }

private:
  // Drops the metafiles of the references that drew the object (a nested entity or a block);
  // false when none did.
  bool invalidateInserts(OdDbStub* id);
  // Drops the metafiles of the entities recorded under the layer and empties its node; false
  // when the layer has none.
  bool dropLayerUsers(OdDbStub* layerId);

  std::unordered_map<OdDbStub*, std::unique_ptr<OdGsEntityNode>> m_entities;
  std::unordered_map<OdDbStub*, OdGsBlockNode> m_blocks;
  struct Nested
  {
    OdDbStub* owner;   // the block it belongs to (or itself)
    OdDbStub* shows;   // the block it shows when it is a reference, or null
  };
  std::unordered_map<OdDbStub*, Nested> m_blockOf;   // of the entities drawn nested
  std::function<OdDbStub*(OdDbStub*)> m_ownerOf;
  std::function<OdDbStub*(OdDbStub*)> m_referencedBlock;
  struct SharedEntry
  {
    const void* view;
    OdUInt64 epoch;
    OdGiSubEntityTraitsValues outer;
    bool hasByBlock;
    OdGiSubEntityTraitsValues byBlock;
    std::unique_ptr<OdGsSharedGeometry> geometry;
    bool drawnAs(const OdGiSubEntityTraitsValues& traits, const OdGiSubEntityTraitsValues* source) const;
  };
  std::unordered_map<OdDbStub*, std::vector<SharedEntry>> m_shared;
  OdUInt64 m_sharedRecords = 0;
  OdUInt64 m_sharedPlays = 0;
  std::unordered_set<OdDbStub*> m_containers;
  std::function<bool(OdDbStub*, OdGsMInsertGrid&)> m_mInsertGrid;
  std::unordered_map<OdDbStub*, OdGsMInsertBlockNode> m_mInserts;
  std::unordered_map<OdDbStub*, OdGsLayerNode> m_layers;
  std::vector<OdDbStub*> m_pendingLayers;
  OdUInt64 m_regenerations = 0;
  std::map<std::pair<const void*, OdDbStub*>, OdSiSpatialIndexPtr> m_indexes;
  bool m_indexEnabled = true;
  OdGsOpenDrawableFn m_openFn = nullptr;
  OdSmartPtr<OdGsVisualStyleProperties> m_pVisualStyle;
  OdUInt64 m_drawn = 0;
  OdUInt64 m_culled = 0;
};
typedef OdSmartPtr<OdGsBaseModel> OdGsBaseModelPtr;

// A number never handed out before: the state of a view that its cached metafiles belong to.
OdUInt64 odGsNewCacheEpoch();
