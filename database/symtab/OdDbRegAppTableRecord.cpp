// OdDbRegAppTableRecord: run-time class, construction and filing.
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbRegAppTableRecord, OdDbSymbolTableRecord, OdDbRegAppTableRecordImpl, 67)

OdDbRegAppTableRecord::OdDbRegAppTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbRegAppTableRecord::~OdDbRegAppTableRecord() = default;

namespace
{
OdDbRegAppTableRecordImpl* appImpl(const OdDbRegAppTableRecord* record)
{
  return static_cast<OdDbRegAppTableRecordImpl*>(record->recordImpl());
}

// Groups 2 and 70 up to the end of the object's data.
void readNameAndFlags(OdDbDxfFiler* filer, OdDbSymbolTableRecordImpl* impl)
{
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
    case 2: impl->setNameField(filer->readString()); break;
    case 70: impl->setFlags(OdUInt16(filer->readInt16()) & 0xFF); break;
    default: break;
    }
  }
}
}  // namespace

OdResult OdDbRegAppTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdDbSymbolTableRecord::readDwgFields(filer);
  appImpl(this)->m_applicationByte = filer->readUInt8();
  return eOk;
}

void OdDbRegAppTableRecord::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbSymbolTableRecord::writeDwgFields(filer);
  filer->writeUInt8(appImpl(this)->m_applicationByte);
}

OdResult OdDbRegAppTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclass(OdString(OD_T("AcDbRegAppTableRecord")))) readNameAndFlags(filer, recordImpl());
  return eOk;
}

void OdDbRegAppTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbSymbolTableRecord::writeDxfFields(filer);
}

OdResult OdDbRegAppTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  readNameAndFlags(filer, recordImpl());
  return eOk;
}

void OdDbRegAppTableRecord::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbSymbolTableRecord::writeDxfFieldsR12(filer);
}
