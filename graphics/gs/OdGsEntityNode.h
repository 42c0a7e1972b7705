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
#include "runtime/OdArray.h"

class OdGiTextPieces;
class OdGsBaseVectorizeView;
class OdGsContainerNode;
class OdGsLayerNode;

class OdGsEntityNode : public OdGsNode
{
public:
  KIT_RX_DECLARE(OdGsEntityNode);
  // Entity-node meanings of node flag bits.
  enum EntityFlags : OdUInt32
  {
    kExtentsValid = 0x400,       // m_extents holds the world box of what the entity drew
    kExtentsOutOfRange = 0x1000000,  // that box lies beyond 1e10: drawn, never reported
    kSelectionMissed = 0x2000000,    // the last selection test did not hit the entity
    kNotSelectable = 0x4000000,      // excluded from selection: its test hits nothing
    kRegionInvalidated = 0x20000000  // the last fresh draw invalidated the node's new region
  };

  // One element of a metafile's data chain: the layer the geometry was drawn on (null when
  // none was in force) and the recorded geometry. An element owns the elements behind it.
  struct DataElement
  {
    OdGsLayerNode* m_pLayer = nullptr;
    OdGiGeometryMetafilePtr m_pGeometry;
    DataElement* m_pNext = nullptr;

    DataElement() = default;
    ~DataElement() { clearChain(); }
    DataElement(const DataElement&) = delete;
    DataElement& operator=(const DataElement&) = delete;
    // Frees every element behind this one.
    void clearChain();
    // Becomes a copy of the chain (the same layers and geometry).
    void assignChain(const DataElement& other);
    // Appends an element (three null fields) behind the last one and answers it.
    DataElement& append();
    // Some element of the chain from this one on lies on a layer that keeps no up-to-date
    // record for the viewport.
    bool usesChangedLayer(OdUInt32 viewportId) const;
    // The layers of the chain from this one on keep records up to the viewport.
    void coverViewport(OdUInt32 viewportId) const;
    // Its geometry is played in the mode in the viewport: always without a layer; on a layer
    // that is off only in mode 2; on one that is not plotted not while a plot is generated.
    bool playsIn(OdUInt32 viewportId, int mode, bool plotting) const;
  };

  // What the entity drew, with the properties of the view it asked for while it drew
  // (m_nAwareFlags: the view's awareness bits, those of OdGsViewProps). The node keeps it once
  // for all views, once per regeneration type or once per viewport (setMetafileForView), and a
  // viewport lends it to another whose asked-for properties are equal. The data chain holds one
  // element per stretch of geometry drawn on one layer.
  class Metafile
  {
  public:
    Metafile() = default;
    Metafile(const Metafile&) = delete;
    Metafile& operator=(const Metafile&) = delete;
    // Hands each element's geometry, in chain order, to the view's playMetafile with the view's
    // play mode set to mode: an element on a layer that is off only in mode 2, one on a layer
    // that is not plotted not while the view's context generates a plot. Stops between elements
    // when the view aborts. True when something was played.
    bool play(OdGsBaseVectorizeView& view, int mode) const;
    // Some element's layer keeps no up-to-date record for the viewport.
    bool usesChangedLayer(OdUInt32 viewportId) const { return m_first.usesChangedLayer(viewportId); }
    // Some element's layer is frozen in some view.
    bool usesViewportDependentLayer() const;
    // Appends an element (three null fields) behind the last one and answers it.
    DataElement& appendElement() { return m_first.append(); }

    OdUInt32 m_nAwareFlags = 0;
    OdGeExtents3d m_extents;
    DataElement m_first;
    // The state of the view it was recorded in that whatever it asked, it depends on: the
    // layers frozen there, the render mode, the drawing context and whether it plotted (a plot
    // leaves out unplotted layers and draws by the plot style).
    OdArray<OdDbStub*> m_frozenLayers;
    int m_renderMode = 0;
    const void* m_context = nullptr;
    bool m_plotting = false;
  };
  typedef std::shared_ptr<Metafile> MetafilePtr;

