// OdIBrShell: the B-rep query interface of a shell.
#pragma once
#include "modeler/acis/OdIBrEntity.h"

class OdIBrComplex;
class OdIBrFace;

class OdIBrShell : public OdIBrEntity
{
public:
  virtual OdIBrComplex* owningLump() const = 0;
  // The shell's faces: the walk of OdIBrFile, over the chain from the shell's first face.
  virtual OdIBrFace* nextFace(OdIBrFace* first, OdIBrFace*& cursor) const = 0;
};
