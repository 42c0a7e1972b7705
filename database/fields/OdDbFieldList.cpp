// OdDbFieldList: run-time class, construction, the id list and its DWG and DXF filing.
#include "database/fields/OdDbFieldList.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/fields/OdDbFieldListImpl.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbFieldList, OdDbFieldListImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbFieldList, OdDbFieldList_pseudoConstructor)

OdDbFieldList::OdDbFieldList(OdDbObjectImpl* impl) : OdDbObject(impl) {}

void OdDbFieldListImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  if (!odDbSaveKeepsFields(database(), version)) {
    odDbTakeFieldOutOfOwner(object);
    return;
  }
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  odDbProxyOrEraseForOldRelease(object, saveType, version);
}
OdDbFieldList::~OdDbFieldList() = default;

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

namespace
{

// The count, a flag, then the ids; null ids read are dropped.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbFieldListImpl> fileDwg(Io& io, Self& d)
{
  OdInt32 count = OdInt32(d.m_ids.size());
  io.int32(count);
  io.boolean(d.m_flag);
  io.onRead(d, [](auto& read) { read.m_ids.clear(); });
  for (OdInt32 i = 0; i < count; ++i) {
    OdDbObjectId id = io.written([&] { return d.m_ids[OdUInt32(i)]; });
    io.softPointer(id);
    io.onRead(d, [&](auto& read) {
      if (!id.isNull()) read.m_ids.append(id);
    });
  }
}

// The ids (330); the count group (90) is not trusted when read: the list is what the 330
// groups name. Other groups are read whole and dropped.
void writeIds(OdDbDxfFiler* filer, const OdDbFieldListImpl& d, const OdDbObject*)
{
  filer->writeInt32(90, OdInt32(d.m_ids.size()));
  for (OdUInt32 i = 0; i < d.m_ids.size(); ++i) filer->writeObjectId(330, d.m_ids[i]);
}
void readId(OdDbDxfFiler* filer, OdDbFieldListImpl& d, OdDbObject*)
{
  d.m_dxfHandles.append(filer->readHandle());
}

// The handles looked up in the drawing; the ids that name objects join the list.
void appendValidIds(OdDbFieldListImpl& d, OdDbDatabase* database, const OdArray<OdUInt64>& handles)
{
  for (OdUInt64 handle : handles) {
    const OdDbObjectId id = database && handle ? OdDbAccess::idFromHandle(database, handle, false) : OdDbObjectId();
    if (id.isValid()) d.m_ids.append(id);
  }
}

// The ids of a list read from a DXF file, found once the whole file is read: the fields
// follow the list in the file.
class HandleListResolver : public DxfLoadResolver
{
public:
  HandleListResolver(const OdDbObjectId& list, const OdArray<OdUInt64>& handles) : m_list(list), m_handles(handles) {}
  void resolve() override
  {
    OdDbFieldListPtr list = OdDbFieldList::castFrom(m_list.openObject(OdDbObject::kForWrite).get());
    if (!list.isNull()) appendValidIds(*writeImpl(list.get()), m_list.database(), m_handles);
  }

private:
  OdDbObjectId m_list;
  OdArray<OdUInt64> m_handles;
};
void dropGroup(OdDbDxfFiler* filer, OdDbFieldListImpl&, OdDbObject*, int)
{
  filer->pushBack();
  filer->nextResBuf();
}

const DxfTable<OdDbFieldListImpl> kIdSetDxf(OD_T("AcDbIdSet"), {
    DxfRows<OdDbFieldListImpl>::custom(90, nullptr, &writeIds),
    DxfRows<OdDbFieldListImpl>::custom(330, &readId, nullptr),
}, &dropGroup);
// The list's own subclass holds no groups.
const DxfTable<OdDbFieldListImpl> kFieldListDxf(OD_T("AcDbFieldList"), {});
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbFieldList, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbFieldList::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  OdDbFieldListImpl* impl = implOf(this);
  if (filer->atSubclass(kIdSetDxf.subclassName())) {
    impl->m_ids.clear();
    impl->m_dxfHandles.clear();
    kIdSetDxf.readRows(filer, *impl, this);
    const OdArray<OdUInt64> handles = impl->m_dxfHandles;
    impl->m_dxfHandles.clear();
    OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer);
    if (loader && !objectId().isNull()) loader->addResolver(new HandleListResolver(objectId(), handles));
    else appendValidIds(*impl, filer->database(), handles);
  }
  filer->atSubclass(kFieldListDxf.subclassName());
  return eOk;
}

void OdDbFieldList::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  const OdDbFieldListImpl* impl = readImpl(this);
  kIdSetDxf.write(filer, *impl, this);
  kFieldListDxf.write(filer, *impl, this);
}
