// OdGiIndirectEntityDataForAttributeDef: what the graphics system asks about an attribute
// definition (or a drawable that stands for it).
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataBase.h"

class OdRxObject;

class OdGiIndirectEntityDataForAttributeDef : public OdGiIndirectEntityDataBase
{
public:
  // The definition is constant: its references carry no attribute of it (false for none).
  virtual bool isConstant(const OdRxObject* definition) const = 0;
};
