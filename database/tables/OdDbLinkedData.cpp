// OdDbLinkedData: run-time class, the two texts and their filing.
#include "database/tables/OdDbLinkedData.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbLinkedData, OdDbLinkedDataImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbLinkedData, OdDbLinkedData_pseudoConstructor)

OdDbLinkedData::OdDbLinkedData(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbLinkedData::~OdDbLinkedData() = default;

OdString OdDbLinkedData::name() const { return readImpl(this)->m_name; }
void OdDbLinkedData::setName(const OdString& name) { writeImpl(this)->m_name = name; }
OdString OdDbLinkedData::description() const { return readImpl(this)->m_description; }
void OdDbLinkedData::setDescription(const OdString& description) { writeImpl(this)->m_description = description; }

OdResult OdDbLinkedData::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  DwgReader io(filer, this);
  OdDbLinkedDataImpl* d = implOf(this);
  io.text(d->m_name);
  io.text(d->m_description);
  return io.status();
}

void OdDbLinkedData::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbLinkedDataImpl* d = readImpl(this);
  OdDbObject::writeDwgFields(filer);
  DwgWriter io(filer, this);
  io.text(d->m_name);
  io.text(d->m_description);
}

OdResult OdDbLinkedData::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(u"AcDbLinkedData"))) return eOk;
  OdDbLinkedDataImpl* d = implOf(this);
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 1) d->m_name = filer->readString();
    else if (code == 300) d->m_description = filer->readString();
  }
  return eOk;
}

void OdDbLinkedData::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbLinkedDataImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(u"AcDbLinkedData"));
  filer->writeString(1, d->m_name);
  filer->writeString(300, d->m_description);
}
