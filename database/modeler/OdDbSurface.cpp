// OdDbSurface: run-time class, construction, the isoline counts and the filing: the modeler
// part, then the two counts (DWG int16 each; DXF subclass "AcDbSurface", groups 71 and 72).
#include "database/modeler/OdDbSurface.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/objects/render/OdDbSavedByMark.h"
#include "runtime/OdError.h"

// Gives every surface kind its common part: the modeler data, the two isoline counts and their
// filing. Reading and writing pass through the entity first, then the modeler part, then the
// counts, and reading stops at the first part that fails. Derived surfaces call these methods
// before filing their own fields, and can read their DXF groups through the helper at the end.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSurface, OdDbSurfaceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSurface, OdDbSurface_pseudoConstructor)

OdDbSurface::OdDbSurface(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbSurface::~OdDbSurface() = default;

ODDB_DEFINE_MODELER_DRAW(OdDbSurface)
ODDB_DEFINE_MODELER_EXPLODE(OdDbSurface)
ODDB_DEFINE_MODELER_MARKERS(OdDbSurface, nullptr)
ODDB_DEFINE_MODELER_TRANSFORM(OdDbSurface)

namespace
{
const OdChar kSurfaceSubclass[] = u"AcDbSurface";
}  // namespace

OdUInt16 OdDbSurface::uIsolines() const { return OdUInt16(readImpl(this)->m_uIsolines); }
void OdDbSurface::setUIsolines(OdUInt16 count) { writeImpl(this)->m_uIsolines = count; }
OdUInt16 OdDbSurface::vIsolines() const { return OdUInt16(readImpl(this)->m_vIsolines); }
void OdDbSurface::setVIsolines(OdUInt16 count) { writeImpl(this)->m_vIsolines = count; }
// Looks only at whether data are held; data the modeler cannot read still count as present.
bool OdDbSurface::isNull() const { return !readImpl(this)->acisData().present; }

OdResult OdDbSurface::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbSurfaceImpl* impl = implOf(this);
  result = impl->readDwgModeler(filer, this);
  if (result != eOk) return result;
  impl->m_uIsolines = filer->readInt16();
  impl->m_vIsolines = filer->readInt16();
  return eOk;
}

void OdDbSurface::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbEntity::writeDwgFields(filer);
  const OdDbSurfaceImpl* impl = readImpl(this);
  impl->writeDwgModeler(filer, this);
  // The cast keeps the low 16 bits: a count of 40000 goes out as -25536, and the getter's cast to
  // unsigned gives 40000 again.
  filer->writeInt16(OdInt16(impl->m_uIsolines));
  filer->writeInt16(OdInt16(impl->m_vIsolines));
}

OdResult OdDbSurface::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  OdDbSurfaceImpl* impl = implOf(this);
  result = impl->readDxfModeler(filer, this);
  if (result != eOk) return result;
  // A surface without this subclass is accepted and keeps the counts it has.
  if (!filer->atSubclass(OdString(kSurfaceSubclass))) return eOk;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 71)
      impl->m_uIsolines = filer->readInt16();
    else if (code == 72)
      impl->m_vIsolines = filer->readInt16();
  }
  return eOk;
}

void OdDbSurface::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxfFields(filer);
  const OdDbSurfaceImpl* impl = readImpl(this);
  impl->writeDxfModeler(filer, this);
  filer->writeSubclassMarker(OdString(kSurfaceSubclass));
  filer->writeInt16(71, OdInt16(impl->m_uIsolines));
  filer->writeInt16(72, OdInt16(impl->m_vIsolines));
}

void OdDbMarkedSurfaceImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbSurfaceImpl::prepareForSave(object, saveType, version);
  // Both ends of the version range are included. A null or erased object gets no mark.
  if (version >= kDbRelease13Early && version <= kDbRelease2004 && object && !object->isErased()) odDbAppendSavedByMark(object);
}

void OdDbMarkedSurfaceImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbSurfaceImpl::completeLoad(object, loadType, version);
  // Takes off again what prepareForSave added, so the mark does not stay on the loaded object.
  // This test has no lower version bound.
  if (version <= kDbRelease2004) odDbRemoveSavedByMark(object);
}

// Hands each group code to the callback, which reads the value itself. The first result other than
// eOk ends the reading and is returned.
OdResult odDbReadSurfaceGroups(OdDbDxfFiler* filer, const std::function<OdResult(int code)>& group)
{
  try {
    while (!filer->atEndOfObjectData()) {
      const OdResult result = group(filer->nextCode());
      if (result != eOk) return result;
    }
  } catch (const OdError&) {
    // Callers get a code instead of an exception, so a value that raises fails only this object's
    // read.
    return eBadDxfSequence;
  }
  return eOk;
}
