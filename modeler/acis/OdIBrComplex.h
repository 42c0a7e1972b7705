// OdIBrComplex: the B-rep query interface of a lump (a connected part of a body).
#pragma once
#include "modeler/acis/OdIBrEntity.h"

class OdIBrShell;

class OdIBrComplex : public OdIBrEntity
{
public:
  // The lump's shells: the walk of OdIBrFile, over the chain from the lump's first shell.
  virtual OdIBrShell* nextShell(OdIBrShell* first, OdIBrShell*& cursor) const = 0;
};
