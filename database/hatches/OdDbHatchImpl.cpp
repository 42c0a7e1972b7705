// The hatch implementation: its caches.
#include "database/hatches/OdDbHatchImpl.h"

OdDbHatchImpl::OdDbHatchImpl() { createContextDataMap(); }

OdDbHatchImpl::~OdDbHatchImpl()
{
  invalidateCache();
}

void OdDbHatchImpl::invalidateCache()
{
  m_strokeStartPoints.clear();
  m_strokeEndPoints.clear();
  dropFill();
  m_cacheValid = false;
}

void OdDbHatchImpl::dropFill()
{
  if (m_pFillCacheUses && --*m_pFillCacheUses == 0) {
    delete m_pFillCache;
    delete m_pFillCacheUses;
  }
  m_pFillCache = nullptr;
  m_pFillCacheUses = nullptr;
  m_fillFaces.clear();
  m_fillColors.clear();
}
