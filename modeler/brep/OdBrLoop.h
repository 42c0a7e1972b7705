// OdBrLoop: the handle of a loop (one boundary of a face).
#pragma once
#include "modeler/brep/OdBrEntity.h"

class OdBrFace;

class OdBrLoop : public OdBrEntity
{
public:
  ~OdBrLoop() override;
  // The face the loop bounds. Throws OdBrException (10) on a null handle.
  OdBrFace getFace() const;
};
