// OdBrBrepFaceTraverser: the model's face list.
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrTraverserIterator.h"

static void brepFaceStep(OdIBrEntity* parent, OdIBrEntity* first, OdIBrEntity*& current)
{
  OdIBrFace* cursor = dynamic_cast<OdIBrFace*>(current);
  static_cast<OdIBrFile*>(parent)->nextFace(dynamic_cast<OdIBrFace*>(first), cursor);
  current = cursor;
}

OdBrBrepFaceTraverser::OdBrBrepFaceTraverser() : OdBrTraverser(brepFaceStep) {}

int OdBrBrepFaceTraverser::setBrep(const OdBrBrep& brep)
{
  OdBrTraverserIterator& at = position();
  OdIBrFile* file = dynamic_cast<OdIBrFile*>(brep.modelEntity());
  if (!file) return odbrWrongObjectType;
  OdIBrFace* face = nullptr;
  file->nextFace(nullptr, face);
  return at.init(file, face) ? odbrOK : odbrUnsuitableTopology;
}

int OdBrBrepFaceTraverser::setFace(const OdBrFace& face)
{
  OdBrTraverserIterator& at = position();
  OdIBrEntity* model = face.modelEntity();
  return dynamic_cast<OdIBrFace*>(model) && at.init(at.parent(), model) ? odbrOK : odbrUnsuitableTopology;
}

OdBrBrep OdBrBrepFaceTraverser::getBrep() const
{
  OdBrBrep brep;
  brep.setModelEntity(position().parent());
  return brep;
}

OdBrFace OdBrBrepFaceTraverser::getFace() const
{
  OdBrFace face;
  face.setModelEntity(position().child());
  return face;
}
