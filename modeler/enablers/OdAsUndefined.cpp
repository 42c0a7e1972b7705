// OdAsUndefined: its DWG and DXF forms.
#include "modeler/enablers/OdAsUndefined.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"

namespace
{
// Files three values through one field list shared by the DWG reader and writer, so both
// directions keep the same order; DXF goes by group code instead.
template <class Io, class Self>
void fileUndefinedDwg(Io& io, Self& d)
{
  io.int16(d.int74);
  io.int16(d.int75);
  io.real(d.val41);
}
}  // namespace

OdResult OdAsUndefined::readDwg(OdDbDwgFiler* filer)
{
  DwgReader io(filer);
  fileUndefinedDwg(io, *this);
  return io.status();
}

void OdAsUndefined::writeDwg(OdDbDwgFiler* filer) const
{
  DwgWriter io(filer);
  fileUndefinedDwg(io, *this);
}

OdResult OdAsUndefined::readDxf(OdDbDxfFiler* filer)
{
  while (!filer->atEndOfObjectData()) {
    // A group that is absent leaves its member as it was, 0 in a new record; of a repeated group
    // the last value stays.
    switch (filer->nextCode()) {
      case 74: int74 = filer->readInt16(); break;
      case 75: int75 = filer->readInt16(); break;
      case 41: val41 = filer->readDouble(); break;
      default: break;
    }
  }
  return eOk;
}

void OdAsUndefined::writeDxf(OdDbDxfFiler* filer) const
{
  filer->writeInt16(73, type());
  filer->writeInt16(74, int74);
  filer->writeInt16(75, int75);
  filer->writeDouble(41, val41);
}
