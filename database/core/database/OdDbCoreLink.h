// The database services that the object model reaches through its link, answered by the
// drawing database. Installed by odDbCoreInit and by every database's construction.
#pragma once

void odDbInstallCoreLink();
void odDbRemoveCoreLink();

class OdDbDatabase;
class OdResBuf;
// The database's value of a dimension variable by its index in table order (0 DIMADEC to
// 77 DIMALTMZS) into a buffer whose type is set; integers take the buffer's width.
// OdError 28 for an index outside the table.
void odDbDimVarValue(OdDbDatabase* database, int index, OdResBuf* value);
