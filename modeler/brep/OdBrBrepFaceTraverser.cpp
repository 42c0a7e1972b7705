// OdBrBrepFaceTraverser: the model's face list.
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Walks a model's faces with the File as parent and the current face as child; the constructor and
// setBrep must name the same member, nextFace, or the walk would start in one order and continue
// in another.
OdBrBrepFaceTraverser::OdBrBrepFaceTraverser() : OdBrTraverser(odBrChildStep<OdIBrFile, OdIBrFace, void, &OdIBrFile::nextFace>) {}

int OdBrBrepFaceTraverser::setBrep(const OdBrBrep& brep)
{
  return took(odBrStartAtFirstChild<OdIBrFile, OdIBrFace, void, &OdIBrFile::nextFace>(position(), brep.modelEntity()), brep);
}

int OdBrBrepFaceTraverser::setFace(const OdBrFace& face)
{
  // Needs a parent left by setBrep or setBrepAndFace.
  return took(odBrRestartAtChild<OdIBrFace>(position(), face.modelEntity()), face);
}

OdBrBrep OdBrBrepFaceTraverser::getBrep() const
{
  return given(odBrHandleOn<OdBrBrep>(position().parent()));
}

OdBrFace OdBrBrepFaceTraverser::getFace() const
{
  return given(odBrHandleOn<OdBrFace>(position().child()));
}

int OdBrBrepFaceTraverser::setBrepAndFace(const OdBrFace& face)
{
  // The parent comes from the face's owningBrFile, which replaces the model walked before.
  return took(odBrStartFromChild<OdIBrFace>(position(), face.modelEntity(), [](OdIBrFace* f) { return f->owningBrFile(); }), face);
}
