// The DXF names that the records of a class take in the files of older releases, where they
// differ from the class's own (the data table is "ACDBDATATABLE" in files of 2000 and older):
// the writers name a record and its class entry as the release does, and the DXF reader
// knows the older names without a CLASSES section. Internal to database/ and the filers.
#pragma once
#include "runtime/OdString.h"

class OdRxClass;

// The DXF name of the class's records in a file of the version (kit numbering); the class's
// own DXF name where the release uses it, "" for a null class.
OdString odDbDxfNameForRelease(const OdRxClass* cls, OdInt32 version);

struct OdDbOlderDxfName
{
  OdRxClass* (*cls)();
  const OdChar* name;
  OdInt32 lastVersion;  // the newest release that uses the name
};
// The table: a row per class and older name.
const OdDbOlderDxfName* odDbOlderDxfNames(int& count);
