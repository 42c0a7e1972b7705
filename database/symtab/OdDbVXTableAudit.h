// The audit of the viewport-entity header table's records. Internal to database/.
#pragma once

class OdDbAuditInfo;
class OdDbVXTable;

// Records that refer to no existing viewport are reported (and erased when fixing); exactly
// one record may stand for no viewport, and only beside records of existing viewports. True
// when nothing was found.
bool odDbAuditVxTableRecords(OdDbVXTable* table, OdDbAuditInfo* info);
