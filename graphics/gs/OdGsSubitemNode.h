// OdGsSubitemNode: the node of an entity of a block that a reference implementation keeps
// (its list or its container's children): not attached to its drawable, owned by the
// implementation. It keeps what its entity drew in the block's coordinates for each view state
// and set of traits, which every reference holding the implementation plays under its own
// transform.
#pragma once
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gs/OdGsSharedRefTable.h"

class OdGsSubitemNode : public OdGsEntityNode
{
public:
  // Subitem meanings of node flag bits.
  enum SubitemFlags : OdUInt32
  {
    kFoundAttached = 0x1000,   // the entity's own node was taken into the list
    kDrewNothing = 0x40000     // the entity drew nothing in the view that last recorded it
  };
  OdGsSubitemNode(OdGsBaseModel* model, OdDbStub* entityId, OdGsContainerNode* container = nullptr)
      : OdGsEntityNode(model, entityId, container)
  {
    setFlags(kAttached, false);
  }
  // A copy with a copy of every recording of the source.
  OdGsSubitemNode(const OdGsSubitemNode& source) : OdGsEntityNode(source), m_recordings(source.m_recordings) {}
  OdRxObjectPtr clone() const override { return OdRxObjectPtr(new OdGsSubitemNode(*this)); }
  OdGsSharedRefTable& recordings() { return m_recordings; }
  // Plays, in the mode, what the entity recorded for the view in its present state under the
  // view's current traits and by-block source; false when nothing recorded so was played.
  bool playMetafile(OdGsBaseVectorizeView& view, int mode);
  // The entity's node and its recordings for the view (every view's without one) go.
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  using OdGsEntityNode::invalidate;
  const OdGsSharedRefTable& recordings() const { return m_recordings; }
  // Next in a collection's list (null: the last).
  OdGsSubitemNode* nextEntity() const { return m_pNextEntity; }
  void setNextEntity(OdGsSubitemNode* next) { m_pNextEntity = next; }

private:
  OdGsSharedRefTable m_recordings;
  OdGsSubitemNode* m_pNextEntity = nullptr;
};

// An entity of a block that a reference's recording plays from the node of it in the
// reference's implementation (held, one reference), as it was drawn there: under these traits
// and by-block source, by something compound or not.
struct OdGsSubitemPiece
{
  OdGsSubitemPiece(OdGsBlockReferenceNodeImpl& contents, OdDbStub* entity, const OdGiSubEntityTraitsValues& drawnUnder,
                   const OdGiSubEntityTraitsValues* source, bool byCompound)
      : impl(&contents), entityId(entity), outer(drawnUnder), hasByBlock(source != nullptr),
        byBlock(source ? *source : OdGiSubEntityTraitsValues()), compound(byCompound)
  {
    impl->addRef();
  }
  ~OdGsSubitemPiece() { impl->release(); }
  OdGsSubitemPiece(const OdGsSubitemPiece&) = delete;
  OdGsSubitemPiece& operator=(const OdGsSubitemPiece&) = delete;
  const OdGiSubEntityTraitsValues* byBlockSource() const { return hasByBlock ? &byBlock : nullptr; }

  OdGsBlockReferenceNodeImpl* impl;
  OdDbStub* entityId;
  OdGiSubEntityTraitsValues outer;
  bool hasByBlock;
  OdGiSubEntityTraitsValues byBlock;
  bool compound;
};
