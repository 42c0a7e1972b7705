// OdGsBlockReferenceNode: the cache node of a block reference. The reference is recorded whole,
// the block's geometry and what it nests included, as one entity; the node knows the block
// node of the block it shows.
#pragma once
#include "graphics/gs/OdGsEntityNode.h"

class OdGsBlockNode;

class OdGsBlockReferenceNode : public OdGsEntityNode
{
public:
  OdGsBlockReferenceNode(OdGsBaseModel* model, OdDbStub* referenceId, OdGsContainerNode* container)
      : OdGsEntityNode(model, referenceId, container)
  {
    setFlags(kBlockReference, true);
  }
  // The node of the block the reference shows (null: none known).
  OdGsBlockNode* blockNode() const { return m_pBlockNode; }
  void setBlockNode(OdGsBlockNode* node) { m_pBlockNode = node; }

private:
  OdGsBlockNode* m_pBlockNode = nullptr;
};
