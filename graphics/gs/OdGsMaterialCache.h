// OdGsMaterialCache: the material nodes of one model, in a list (most recently made first),
// and the node of the last request. While the model records, every change of material in the
// traits asks the cache for the material's node, so the current node answers a request for the
// same material without a search. The nodes belong to the model; the cache only lists them.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"

class OdDbStub;
class OdGsBaseModel;
class OdGsMaterialNode;

class OdGsMaterialCache : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsMaterialCache);
  // The model's cache, made through the run-time class (OdError eNotInitializedYet when it is
  // not registered).
  static OdSmartPtr<OdGsMaterialCache> create(OdGsBaseModel* model);

  // Finds the material's node, or makes one for a material that opens through the model, and
  // makes it the current node. A node found with quick set is taken as it is; otherwise its
  // data is loaded when it is not current (a node made here always is). A redirected id finds
  // and makes the node of its target; one without target finds nothing.
  void materialNode(const void* view, OdDbStub* materialId, bool quick);
  // The node of the last request (null: none).
  OdGsMaterialNode* currentNode() const { return m_pCurrent; }
  // The node of the material, a redirected id's that of its target (null: none).
  OdGsMaterialNode* findNode(OdDbStub* materialId) const;
  // Takes the material's node out of the list (nothing when it has none); the model deletes it.
  void removeNode(OdDbStub* materialId);
  // Every node's data is no longer current and its device representation goes.
  void invalidateAll();
  // Empties the list; the nodes stay with the model.
  void clear();
  OdUInt32 count() const { return m_nCount; }
  OdGsMaterialNode* first() const { return m_pFirst; }

private:
  OdDbStub* resolved(OdDbStub* materialId) const;
  OdUInt32 m_nCount = 0;
  OdGsMaterialNode* m_pFirst = nullptr;
  OdGsMaterialNode* m_pCurrent = nullptr;
  OdGsBaseModel* m_pModel = nullptr;   // the owner; not held
};
typedef OdSmartPtr<OdGsMaterialCache> OdGsMaterialCachePtr;
