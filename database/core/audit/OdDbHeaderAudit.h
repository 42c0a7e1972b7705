// The audit of a database's header: every header variable with a rule is tested against
// it, then the current plot style, the current orthographic UCS references, the dimension
// variables and DIMLFAC.
// Findings are printed through the audit information and, when it fixes errors, repaired at
// once with the defaults of the drawing's measurement.
#pragma once

class OdDbDatabase;
class OdDbAuditInfo;

void odDbAuditHeader(OdDbDatabase* database, OdDbAuditInfo* info);

// After a plain read: the header's current records (layer, linetype, text, dimension,
// multiline, table and multileader style) that name no record of their table are set to the
// table's default, each noted as a repair of the read. A file another program wrote may leave
// them null or pointing elsewhere, and a save that must name them by index would fail.
// Returns how many were repaired.
int odDbRepairCurrentRecordsAfterLoad(OdDbDatabase* database);
