// OdGsBlockNode: what a change or loss of a layer takes of the shared definitions.
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGsBlockNode, OdGsNode);

void OdGsBlockNode::forgetLayer(OdDbStub* layerId)
{
  for (auto it = m_definitions.begin(); it != m_definitions.end();) {
    OdGsSharedRefDefinition* definition = it->second;
    if (it->first.m_layer != layerId && !definition->usesLayer(layerId)) {
      ++it;
      continue;
    }
    // The references that played it used the layer and let it go with their recordings: one
    // still held was not drawn through the layer's users.
    if (definition->numRefs() > 1) {
      clearDefinitions();
      return;
    }
    definition->destroy();
    definition->release();
    it = m_definitions.erase(it);
  }
}

void OdGsBlockNode::propagateLayerChanges(OdGsBaseVectorizeView& view)
{
  const OdUInt32 vp = OdUInt32(view.viewId());
  OdGsBaseModel* model = baseModel();
  for (auto it = m_definitions.begin(); it != m_definitions.end();) {
    OdGsSharedRefDefinition* definition = it->second;
    const OdGsLayerNode* layer = model ? model->layerNode(it->first.m_layer) : nullptr;
    const bool keyChanged = layer && !layer->isUpToDate(vp);
    if (!keyChanged && !definition->layersChanged(view)) {
      ++it;
      continue;
    }
    // A definition a reference still holds is played by it: every reference draws its block
    // again. A compared layer change reaches every view that drew them, and their regions go
    // invalid; a view's own change of its frozen layers redraws that view alone, and the
    // others keep what they drew.
    if (keyChanged || definition->numRefs() > 1) {
      invalidate(nullptr, &view, model && model->layerPass() ? kInvalidateRegions : 0);
      return;
    }
    definition->destroy();
    definition->release();
    it = m_definitions.erase(it);
  }
}

void OdGsBlockNode::invalidate(OdGsContainerNode*, const void* view, OdUInt32 mask)
{
  clearDefinitions();
  OdGsBaseModel* model = baseModel();
  if (!model) return;
  for (OdDbStub* insert : m_inserts) {
    OdGsEntityNode* node = model->entityNode(insert, false);
    if (!node) continue;
    // The region is where the reference drew: it is taken before its recordings go.
    if (mask & kInvalidateRegions) node->invalidateDrawnRegions();
    node->invalidate(nullptr, view, mask);
  }
}
