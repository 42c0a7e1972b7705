// OdGsIndirectEntityDataForAttributeDef: the attribute-definition data of the drawing
// databases' accessor. It keeps no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataForAttributeDef.h"

class OdGsIndirectEntityDataForAttributeDef : public OdGiIndirectEntityDataForAttributeDef
{
public:
  int dataVersion() const override { return 1; }
  bool isConstant(const OdRxObject* definition) const override;
};
