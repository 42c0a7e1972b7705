// OdDbUCSTableRecord: accessors, orthographic origins, DWG, DXF and R12 DXF filing.
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/symtab/OdDbUCSTableRecordImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbUCSTableRecord, OdDbSymbolTableRecord, OdDbUCSTableRecordImpl, 63)

namespace
{
OdDbUCSTableRecordImpl* implOf(const OdDbObject* object)
{
  return static_cast<OdDbUCSTableRecordImpl*>(OdDbObjectImpl::getImpl(object));
}

const OdDbUCSTableRecordImpl* readImpl(const OdDbUCSTableRecord* record)
{
  return static_cast<const OdDbUCSTableRecordImpl*>(record->assertReadEnabled());
}

bool isZero(const OdGePoint3d& p) { return p.x == 0.0 && p.y == 0.0 && p.z == 0.0; }
}  // namespace

OdDbUCSTableRecord::OdDbUCSTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbUCSTableRecord::~OdDbUCSTableRecord() = default;

OdGePoint3d OdDbUCSTableRecord::origin() const { return readImpl(this)->m_ucsOrigin; }

void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& origin)
{
  assertWriteEnabled();
  implOf(this)->m_ucsOrigin = origin;
}

OdGeVector3d OdDbUCSTableRecord::xAxis() const { return readImpl(this)->m_ucsXAxis; }

void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& axis)
{
  assertWriteEnabled();
  implOf(this)->m_ucsXAxis = axis;
}

OdGeVector3d OdDbUCSTableRecord::yAxis() const { return readImpl(this)->m_ucsYAxis; }

void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& axis)
{
  assertWriteEnabled();
  implOf(this)->m_ucsYAxis = axis;
}

OdGePoint3d OdDbUCSTableRecord::ucsBaseOrigin(int orthoType) const
{
  const OdDbUCSTableRecordImpl* impl = readImpl(this);
  for (const OdDbUCSOrthoOrigin& entry : impl->m_orthoOrigins)
    if (entry.m_type == orthoType) return entry.m_origin;
  return impl->m_ucsOrigin;
}

void OdDbUCSTableRecord::setUcsBaseOrigin(const OdGePoint3d& origin, int orthoType)
{
  const OdDbUCSTableRecordImpl* impl = readImpl(this);
  for (unsigned i = 0; i < impl->m_orthoOrigins.size(); ++i) {
    if (impl->m_orthoOrigins[i].m_type != orthoType) continue;
    assertWriteEnabled();
    OdArray<OdDbUCSOrthoOrigin>& origins = implOf(this)->m_orthoOrigins;
    if (isZero(origin)) origins.removeAt(i);
    else origins[i].m_origin = origin;
    return;
  }
  if (isZero(origin)) return;
  assertWriteEnabled();
  OdDbUCSOrthoOrigin entry;
  entry.m_type = OdInt16(orthoType);
  entry.m_origin = origin;
  implOf(this)->m_orthoOrigins.append(entry);
}

OdResult OdDbUCSTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbUCSTableRecordImpl* impl = implOf(this);
  impl->m_ucsOrigin = filer->readPoint3d();
  impl->m_ucsXAxis = filer->readVector3d();
  impl->m_ucsYAxis = filer->readVector3d();
  impl->m_orthoOrigins.clear();
  if (filer->fileVersion() <= 21) return eOk;
  impl->m_elevation = filer->readDouble();
  impl->m_baseUcsId = filer->readHardPointerId();
  impl->m_namedUcsId = filer->readHardPointerId();
  impl->m_orthoUcsType = filer->readInt16();
  const OdInt16 count = filer->readInt16();
  for (OdInt16 i = 0; i < count; ++i) {
    OdDbUCSOrthoOrigin entry;
    entry.m_type = filer->readInt16();
    entry.m_origin = filer->readPoint3d();
    impl->m_orthoOrigins.append(entry);
  }
  return eOk;
}

void OdDbUCSTableRecord::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSymbolTableRecord::writeDwgFields(filer);
  const OdDbUCSTableRecordImpl* impl = readImpl(this);
  filer->writePoint3d(impl->m_ucsOrigin);
  filer->writeVector3d(impl->m_ucsXAxis);
  filer->writeVector3d(impl->m_ucsYAxis);
  if (filer->fileVersion() <= 21) return;
  filer->writeDouble(impl->m_elevation);
  filer->writeHardPointerId(impl->m_baseUcsId);
  filer->writeHardPointerId(impl->m_namedUcsId);
  filer->writeInt16(OdInt16(impl->m_orthoUcsType));
  filer->writeInt16(OdInt16(impl->m_orthoOrigins.size()));
  for (const OdDbUCSOrthoOrigin& entry : impl->m_orthoOrigins) {
    filer->writeInt16(entry.m_type);
    filer->writePoint3d(entry.m_origin);
  }
}

void OdDbUCSTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFields(filer);
  const OdDbUCSTableRecordImpl* impl = readImpl(this);
  filer->writePoint3d(10, impl->m_ucsOrigin);
  filer->writeVector3d(11, impl->m_ucsXAxis, 16);
  filer->writeVector3d(12, impl->m_ucsYAxis, 16);
  const OdInt32 version = filer->fileVersion();
  const bool skipDefaults = (version == 20 || version == 21) && !filer->includesDefaults();
  if (!skipDefaults || impl->m_orthoUcsType != 0) filer->writeInt16(79, OdInt16(impl->m_orthoUcsType));
  if (!skipDefaults || impl->m_elevation != 0.0) filer->writeDouble(146, impl->m_elevation);
  if (impl->m_orthoUcsType != 0 && !impl->m_baseUcsId.isNull()) filer->writeObjectId(346, impl->m_baseUcsId);
  for (const OdDbUCSOrthoOrigin& entry : impl->m_orthoOrigins) {
    filer->writeInt16(71, entry.m_type);
    filer->writePoint3d(13, entry.m_origin);
  }
}

OdResult OdDbUCSTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OD_T("AcDbUCSTableRecord"))) return eOk;
  OdDbUCSTableRecordImpl* impl = implOf(this);
  impl->m_orthoOrigins.clear();
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 2: impl->m_name = filer->readString(); break;
      case 10: filer->readPoint3d(impl->m_ucsOrigin); break;
      case 11: filer->readVector3d(impl->m_ucsXAxis); break;
      case 12: filer->readVector3d(impl->m_ucsYAxis); break;
      case 70: impl->setFlags(OdUInt16(OdUInt8(filer->readInt16()))); break;
      case 79: impl->m_orthoUcsType = filer->readInt16(); break;
      case 146: impl->m_elevation = filer->readDouble(); break;
      case 346: impl->m_baseUcsId = filer->readObjectId(); break;
      case 71: {
        OdDbUCSOrthoOrigin entry;
        entry.m_type = filer->readInt16();
        impl->m_orthoOrigins.append(entry);
        break;
      }
      case 13: {
        if (impl->m_orthoOrigins.isEmpty()) throw OdError(eInvalidIndex);
        filer->readPoint3d(impl->m_orthoOrigins.last().m_origin);
        break;
      }
      default: break;  // the unread value is skipped with the next code
    }
  }
  return eOk;
}

void OdDbUCSTableRecord::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFieldsR12(filer);
  const OdDbUCSTableRecordImpl* impl = readImpl(this);
  filer->writePoint3d(10, impl->m_ucsOrigin);
  filer->writeVector3d(11, impl->m_ucsXAxis);
  filer->writeVector3d(12, impl->m_ucsYAxis);
}

OdResult OdDbUCSTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // The record base reads no R12 groups: the name and flags are read here.
  OdDbUCSTableRecordImpl* impl = implOf(this);
  impl->m_orthoOrigins.clear();
  while (!filer->atObjectEnd() && !filer->atXData()) {
    switch (filer->nextCode()) {
      case 2: impl->m_name = filer->readString(); break;
      case 10: impl->m_ucsOrigin.x = filer->readDouble(); break;
      case 20: impl->m_ucsOrigin.y = filer->readDouble(); break;
      case 30: impl->m_ucsOrigin.z = filer->readDouble(); break;
      case 11: impl->m_ucsXAxis.x = filer->readDouble(); break;
      case 21: impl->m_ucsXAxis.y = filer->readDouble(); break;
      case 31: impl->m_ucsXAxis.z = filer->readDouble(); break;
      case 12: impl->m_ucsYAxis.x = filer->readDouble(); break;
      case 22: impl->m_ucsYAxis.y = filer->readDouble(); break;
      case 32: impl->m_ucsYAxis.z = filer->readDouble(); break;
      case 70: impl->setFlags(OdUInt16(OdUInt8(filer->readInt16()))); break;
      default: break;  // the unread value is skipped with the next code
    }
  }
  return eOk;
}
