// OdDbFieldList: run-time class, construction, the id list and its DWG and DXF filing.
#include "database/fields/OdDbFieldList.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/fields/OdDbFieldListImpl.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbFieldList, OdDbFieldListImpl)
ODDB_DEFINE_CLASS(OdDbFieldList, OdDbObject, OD_T("AcDbFieldList"), OdDbFieldList_pseudoConstructor, 25, 0,
                  0x480, OD_T("FIELDLIST"), OD_T("ObjectDBX Classes"))

OdDbFieldList::OdDbFieldList(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbFieldList::~OdDbFieldList() = default;

namespace
{
const OdDbFieldListImpl* readImpl(const OdDbFieldList* list)
{
  return static_cast<const OdDbFieldListImpl*>(list->assertReadEnabled());
}

OdDbFieldListImpl* writeImpl(OdDbFieldList* list)
{
  list->assertWriteEnabled();
  return static_cast<OdDbFieldListImpl*>(OdDbObjectImpl::getImpl(list));
}
}  // namespace

OdUInt32 OdDbFieldList::count() const { return readImpl(this)->m_ids.size(); }

OdDbObjectId OdDbFieldList::idAt(OdUInt32 index) const
{
  const OdDbFieldListImpl* impl = readImpl(this);
  if (index >= impl->m_ids.size()) throw OdError(eInvalidIndex);
  return impl->m_ids[index];
}

OdResult OdDbFieldList::add(const OdDbObjectId& fieldId)
{
  OdDbFieldListImpl* impl = writeImpl(this);
  if (!impl->m_ids.contains(fieldId)) impl->m_ids.append(fieldId);
  return eOk;
}

OdResult OdDbFieldList::removeField(const OdDbObjectId& fieldId)
{
  OdDbFieldListImpl* impl = writeImpl(this);
  OdUInt32 index = 0;
  if (impl->m_ids.find(fieldId, index)) impl->m_ids.removeAt(index);
  return eOk;
}

OdResult OdDbFieldList::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  OdDbFieldListImpl* impl = static_cast<OdDbFieldListImpl*>(OdDbObjectImpl::getImpl(this));
  impl->m_ids.clear();
  const OdInt32 count = filer->readInt32();
  impl->m_flag = filer->readBool();
  for (OdInt32 i = 0; i < count; ++i) {
    OdDbObjectId id = filer->readSoftPointerId();
    if (!id.isNull()) impl->m_ids.append(id);
  }
  return eOk;
}

void OdDbFieldList::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  const OdDbFieldListImpl* impl = readImpl(this);
  filer->writeInt32(OdInt32(impl->m_ids.size()));
  filer->writeBool(impl->m_flag);
  for (OdUInt32 i = 0; i < impl->m_ids.size(); ++i) filer->writeSoftPointerId(impl->m_ids[i]);
}

OdResult OdDbFieldList::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  OdDbFieldListImpl* impl = static_cast<OdDbFieldListImpl*>(OdDbObjectImpl::getImpl(this));
  if (filer->atSubclass(OD_T("AcDbIdSet"))) {
    impl->m_ids.clear();
    // The count group is not trusted: the list is what the 330 groups name.
    while (!filer->atEndOfObjectData()) {
      switch (filer->nextCode()) {
      case 330: {
        OdDbObjectId id = filer->readObjectId();
        if (!id.isNull()) impl->m_ids.append(id);
        break;
      }
      default:
        filer->pushBack();
        filer->nextResBuf();
        break;
      }
    }
  }
  filer->atSubclass(OD_T("AcDbFieldList"));
  return eOk;
}

void OdDbFieldList::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  const OdDbFieldListImpl* impl = readImpl(this);
  filer->writeSubclassMarker(OD_T("AcDbIdSet"));
  filer->writeInt32(90, OdInt32(impl->m_ids.size()));
  for (OdUInt32 i = 0; i < impl->m_ids.size(); ++i) filer->writeObjectId(330, impl->m_ids[i]);
  filer->writeSubclassMarker(OD_T("AcDbFieldList"));
}
