// The modeler-geometry implementation base of regions, 3D solids and bodies, with the caches
// that a change of the geometry resets. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdArray.h"

class OdDbModelerGeometryImpl : public OdDbEntityImpl
{
public:
  // Identity transform, index -1, empty list and flag false in the cached record; the other
  // caches emptied and the cached object released.
  void resetCaches();

  OdGeMatrix3d m_cachedTransform;           // identity when nothing is cached
  OdInt32 m_cachedIndex = -1;
  OdArray<OdInt32> m_cachedList;
  bool m_cachedRecordValid = false;
  OdArray<OdInt32> m_secondCache;
  OdRxObjectPtr m_pCachedObject;            // one reference held
  OdArray<double> m_cachedArray;
  bool m_cacheFlag = false;
};
