// OdDbObjectExtras: the fields of an object that few objects use (transient reactors, held
// run-time dictionaries, the graphics cache's node, an entity's visual styles, material id and
// mapper, colour object, stored proxy graphics and context-data map, the database given to an
// object that is not resident), kept out of every object and made on first need. Internal to
// database/.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectId.h"
#include "database/objects/OdDbObjectReactor.h"
#include "runtime/OdArray.h"

class OdDbContextDataManager;
class OdDbDatabase;
class OdGiMapperData;

struct OdDbObjectExtras
{
  OdRxObjectPtr m_pHeldDictionary;        // stands in for the extension dictionary while not resident
  OdArray<OdDbObjectReactorPtr> m_transientReactors;
  void* m_pGsNode = nullptr;              // the graphics cache's node; not owned
  OdDbDatabase* m_pDatabase = nullptr;    // not held; counts only when m_databaseGiven
  bool m_databaseGiven = false;           // the object's database is not its stub's
  // Of entities only.
  OdDbObjectId m_visualStyleIds[3];       // full, face, edge
  OdGiMapperData* m_pMaterialMapper = nullptr;  // owned by the entity; read from the extended data while cached
  OdDbObjectId m_materialId;              // null: by the material kind
  OdDbObjectId m_colorId;                 // the named colour object, or null
  OdBinaryData m_graphicsData;            // stored proxy graphics
  OdDbContextDataManager* m_pContextDataManager = nullptr;  // owned by the entity
};
