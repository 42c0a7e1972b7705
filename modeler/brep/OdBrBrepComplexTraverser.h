// OdBrBrepComplexTraverser: the lumps (complexes) of a whole model.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrBrep;
class OdBrComplex;

class OdBrBrepComplexTraverser : public OdBrTraverser
{
public:
  OdBrBrepComplexTraverser();
  // Starts at the first lump: 2 when the handle is not a model, 5 when it has no lump.
  int setBrep(const OdBrBrep& brep);
  // Starts again at complex under the same model: 5 without a model or a lump.
  int setComplex(const OdBrComplex& complex);
  // Starts at complex under the model it belongs to: 5 when it is not a lump or has no model.
  int setBrepAndComplex(const OdBrComplex& complex);
  OdBrBrep getBrep() const;
  OdBrComplex getComplex() const;
};
