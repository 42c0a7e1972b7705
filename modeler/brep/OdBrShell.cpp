// OdBrShell: a shell handle and its lump.
#include "modeler/brep/OdBrShell.h"
#include "modeler/acis/OdIBrComplex.h"
#include "modeler/acis/OdIBrShell.h"
#include "modeler/brep/OdBrComplex.h"

// The complex handle is built from the shell's owning lump and takes over this handle's object-id
// path.
OdBrShell::~OdBrShell() = default;

OdBrComplex OdBrShell::getComplex() const
{
  OdBrComplex complex;
  if (const auto* shell = dynamic_cast<const OdIBrShell*>(checked())) complex.setModelEntity(shell->owningLump());
  complex.setObjectIdPath(objectIdPath());
  return complex;
}
