// OdBrBrepComplexTraverser: the model's lumps.
#include "modeler/brep/OdBrBrepComplexTraverser.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/acis/OdIBrComplex.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrComplex.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Walks a model's lumps as a position with the File as parent and the current lump as child. The
// constructor fixes nextComplex as the step and setBrep starts through the same member, so start
// and step follow one order.
OdBrBrepComplexTraverser::OdBrBrepComplexTraverser() : OdBrTraverser(odBrChildStep<OdIBrFile, OdIBrComplex, OdIBrComplex*, &OdIBrFile::nextComplex>) {}

int OdBrBrepComplexTraverser::setBrep(const OdBrBrep& brep)
{
  return took(odBrStartAtFirstChild<OdIBrFile, OdIBrComplex, OdIBrComplex*, &OdIBrFile::nextComplex>(position(), brep.modelEntity()), brep);
}

int OdBrBrepComplexTraverser::setComplex(const OdBrComplex& complex)
{
  // Only the child is given here; the parent must already stand in the position from an earlier
  // start.
  return took(odBrRestartAtChild<OdIBrComplex>(position(), complex.modelEntity()), complex);
}

OdBrBrep OdBrBrepComplexTraverser::getBrep() const
{
  return given(odBrHandleOn<OdBrBrep>(position().parent()));
}

OdBrComplex OdBrBrepComplexTraverser::getComplex() const
{
  return given(odBrHandleOn<OdBrComplex>(position().child()));
}

int OdBrBrepComplexTraverser::setBrepAndComplex(const OdBrComplex& complex)
{
  // The lambda finds the parent from the lump itself.
  return took(odBrStartFromChild<OdIBrComplex>(position(), complex.modelEntity(), [](OdIBrComplex* c) { return c->owningBrFile(); }), complex);
}
