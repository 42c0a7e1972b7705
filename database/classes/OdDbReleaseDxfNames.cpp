// The older DXF names of the kit's classes, one row each.
#include "database/classes/OdDbReleaseDxfNames.h"

#include "database/datatable/OdDbDataTable.h"
#include "runtime/OdRxClass.h"

namespace
{
OdRxClass* dataTableClass() { return OdDbDataTable::desc(); }

const OdDbOlderDxfName kOlderNames[] = {
    // Files of 2000 and older (the record's subclass marker is the same name there).
    {dataTableClass, u"ACDBDATATABLE", 23},
};
}  // namespace

const OdDbOlderDxfName* odDbOlderDxfNames(int& count)
{
  count = int(sizeof(kOlderNames) / sizeof(kOlderNames[0]));
  return kOlderNames;
}

OdString odDbDxfNameForRelease(const OdRxClass* cls, OdInt32 version)
{
  if (!cls) return OdString();
  for (const OdDbOlderDxfName& row : kOlderNames)
    if (version <= row.lastVersion && row.cls() == cls) return OdString(row.name);
  return cls->getDxfClassName();
}
