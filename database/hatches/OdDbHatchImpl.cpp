// The hatch implementation: its caches.
#include "database/hatches/OdDbHatchImpl.h"
#include "geometry/OdGeMatrix2d.h"

OdDbHatchImpl::OdDbHatchImpl() { makeContextDataMapOnDemand(); }

OdDbHatchImpl::~OdDbHatchImpl()
{
  // The fill hangs on raw pointers, so the hatch's share of it must be given up here.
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
  // A null count means no fill is held; with two holders it drops to 1 and the vertices stay for
  // the other hatch.
  if (m_pFillCacheUses && --*m_pFillCacheUses == 0) {
    delete m_pFillCache;
    delete m_pFillCacheUses;
  }
  m_pFillCache = nullptr;
  m_pFillCacheUses = nullptr;
  m_fillFaces.clear();
  m_fillColors.clear();
}

void OdDbHatchImpl::transformCache(const OdGeMatrix2d& t, double scale)
{
  if (m_gradientFill) {
    invalidateCache();
    return;
  }
  for (OdGePoint2d& point : m_strokeStartPoints) point.transformBy(t);
  for (OdGePoint2d& point : m_strokeEndPoints) point.transformBy(t);
  if (m_pFillCache) {
    // A fill shared with another hatch is copied before it moves.
    if (*m_pFillCacheUses > 1) {
      // The count was at least 2, so it cannot reach zero here: the other holders keep the unmoved
      // vertices.
      --*m_pFillCacheUses;
      m_pFillCache = new OdArray<OdGePoint3d>(*m_pFillCache);
      m_pFillCacheUses = new int(1);
    }
    for (OdGePoint3d& vertex : *m_pFillCache) {
      OdGePoint2d moved(vertex.x, vertex.y);
      moved.transformBy(t);
      vertex.x = moved.x;
      vertex.y = moved.y;
    }
  }
  // The deviation is a length: 0.5 at scale 2 becomes 1. The 1e10 mark stays exact, since halved
  // to 5e9 it would pass for a real deviation.
  if (m_evaluationMark > 0.0 && m_evaluationMark < 1e10) m_evaluationMark *= scale;
}
