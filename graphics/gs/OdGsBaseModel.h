// OdGsBaseModel: the graphics cache that views share. It owns every cache node it makes, in one
// list (block nodes at its front): a root container node (OdGsContainerNode) for each drawable a
// view draws directly (a block such as model space), which draws its entities each time so that
// new and erased entities are seen; an entity node (OdGsEntityNode) for each entity a container
// draws, keeping per view the metafile of what the entity drew in that view's current state, so
// that a redraw plays the metafile instead of drawing the entity again (a changed entity loses
// its metafiles); a block-reference node (OdGsBlockReferenceNode, or OdGsMInsertBlockNode for a
// multiple insert whose grid is drawn from its first cell) for a reference, which is cached whole,
// nested geometry included; a block node (OdGsBlockNode) for each block such references drew,
// knowing the cached entities drawn through it, so that a change inside the block (an entity
// changed, added or erased, the block itself changed or erased) drops only their metafiles;
// a layer node (OdGsLayerNode) for each layer entities were recorded under, so that a change of
// the layer redraws only those entities. What the block's entities drew, in the block's
// coordinates, is kept once and played by the other references that draw them alike. A change
// of anything else the model does not know (a linetype, a layer no recorded entity used) drops
// every metafile.
#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gs/OdGsHighlightData.h"
#include "graphics/gs/OdGsLayerNode.h"
#include "graphics/gs/OdGsLightNode.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "graphics/gs/OdGsMaterialCache.h"
#include "graphics/gs/OdGsMaterialNode.h"
#include "graphics/gs/OdGsModel.h"
#include "graphics/gs/OdGsProperties.h"
#include "graphics/gs/OdGsSharedGeometry.h"
#include "graphics/gs/OdGsViewProps.h"
#include "graphics/gs/OdSiSpatialIndex.h"

class OdGiContext;
class OdGiDrawable;
class OdGiIndirectEntityAccessor;
class OdGiIndirectEntityDataForBlockRef;
class OdGiIndirectEntityDataForLongTransaction;
class OdGiVisualStyle;
class OdGsBaseVectorizeView;
class OdGsDevice;
class OdGsExtAccum;
class OdGsVisualStyleProperties;
class OdGsXrefUnloadReactorImpl;

class OdGsBaseModel : public OdGsModel
{
public:
  KIT_RX_DECLARE(OdGsBaseModel);
  OdGsBaseModel();
  ~OdGsBaseModel() override;

