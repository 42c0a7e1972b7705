// OdBrComplex: the handle of a lump (a connected part of a body).
#pragma once
#include "modeler/brep/OdBrEntity.h"

class OdBrComplex : public OdBrEntity
{
public:
  ~OdBrComplex() override;
};
