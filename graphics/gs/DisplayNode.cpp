// DisplayNode: the children an unordered display shows, in the index's order.
#include "graphics/gs/DisplayNode.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsEntityNode.h"

void DisplayNode::visit(OdSiEntity* entity, bool completelyInside)
{
  if (!entity || !passes(entity, completelyInside)) return;
  OdGsEntityNode* node = OdGsEntityNode::nodeOfEntry(entity);
  // Only the view's own entries of the container's children.
  if (!node || node->container() != &m_container || node->viewEntry(m_pView) != entity) return;
  OdGsEntityNode::markFound(entity, m_stamp);
  m_found.push_back(node);
}

void DisplayNode::showFound(const std::function<bool()>& stop)
{
  for (OdGsEntityNode* node : m_found) {
    if (stop()) return;
    m_show(*node);
  }
}
