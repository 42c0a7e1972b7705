// The audit of a database's header: every header variable with a rule is tested against
// it, then the current plot style, the current orthographic UCS references, the dimension
// variables and DIMLFAC.
// Findings are printed through the audit information and, when it fixes errors, repaired at
// once with the defaults of the drawing's measurement.
#pragma once

class OdDbDatabase;
class OdDbAuditInfo;

void odDbAuditHeader(OdDbDatabase* database, OdDbAuditInfo* info);
