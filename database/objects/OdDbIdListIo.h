// The DWG form of an id list: an int32 count, then one reference per id. A file holds the live
// entries only (neither null nor erased) and reads back without null references; the other
// filers (copy, undo, clone) carry every entry. References may travel apart from the data
// (their own stream), so the count is not bounded by the data left; entries are appended as
// they are read, never allocated ahead. Internal to database/.
#pragma once
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

template <class Io, class Ids>
void odDbFileDwgSoftIdList(Io& io, Ids& ids)
{
  if constexpr (Io::kReading) {
    OdUInt32 n = 0;
    ids.clear();
    if (!io.count32(n, 0)) return;  // refuses a negative count
    for (OdUInt32 i = 0; i < n && io.status() == eOk; ++i) {
      OdDbObjectId id;
      io.softPointer(id);
      if (!io.isFile() || !id.isNull()) ids.append(id);
    }
  } else {
    OdUInt32 n = 0;
    for (const OdDbObjectId& id : ids)
      if (!io.isFile() || !id.isErased()) ++n;
    io.count32(n, 0);
    for (const OdDbObjectId& id : ids)
      if (!io.isFile() || !id.isErased()) io.softPointer(id);
  }
}
