// The context protocol extensions of dimensions, leaders, multileaders and feature control
// frames.
#include "database/objects/annotation/OdDbObjectContextDimPE.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/objects/annotation/OdDbDimensionObjectContextData.h"
#include "database/objects/annotation/OdDbHatchScaleContextDataImpl.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "geometry/OdGeMatrix2d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include <cmath>
#include "database/objects/OdDbObjectImpl.h"

// Makes the annotation data of dimensions, leaders, feature control frames and hatches and appends
// it to the object's context-data manager. In addContext the sub-manager of the context's
// collection comes first, then createContextData builds data filled from the object, and the data
// is adjusted and appended. Dimensions adjust the block and hatches the pattern lines; the leader,
// multileader and frame classes inherit addContext and only choose a data class. The extensions
// hold no state of their own.
KIT_RX_DEFINE(OdDbObjectContextDimPE, OdDbObjectContextPE)

OdResult OdDbObjectContextDimPE::addContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  OdDbContextDataSubManager* subManager = subManagerToAdd(object, context);
  if (!subManager) return eNotImplementedYet;
  OdDbObjectContextDataPtr made = createContextData(object, context);
  OdDbDimensionObjectContextDataPtr data = OdDbDimensionObjectContextData::castFrom(made.get());
  // Only dimension data has the block calls used below, so the cast decides, and the throw comes
  // before anything is appended. made may itself be null, hence the test before isA().
  if (data.isNull())
    throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdDbDimensionObjectContextData::desc());
  // The first scale shares the dimension's block; a later one gets its own when rebuilt.
  if (subManager->getDataCount() > 0) {
    // createContextData has just copied the dimension's fields, so a later data would name the
    // first one's block unless both the id and the block are cleared. With a count of 0 the copied
    // block stays; from 1 up this branch runs.
    data->setBlockId(OdDbObjectId());
    data->setBlock(nullptr);
  } else {
    data->setIsDefaultContext(true);
  }
  // data and made point to one object. The count has to be read before this call, which raises it.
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
// The second argument decides which addContext applies: the dimension kinds get the block handling
// above, while leaders, multileaders and frames get the shared version.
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

// ---- hatches ----------------------------------------------------------------------------------

KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextHatchPE, OdDbObjectContextPE)

namespace
{
const OdChar* const kDimScales = OD_T("ACDB_ANNOTATIONSCALES");
const OdChar* const kViews = OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION");
}  // namespace

OdDbObjectContextDataPtr OdDbObjectContextHatchPE::createContextData(const OdDbObject* object,
                                                                     const OdDbObjectContext& context) const
{
  const OdString collection = context.collectionName();
  if (collection == OdString(kDimScales))
    return odDbNewContextData(OdDbHatchScaleContextData::desc(), object, context);
  if (collection == OdString(kViews)) return odDbNewContextData(OdDbHatchViewContextData::desc(), object, context);
  return OdDbObjectContextDataPtr();
}

OdResult OdDbObjectContextHatchPE::addContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  // A collection the hatch takes no part in leaves no empty sub-manager behind.
  const OdString collection = context.collectionName();
  // The manager test lets a null object, or one without a manager, fall through to
  // eNotImplementedYet instead of eInvalidInput.
  if (object && OdDbObjectImpl::getImpl(object)->contextDataManager() && collection != OdString(kDimScales) &&
      collection != OdString(kViews))
    return eInvalidInput;
  OdDbContextDataSubManager* subManager = subManagerToAdd(object, context);
  if (!subManager) return eNotImplementedYet;
  OdDbObjectContextDataPtr made = createContextData(object, context);
  OdDbHatchScaleContextDataPtr data = OdDbHatchScaleContextData::castFrom(made.get());
  if (data.isNull())
    throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdDbHatchScaleContextData::desc());
  OdArray<OdHatchPatternLine> lines = data->patternLines();
  double scale = 0.0;
  // Without lines there is no base point to scale about, and a scale near 0 has no usable inverse;
  // the data is then appended with its lines as copied.
  if (!lines.isEmpty() && data->getScale(scale) == eOk && std::fabs(scale) > 1e-10) {
    // A scale of 0.02 gives a factor of 50. One matrix about the first line's base point serves
    // every line, so that point stays put and the lines keep their layout relative to each other.
    // The array is a local copy, so setPatternLines has to write it back.
    const OdGeMatrix2d scaling = OdGeMatrix2d::scaling(1.0 / scale, lines[0].m_basePoint);
    for (OdHatchPatternLine& line : lines) odDbTransformHatchPatternLine(line, scaling);
    data->setPatternLines(lines);
  }
  if (subManager->getDataCount() == 0) data->setIsDefaultContext(true);
  subManager->addContextData(data.get());
  return eOk;
}