  // Null when create is false and the drawable has no node; a new node belongs to the container.
  OdGsEntityNode* entityNode(OdDbStub* id, bool create, OdDbStub* container = nullptr);
  // The drawable is shown by a view: it has a root container node, its entities entity nodes.
  // The view's context, when given, opens the drawing's current long transaction for the
  // container to learn whether the transaction edits in its block.
  void addContainer(OdDbStub* id, const OdGiContext* context = nullptr);
  bool isContainer(OdDbStub* id) const { return containerNode(id) != nullptr; }
  OdGsContainerNode* containerNode(OdDbStub* id) const;
  // The node a container lists for the drawable it drew: the drawable's node when it has one;
  // else a new light node for a light (its drawable type 1, 2, 3 or 10), an entity node (or
  // derived) for anything else, in the container (null: none). Null for a drawable without id.
  OdGsEntityNode* childNodeFor(const OdGiDrawable& drawable, OdDbStub* container);
  // The model's node of a drawable a view draws: its container, entity or material node when it
  // has one (a block's or a layer's node stands for no drawable a view draws); else the drawable
  // hands its attributes to a probe, and a drawable that nests others (kDrawableUsesNesting)
  // gets a root container, a light a light node, one that sets material properties of its
  // own a material node, any other an entity node. A new light or entity node joins the
  // container of the given id when the model has one. Null for a drawable without id.
  OdGsNode* nodeForDrawable(const OdGiDrawable& drawable, const OdGiContext* context = nullptr,
                            OdDbStub* container = nullptr);
  // The drawable of the id, opened through the open-drawable function, else through the
  // accessor (null: neither opens it).
  OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub* id) const;
  // The device of the first view that updated through the model renders photometric lights.
  bool rendersPhotometricLights() const;
  // The model's material cache, made at first use (OdError eNotInitializedYet without its
  // class).
  OdGsMaterialCache& materialCache();
  // A new node of the material, in the model, when the material opens (null: it does not).
  OdGsMaterialNode* newMaterialNode(OdDbStub* materialId);
  // The id an id stands for, as the accessor resolves it (the id itself without accessor).
  OdDbStub* resolvedId(OdDbStub* id) const;
  // The material's node (null: none).
  OdGsMaterialNode* materialNode(OdDbStub* materialId) const;

  // The list of every node of the model (block nodes first), linked through the nodes.
  OdGsNode* firstNode() const { return m_pFirstNode; }
  // Links a node the model made into the list: a block node at the front, any other node
  // after the leading block nodes.
  void addNode(OdGsNode* node);
  // Unlinks the node and deletes it.
  void deleteNode(OdGsNode* node);
  // The entity node is drawn (its recording plays) while this lives: a change made from inside
  // the draw may drop its recordings, but an erasure (or a node taking its place) deletes it
  // only when no node of the model is drawn any more.
  class NodeDraw
  {
  public:
    NodeDraw(OdGsBaseModel& model, OdGsEntityNode* node) : m_model(model) { model.m_drawnNodes.push_back(node); }
    ~NodeDraw() { m_model.endNodeDraw(); }
    NodeDraw(const NodeDraw&) = delete;
    NodeDraw& operator=(const NodeDraw&) = delete;

  private:
    OdGsBaseModel& m_model;
  };
  // Deletes every node (containers last: the entity nodes leave their indexes as they go).
  void deleteAllNodes();
  size_t numNodes() const { return m_nodeCount; }

  // The view's place in the model's views (-1 when create is false and it has none): the
  // index of its metafile in every entity node and of its index in every container.
  int viewSlot(const void* view, bool create);

  // Adds the path to the highlight data (on) or takes it away. When that changed a node's
  // highlight state, the drawable at the path's end (or the nearest drawable above it that has
  // a node: a reference is recorded whole) goes through onModified, so that it is drawn again;
  // only its region is drawn again, from the recordings it keeps, when the first updated view's
  // device plays the change: kHighlightByRegion for a whole drawable's (no branch changed, no
  // sub-entity marker), kHighlightByMarker for a sub-entity's (a branch changed and a marker),
  // both for a change of the two kinds.
  void highlight(const OdGiPathNode& path, bool on, const OdGsView* view) override;
  OdGsHighlightData& highlightData() { return m_highlight; }
  // Recording by layer: while the view records an entity, the model holds the element of its
  // data chain that the view records into (whose geometry the view records now). endRecording
  // closes that element's geometry (released when it came out empty, unless it is the first
  // element) and forgets both.
  void beginRecording(OdGsBaseVectorizeView& view, OdGsEntityNode::DataElement& element);
  void endRecording();
  // The traits of what the view draws next are in force, under the layer. Recording by layer, a
  // change of layer splits the recording as onLayerChanged does; traits without a layer after a
  // layer's element, or an element with no geometry yet, begin an element the same way. Then,
  // unless the view's device highlights by marker itself, a node highlighted in part (the view
  // holds its branch) is drawn highlighted where the vectorizer's selection marker is one of the
  // branch's markers and not elsewhere.
  // With a material, the material cache then finds or loads the material's node and the view
  // learns of it (onMaterialChanged).
  void onTraitsChanged(OdDbStub* layerId, OdDbStub* materialId, OdGsBaseVectorizeView& view);
  // The layer of what the view records next, the first step of onTraitsChanged (null: nothing
  // happens): recording by layer under another layer's node, the element's geometry is closed
  // and the view records into a new one, of an element of that layer (the element is reused
  // when its geometry came out empty).
  void onLayerChanged(OdDbStub* layerId, OdGsBaseVectorizeView& view);
  // The node of the drawable: an entity, container, block or layer node (null: none).
  OdGsNode* nodeOf(OdDbStub* id) const;
  void onModified(OdGiDrawable* modified, OdGiDrawable* parent) override;
  void onModified(OdGiDrawable* modified, OdDbStub* parentId) override;
  // The object changed: its node; every node when it is neither a container nor one of a
  // container's entities. The object itself, when given, is what the model asks the accessor
  // about: a long transaction (it has no owner) changes the work-set marks of the entity nodes
  // of its block's container instead, a draw-order table stands for its block.
  void onModified(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object = nullptr);
  // The object joined the owner, or left it. A long transaction joining marks its block's
  // container and makes the model's long transaction active; leaving, it takes the marks away.
  void onAdded(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object = nullptr);
  void onErased(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object = nullptr);
  // A long transaction was added and not erased since.
  bool isLongTransactionActive() const { return m_longTransaction; }
  // Set while the last view of a device walks a root container's children, so that the
  // containers nested in them (the contents of shared block definitions) drop the children
  // that drew nothing.
  bool purgeEmptyChildren() const { return m_purgeEmptyChildren; }
  void setPurgeEmptyChildren(bool on) { m_purgeEmptyChildren = on; }
  // The current long transaction of the block's drawing, opened through the context, when it
  // edits in that block (null: none, or no accessor answers for long transactions).
  OdSmartPtr<OdGiDrawable> longTransactionEditing(OdDbStub* blockId, const OdGiContext& context) const;
  // The entity nodes of the block's container carry the work-set mark exactly when their
  // drawables are in the work set of the long transaction that edits in the block (nothing
  // when none does).
  void markWorkSetOf(OdDbStub* blockId, const OdGiContext& context);
  // Drops every metafile.
  void invalidate();
  // What invalidate(hint) drops.
  enum InvalidationHint
  {
    kInvalidateNothing = 0,
    kInvalidateViewProps = 1,      // the records of the views' properties
    kInvalidateAll = 2,            // every recording, the shared definitions, the pending layers
    kInvalidateMaterials = 3,      // the material cache
    kInvalidateLinetypeCaches = 4  // the views' linetype caches
  };
  // Hint 1 erases the records of the viewports' properties; 2 drops besides every recording,
  // the shared definitions and the pending layers; 3 makes every material node's data out of
  // date. The views clear their linetype caches at every draw: hint 4 finds nothing to drop.
  // OdError eInvalidInput for a hint outside 0 to 4.
  void invalidate(int hint);
  // The view's recordings (null: every view's).
  void invalidate(const OdGsView* view);
  // Every node but the block nodes drops what it keeps for the view; the record of the view's
  // viewport goes when it is the last one, else it is no longer filled. With the frozen-layer
  // mask alone (the view is an OdGsBaseVectorizeView whose frozen layers changed, their nodes
  // marked out of date through its viewport; a layer's record shared by the viewports is then
  // out of date for all of them) only what was drawn under those layers goes: the recordings of
  // the entities and the definitions of blocks' entities the view recorded under them.
  void invalidateView(const void* view, OdUInt32 mask);

  // The properties of each viewport as they were at its view's last update, by viewport
  // identifier. The update fills a record not filled (every property changed); a filled one is
  // replaced only when the regeneration type or the render mode changed (the changed word
  // tells what differs), else it stays and nothing changed: a camera change alone leaves the
  // record as it was.
  void updateViewProps(const OdGsBaseVectorizeView& view);
  // The record of the viewport exists and is filled.
  bool isViewPropsValid(OdUInt32 viewportId) const;
  // The changed word and the record of the viewport (the records grow to hold it).
  OdUInt32 changedProps(OdUInt32 viewportId);
  OdGsViewProps& viewProps(OdUInt32 viewportId);
  size_t numViewProps() const { return m_viewProps.size(); }
  // The view's camera or another state of it changed: the metafiles kept for its viewport that
  // asked for any property go, and its record is filled again at the next update.
  void viewStateChanged(const void* view);
  // The viewport identifier the view last updated its record under; false when none.
  bool viewportOf(const void* view, OdUInt32& viewportId) const;
  // The views that updated a record, in the order they first did.
  const std::vector<OdGsBaseVectorizeView*>& updatedViews() const { return m_updatedViews; }
  // The view's record is filled, no drawable changed since its last update and no layer waits
  // to be compared (true for a view that never updated through the model).
  bool isValidFor(const void* view) const;
  // The region of the entity's drawing becomes invalid in every view that updated through the
  // model and drew it there; a view that draws its container but has no box of it, or whose
  // rectangle the box misses (the entity may have moved into it), learns that its drawables
  // changed and is invalidated whole (its rectangle on the device).
  void invalidateRegion(OdDbStub* id);
  // Every view of the device draws only through this model and updated through it: a change
  // the model hears of reaches the views through the model (its regions and records).
  bool tellsViewsOf(OdGsDevice& device) const;
  // Every changed layer goes back to never filled and leaves the list.
  void dropPendingLayers();
  // The views that draw through the model, with their use counts; a view whose count falls to
  // 0 is forgotten.
  void addView(const void* view);
  void removeView(const void* view);
  int viewUseCount(const void* view) const;

  // Values the model keeps for its views and clients.
  void setTransform(const OdGeMatrix3d& m) { m_transform = m; }
  const OdGeMatrix3d& transform() const { return m_transform; }
  void setRenderType(int type) { m_renderType = type; }
  int renderType() const { return m_renderType; }
  // 7: none; another value is the render mode views switch to for the model's drawables.
  void setRenderMode(int mode) { m_renderMode = mode; }
  int renderMode() const { return m_renderMode; }
  // 1: drawables added to a container go to its front.
  void setAdditionMode(int mode) { m_additionMode = mode; }
  int additionMode() const { return m_additionMode; }
  void setClientValue(OdUInt32 value) { m_clientValue = value; }
  OdUInt32 clientValue() const { return m_clientValue; }

  // How the model learns what a block reference draws: the owner of a persistent object (the
  // block record of an entity in a block definition) and the block a reference shows (null for
  // other objects). Without blockOf the accessor, when set, answers which objects are
  // references and their blocks (erased ones too); the layout helpers give the database's owner
  // and accessor. Without an owner and either of those a change inside a block
  // drops every metafile.
  void setResolvers(std::function<OdDbStub*(OdDbStub*)> ownerOf, std::function<OdDbStub*(OdDbStub*)> blockOf = nullptr)
  {
    m_ownerOf = std::move(ownerOf);
    m_referencedBlock = std::move(blockOf);
  }
  // How the model reads a multiple insert's grid (false: the object is none, or one whose cells
  // cannot share a recording: annotative); the layout helpers give the database's.
  void setMInsertAccessor(std::function<bool(OdDbStub*, OdGsMInsertGrid&)> accessor)
  {
    m_mInsertGrid = std::move(accessor);
  }
  bool mInsertGrid(OdDbStub* id, OdGsMInsertGrid& grid) const { return id && m_mInsertGrid && m_mInsertGrid(id, grid); }
  // The drawing an object id belongs to (null: none), and the accessor of the drawings' data;
  // the layout helpers give the database's. With both, the model watches every external
  // drawing whose entities a cached reference drew (or whose layers it recorded under), and
  // forgets its nodes when it goes.
  void setDatabaseOf(std::function<OdRxObject*(OdDbStub*)> databaseOf) { m_databaseOf = std::move(databaseOf); }
  void setIndirectEntityAccessor(OdGiIndirectEntityAccessor* accessor) { m_pAccessor = accessor; }
  OdGiIndirectEntityAccessor* indirectEntityAccessor() const { return m_pAccessor; }
  // Watches the external drawing for its going; the first call makes the watcher, which keeps
  // the accessor of that time (none: nothing is watched).
  void watchXrefDatabase(OdRxObject* database);
  bool isXrefDatabaseWatched(const OdRxObject* database) const;
  // The external drawing goes: the block nodes of its blocks are marked unloaded and let go of
  // what they hold, the recordings of the references that drew them are dropped (they hold the
  // drawing's ids), and since the drawing's ids die with it the model forgets every node and
  // record it keeps under them (those block nodes too).
  void onXrefUnloaded(OdRxObject* database);
  // Null when create is false and the insert has none. Made, it takes the place of the insert's
  // entity node, with its metafiles.
  OdGsMInsertBlockNode* mInsertNode(OdDbStub* id, bool create);

  // The cached entity was recorded under the layer, whose traits were those (the first ones
  // kept), in the viewport; null when the layer has no node. The layer's records then cover
  // the viewport, so that what is recorded under it there counts as made under its present
  // traits (OdGsEntityNode::Metafile::usesChangedLayer).
  void noteLayer(OdDbStub* layerId, OdDbStub* cachedId, const OdGiLayerTraitsData& traits, OdUInt32 viewportId = 0);
  // The cached entity played a recording made under the layer (nothing when it has no node).
  void addLayerUser(OdDbStub* layerId, OdDbStub* cachedId);
  const OdGsLayerNode* layerNode(OdDbStub* layerId) const;
  OdGsLayerNode* layerNode(OdDbStub* layerId);
  size_t numLayerNodes() const { return m_layers.size(); }
  // The first changed layer node, linked through the nodes (null: none).
  OdGsLayerNode* firstPendingLayer() const { return m_pPendingLayers; }
  // Before the view draws: each pending layer's records in use are compared with its traits now,
  // as the view's vectorizer takes them (a viewport's record of a layer whose traits depend on
  // the viewport, as the device's view of that viewport takes them). A record that differs
  // outside the off and plotted flags, a layer that no longer opens, or a viewport's record that
  // no view of that viewport takes anew, invalidates the layer's node (its records out of date
  // for every viewport); one that differs in those flags alone
  // takes the new flag word: the recordings by layer play by it, and the others made under the
  // layer count as made under a changed layer. When anything changed, every node of the model
  // passes the change on for every view of the device and every view that drew through the
  // model (propagateLayerChanges); the records of an invalidated layer are filled again as
  // entities are recorded under it. A layer whose traits fail to come stays pending with its
  // records as they were; what was compared before it is passed on, then the failure goes on.
  // A failure while passing a change on lets go of every recording made under the changed
  // layers and of the blocks' shared definitions, and every view draws whole; it goes on.
  void processPendingLayers(OdGsBaseVectorizeView& view);
  // While processPendingLayers passes a change on: the layers that changed, and whether the
  // change reaches what the cached entity recorded: every recording under a layer whose node was
  // invalidated, and under one that changed only its off or plotted flag the recordings of an
  // entity that does not play by layer.
  const std::unordered_set<OdDbStub*>& changedLayers() const { return m_changedLayers; }
  bool recordedUnderChangedLayer(OdDbStub* cachedId) const { return m_changedLayerUsers.count(cachedId) != 0; }
  // Unique to the present pass of a layer change (0: none under way); what is answered once for
  // a pass is remembered under it.
  OdUInt64 layerPass() const { return m_layerPass; }
  // Changes whenever what the views' linetypers kept of the model's linetypes may be stale (a
  // linetype hint, a change the model cannot place, such as a linetype's); unique among models.
  OdUInt64 linetypeStamp() const { return m_linetypeStamp; }

  // The entity was recorded for the cached entity: nested (drawn inside it), or the cached
  // entity itself; a reference among them makes the cached entity one of its block's inserts.
  // A recorded reference's entity node becomes a block-reference node.
  void noteNested(OdDbStub* nestedId, OdDbStub* cachedId);
  void noteRecorded(OdDbStub* cachedId);
  // The object that owns the entity drawn nested (null: not known); whether the object is a
  // block reference (false without the resolvers).
  OdDbStub* nestedOwner(OdDbStub* nestedId) const;
  // The block the entity drawn nested shows when it is a reference (null: none, or not known).
  OdDbStub* nestedShows(OdDbStub* nestedId) const;
  bool isBlockReference(OdDbStub* id) const { return referencedBlock(id) != nullptr; }
  // The block the reference shows (null: the object is no reference, or without the resolvers).
  OdDbStub* referencedBlock(OdDbStub* id) const;
  // The node of an attribute of the cached reference: an entity node of the reference's container
  // that the reference's node plays; not in any index. The reference's node chains it.
  OdGsEntityNode* attributeNode(OdDbStub* attributeId, OdDbStub* referenceId);
  // The reference's attributes in its order, erased ones left out (none without the accessor).
  std::vector<OdDbStub*> attributesOf(OdDbStub* referenceId) const;
  // Null when no reference drew the block (or its drawing was unloaded).
  OdGsBlockNode* blockNode(OdDbStub* blockId) const;
  size_t numBlockNodes() const { return m_blocks.size(); }

  // What an entity of a block drew for the view in the state of that epoch, under the traits of
  // what draws it and the by-block source in force (null: none); null when not recorded.
  const OdGsSharedGeometry* sharedGeometry(OdDbStub* id, const void* view, OdUInt64 epoch,
                                           const OdGiSubEntityTraitsValues& outer,
                                           const OdGiSubEntityTraitsValues* byBlock) const;
  void setSharedGeometry(OdDbStub* id, const void* view, OdUInt64 epoch, const OdGiSubEntityTraitsValues& outer,
                         const OdGiSubEntityTraitsValues* byBlock, std::unique_ptr<OdGsSharedGeometry> geometry);
  // Entities of blocks (whole blocks, for the cells of grids) recorded for sharing, and
  // recordings played instead of drawing, since the last reset.
  OdUInt64 sharedRecordCount() const { return m_sharedRecords; }
  OdUInt64 sharedPlayCount() const { return m_sharedPlays; }
  // The entity's recording was made or played (a block's id: the whole block's); its block's node
  // counts it too.
  void countSharedRecord(OdDbStub* id);
  void countSharedPlay(OdDbStub* id);
  // What a cell of a multiple insert drew of the whole block, as sharedGeometry keeps an entity's;
  // kept by the block's node under the block's id and dropped with any change inside the block.
  const OdGsSharedGeometry* blockGeometry(OdDbStub* blockId, const void* view, OdUInt64 epoch,
                                          const OdGiSubEntityTraitsValues& outer,
                                          const OdGiSubEntityTraitsValues* byBlock) const;
  void setBlockGeometry(OdDbStub* blockId, const void* view, OdUInt64 epoch, const OdGiSubEntityTraitsValues& outer,
                        const OdGiSubEntityTraitsValues* byBlock, std::unique_ptr<OdGsSharedGeometry> geometry);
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
  // Entities played from a metafile another state of the view or another viewport recorded
  // (kept by what it asked of the views), since the last reset.
  OdUInt64 sharedMetafileCount() const { return m_sharedMetafiles; }
  void countShared() { ++m_sharedMetafiles; }
  void countCulled() { ++m_culled; }

  // How the model opens drawables by id (null: nothing opens).
  void setOpenDrawableFn(OdGsOpenDrawableFn fn) { m_openFn = fn; }
  // The model's own visual style. A null id releases it; else its properties are made
  // (OdError eNotInitializedYet without their class) and read from the opened style.
  void setVisualStyle(OdDbStub* visualStyleId);
  OdGsVisualStyleProperties* visualStyleProperties() const { return m_pVisualStyle.get(); }
  // Keeps the description in the visual-style properties (OdError eNotInitializedYet without
  // them: set a style first).
  void setVisualStyle(const OdGiVisualStyle* style);
  // False without a style; else the kept description is copied into out.
  bool visualStyle(OdGiVisualStyle& out) const;
  // The id of the style (null: none).
  OdDbStub* visualStyleId() const;
  // The accumulator that measures for the model's nodes (made at first use; OdError
  // eNotInitializedYet without the graphics interface's accumulator class).
  OdGsExtAccum& extentsAccumulator();

  // Entity nodes drawn anew (not played) since the last reset.
  OdUInt64 regenerationCount() const { return m_regenerations; }
  void resetCounters();
  // The entity's node was drawn anew (its own count and the model's).
  void countRegeneration(OdDbStub* id);
  size_t numEntityNodes() const { return m_entities.size(); }

