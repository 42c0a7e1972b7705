// The clean-up of an id map after an external drawing's objects were copied in.
#include "database/core/clone/OdDbUnmapStandardIds.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdError.h"

void odDbUnmapStandardIds(OdDbIdMapping& map)
{
  OdDbDatabase* source = map.sourceDatabase();
  if (!source) throw OdError(eNoDatabase);
  // One getter at a time: an error of a later one leaves the earlier removals done.
  map.remove(source->getLayerTableId());
  map.remove(source->getLinetypeTableId());
  map.remove(source->getLinetypeContinuousId());
  map.remove(source->getLinetypeByBlockId());
  map.remove(source->getLinetypeByLayerId());
  map.remove(source->getRegAppTableId());
  map.remove(source->getTextStyleTableId());
  map.remove(source->getViewTableId());
  map.remove(source->getViewportTableId());
  map.remove(source->getUCSTableId());
  map.remove(source->getNamedObjectsDictionaryId());
}