  // What the entity drew in one view, as a data chain: a recording by layer holds one element
  // per stretch drawn on one layer, any other one element. The entry is also the entity's entry
  // in the view's spatial index of its container, by the world box of what it drew.
  class ViewEntry : public OdSiEntity
  {
  public:
    ViewEntry() = default;
    ~ViewEntry() = default;
    ViewEntry(const ViewEntry&) = delete;
    ViewEntry& operator=(const ViewEntry&) = delete;
    bool extents(OdGeExtents3d& e) const override;

    // The view properties the recording depends on: recorded in eye coordinates, every one.
    OdUInt32 m_nAwareFlags = 0x7ffff;
    OdGeExtents3d m_extents;   // of the recorded geometry, in the view's eye coordinates
    bool m_bounded = false;    // m_extents holds a box
    // What the view's clippers measured of it, when it was played fresh there, lay inside.
    bool m_playsInside = false;
    // The pieces of the texts the view's clipper broke down as it was played there again; the
    // keeping of them was tried. Shared with a play that reads them: the entry may go while it
    // plays (the entity changed from inside its own draw).
    std::shared_ptr<OdGiTextPieces> m_pTexts;
    bool m_textsTried = false;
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
  // A copy for another owner, in no container (no child, in no index) and not attached: it
  // shares the source's recordings and metafiles and takes its extents, largest lineweight and
  // selectability.
  OdGsEntityNode(const OdGsEntityNode& source);
  ~OdGsEntityNode() override;
  // A new node of the same class made by the copy constructor; the caller owns it
  // (odGsCloneNode answers it typed).
  OdRxObjectPtr clone() const override;
  // The copy (of the source, not yet anywhere) belongs to the container: each view's entry
  // whose source entry lies in the index of the source's container goes into the container's
  // index of that view.
  void joinContainer(OdGsContainerNode& container, const OdGsEntityNode& source);

  // The recording made for the view in the state of that epoch, or null; with the box of what
  // it holds (in the view's eye coordinates) when it has one. metafileFor answers the first
  // element's geometry.
  const DataElement* recordingFor(const void* view, OdUInt64 epoch, const OdGeExtents3d** extents = nullptr) const;
  OdGiGeometryMetafile* metafileFor(const void* view, OdUInt64 epoch, const OdGeExtents3d** extents = nullptr) const;
  // The view's recording becomes a copy of the chain, or one element of the geometry.
  void setMetafile(const void* view, OdUInt64 epoch, const DataElement& recording,
                   const OdGeExtents3d* extents = nullptr);
  void setMetafile(const void* view, OdUInt64 epoch, OdGiGeometryMetafile* metafile,
                   const OdGeExtents3d* extents = nullptr);
  // The view's entry (null: none).
  ViewEntry* viewEntry(const void* view) const;
  // The view's clippers sorted inside whatever they measured of the recording as it was played
  // fresh (a new recording forgets it).
  bool playsInside(const void* view) const;
  void setPlaysInside(const void* view, bool inside);
  // The pieces of the texts of the recording as the view's clipper broke them down (null:
  // none). They are kept at the first play after the fresh one (keep answers true: the pieces
  // are new and empty) and dropped when that play kept none.
  std::shared_ptr<OdGiTextPieces> textPieces(const void* view, bool& keep);
  void dropTextPieces(const void* view);
  // The world box of everything the entity drew in the view, unclipped, measured when it was
  // last recorded there (null: none known); with it the entity is in the view's spatial index
  // of the container (an attribute's node, tested by its reference, stays out of it: indexed
  // false). In a container that is no root (a reference's contents) the box lies in the
  // block's coordinates.
  void setWorldExtents(const void* view, const OdGeExtents3d* extents, bool indexed = true);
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
  // An attribute's node: the next attribute node of its reference (null: the last); kept by the
  // reference's node.
  OdGsEntityNode* nextAttribute() const { return m_pNextAttrib; }
  void setNextAttribute(OdGsEntityNode* next) { m_pNextAttrib = next; }
  // Drops every metafile.
  void invalidate() { invalidate(nullptr, nullptr, 0); }
  // Drops the view's world box only.
  void forgetWorldExtents(const void* view);
  // Hands every metafile over to the node (which has none) that takes this one's place.
  void moveMetafilesTo(OdGsEntityNode& other);
  // A recording was made by layer (what lies on off layers kept, in stretches by layer) or not.
  void noteRecordedByLayer(bool byLayer);
  // Every recording the node keeps was made by layer: a layer turned off or on leaves them.
  bool playsByLayer() const { return m_layerNoted && m_byLayer; }

