// The implementation of the context data of an annotation scale, the base of the text ones.
// Internal to database/.
#pragma once
#include "database/objects/annotation/OdDbObjectContextDataImpl.h"

class OdDbAnnotScaleObjectContextDataImpl : public OdDbObjectContextDataImpl
{
public:
  OdDbObjectId m_scaleId;  // DXF 340

  // The held context becomes a new annotation scale bound to the scale id.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
};
ODDB_IMPL_OF(OdDbAnnotScaleObjectContextData, OdDbAnnotScaleObjectContextDataImpl);
