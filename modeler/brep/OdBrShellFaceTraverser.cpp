// OdBrShellFaceTraverser: the shell's face chain.
#include "modeler/brep/OdBrShellFaceTraverser.h"
#include "modeler/acis/OdIBrShell.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/brep/OdBrShell.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Walks a shell's faces with OdIBrShell::nextFace, used both as the base class's step and to find
// the first face in setShell. setFace moves within the shell already set, whereas setShellAndFace
// replaces the shell too. took records the argument's path only on success, and both getters stamp
// that path on the handles they return.
OdBrShellFaceTraverser::OdBrShellFaceTraverser() : OdBrTraverser(odBrChildStep<OdIBrShell, OdIBrFace, OdIBrFace*, &OdIBrShell::nextFace>) {}

int OdBrShellFaceTraverser::setShell(const OdBrShell& shell)
{
  return took(odBrStartAtFirstChild<OdIBrShell, OdIBrFace, OdIBrFace*, &OdIBrShell::nextFace>(position(), shell.modelEntity()), shell);
}

int OdBrShellFaceTraverser::setFace(const OdBrFace& face)
{
  return took(odBrRestartAtChild<OdIBrFace>(position(), face.modelEntity()), face);
}

OdBrShell OdBrShellFaceTraverser::getShell() const
{
  return given(odBrHandleOn<OdBrShell>(position().parent()));
}

OdBrFace OdBrShellFaceTraverser::getFace() const
{
  return given(odBrHandleOn<OdBrFace>(position().child()));
}

int OdBrShellFaceTraverser::setShellAndFace(const OdBrFace& face)
{
  // The parent is the face's own owningShell, whatever shell was walked before.
  return took(odBrStartFromChild<OdIBrFace>(position(), face.modelEntity(), [](OdIBrFace* f) { return f->owningShell(); }), face);
}