  // The union of the world boxes measured in every view (kExtentsValid), unless it lies beyond
  // 1e10 (kExtentsOutOfRange: drawn, never reported).
  bool extents(OdGeExtents3d& ext) const override;
  // With a view, drops the view's metafile; without, every metafile. A parent marks the node
  // as changed since the parent last looked. With the frozen-layer mask alone the view's
  // recording goes only when it was drawn under a changed layer (keepsThroughFrozenChange).
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  // The view (an OdGsBaseVectorizeView) invalidates with the frozen-layer mask alone, and
  // nothing the node keeps for it was drawn under a changed layer (layersChanged).
  bool keepsThroughFrozenChange(const void* view, OdUInt32 mask) const;
  // The view's recording (every view's without one) goes, whatever it was drawn under; a parent
  // is told of the change.
  void dropRecordings(OdGsContainerNode* parent, const void* view);
  // With a view, the box (eye coordinates) of the view's recording.
  bool extentsInView(const void* view, OdGeExtents3d& ext) const override;
  // The awareness word of the view's metafile (0 without one).
  OdUInt32 awareFlags(const void* view) const;
  // No metafile holds a world box.
  bool extentsUndefined() const;
  // The largest lineweight the entity drew with in any view since it last lost every metafile:
  // its index (0 to 23), raised by setMaxLineweightUsed (0 leaves it), and the lineweight.
  int maxLineweightIndex() const { return m_lineweightIndex; }
  void setMaxLineweightUsed(int index);
  int maxLineweightUsed() const override;

