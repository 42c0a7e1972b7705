// The nine dimension variables of the 2007 release (DIMFXL, DIMFXLON, DIMARCSYM, DIMJOGANG,
// DIMTFILL, DIMTFILLCLR and the linetypes DIMLTYPE, DIMLTEX1, DIMLTEX2), which DWG files of
// older releases carry as xrecords of the dictionary "ACAD_2007HEADERVARS_RT" of the
// named-objects dictionary.
#pragma once

class OdDbDatabase;
class OdDbObject;
class OdString;

// Sets the nine variables from the dictionary and detaches it from the named-objects
// dictionary. An entry of another kind or group code leaves its variable alone; a value its
// setter refuses is reported (odDbReportBadHeaderVar) and the pass goes on.
// OdError_NotThatKindOfClass when the entry is no dictionary.
void odDbRestore2007DimVars(OdDbDatabase* database);

// Before a DWG save to R13 to 2004, when the named-objects dictionary has no entry under the
// key (none was read back from the drawing's own file): the dictionary is made with one
// xrecord per variable whose value is not a new drawing's, as the restore pass reads them
// (DIMTFILLCLR a 24-byte chunk of six 32-bit values: 24, 1, the packed colour, three zeros);
// none when every variable holds its default. Made for the save, taken back with it.
void odDbSave2007DimVars(OdDbDatabase* database);

// Reports that a value stored for the header variable was refused, and erases the object that
// held it (when given). While the drawing is audited on loading (the loader's controller
// carries audit information) the report is an audit line of the database header counting one
// error, and the object is erased, counting one fix, only when the audit fixes errors; else
// the host is warned "Cannot set NAME to that value." and the object is erased.
void odDbReportBadHeaderVar(OdDbDatabase* database, const OdString& name, OdDbObject* holder);
