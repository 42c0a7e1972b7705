// Small operations of the database: security parameters, the partial-load test and the
// database's own wblock-clone body.
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbObjectContextManager.h"

#include <cstring>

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

bool OdDbDatabase::retainOriginalPreview() const { return m_pDbImpl->stateFlag(kDbRetainPreview); }
void OdDbDatabase::setRetainOriginalPreview(bool retain) { m_pDbImpl->setStateFlag(kDbRetainPreview, retain); }

void OdDbDatabase::setPreviewBitmap(const OdUInt8* data, OdUInt32 length)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  impl->m_previewBitmap.resize(data ? length : 0);
  if (data && length) std::memcpy(impl->m_previewBitmap.mutableData(), data, length);
  impl->m_previewHeader.clear();
  impl->m_previewHeader.resize(80, 0);
}

OdDbObjectContextManagerPtr OdDbDatabase::objectContextManager() const
{
  return OdDbObjectContextManagerPtr(static_cast<OdDbObjectContextManager*>(m_pDbImpl->m_pObjectContextManager.get()));
}

bool OdDbDatabase::isEMR() const { return m_pDbImpl->m_emr != 0; }
OdDbObjectId OdDbDatabase::attachedObjectId() const { return m_pDbImpl->m_attachedObjectId; }

#define UCS_VIEWS(Prefix)                                                           \
  switch (view) {                                                                   \
  case 1: VIEW(Prefix##ORGTOP)                                                      \
  case 2: VIEW(Prefix##ORGBOTTOM)                                                   \
  case 3: VIEW(Prefix##ORGFRONT)                                                    \
  case 4: VIEW(Prefix##ORGBACK)                                                     \
  case 5: VIEW(Prefix##ORGLEFT)                                                     \
  case 6: VIEW(Prefix##ORGRIGHT)                                                    \
  default: break;                                                                   \
  }

OdGePoint3d OdDbDatabase::getUcsOriginForView(OdInt16 view) const
{
#define VIEW(NAME) return get##NAME();
  UCS_VIEWS(UCS)
#undef VIEW
  return OdGePoint3d();
}

OdGePoint3d OdDbDatabase::getPaperUcsOriginForView(OdInt16 view) const
{
#define VIEW(NAME) return get##NAME();
  UCS_VIEWS(PUCS)
#undef VIEW
  return OdGePoint3d();
}

void OdDbDatabase::setUcsOriginForView(OdInt16 view, const OdGePoint3d& origin)
{
#define VIEW(NAME) set##NAME(origin); return;
  UCS_VIEWS(UCS)
#undef VIEW
}

void OdDbDatabase::setPaperUcsOriginForView(OdInt16 view, const OdGePoint3d& origin)
{
#define VIEW(NAME) set##NAME(origin); return;
  UCS_VIEWS(PUCS)
#undef VIEW
}
#undef UCS_VIEWS

void OdDbDatabase::setDrawingCodePageRaw(OdInt32 codePage) { m_pDbImpl->setDWGCODEPAGE(codePage); }

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner, OdDbIdMapping& map,
                                    bool deferTranslation)
{
  odDbDeepCloneObjects(this, ids, owner, map, deferTranslation);
}

void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner, OdDbIdMapping& map,
                                      OdInt32 duplicateRecordCloning, bool deferTranslation)
{
  odDbWblockCloneObjects(this, ids, owner, map, duplicateRecordCloning, deferTranslation);
}
