// The DXF forms of a table content's parts: the linked table data (columns, rows, cells and
// contents, each with its formatted and table sub-records), the formatted part (table format
// and merged ranges) and the custom data maps. Internal to database/.
#pragma once
#include "database/tables/OdTableContentDwg.h"
#include "runtime/OdResult.h"

class OdDbDxfFiler;

// After the "AcDbLinkedTableData" marker. The reader returns eOk without the marker (nothing
// read); a column, row, cell, attribute or map entry beyond the count announced before it,
// or rows whose cell counts differ from the columns, give eInvalidIndex. Counts only announce:
// records are added as they come.
void odLinkedTableWriteDxf(const OdTableContentBody& body, OdDbDxfFiler* filer);
OdResult odLinkedTableReadDxf(OdTableContentBody& body, OdDbDxfFiler* filer);
// After the "AcDbFormattedTableData" marker: the table format and the merged ranges; a range
// beyond the count announced gives eInvalidIndex.
void odFormattedTableWriteDxf(const OdTableContentBody& body, OdDbDxfFiler* filer);
OdResult odFormattedTableReadDxf(OdTableContentBody& body, OdDbDxfFiler* filer);
// A data map sub-record ("DATAMAP_BEGIN" ... "DATAMAP_END"), after its "CUSTOMDATA" label. The
// reader reads nothing (the group pushed back) when the next group is not a group 1; false
// for an entry beyond the count announced.
void odDataMapWriteDxf(const OdDataMap& map, OdDbDxfFiler* filer);
bool odDataMapReadDxf(OdDataMap& map, OdDbDxfFiler* filer);
