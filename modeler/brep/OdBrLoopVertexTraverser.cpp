// OdBrLoopVertexTraverser: the loop's vertices.
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/acis/OdIBrVertex.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/OdBrTraverserIterator.h"

OdBrLoopVertexTraverser::OdBrLoopVertexTraverser() : OdBrTraverser(odBrChildStep<OdIBrLoop, OdIBrVertex, OdIBrVertex*, &OdIBrLoop::nextVertex>) {}

int OdBrLoopVertexTraverser::setLoop(const OdBrLoop& loop)
{
  return odBrStartAtFirstChild<OdIBrLoop, OdIBrVertex, OdIBrVertex*, &OdIBrLoop::nextVertex>(position(), loop.modelEntity());
}

int OdBrLoopVertexTraverser::setVertex(const OdBrVertex& vertex)
{
  return odBrRestartAtChild<OdIBrVertex>(position(), vertex.modelEntity());
}

OdBrLoop OdBrLoopVertexTraverser::getLoop() const
{
  return odBrHandleOn<OdBrLoop>(position().parent());
}

OdBrVertex OdBrLoopVertexTraverser::getVertex() const
{
  return odBrHandleOn<OdBrVertex>(position().child());
}
