// OdGsBlockNode: what a change of a layer's traits takes of the shared definitions.
#include "graphics/gs/OdGsBlockNode.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGsBlockNode, OdGsNode);

void OdGsBlockNode::propagateLayerChanges(OdDbStub* layerId)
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