  // The metafiles kept by what they asked of the views.
  enum Storage { kOneForAllViews, kByRegenerationType, kByViewport };
  Storage storage() const { return m_storage; }
  // The metafile that serves the view, or null. One for all views serves every view; by
  // regeneration type the entry of the view's type minus 2; by viewport the entry of the
  // view's viewport identifier, which, when sharing is allowed, must not have asked for a
  // property that changed in that viewport (checkValid) and is otherwise lent by another
  // viewport (findCompatibleMetafile).
  Metafile* metafile(const OdGsBaseVectorizeView& view, bool checkValid, bool allowShare);
  // One metafile for all views (null: none); any array goes.
  void setMetafile(const MetafilePtr& metafile);
  // An empty array by regeneration type, unless the metafiles are already in an array.
  void convertToArray();
  // The entry of the array (made, and grown with empty entries, as needed).
  void setMetafileAt(OdUInt32 index, const MetafilePtr& metafile);
  // Stores the metafile by what it asked for: nothing, and the view has no frozen layers: one
  // for all views; only the regeneration type or render mode: by regeneration type; anything
  // else: by viewport. In a view inside an overall view, a metafile on a layer frozen in some
  // view is lent to no other viewport.
  void setMetafileForView(const OdGsBaseVectorizeView& view, const MetafilePtr& metafile);
  // A new metafile whose chain is a copy of what was recorded in the view (nothing when its
  // first element holds no geometry), with the world box (null: none), the view's awareness
  // word and state, stored by setMetafileForView.
  void storeGeometry(const OdGsBaseVectorizeView& view, const OdGeExtents3d* extents, const DataElement& data);
  // An array by regeneration type becomes one by viewport: each view of the device without
  // frozen layers keeps the metafile of its regeneration type.
  void makeViewportDependent(const OdGsBaseVectorizeView& view);
  // Another viewport of the view's device whose metafile asked only for properties that are
  // equal in both viewports lends it to the view's viewport (null: none, or the view's record
  // learnt of changed drawables since its last update).
  Metafile* findCompatibleMetafile(const OdGsBaseVectorizeView& view);
  // What the metafile of the viewport asked for: 0 for one for all views, 2 by regeneration
  // type, by viewport the entry's word (0x7ffff for an empty entry). OdError eInvalidIndex past
  // the array.
  virtual OdUInt32 awareFlags(OdUInt32 viewportId) const;
  // The node keeps a recording for the view (its own, or its own metafile) made under a changed
  // layer: one whose record for the view's viewport is out of date, or, for what was not
  // recorded by layer, one the model's pass of a layer change lists the node under
  // (OdGsBaseModel::recordedUnderChangedLayer).
  virtual bool layersChanged(const OdGsBaseVectorizeView& view) const;
  // Plays the metafile that serves the view in the mode; false when there is none or nothing
  // was played.
  virtual bool playMetafile(OdGsBaseVectorizeView& view, int mode);
  // The selection test of the entity (kSelectionMissed tells how it ended): an entity excluded
  // from selection or without extents misses at once; a view that replays metafiles plays the
  // one that serves it in selection mode, the entity standing on the view's stack, and the
  // stage reports what it hit; otherwise the view draws the entity for the test.
  void select(OdGsBaseVectorizeView& view);
  void setSelectable(bool selectable) { setFlags(kNotSelectable, !selectable); }
  bool isSelectable() const { return !hasFlags(kNotSelectable); }
  // What invalidate drops of the metafiles kept by what they asked for: with a view, in an
  // array by viewport the viewport's entry when it asked for a property of the mask; in an
  // array by regeneration type, the whole array when the mask has the frozen layers and one of
  // its metafiles uses a changed layer. Without a view, every one.
  void invalidateStored(const void* view, OdUInt32 mask);
  // When layersChanged, or a metafile kept by what it asked uses a layer changed for the view's
  // viewport: the view's region of the node goes invalid (invalidateDrawnRegion), then the
  // view's recording goes, and every metafile kept by what it asked.
  void propagateLayerChanges(OdGsBaseVectorizeView& view) override;
  // Where an entity of a root container drew in the view goes invalid there: its box, grown by
  // its largest lineweight, so that what it drew goes from the screen. A recording that drew
  // nothing there (its layer frozen, say) tells no region: where the entity draws now is known
  // only once it is drawn, and the view is invalid whole. Nothing without a recording for the
  // view, or for an entity drawn nested (part of its owner's region).
  void invalidateDrawnRegion(OdGsBaseVectorizeView& view) const;
  // The same in every view that updated through the model.
  void invalidateDrawnRegions() const;
  // Times the entity was drawn anew for a view since the node was made.
  OdUInt64 regenerationCount() const { return m_regenerations; }
  void countRegeneration() { ++m_regenerations; }
  void setRegenerationCount(OdUInt64 count) { m_regenerations = count; }

private:
  ViewEntry* slot(const void* view, bool create);
  void unindex(ViewEntry& m);
  void index(ViewEntry& m);
  // m_extents and its flags from the views' world boxes.
  void updateExtents();

  OdGsContainerNode* m_pContainer;
  OdGsEntityNode* m_pPrevChild = nullptr;
  OdGsEntityNode* m_pNextChild = nullptr;
  OdGsEntityNode* m_pNextAttrib = nullptr;
  std::vector<std::unique_ptr<ViewEntry>> m_metafiles;   // by the view's slot in the model
  OdUInt64 m_regenerations = 0;
  OdGeExtents3d m_extents;
  OdUInt8 m_lineweightIndex = 0;
  bool m_byLayer = false;
  bool m_layerNoted = false;
  Storage m_storage = kOneForAllViews;
  MetafilePtr m_pMetafile;               // one for all views
  std::vector<MetafilePtr> m_stored;     // by regeneration type or by viewport
};
