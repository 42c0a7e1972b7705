// OdDbProxyEntityData: run-time class, filing, and the move taken back from it.
#include "database/objects/OdDbProxyEntityData.h"
#include <utility>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbDictionary.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
struct OdDbProxyEntityDataImpl : OdDbObjectImpl
{
  OdGeMatrix3d m_pendingTransform;  // identity
};
}  // namespace

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbProxyEntityData, OdDbProxyEntityDataImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbProxyEntityData, OdDbProxyEntityData_pseudoConstructor)
ODDB_IMPL_OF(OdDbProxyEntityData, OdDbProxyEntityDataImpl);

const OdChar* const kOdDbProxyDataKey = OD_T("ACAD_PROXY_DATA");

OdDbProxyEntityData::OdDbProxyEntityData(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbProxyEntityData::~OdDbProxyEntityData() = default;

OdGeMatrix3d OdDbProxyEntityData::pendingTransform() const { return readImpl(this)->m_pendingTransform; }
void OdDbProxyEntityData::setPendingTransform(const OdGeMatrix3d& transform)
{
  writeImpl(this)->m_pendingTransform = transform;
}

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbProxyEntityDataImpl> fileDwg(Io& io, Self& d)
{
  for (int i = 0; i < 16; ++i) io.real(d.m_pendingTransform.entry[i / 4][i % 4]);
}

// Element i (row i / 4, column i % 4) under group 41 + i.
template <int I>
double entryOf(const OdDbProxyEntityDataImpl& d)
{
  return d.m_pendingTransform.entry[I / 4][I % 4];
}
template <int I>
void setEntry(OdDbProxyEntityDataImpl& d, double value)
{
  d.m_pendingTransform.entry[I / 4][I % 4] = value;
}

using ProxyEntityDataRows = DxfRows<OdDbProxyEntityDataImpl>;
template <size_t... I>
DxfTable<OdDbProxyEntityDataImpl> matrixTable(std::index_sequence<I...>)
{
  return DxfTable<OdDbProxyEntityDataImpl>(
      OD_T("AcDbProxyEntityData"),
      {ProxyEntityDataRows::prop<double>(41 + int(I), &entryOf<int(I)>, &setEntry<int(I)>)...});
}
const DxfTable<OdDbProxyEntityDataImpl> kProxyEntityDataDxf = matrixTable(std::make_index_sequence<16>());
}  // namespace

ODDB_DEFINE_FILING(OdDbProxyEntityData, OdDbObject, kProxyEntityDataDxf)

void odDbApplyPendingProxyTransform(OdDbEntity* entity)
{
  if (!entity || dynamic_cast<OdDbProxyEntity*>(entity)) return;
  const OdDbObjectId dictionaryId = entity->extensionDictionary();
  if (dictionaryId.isNull()) return;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  if (dictionary.isNull()) return;
  const OdDbObjectId keptId = dictionary->getAt(OdString(kOdDbProxyDataKey));
  OdDbObjectPtr kept = keptId.isNull() ? OdDbObjectPtr() : keptId.openObject(OdDbObject::kForWrite);
  if (!kept.isNull()) {
    OdDbProxyEntityData* data = dynamic_cast<OdDbProxyEntityData*>(kept.get());
    if (!data) throw OdError_NotThatKindOfClass(kept->isA(), OdDbProxyEntityData::desc());
    entity->transformBy(data->pendingTransform());
    data->erase();
    kept.release();
  }
  dictionary.release();
  // Gone when nothing else is kept in it.
  entity->releaseExtensionDictionary();
}
