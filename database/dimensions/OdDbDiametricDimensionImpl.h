// The implementation of the diametric dimension. Internal to database/.
#pragma once
#include "database/dimensions/OdDbRadialDimensionImpl.h"

class OdDbDiametricDimensionImpl : public OdDbRadialDimensionImpl
{
public:
  OdUInt8 dimTypeCode() const override { return 3; }
};
ODDB_IMPL_OF(OdDbDiametricDimension, OdDbDiametricDimensionImpl);
