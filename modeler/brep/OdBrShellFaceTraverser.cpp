// OdBrShellFaceTraverser: the shell's face chain.
#include "modeler/brep/OdBrShellFaceTraverser.h"
#include "modeler/acis/OdIBrShell.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/brep/OdBrShell.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrTraverserIterator.h"

OdBrShellFaceTraverser::OdBrShellFaceTraverser() : OdBrTraverser(odBrChildStep<OdIBrShell, OdIBrFace, OdIBrFace*, &OdIBrShell::nextFace>) {}

int OdBrShellFaceTraverser::setShell(const OdBrShell& shell)
{
  return odBrStartAtFirstChild<OdIBrShell, OdIBrFace, OdIBrFace*, &OdIBrShell::nextFace>(position(), shell.modelEntity());
}

int OdBrShellFaceTraverser::setFace(const OdBrFace& face)
{
  return odBrRestartAtChild<OdIBrFace>(position(), face.modelEntity());
}

OdBrShell OdBrShellFaceTraverser::getShell() const
{
  return odBrHandleOn<OdBrShell>(position().parent());
}

OdBrFace OdBrShellFaceTraverser::getFace() const
{
  return odBrHandleOn<OdBrFace>(position().child());
}

int OdBrShellFaceTraverser::setShellAndFace(const OdBrFace& face)
{
  return odBrStartFromChild<OdIBrFace>(position(), face.modelEntity(), [](OdIBrFace* f) { return f->owningShell(); });
}
