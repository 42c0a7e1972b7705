// OdDbFilerController: the shared state of one filing run.
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdDbFilerController, OdRxObject);

OdDbFilerController::OdDbFilerController() = default;
OdDbFilerController::~OdDbFilerController() = default;

void OdDbFilerController::setStream(OdStreamBuf* stream) { m_pStream = stream; }

void OdDbFilerController::setStreamAndCompanion(OdStreamBuf* stream, void* companion)
{
  m_pStream = stream;
  m_pCompanion = companion;
}

OdInt32 OdDbFilerController::dwgVersion(OdInt32* maintenance) const
{
  if (maintenance) *maintenance = m_maintenance;
  return m_version;
}

void OdDbFilerController::setDwgVersion(OdInt32 version, OdInt32 maintenance)
{
  m_version = version;
  m_maintenance = maintenance;
}

void OdDbFilerController::setAuditInfo(OdDbAuditInfo* audit) { m_pAudit = audit; }
OdDbAuditInfo* OdDbFilerController::auditInfo() const { return m_pAudit; }
OdSmartPtr<OdDbObject> OdDbFilerController::loadDxfObject(OdDbDxfFiler*) { return OdSmartPtr<OdDbObject>(); }
void OdDbFilerController::meterProgress() {}

bool OdDbFilerController::loadVbaProjectData(OdUInt32, OdUInt8*) { return false; }

void OdDbFilerController::addReference(const OdDbObjectId& id, int kind) { m_references.append(TypedId{id, kind}); }
