// OdDbFiler: defaults shared by every filer.
#include "database/filing/OdDbFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// Answers a filer's questions about its surroundings by asking the virtual controller() on each
// call. A derived filer that overrides controller() thereby supplies the database, file version
// and audit object together; with the null returned here, each falls back on a fixed answer.
KIT_RX_DEFINE(OdDbFiler, OdRxObject);

OdDbFiler::OdDbFiler() = default;
OdDbFiler::~OdDbFiler() = default;

OdResult OdDbFiler::status() const { throw OdError(eNotApplicable); }
void OdDbFiler::resetStatus() { throw OdError(eNotApplicable); }

OdDbDatabase* OdDbFiler::database() const
{
  OdDbFilerController* c = controller();
  return c ? c->database() : nullptr;
}

OdInt32 OdDbFiler::fileVersion(OdInt32* maintenance) const
{
  OdDbFilerController* c = controller();
  if (c) return c->dwgVersion(maintenance);
  // The out pointer is optional; callers may pass null.
  if (maintenance) *maintenance = 6;
  return 29;
}

void OdDbFiler::setController(OdDbFilerController*) { throw OdError(eNotApplicable); }
OdDbFilerController* OdDbFiler::controller() const { return nullptr; }

OdDbAuditInfo* OdDbFiler::auditInfo() const
{
  OdDbFilerController* c = controller();
  return c ? c->auditInfo() : nullptr;
}
