// OdGsNode: what every node of the graphics cache has: the model that owns it, the drawable it
// stands for (by object id), its place in the model's list of all its nodes and one flag word
// whose bits every node class shares. Nodes are not reference counted: the model owns them and
// deletes them through deleteNode.
#pragma once
#include <cstddef>
#include "graphics/gs/OdGsCache.h"

class OdDbStub;
class OdGeExtents3d;
class OdGsBaseModel;
class OdGsBaseVectorizeView;
class OdGsContainerNode;

// The node's clone (a node of the same class made by its copy constructor, which the caller
// owns), typed as the node.
template <class Node>
Node* odGsCloneNode(const Node& node)
{
  return static_cast<Node*>(node.clone().get());
}

class OdGsNode : public OdGsCache
{
public:
  KIT_RX_DECLARE(OdGsNode);
  // The flag word; a bit's meaning for one class is given where that class uses it.
  enum Flags : OdUInt32
  {
    kPersistent = 0x1,          // the drawable is named by its object id
    kContainer = 0x2,           // a container node
    kHighlighted = 0x4,
    kHighlightedAll = 0x8,      // highlighted with every nested drawable
    kHighlightBranch = 0x10,    // highlighted in part (sub-entity markers)
    kBlockReference = 0x20,     // a block-reference node
    kBlockNode = 0x40,          // a block node: kept at the front of the model's list
    kAttached = 0x80,           // the model finds the node by its drawable
    kXrefUnloaded = 0x100,      // a block node whose external drawing was unloaded
    kValid = 0x400,             // a container: its content is known
    kInIndex = 0x800,           // an entity node: in its container's spatial index
    kRootContainer = 0x1000,    // a container that a view draws directly
    kArrayMode = 0x2000,        // an entity node keeps an array of metafiles
    kViewportMode = 0x4000,     // that array is by view
    kLongTransactionBlock = 0x4000,  // a container: its drawable is the block of a long transaction
    kChild = 0x8000,            // a member of a container's child list
    kInWorkSet = 0x10000000,    // an entity node: its drawable is in a long transaction's work set
    kNotPersistent = 0x80000000 // the drawable is not persistent
  };

  OdGsNode(OdGsBaseModel* model, OdDbStub* drawableId);
  ~OdGsNode() override;
  OdGsNode& operator=(const OdGsNode&) = delete;

  // Nodes are owned by their model, not counted.
  void addRef() override {}
  void release() override {}

  // Nodes come from the node allocator (chunk allocator 0). Each node made on the free store
  // holds a reference on it, so the memory lives as long as the last node, even past the
  // graphics core module; sizes are rounded to 16 bytes for alignment.
  static void* operator new(std::size_t size);
  static void operator delete(void* pointer);

  OdGsBaseModel* baseModel() const { return m_pModel; }
  OdDbStub* drawableId() const { return m_drawableId; }
  // The drawable is going: the node forgets it.
  void clearDrawable() { m_drawableId = nullptr; }
  void setDrawableNull() override { clearDrawable(); }

  OdUInt32 nodeFlags() const { return m_flags; }
  bool hasFlags(OdUInt32 bits) const { return (m_flags & bits) == bits; }
  void setFlags(OdUInt32 bits, bool on)
  {
    if (on)
      m_flags |= bits;
    else
      m_flags &= ~bits;
  }
  bool isContainer() const { return (m_flags & kContainer) != 0; }
  bool isBlockNode() const { return (m_flags & kBlockNode) != 0; }
  bool isBlockReference() const { return (m_flags & kBlockReference) != 0; }

  // The node's place in the model's list of all its nodes.
  OdGsNode* previousNode() const { return m_pPrev; }
  OdGsNode* nextNode() const { return m_pNext; }
  void setListLinks(OdGsNode* prev, OdGsNode* next)
  {
    m_pPrev = prev;
    m_pNext = next;
  }

  // The node's record in the model's highlight data (null: none).
  void* highlightRecord() const { return m_pHighlight; }
  void setHighlightRecord(void* record) { m_pHighlight = record; }

  // The world box of what the node draws; false when it has none.
  virtual bool extents(OdGeExtents3d& ext) const;
  // What the node keeps for the view (all views when null) is out of date; the parent
  // container, when given, learns that a child changed.
  virtual void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask);
  // Sets or clears kHighlighted from on and kHighlightedAll from all.
  virtual void highlight(bool on, bool all);
  // Lets go of what the node holds of other nodes.
  virtual void destroySubitems() {}
  // Layers changed since the view last drew (their nodes are out of date for its viewport, or
  // the model's pass lists them): what the node keeps for the view under them goes, and the
  // screen region where it was drawn becomes invalid. Base: nothing.
  virtual void propagateLayerChanges(OdGsBaseVectorizeView&) {}
  // The box of what the node draws in the view (false when a view is given: none is kept per
  // view here), or without a view its extents.
  virtual bool extentsInView(const void* view, OdGeExtents3d& ext) const;
  // The largest lineweight the node draws with, in hundredths of a millimetre.
  virtual int maxLineweightUsed() const { return 0; }

protected:
  // A copy for another owner: the same model and drawable, kPersistent alone of the flags,
  // outside the model's list of nodes and without a highlight record.
  OdGsNode(const OdGsNode& source);

private:
  OdGsNode* m_pPrev = nullptr;
  OdGsNode* m_pNext = nullptr;
  OdGsBaseModel* m_pModel;
  OdDbStub* m_drawableId;
  void* m_pHighlight = nullptr;
  OdUInt32 m_flags = 0;
};

// A node its owner keeps apart from the model goes, with what it holds.
inline void odGsDeleteNode(OdGsNode* node)
{
  node->destroySubitems();
  delete node;
}
