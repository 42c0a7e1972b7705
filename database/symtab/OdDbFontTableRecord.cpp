// OdDbFontTableRecord: run-time class, construction and DXF reading.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbFontTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"

// Describes a font record's DXF data as one list of rows, name and flags, which serves both the
// filing forms generated by the macro and the R12 reader written out here.
ODDB_DEFINE_MAP_CLASS(OdDbFontTableRecord, OdDbFontTableRecordImpl)

OdDbFontTableRecord::OdDbFontTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbFontTableRecord::~OdDbFontTableRecord() = default;

namespace
{
const DxfTable<OdDbFontTableRecordImpl> kFontDxf(OD_T("AcDbFontTableRecord"), {
    odDbRecordNameRow<OdDbFontTableRecordImpl>(),
    odDbRecordFlagsRow<OdDbFontTableRecordImpl>(),
});
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbFontTableRecord, OdDbSymbolTableRecord, kFontDxf, NONE, NONE, DEF, NONE, OWN, NONE)

OdResult OdDbFontTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // readR12 is handed the implementation itself, so the check for write access has to come before
  // it.
  assertWriteEnabled();
  return kFontDxf.readR12(filer, *implOf(this), this);
}
