// OdGsContainerNode: the cache node of a drawable that draws other drawables and that a view
// draws directly (a block such as model space: a root container). It keeps the entity nodes of
// what its drawable draws as a list of children in drawing order, filled by letting the
// drawable draw itself into a listing context while the container is not valid, merged again
// when drawables were added, purged of erased children at the next update; a cached redraw
// walks the list instead of drawing the drawable again. Per view it keeps whether its children
// are still valid there, and the spatial index over the world boxes of what they drew, through
// which a view skips what lies outside the region it draws or selects (a container that is no
// root indexes its children by their boxes in the block's coordinates).
#pragma once
#include <functional>
#include <vector>
#include "graphics/gs/OdGsNode.h"
#include "graphics/gs/OdSiSpatialIndex.h"

class OdGiContext;
class OdGiDrawable;
class OdGiWorldDraw;
class OdGsEntityNode;
class OdGsLightNode;
class OdGeMatrix3d;

class OdGsContainerNode : public OdGsNode
{
public:
  KIT_RX_DECLARE(OdGsContainerNode);
  // Container meanings of node flag bits.
  enum ContainerFlags : OdUInt32
  {
    kMergeChildren = 0x2000,    // children were added: the list is merged again with the drawable
    kFrontInserted = 0x20000,   // on a child: linked in at the front; the list's order is rebuilt
    kChildPurged = 0x8000000,   // on a child: erased, waits in the list for the purge
    kContentChanged = 0x80000000  // the list changed since the owner last looked
  };

  // A root container (kRootContainer) of the drawable, in the model; not valid until its
  // first update. Made while the model's long transaction is active, it is marked as the
  // transaction's block (kLongTransactionBlock) when the drawing's current long transaction,
  // opened through the context, edits in its drawable.
  OdGsContainerNode(OdGsBaseModel* model, OdDbStub* drawableId, const OdGiContext* context = nullptr);
  // A container that is no root: the contents of a block that a reference implementation keeps,
  // which fills the list with nodes it owns (not attached to their drawables).
  enum NotRoot { kNotRoot };
  OdGsContainerNode(OdGsBaseModel* model, OdDbStub* drawableId, NotRoot);
  // A copy that is no root, for another owner: the source's per-view flags, whether it is
  // valid or must merge its children again, and a copy (clone) of each child but those waiting
  // for the purge, linked in the same order; a child in the source's index of a view is in the
  // copy's index of that view. The owner of the copy deletes its children.
  OdGsContainerNode(const OdGsContainerNode& source);
  OdRxObjectPtr clone() const override { return OdRxObjectPtr(new OdGsContainerNode(*this)); }
  ~OdGsContainerNode() override;

  // The view's spatial index (null when create is false and there is none); made with the
  // arguments false, 30, 20 and 1e-10.
  OdSiSpatialIndex* spatialIndex(const void* view, bool create);
  // The view is going: its index and flags go.
  void forgetView(const void* view);
  // Entity nodes made for what the container drew.
  OdUInt32 childCount() const { return m_childCount; }
  void countChild() { ++m_childCount; }
  void uncountChild()
  {
    if (m_childCount) --m_childCount;
  }

  // The index (0 to 23) of the largest lineweight of the children its spatial indexes took
  // since the container was made; a view's invalid rectangles are widened by half its width.
  int maxLineweightIndex() const { return m_lineweightIndex; }
  void addLineweightIndex(int index)
  {
    if (index > m_lineweightIndex) m_lineweightIndex = index;
  }

  // The child list, in drawing order (linked through the children), erased children waiting for
  // the purge included.
  OdGsEntityNode* firstChild() const { return m_pFirstChild; }
  OdGsEntityNode* lastChild() const { return m_pLastChild; }
  // The nodes of the lights the drawable draws, in the order they joined: a light's node joins
  // as it becomes a child or through addLight, and leaves as it goes.
  const std::vector<OdGsLightNode*>& lights() const { return m_lights; }
  // The light's node joins the lights, drawn under the transformation (nothing when it is there
  // already); the model makes it, in this container, when the light has none. Null for a
  // drawable that has no id or is no light.
  OdGsLightNode* addLight(const OdGiDrawable& light, const OdGeMatrix3d& transform);
  void removeLight(OdGsLightNode* light);
  // Children flagged kChildPurged still in the list.
  OdUInt32 purgeCount() const { return m_purgeCount; }
  // Appends the node (not yet a child) to the list, or pushes it at the front marked
  // kFrontInserted; every view's children become invalid.
  void addChild(OdGsEntityNode* node, bool atFront = false);
  // The drawable's drawing order changed: the next update links the children again in the order
  // in which the drawable draws them, keeping their nodes (the head is marked kFrontInserted).
  void rebuildDrawOrder();
  // Links the node (not yet a child) in between the two (null: the list's ends).
  void insertChild(OdGsEntityNode* node, OdGsEntityNode* after, OdGsEntityNode* before);
  // One pass that merges what the drawable draws now into the list, in drawing order: a drawn
  // drawable that is the next existing child keeps that child in place; a new node is linked
  // in before it (at the end once every existing child was passed).
  class MergePass
  {
  public:
    explicit MergePass(OdGsContainerNode& container)
        : m_container(container), m_pCursor(container.firstChild())
    {
    }
    // The next existing child when it is the drawable's: it is kept and passed. Else null.
    OdGsEntityNode* keep(OdDbStub* id);
    // Links the node (not yet a child) in where the drawable drew it.
    void link(OdGsEntityNode* node);
    // Every existing child was kept.
    bool passedAll() const { return !m_pCursor; }

