// OdGsSubitemNode: the node of a block's entity in a reference implementation.
#include "graphics/gs/OdGsSubitemNode.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"

// Plays the node's recordings under a temporary play mode, which is restored even on a throw, and
// drops them when the node is invalidated.
bool OdGsSubitemNode::playMetafile(OdGsBaseVectorizeView& view, int mode)
{
  struct Mode
  {
    OdGsBaseVectorizeView& view;
    const int saved;
    ~Mode() { view.setPlayMode(saved); }
  } restore{view, view.playMode()};
  view.setPlayMode(mode);
  return view.playSubitem(*this);
}

void OdGsSubitemNode::invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask)
{
  OdGsEntityNode::invalidate(parent, view, mask);
  // forgetView matches the exact view pointer, so a null view needs clear.
  if (view)
    m_recordings.forgetView(view);
  else
    m_recordings.clear();
}
