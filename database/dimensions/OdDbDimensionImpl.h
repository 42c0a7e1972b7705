// The implementation of the dimension base. Each dimension answers its dimension type code, which
// the dimension base puts into the low bits of its group-70 value. Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimStyleRef.h"
#include "database/entities/OdDbEntityImpl.h"

class OdDbDimensionImpl : public DimStyleRef<OdDbEntityImpl>
{
public:
  // Every dimension is annotative: the context-data map is built last.
  OdDbDimensionImpl() { createContextDataMap(); }

  virtual OdUInt8 dimTypeCode() const { return 0; }
};
