// OdGiIndirectEntityDataForSortents: what the graphics system asks about a draw-order table
// (or a drawable that stands for it).
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataBase.h"

class OdDbStub;
class OdRxObject;

class OdGiIndirectEntityDataForSortents : public OdGiIndirectEntityDataBase
{
public:
  // The block whose entities the table orders (null for none).
  virtual OdDbStub* blockId(const OdRxObject* table) const = 0;
};
