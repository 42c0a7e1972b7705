// The dimension variables of a dimension style record as a plain variable set, and the arrow
// blocks among them: what the file loaders and writers read and store without the checks and
// change marks of the record's setters.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "database/symtab/OdDimensionInfo.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDimStyleTableRecord;
// The variable set of a record, read and stored as it is: no open check, no change marks.
OdDimensionInfo& odDbDimVarsOf(const OdDbDimStyleTableRecord* record);

// The arrow block of a name (odDbGetArrowheadBlockId: a missing standard arrowhead is built);
// null without a database.
OdDbObjectId odDbArrowBlockIdByName(OdDbDatabase* database, const OdString& name);
// The arrow of dimblk (0), dimblk1 (1) or dimblk2 (2), and its store.
OdDbObjectId odDbArrowBlockOf(const OdDimensionInfo& d, int which);
void odDbSetArrowBlock(OdDimensionInfo& d, int which, const OdDbObjectId& block);
