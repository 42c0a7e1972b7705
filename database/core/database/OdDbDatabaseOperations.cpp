// Small operations of the database: security parameters, the partial-load test and the
// database's own wblock-clone body.
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"

void OdDbDatabase::setSecurityParameters(const OdDbPasswordParams& params, bool)
{
  m_pDbImpl->m_securityParams = params;
}

bool OdDbDatabase::getSecurityParameters(OdDbPasswordParams& params) const
{
  params = m_pDbImpl->m_securityParams;
  return params.flags != 0 && !params.password.isEmpty();
}

bool OdDbDatabase::isPartiallyLoaded() const
{
  return !m_pDbImpl->m_pFileController.isNull() && m_pDbImpl->m_partialLoad;
}

OdSmartPtr<OdDbObject> OdDbDatabase::cloneForWblock(OdDbIdMapping*) const { return OdSmartPtr<OdDbObject>(); }
