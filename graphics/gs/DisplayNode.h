// DisplayNode: the spatial-index visitor of an unordered display (a render mode other than 0
// and no invalid rectangles): the container's children that its query finds inside the culling
// shape, by the same extents test as SpIndxQueryResult, are shown in the index's order and
// marked as found under the pass's stamp. Showing a child may record it again, which changes
// the index, so the children are noted during the query and shown right after it, in the same
// order. Built on the stack for one query.
#pragma once
#include <functional>
#include <vector>
#include "graphics/gs/SpIndxQueryResult.h"

class OdGsContainerNode;
class OdGsEntityNode;

class DisplayNode : public SpIndxQueryResult
{
public:
  // show: the view's display step of one child of the container.
  DisplayNode(const OdSiShape& shape, const OdGeTolerance& tolerance, OdUInt64 stamp, const void* view,
              OdGsContainerNode& container, std::function<void(OdGsEntityNode&)> show)
      : SpIndxQueryResult(shape, tolerance, stamp), m_pView(view), m_container(container), m_show(std::move(show))
  {
  }
  void visit(OdSiEntity* entity, bool completelyInside) override;
  // Shows the children the query found, in its order; the stop test ends the showing early.
  void showFound(const std::function<bool()>& stop);

private:
  const void* m_pView;
  OdGsContainerNode& m_container;
  std::function<void(OdGsEntityNode&)> m_show;
  std::vector<OdGsEntityNode*> m_found;
};
