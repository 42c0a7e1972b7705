// OdBrFaceLoopTraverser: the face's loop chain.
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrTraverserIterator.h"

static void faceLoopStep(OdIBrEntity* parent, OdIBrEntity* first, OdIBrEntity*& current)
{
  OdIBrLoop* cursor = dynamic_cast<OdIBrLoop*>(current);
  static_cast<OdIBrFace*>(parent)->nextLoop(dynamic_cast<OdIBrLoop*>(first), cursor);
  current = cursor;
}

OdBrFaceLoopTraverser::OdBrFaceLoopTraverser() : OdBrTraverser(faceLoopStep) {}

int OdBrFaceLoopTraverser::setFace(const OdBrFace& face)
{
  OdBrTraverserIterator& at = position();
  OdIBrFace* model = dynamic_cast<OdIBrFace*>(face.modelEntity());
  if (!model) return odbrWrongObjectType;
  OdIBrLoop* loop = nullptr;
  model->nextLoop(nullptr, loop);
  return at.init(model, loop) ? odbrOK : odbrUnsuitableTopology;
}

int OdBrFaceLoopTraverser::setLoop(const OdBrLoop& loop)
{
  OdBrTraverserIterator& at = position();
  OdIBrEntity* model = loop.modelEntity();
  return dynamic_cast<OdIBrLoop*>(model) && at.init(at.parent(), model) ? odbrOK : odbrUnsuitableTopology;
}

OdBrFace OdBrFaceLoopTraverser::getFace() const
{
  OdBrFace face;
  face.setModelEntity(position().parent());
  return face;
}

OdBrLoop OdBrFaceLoopTraverser::getLoop() const
{
  OdBrLoop loop;
  loop.setModelEntity(position().child());
  return loop;
}
