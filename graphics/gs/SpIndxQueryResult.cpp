// SpIndxQueryResult: the entries of a view's index that an ordered display shows.
#include "graphics/gs/SpIndxQueryResult.h"
#include "graphics/gs/OdGsEntityNode.h"

bool SpIndxQueryResult::passes(OdSiEntity* entity, bool completelyInside) const
{
  if (completelyInside) return true;
  const OdGsEntityNode* node = OdGsEntityNode::nodeOfEntry(entity);
  OdGeExtents3d extents;
  // A node without valid or reportable extents is always shown.
  return !node || !node->extents(extents) || m_shape.intersects(extents, false, m_tolerance);
}

void SpIndxQueryResult::visit(OdSiEntity* entity, bool completelyInside)
{
  if (!entity || OdGsEntityNode::isFound(entity, m_stamp)) return;
  if (passes(entity, completelyInside)) OdGsEntityNode::markFound(entity, m_stamp);
}
