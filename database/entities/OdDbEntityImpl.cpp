// OdDbEntityImpl, OdDb2dEntityImpl and OdDbCurveImpl.
#include "database/entities/OdDbEntityImpl.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "geometry/OdGeMatrix3d.h"

OdDbEntityImpl::OdDbEntityImpl() = default;
OdDbEntityImpl::~OdDbEntityImpl() { delete m_pContextDataManager; }

void OdDbEntityImpl::createContextDataMap()
{
  delete m_pContextDataManager;
  m_pContextDataManager = nullptr;
  m_pContextDataManager = new OdDbContextDataManager();
}

double OdDbEntityImpl::thickness() const { return 0.0; }
void OdDbEntityImpl::setThickness(double) {}
OdEntityContainer* OdDbEntityImpl::entityContainer() { return nullptr; }

OdDbObjectId OdDbEntityImpl::linetypeId()
{
  if (!m_linetypeId.isNull() || !m_pDatabase) return m_linetypeId;
  OdDbObjectId byLayer = OdDbAccess::linetypeByLayerId(m_pDatabase);
  if (byLayer.database() == m_pDatabase) m_linetypeId = byLayer;
  return byLayer;
}

void OdDbEntityImpl::setLinetypeId(const OdDbObjectId& id)
{
  m_linetypeId = id;
  if (!m_pDatabase) m_pDatabase = id.database();
}

OdDbObjectId OdDbEntityImpl::plotStyleNameId()
{
  if (!m_plotStyleNameId.isNull() || !m_pDatabase) return m_plotStyleNameId;
  if (m_plotStyleNameType > 2) return OdDbObjectId();
  OdDbObjectId chosen = OdDbAccess::plotStyleIdOfType(m_pDatabase, m_plotStyleNameType);
  if (chosen.database() == m_pDatabase) m_plotStyleNameId = chosen;
  return chosen;
}

OdDb2dEntityImpl::~OdDb2dEntityImpl() = default;

OdResult OdDb2dEntityImpl::transformBy(const OdGeMatrix3d& m)
{
  OdGeVector3d normal = m_normal;
  normal.transformBy(m);
  const double length = normal.length();
  m_thickness *= length;
  if (length > 1e-10 || length < -1e-10) m_normal = normal / length;
  return eOk;
}

OdDbCurveImpl::OdDbCurveImpl() = default;
OdDbCurveImpl::~OdDbCurveImpl() = default;
