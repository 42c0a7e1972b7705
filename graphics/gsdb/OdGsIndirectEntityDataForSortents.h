// OdGsIndirectEntityDataForSortents: the draw-order table data of the drawing databases'
// accessor. It keeps no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataForSortents.h"

class OdGsIndirectEntityDataForSortents : public OdGiIndirectEntityDataForSortents
{
public:
  int dataVersion() const override { return 1; }
  OdDbStub* blockId(const OdRxObject* table) const override;
};
