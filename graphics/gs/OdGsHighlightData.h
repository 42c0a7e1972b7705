// OdGsHighlightData: a graphics model's record of every highlighted path (a top-level drawable,
// the nested drawables down to the one highlighted, perhaps a sub-entity marker). It keeps one
// tree of branches per top-level drawable, links each branch to the cache node that draws its
// drawable, sets the nodes' highlight flags, and tells a callback that the model installs for
// one request of every node whose highlight state changed.
#pragma once
#include "graphics/gi/OdGiPathNode.h"
#include "runtime/OdArray.h"

class OdGsBaseModel;
class OdGsNode;

class OdGsHighlightData
{
public:
  class HighlightBranch;

  // One level of a path, with stored values; its marker is always -1.
  class HighlightNode : public OdGiPathNode
  {
  public:
    const OdGiPathNode* parent() const override;
    OdDbStub* persistentDrawableId() const override { return m_id; }
    const OdGiDrawable* transientDrawable() const override { return m_pDrawable; }
    OdGsMarker selectionMarker() const override { return kNullSubentIndex; }
    void setParent(HighlightBranch* parent) { m_pParent = parent; }
    void setPersistentDrawableId(OdDbStub* id) { m_id = id; }
    void setTransientDrawable(const OdGiDrawable* drawable) { m_pDrawable = drawable; }
    void setSelectionMarker(OdGsMarker) {}
    HighlightBranch* parentBranch() const { return m_pParent; }

  private:
    HighlightBranch* m_pParent = nullptr;
    OdDbStub* m_id = nullptr;
    const OdGiDrawable* m_pDrawable = nullptr;
  };

  // The branches of one level: appended at the end.
  struct BranchList
  {
    HighlightBranch* m_pFirst = nullptr;
    HighlightBranch* m_pLast = nullptr;
    OdUInt32 m_count = 0;
  };

  // A level of a highlighted path: the node that draws it, the branches of the next level
  // down and the markers highlighted at this level (in the order given, each once).
  class HighlightBranch : public HighlightNode
  {
  public:
    HighlightBranch* previous() const { return m_pPrev; }
    HighlightBranch* next() const { return m_pNext; }
    OdGsNode* node() const { return m_pNode; }
    void setNode(OdGsNode* node) { m_pNode = node; }
    const BranchList& children() const { return m_children; }
    const OdArray<OdGsMarker>& markers() const { return m_markers; }

  private:
    friend class OdGsHighlightData;
    HighlightBranch* m_pPrev = nullptr;
    HighlightBranch* m_pNext = nullptr;
    OdGsNode* m_pNode = nullptr;
    BranchList m_children;
    OdArray<OdGsMarker> m_markers;
  };

  // What the model learns of each change of a node's highlight state.
  class NodeModifyCallback
  {
  public:
    virtual ~NodeModifyCallback() = default;
    virtual void nodeModified(OdGsNode* node, HighlightBranch* branch, bool highlightChanged,
                              bool branchChanged) = 0;
  };

  // The data flag: some highlighting changed since the model cleared it.
  static constexpr OdUInt32 kChanged = 0x1;

  explicit OdGsHighlightData(OdGsBaseModel* model = nullptr) : m_pModel(model) {}
  ~OdGsHighlightData() { clear(); }
  OdGsHighlightData(const OdGsHighlightData&) = delete;
  OdGsHighlightData& operator=(const OdGsHighlightData&) = delete;

  void setModel(OdGsBaseModel* model) { m_pModel = model; }
  OdUInt32 flags() const { return m_flags; }
  // Clears the data flag and the note of a changed branch.
  void clearChanged()
  {
    m_flags &= ~kChanged;
    m_branchChanged = false;
  }
  bool changed() const { return (m_flags & kChanged) != 0; }
  // Since clearChanged, some node gained or lost its highlight branch (sub-entity highlight).
  bool branchChanged() const { return m_branchChanged; }
  void setCallback(NodeModifyCallback* callback) { m_pCallback = callback; }
  const BranchList& topLevel() const { return m_top; }

  // Adds the path (a marker of 1 or more highlights that sub-entity alone).
  void highlight(const OdGiPathNode& path) { addPath(path, m_top, true); }
  void unhighlight(const OdGiPathNode& path) { removePath(path, m_top, true); }
  // Forgets the highlighting of the node (its drawable goes).
  void removeNode(OdGsNode* node);
  // The same for the cache node of the drawable, when it has one in this data's model.
  void removeDrawable(const OdGiDrawable* drawable);
  // After the node of the branch was made again: links the branch and its children again.
  void reattachBranch(HighlightBranch* branch);
  // The model made a node for a drawable: a path kept for it while it had none (its branch
  // without node) links to the node and highlights it.
  void nodeMade(OdGsNode* node);
  // Frees every branch.
  void clear() { clearList(m_top); }

private:
  void setNodeHighlight(OdGsNode* node, HighlightBranch* branch, bool highlighted, bool hasMarkers);
  void report(OdGsNode* node, HighlightBranch* branch, OdUInt32 oldFlags);
  void unhighlightBranch(HighlightBranch* branch);
  OdGsNode* nodeForBranch(HighlightBranch* branch) const;
  OdGsNode* nodeOfPathNode(const OdGiPathNode& path) const;
  OdGsNode* attachNode(HighlightBranch* branch);
  void detachNode(HighlightBranch* branch);
  HighlightBranch* findBranch(const BranchList& list, const OdGiPathNode& path) const;
  HighlightBranch* addPath(const OdGiPathNode& path, BranchList& list, bool apply);
  HighlightBranch* removePath(const OdGiPathNode& path, BranchList& list, bool apply);
  // Removes empty branches from the branch upwards; the branch itself without detaching it
  // when detached is true.
  void pruneUpwards(HighlightBranch* branch, BranchList& top, bool detached);
  HighlightBranch* addBranch(BranchList& list);
  void removeBranch(BranchList& list, HighlightBranch* branch);
  void clearList(BranchList& list);
  void attachMade(BranchList& list, OdGsNode* node);
  BranchList& listOf(HighlightBranch* branch) { return branch->parentBranch() ? branch->parentBranch()->m_children : m_top; }

  BranchList m_top;
  OdGsBaseModel* m_pModel;
  OdUInt32 m_flags = 0;
  NodeModifyCallback* m_pCallback = nullptr;
  bool m_branchChanged = false;
};
