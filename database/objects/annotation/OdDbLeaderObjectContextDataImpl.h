// The implementations of the leader, multileader and tolerance context data. Internal to
// database/.
#pragma once
#include "database/dimensions/OdDbLeaderImpl.h"
#include "database/dimensions/multileader/OdDbMLeaderImpl.h"
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"

// The leader's own geometry record (OdDbLeaderObjectContextDataImpl, of the leader's
// implementation) behind the scale fields; the record's scale ratio stays in memory only.
class OdDbLeaderContextDataObjectImpl : public OdDbAnnotScaleObjectContextDataImpl,
                                        public OdDbLeaderObjectContextDataImpl
{};
ODDB_IMPL_OF(OdDbLeaderObjectContextData, OdDbLeaderContextDataObjectImpl);

// The multileader's context record behind the scale fields.
class OdDbMLeaderObjectContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl,
                                         public OdDbMLeaderAnnotContextImpl
{};
ODDB_IMPL_OF(OdDbMLeaderObjectContextData, OdDbMLeaderObjectContextDataImpl);

class OdDbFcfObjectContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl
{
public:
  OdGePoint3d m_location;    // DXF 10
  OdGeVector3d m_direction;  // DXF 11; zero until copied from a frame
};
ODDB_IMPL_OF(OdDbFcfObjectContextData, OdDbFcfObjectContextDataImpl);
