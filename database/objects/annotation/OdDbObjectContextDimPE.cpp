// The context protocol extensions of dimensions, leaders, multileaders and feature control
// frames.
#include "database/objects/annotation/OdDbObjectContextDimPE.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/objects/annotation/OdDbDimensionObjectContextData.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbObjectContextDimPE, OdDbObjectContextPE)

OdResult OdDbObjectContextDimPE::addContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  OdDbContextDataSubManager* subManager = subManagerToAdd(object, context);
  if (!subManager) return eNotImplementedYet;
  OdDbObjectContextDataPtr made = createContextData(object, context);
  OdDbDimensionObjectContextDataPtr data = OdDbDimensionObjectContextData::castFrom(made.get());
  if (data.isNull())
    throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdDbDimensionObjectContextData::desc());
  // The first scale shares the dimension's block; a later one gets its own when rebuilt.
  if (subManager->entryCount() > 0) {
    data->setBlockId(OdDbObjectId());
    data->setBlock(nullptr);
  } else {
    data->setIsDefaultContext(true);
  }
  subManager->addContextData(data.get());
  return eOk;
}

#define ODDB_CONTEXT_PE(Class, Base, Data)                                                              \
  KIT_RX_DEFINE_DYNAMIC(Class, Base)                                                                    \
  OdDbObjectContextDataPtr Class::createContextData(const OdDbObject* object,                           \
                                                    const OdDbObjectContext& context) const             \
  {                                                                                                     \
    return odDbNewContextData(Data::desc(), object, context);                                           \
  }
ODDB_CONTEXT_PE(OdDbObjectContextAlDimPE, OdDbObjectContextDimPE, OdDbAlignedDimensionObjectContextData)
ODDB_CONTEXT_PE(OdDbObjectContextAngDimPE, OdDbObjectContextDimPE, OdDbAngularDimensionObjectContextData)
ODDB_CONTEXT_PE(OdDbObjectContextDmDimPE, OdDbObjectContextDimPE, OdDbDiametricDimensionObjectContextData)
ODDB_CONTEXT_PE(OdDbObjectContextOrdDimPE, OdDbObjectContextDimPE, OdDbOrdinateDimensionObjectContextData)
ODDB_CONTEXT_PE(OdDbObjectContextRaDimPE, OdDbObjectContextDimPE, OdDbRadialDimensionObjectContextData)
ODDB_CONTEXT_PE(OdDbObjectContextRaDimLrgPE, OdDbObjectContextRaDimPE, OdDbRadialDimensionLargeObjectContextData)
ODDB_CONTEXT_PE(OdDbObjectContextLeaderPE, OdDbObjectContextPE, OdDbLeaderObjectContextData)
ODDB_CONTEXT_PE(OdDbObjectContextMLeaderPE, OdDbObjectContextPE, OdDbMLeaderObjectContextData)
ODDB_CONTEXT_PE(OdDbObjectContextFcfPE, OdDbObjectContextPE, OdDbFcfObjectContextData)
#undef ODDB_CONTEXT_PE