  private:
    OdGsContainerNode& m_container;
    OdGsEntityNode* m_pCursor;          // the existing child expected next
    OdGsEntityNode* m_pLast = nullptr;  // the last child kept or linked by the pass
  };
  // The node's drawable was erased: the head leaves the list at once (true: the caller may
  // delete it); any other child stays, flagged, until the purge (false: the purge deletes it).
  // A light leaves the lights at once.
  // A node not in the list: true.
  bool removeChild(OdGsEntityNode* node);
  // Takes the node out of the list at once (nothing when it is not a child).
  void unlinkChild(OdGsEntityNode* node);
  // The node (in the list) gives its place to the other (not yet a child).
  void replaceChild(OdGsEntityNode* old, OdGsEntityNode* node);
  // Unlinks and deletes every child waiting for the purge.
  void purge();
  // Brings the list up to date with the drawable, which draws itself for it through the view's
  // world draw (whose common queries the listing forwards): filled when the container is not
  // valid, linked again in drawing order when the head is marked kFrontInserted, merged when
  // drawables were added; listed again under another context or regeneration type. A list filled or merged for the block of a long transaction marks the transaction's
  // work set. False when the list cannot stand for the drawable
  // (it drew geometry of its own or a drawable without an id, or the view aborted the listing):
  // the view draws the drawable itself.
  bool updateChildren(OdGiWorldDraw* view, const OdGiDrawable* drawable);
  // While the model's long transaction is active, a child outside its work set is drawn
  // faded (the vectorizer's kDrawFaded for the child's draw).
  bool drawsFaded(const OdGsNode& child) const;
  // The drawable drew geometry of its own when it was last listed: it is not walked.
  bool drawsOwnGeometry() const { return m_ownGeometry; }
  // Times the drawable was drawn to fill, reorder or merge the list, since the node was made.
  OdUInt64 listingCount() const { return m_listings; }
  // The child at which the last walk stopped because the view aborted (null: none).
  OdGsEntityNode* resumeChild() const { return m_pResume; }
  void setResumeChild(OdGsEntityNode* child) { m_pResume = child; }

  // Per view (by its slot in the model): bit 31 set when the children are not valid there,
  // bits 0 to 30 the awareness flags they reported. A missing entry counts as 0xFFFFFFFF.
  // With a slot, the entry (grown to cover it) is marked valid or not; with -1 every entry
  // becomes invalid.
  void markInvalid(bool valid, int slot);
  // The entry becomes the flags without bit 31, keeping the entry's bit 31.
  void setAwareness(int slot, OdUInt32 flags);
  // The entry is missing or marked invalid.
  bool needsRegen(int slot) const;
  OdUInt32 viewportFlags(int slot) const;

  // A view's ordered display: which children it shows. The entries of the view's index found
  // inside any of the shapes (one per invalid rectangle, or one for the whole view) are marked
  // as found under the stamp (SpIndxQueryResult). False when every child is shown: the view
  // has no index with extents, or the single shape holds all of the index's extents.
  bool selectChildren(const void* view, const std::vector<const OdSiShape*>& shapes, OdUInt64 stamp);
  // A view's unordered display: the children whose entries the view's index finds inside the
  // shape are shown in the index's order by show (DisplayNode), until stop answers true, and
  // marked as found under the stamp. False when the view has no index with extents.
  bool displayFound(const void* view, const OdSiShape& shape, OdUInt64 stamp,
                    const std::function<void(OdGsEntityNode&)>& show, const std::function<bool()>& stop);

  // The union of the extents of the views' indexes.
  bool extents(OdGeExtents3d& ext) const override;
  // With a view, every view's children become invalid and the view's awareness is full.
  // Without one the list is emptied (children waiting for the purge are deleted), so that the
  // next update fills it again from the drawable; the children's nodes stay and are found again.
  // A container that is no root keeps its list and invalidates each child.
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  // Empties the list as invalidate without a view does.
  void destroySubitems() override;
  // The children are no longer valid in any view (their recordings under changed layers went).
  void propagateLayerChanges(OdGsBaseVectorizeView&) override { markInvalid(false, -1); }

private:
  // Takes every child but those waiting for the purge out of the list.
  void clearChildren();

  // A light node joins the lights (nothing when it is there).
  void noteLight(OdGsLightNode* light);

  std::vector<OdGsLightNode*> m_lights;         // not owned: the model owns the nodes
  std::vector<OdSiSpatialIndexPtr> m_indexes;   // by the view's slot in the model
  std::vector<OdUInt32> m_viewportFlags;        // by the view's slot in the model
  OdGsEntityNode* m_pFirstChild = nullptr;
  OdGsEntityNode* m_pLastChild = nullptr;
  OdGsEntityNode* m_pResume = nullptr;
  OdUInt32 m_childCount = 0;
  int m_lineweightIndex = 0;
  OdUInt32 m_purgeCount = 0;
  OdUInt64 m_listings = 0;
  bool m_ownGeometry = false;
  const void* m_pListedContext = nullptr;   // the view's context and regeneration type when listed
  int m_listedRegenType = -1;
};
