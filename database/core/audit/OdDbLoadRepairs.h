// What a plain read repaired on its own (no audit information given): a missing fundamental
// object made, a block without a name named. The drawing keeps a note of each, so that a
// later audit reports them (found and, when it fixes, fixed) as a recovering read does.
#pragma once
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbAuditInfo;

struct OdDbLoadRepair
{
  OdDbObjectId object;  // what the finding is about, or null for the drawing itself
  OdString name;        // the name printed when there is no object
  OdString value, validation, fix;
};

void odDbNoteLoadRepair(OdDbDatabase* database, const OdDbObjectId& object, const OdString& name,
                        const OdString& value, const OdString& validation, const OdString& fix);
// Prints the notes through the audit information and counts each as found (and fixed when it
// fixes errors: the repair was made on the read); a fixing audit drops them.
void odDbAuditLoadRepairs(OdDbDatabase* database, OdDbAuditInfo* info);

// Audit information that fixes what it finds and keeps each finding as a repair of the read:
// an audit step run after a plain read through it repairs the drawing and leaves notes that a
// later audit reports.
class OdDbLoadRepairNotes : public OdDbAuditInfo
{
public:
  explicit OdDbLoadRepairNotes(OdDbDatabase* database) : m_database(database) { setFixErrors(true); }
  void printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override;

private:
  OdDbDatabase* m_database;
};
