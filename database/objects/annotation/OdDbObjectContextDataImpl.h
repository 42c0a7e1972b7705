// The implementations of the context-data classes. Internal to database/.
#pragma once
#include "database/blocks/OdDbMTextImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/OdDbObjectImpl.h"

class OdDbObjectContextDataImpl : public OdDbObjectImpl
{
public:
  static OdDbObjectContextDataImpl* getImpl(const OdDbObjectContextData* data)
  {
    return static_cast<OdDbObjectContextDataImpl*>(OdDbObjectImpl::getImpl(data));
  }

  OdInt16 m_classVersion = 3;   // DXF 70
  bool m_copyFlag = true;       // filed by in-memory filers only
  bool m_spareFlag = false;     // never filed
  bool m_defaultFlag = false;   // DXF 290
  OdDbObjectContextPtr m_pContext;  // one reference held; not filed
};
ODDB_IMPL_OF(OdDbObjectContextData, OdDbObjectContextDataImpl);

class OdDbAnnotScaleObjectContextDataImpl : public OdDbObjectContextDataImpl
{
public:
  OdDbObjectId m_scaleId;  // DXF 340
};
ODDB_IMPL_OF(OdDbAnnotScaleObjectContextData, OdDbAnnotScaleObjectContextDataImpl);

class OdDbTextObjectContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl
{
public:
  OdInt16 m_horizontalMode = 0;  // DXF 70
  double m_rotation = 0.0;       // radians, DXF 50
  OdGePoint2d m_alignmentPoint;  // DXF 11
  OdGePoint2d m_position;        // DXF 10
};
ODDB_IMPL_OF(OdDbTextObjectContextData, OdDbTextObjectContextDataImpl);

class OdDbMTextObjectContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl
{
public:
  // The text's geometry record; its layout flag marks a location set for this scale.
  OdMTextRendererData m_textGeometry;
  MTextColumns m_columns;
};
ODDB_IMPL_OF(OdDbMTextObjectContextData, OdDbMTextObjectContextDataImpl);

class OdDbMTextAttributeObjectContextDataImpl : public OdDbTextObjectContextDataImpl
{
public:
  OdDbMTextObjectContextDataPtr m_pMTextData;  // null for a single-line attribute
};
ODDB_IMPL_OF(OdDbMTextAttributeObjectContextData, OdDbMTextAttributeObjectContextDataImpl);
