// R12 DWG insert: the record body the block reference and the multiple insert share.
#pragma once
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeScale3d.h"

class OdDbBlockReference;

// The reference's fields as the record holds them (the position in world coordinates, its z
// the record's elevation).
struct OdDbR12DwgInsertFields
{
  OdDbObjectId block;
  OdGePoint3d position;
  OdGeScale3d scale = OdGeScale3d(1.0, 1.0, 1.0);
  double rotation = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
};

// What the writer files: the reference's values as its accessors give them.
OdDbR12DwgInsertFields odDbR12DwgInsertFieldsOf(const OdDbBlockReference& reference);
// The values read, through the reference's setters: a null block is left unset, a scale
// factor of about zero is read as 1.
void odDbR12DwgSetInsertFields(OdDbBlockReference& reference, const OdDbR12DwgInsertFields& fields);

// The block's 16-bit index (a reference to a block the file does not hold is not written), the
// position (x and y), the optional scale factors and rotation, what array(io) files (the
// multiple insert's columns, rows and spacings, bits 0x10 to 0x80), from R11 on the normal.
template <class Io, class Array>
void odDbFileR12DwgInsert(Io& io, OdDbBlockReference* reference, Array array)
{
  OdDbR12DwgInsertFields f;
  io.writeRule(f, [reference](const OdDbR12DwgInsertFields&) { return odDbR12DwgInsertFieldsOf(*reference); });
  io.recordIndex16(kOdDbR12BlockTable, f.block);
  io.elevationPoint(f.position);
  io.option(0x01, f.scale.sx, 1.0, OdDbR12Real());
  io.option(0x02, f.scale.sy, 1.0, OdDbR12Real());
  io.option(0x04, f.rotation, 0.0, OdDbR12Real());
  io.option(0x08, f.scale.sz, 1.0, OdDbR12Real());
  array(io);
  if (io.version() >= kDbRelease10Early) io.normal(0x100, f.normal);
  io.readRule(f, [reference](const OdDbR12DwgInsertFields& read) {
    odDbR12DwgSetInsertFields(*reference, read);
    return read;
  });
}
