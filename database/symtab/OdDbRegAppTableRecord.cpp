// OdDbRegAppTableRecord: run-time class, construction and filing.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegAppTableRecord, OdDbRegAppTableRecordImpl)

OdDbRegAppTableRecord::OdDbRegAppTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbRegAppTableRecord::~OdDbRegAppTableRecord() = default;

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRegAppTableRecordImpl> fileDwg(Io& io, Self& d)
{
  io.uint8(d.m_applicationByte);
}

// The record base writes the name and flags; they are read here.
const DxfTable<OdDbRegAppTableRecordImpl> kRegAppDxf(OD_T("AcDbRegAppTableRecord"), {
    odDbRecordNameRow<OdDbRegAppTableRecordImpl>(),
    odDbRecordFlagsRow<OdDbRegAppTableRecordImpl>(),
});
}  // namespace

OdResult OdDbRegAppTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  // The application byte is read even after the base gave up on a dependent record, so
  // the stream stays in step.
  OdDbSymbolTableRecord::readDwgFields(filer);
  DwgReader io(filer);
  fileDwg(io, *implOf(this));
  return io.status();
}

// By hand: DWG reading (the byte is read also after the base gave up) and R12 reading (under
// the undo-recording write check).
ODDB_DEFINE_FILING_FORMS(OdDbRegAppTableRecord, OdDbSymbolTableRecord, kRegAppDxf, OWN, DEF, DEF, NONE, OWN, NONE)

OdResult OdDbRegAppTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  return kRegAppDxf.readR12(filer, *implOf(this), this);
}
