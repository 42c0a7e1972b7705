// OdBrShell: the handle of a shell.
#pragma once
#include "modeler/brep/OdBrEntity.h"

class OdBrComplex;

class OdBrShell : public OdBrEntity
{
public:
  ~OdBrShell() override;
  // The lump that owns the shell. Throws OdBrException (10) on a null handle.
  OdBrComplex getComplex() const;
};
