// OdDbFullSubentPathWithHandles: its DWG filing.
#include "database/objects/OdDbFullSubentPathWithHandles.h"

#include "database/filing/OdDbDwgFiler.h"
#include "runtime/OdString.h"

namespace
{
// Whether the stream can hold n items of at least minBits each (an unknown length holds any).
bool fits(OdDbDwgFiler* filer, OdInt32 n, OdUInt64 minBits)
{
  if (n < 0) return false;
  const OdUInt64 left = filer->bytesLeft();
  return left == ~OdUInt64(0) || OdUInt64(n) * minBits <= (left + 1) * 8;
}
}  // namespace

OdResult OdDbFullSubentPathWithHandles::dwgIn(OdDbDwgFiler* filer)
{
  *this = OdDbFullSubentPathWithHandles();
  const OdInt32 ids = filer->readInt32();
  if (ids == 0) return eOk;
  // An id takes at least 8 bits, a handle text 2.
  if (!fits(filer, ids, 8)) return eObjectImproperlyRead;
  m_objectIds.reserve(OdUInt32(ids));
  for (OdInt32 i = 0; i < ids; ++i) m_objectIds.append(filer->readSoftPointerId());
  m_subentType = filer->readInt32();
  m_subentIndex = filer->readInt32();
  const OdInt32 handles = filer->readInt32();
  if (!fits(filer, handles, 2)) {
    *this = OdDbFullSubentPathWithHandles();
    return eObjectImproperlyRead;
  }
  m_handles.reserve(OdUInt32(handles));
  for (OdInt32 i = 0; i < handles; ++i) m_handles.append(odDbStrToHandle(filer->readString()));
  return eOk;
}

void OdDbFullSubentPathWithHandles::dwgOut(OdDbDwgFiler* filer) const
{
  filer->writeInt32(OdInt32(m_objectIds.size()));
  if (m_objectIds.isEmpty()) return;
  for (const OdDbObjectId& id : m_objectIds) filer->writeSoftPointerId(id);
  filer->writeInt32(m_subentType);
  filer->writeInt32(m_subentIndex);
  filer->writeInt32(OdInt32(m_handles.size()));
  for (const OdDbHandle& handle : m_handles) filer->writeString(odDbHandleToStr(handle));
}
