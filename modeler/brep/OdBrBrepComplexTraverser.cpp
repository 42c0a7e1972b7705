// OdBrBrepComplexTraverser: the model's lumps.
#include "modeler/brep/OdBrBrepComplexTraverser.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/acis/OdIBrComplex.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrComplex.h"
#include "modeler/brep/OdBrTraverserIterator.h"

OdBrBrepComplexTraverser::OdBrBrepComplexTraverser() : OdBrTraverser(odBrChildStep<OdIBrFile, OdIBrComplex, OdIBrComplex*, &OdIBrFile::nextComplex>) {}

int OdBrBrepComplexTraverser::setBrep(const OdBrBrep& brep)
{
  return odBrStartAtFirstChild<OdIBrFile, OdIBrComplex, OdIBrComplex*, &OdIBrFile::nextComplex>(position(), brep.modelEntity());
}

int OdBrBrepComplexTraverser::setComplex(const OdBrComplex& complex)
{
  return odBrRestartAtChild<OdIBrComplex>(position(), complex.modelEntity());
}

OdBrBrep OdBrBrepComplexTraverser::getBrep() const
{
  return odBrHandleOn<OdBrBrep>(position().parent());
}

OdBrComplex OdBrBrepComplexTraverser::getComplex() const
{
  return odBrHandleOn<OdBrComplex>(position().child());
}

int OdBrBrepComplexTraverser::setBrepAndComplex(const OdBrComplex& complex)
{
  return odBrStartFromChild<OdIBrComplex>(position(), complex.modelEntity(), [](OdIBrComplex* c) { return c->owningBrFile(); });
}
