// The modeler-geometry implementation base.
#include "database/modeler/OdDbModelerGeometryImpl.h"

void OdDbModelerGeometryImpl::resetCaches()
{
  m_cachedTransform.setToIdentity();
  m_cachedIndex = -1;
  m_cachedList.clear();
  m_cachedRecordValid = false;
  m_secondCache.clear();
  m_pCachedObject.release();
  m_cachedArray.clear();
  m_cacheFlag = false;
}
