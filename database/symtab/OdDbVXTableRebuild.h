// The rebuild of the viewport-entity header table before a DWG of R2000 or older is written.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

// Rebuilds the VX table from the viewports of the current paper-space layout: the table
// (created when the drawing has none) keeps its first record as the one without a viewport,
// reuses (un-erasing) or adds one record per viewport, erases the records left over and chains
// the records in the layout's activation order, the drawing keeping the first of the chain.
// A layout without viewports leaves the table alone. A paper space or layout that does not
// open raises the open's error, an object of another class OdError_NotThatKindOfClass.
void odDbRebuildVxTable(OdDbDatabase* database);

// The first record of the VX chain that the last rebuild made (null before one).
OdDbObjectId odDbFirstVxRecordId(const OdDbDatabase* database);
