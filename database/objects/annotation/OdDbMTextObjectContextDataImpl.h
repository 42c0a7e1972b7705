// The implementation of the context data of multiline text. Internal to database/.
#pragma once
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "database/text/OdDbMTextImpl.h"

class OdDbMTextObjectContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl
{
public:
  // The text's geometry record; its layout flag marks a location set for this scale.
  OdMTextRendererData m_textGeometry;
  MTextColumns m_columns;
};
ODDB_IMPL_OF(OdDbMTextObjectContextData, OdDbMTextObjectContextDataImpl);