private:
  // The model can tell the owners of objects and the blocks references show.
  bool knowsReferences() const { return m_ownerOf && (m_pAccessor || m_referencedBlock); }
  // The accessor's data of the object when it is a block reference, the object opened into
  // drawable (null: no reference, or no accessor).
  const OdGiIndirectEntityDataForBlockRef* referenceData(OdDbStub* id, OdSmartPtr<OdGiDrawable>& drawable) const;
  // Drops the metafiles of the references that drew the object (a nested entity or a block);
  // false when none did.
  bool invalidateInserts(OdDbStub* id);
  // The block record itself changed (the object, asked through the accessor as a block): when
  // it is an ordinary block whose every reference is an entity of a container, the references'
  // regions are invalidated and their metafiles dropped; false (nothing done) otherwise.
  bool placeBlockChange(OdDbStub* id, const OdRxObject* object);
  // Drops the metafiles of the entities recorded under the layer and empties its node; false
  // when the layer has none. Not all: only those not recorded by layer, and the node keeps its
  // record and users.
  bool dropLayerUsers(OdDbStub* layerId, bool all = true);

  // A new entity node joins the model (node list, entity map) and takes a highlight its path
  // was given before it existed.
  void enterEntityNode(OdDbStub* id, OdGsEntityNode* node);
  // The node takes the place of the old one (which goes) with its metafiles.
  void replaceEntityNode(OdGsEntityNode* old, OdGsEntityNode* node);
  OdGsBlockNode& blockNodeFor(OdDbStub* blockId);
  // The node of the block the entity belongs to, or of the block itself (null: none).
  OdGsBlockNode* ownerBlockNode(OdDbStub* id) const;
  // Takes the layer off the list of changed layers.
  void unlinkPendingLayer(OdGsLayerNode* layer);
  // The record of the view's viewport goes when it is the last one, else it is no longer filled.
  void dropViewProps(const void* view);
  // Every viewport's record learns that the drawables changed.
  void markViewPropsChanged();
  // The change was an entity's, told to the views as its region (onModified, onErased), or a
  // layer's, queued for the pass that tells the views the regions drawn under it; the records
  // learn of any other.
  bool placeModified(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object);
  bool placeErased(OdDbStub* id, OdDbStub* parentId, const OdRxObject* object);

  // The entity node goes as its object was erased, with its attributes' nodes (its container
  // counts it no more). ATONCE: the node leaves its container's list now (its drawing goes); else a child that is
  // not the list's head waits in the list for the next purge.
  void dropEntityNode(OdGsEntityNode* node, bool atOnce);
  // An id of another drawing than the cached entity's (an external reference's): the model
  // watches that drawing and keeps the id with it.
  void noteForeignId(OdDbStub* id, OdDbStub* cachedId);
  // The accessor's long-transaction data when the object is a long transaction, or with none
  // given the data itself (null without an accessor that answers for long transactions).
  OdGiIndirectEntityDataForLongTransaction* longTransactionData(const OdRxObject* object) const;
  // The entity nodes of the transaction's block's container carry the work-set mark exactly
  // when their drawables are in the work set.
  void markWorkSet(const OdRxObject* transaction, OdGiIndirectEntityDataForLongTransaction& data);

  // Closes the geometry of the element being recorded: the view ends it, and geometry that came
  // out empty is released unless the element is the chain's first.
  void closeRecordedGeometry();
  // The node of the layer for the element being recorded (null: the layer has none).
  OdGsLayerNode* recordingLayer(OdDbStub* layerId);
  // The element's geometry is closed and the view records into a new one, of an element of the
  // layer that follows (the element itself when its geometry came out empty).
  void startRecordedElement(OdGsLayerNode* layer, OdGsBaseVectorizeView& view);

  // The element of the data chain being recorded, the chain's first and the recording view
  // (null: not recording).
  OdGsEntityNode::DataElement* m_pRecordingElement = nullptr;
  OdGsEntityNode::DataElement* m_pRecordingFirst = nullptr;
  OdGsBaseVectorizeView* m_pRecordingView = nullptr;
  OdGsHighlightData m_highlight{this};
  OdGsNode* m_pFirstNode = nullptr;
  size_t m_nodeCount = 0;
  // The end of a node's draw: the nodes set aside go when no node is drawn any more.
  void endNodeDraw();
  // The entity nodes being drawn (outermost first), and the erased or replaced ones among them
  // that wait until none is drawn.
  std::vector<OdGsEntityNode*> m_drawnNodes;
  std::vector<OdGsEntityNode*> m_erasedWhileDrawn;
  std::unordered_map<OdDbStub*, OdGsEntityNode*> m_entities;
  std::unordered_map<OdDbStub*, OdGsBlockNode*> m_blocks;
  struct Nested
  {
    OdDbStub* owner;   // the block it belongs to (or itself)
    OdDbStub* shows;   // the block it shows when it is a reference, or null
  };
  std::unordered_map<OdDbStub*, Nested> m_blockOf;   // of the entities drawn nested
  std::function<OdDbStub*(OdDbStub*)> m_ownerOf;
  std::function<OdDbStub*(OdDbStub*)> m_referencedBlock;
  // The definitions of the block's entities that the entity's block keeps (the model's own
  // table when the block is not known).
  OdGsSharedRefTable* definitionsOf(OdDbStub* entityId, bool create);
  void forEachDefinitionTable(const std::function<void(OdGsSharedRefTable&)>& f);
  // Every block's shared geometry and definitions, and what no block owns, go.
  void dropSharedGeometry();
  OdGsSharedRefTable m_unownedDefinitions;
  OdUInt64 m_sharedRecords = 0;
  OdUInt64 m_sharedPlays = 0;
  std::unordered_map<OdDbStub*, OdGsContainerNode*> m_containers;
  std::function<bool(OdDbStub*, OdGsMInsertGrid&)> m_mInsertGrid;
  std::unordered_map<OdDbStub*, OdGsLayerNode*> m_layers;
  std::unordered_map<OdDbStub*, OdGsMaterialNode*> m_materials;
  OdGsMaterialCachePtr m_pMaterialCache;   // null until first asked for
  OdGsLayerNode* m_pPendingLayers = nullptr;
  std::unordered_set<OdDbStub*> m_changedLayers;          // while a layer change is passed on
  std::unordered_set<OdDbStub*> m_changedLayerUsers;      // the same
  OdUInt64 m_layerPass = 0;                                // the same
  // While a pass of a layer change that it began lives, the lists above serve it; they are
  // emptied when it ends, also when a layer or a node fails.
  class LayerPass;
  // The users of a changed layer that the change reaches.
  enum class ReachedUsers
  {
    kEvery,               // every user
    kNotByLayerNodeless,  // those whose recordings do not play by layer, and those without an entity node
    kNotByLayer           // those whose recordings do not play by layer
  };
  // The layer joins the changed layers, and its users that `reached` names join the users the
  // change reaches.
  void noteChangedLayer(OdDbStub* layerId, const OdGsLayerNode& layer, ReachedUsers reached);
  OdUInt64 m_linetypeStamp = 0;
  // The views that drew through the model, by slot (null: a free slot), and the last one asked.
  std::vector<const void*> m_views;
  std::vector<int> m_viewUses;
  std::vector<OdGsViewProps> m_viewProps;                  // by viewport identifier
  std::unordered_map<const void*, OdUInt32> m_viewportOf;  // of the views that updated them
  std::vector<OdGsBaseVectorizeView*> m_updatedViews;      // those views; not held
  OdGeMatrix3d m_transform;
  int m_renderType = 0;
  int m_renderMode = 7;
  int m_additionMode = 0;
  OdUInt32 m_clientValue = 0;
  const void* m_lastView = nullptr;
  int m_lastSlot = -1;
  OdUInt64 m_regenerations = 0;
  bool m_indexEnabled = true;
  OdGsOpenDrawableFn m_openFn = nullptr;
  OdSmartPtr<OdGsVisualStyleProperties> m_pVisualStyle;
  OdSmartPtr<OdGsExtAccum> m_pExtAccum;   // null until first asked for
  OdUInt64 m_drawn = 0;
  OdUInt64 m_culled = 0;
  OdUInt64 m_sharedMetafiles = 0;
  std::function<OdRxObject*(OdDbStub*)> m_databaseOf;
  OdGiIndirectEntityAccessor* m_pAccessor = nullptr;
  std::unique_ptr<OdGsXrefUnloadReactorImpl> m_pXrefReactor;
  std::unordered_map<OdRxObject*, std::unordered_set<OdDbStub*>> m_foreignIds;  // by watched drawing
  bool m_longTransaction = false;
  bool m_purgeEmptyChildren = false;
};
typedef OdSmartPtr<OdGsBaseModel> OdGsBaseModelPtr;

// A number never handed out before: the state of a view that its cached metafiles belong to.
OdUInt64 odGsNewCacheEpoch();
