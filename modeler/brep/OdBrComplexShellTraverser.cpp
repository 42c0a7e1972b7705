// OdBrComplexShellTraverser: the lump's shell chain.
#include "modeler/brep/OdBrComplexShellTraverser.h"
#include "modeler/acis/OdIBrComplex.h"
#include "modeler/acis/OdIBrShell.h"
#include "modeler/brep/OdBrComplex.h"
#include "modeler/brep/OdBrShell.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Walks one lump's shells, with the lump as parent and the current shell as child, starting and
// stepping through nextShell of the lump.
OdBrComplexShellTraverser::OdBrComplexShellTraverser() : OdBrTraverser(odBrChildStep<OdIBrComplex, OdIBrShell, OdIBrShell*, &OdIBrComplex::nextShell>) {}

int OdBrComplexShellTraverser::setComplex(const OdBrComplex& complex)
{
  // The lump is the parent here, whereas setComplex of the model's lump traverser takes it as the
  // child.
  return took(odBrStartAtFirstChild<OdIBrComplex, OdIBrShell, OdIBrShell*, &OdIBrComplex::nextShell>(position(), complex.modelEntity()), complex);
}

int OdBrComplexShellTraverser::setShell(const OdBrShell& shell)
{
  // The lump stays as set earlier; a shell alone does not replace it.
  return took(odBrRestartAtChild<OdIBrShell>(position(), shell.modelEntity()), shell);
}

OdBrComplex OdBrComplexShellTraverser::getComplex() const
{
  return given(odBrHandleOn<OdBrComplex>(position().parent()));
}

OdBrShell OdBrComplexShellTraverser::getShell() const
{
  return given(odBrHandleOn<OdBrShell>(position().child()));
}

int OdBrComplexShellTraverser::setComplexAndShell(const OdBrShell& shell)
{
  // Takes the parent from the shell's owningLump, so it works on a fresh traverser.
  return took(odBrStartFromChild<OdIBrShell>(position(), shell.modelEntity(), [](OdIBrShell* s) { return s->owningLump(); }), shell);
}
