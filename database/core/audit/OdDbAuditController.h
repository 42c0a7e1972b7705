// The controller of the database audit pass and the database's audit operation.
#pragma once
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbFilerController.h"

class OdDbAuditInfo;
class OdDbAuditFiler;
class OdDbDatabase;
class OdDbBlockGraphSource;
class OdDbHostAppProgressMeter;
class OdDbObject;

// The controller of one database audit: it binds the database and the audit information,
// keeps the queue of owned references that the audit filer meets (the typed id list) and
// runs the pass over the tables and the named-objects dictionary.
class OdDbAuditController : public OdDbFilerController
{
public:
  KIT_RX_DECLARE(OdDbAuditController);

  // An owned reference met while an object was written: queued, and its stub marked as
  // owned during this audit (flag 0x20).
  virtual void addOwnedReference(const OdDbObjectId& id, OdDbDwgFiler::ReferenceType kind);

  // The whole pass: header, symbol tables, named-objects dictionary, block-reference
  // cycles. The blocks and their references come from the database unless a source is
  // given. The information object must not be null.
  void auditDatabase(OdDbDatabase* database, OdDbAuditInfo* info, const OdDbBlockGraphSource* blocks = nullptr);

  // The meter of the running pass, or null.
  OdDbHostAppProgressMeter* progressMeter() const { return m_pMeter; }

protected:
  OdDbAuditController();
  ~OdDbAuditController() override;

private:
  void walkFrom(const OdDbObjectId& root, OdDbAuditFiler& filer);
  void auditObject(const OdDbObjectId& id, OdDbAuditFiler& filer);
  void auditNamedObjectsEntries();

  unsigned m_head = 0;  // first entry of the reference queue not taken yet
  OdDbHostAppProgressMeter* m_pMeter = nullptr;
};

// The database's audit: runs the pass with the information object (null raises OdError eNullObjectPointer)
// and prints "%d objects audited" and "Total errors found during audit %d, fixed %d".
void odDbAuditDatabase(OdDbDatabase* database, OdDbAuditInfo* info);
