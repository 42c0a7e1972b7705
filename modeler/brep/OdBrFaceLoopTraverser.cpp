// OdBrFaceLoopTraverser: the face's loop chain.
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Walks a face's loops with OdIBrFace::nextLoop, which serves both as the step given to the base
// class and as the way setFace finds the first loop. The three setters differ in where the parent
// comes from: the argument, the current position, or the loop itself. Each passes its status
// through took, so a failed one leaves the path unchanged.
OdBrFaceLoopTraverser::OdBrFaceLoopTraverser() : OdBrTraverser(odBrChildStep<OdIBrFace, OdIBrLoop, OdIBrLoop*, &OdIBrFace::nextLoop>) {}

int OdBrFaceLoopTraverser::setFace(const OdBrFace& face)
{
  return took(odBrStartAtFirstChild<OdIBrFace, OdIBrLoop, OdIBrLoop*, &OdIBrFace::nextLoop>(position(), face.modelEntity()), face);
}

int OdBrFaceLoopTraverser::setLoop(const OdBrLoop& loop)
{
  return took(odBrRestartAtChild<OdIBrLoop>(position(), loop.modelEntity()), loop);
}

OdBrFace OdBrFaceLoopTraverser::getFace() const
{
  return given(odBrHandleOn<OdBrFace>(position().parent()));
}

OdBrLoop OdBrFaceLoopTraverser::getLoop() const
{
  return given(odBrHandleOn<OdBrLoop>(position().child()));
}

int OdBrFaceLoopTraverser::setFaceAndLoop(const OdBrLoop& loop)
{
  // The lambda supplies the parent, so no earlier setFace is needed.
  return took(odBrStartFromChild<OdIBrLoop>(position(), loop.modelEntity(), [](OdIBrLoop* l) { return l->owningFace(); }), loop);
}
