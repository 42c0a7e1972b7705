// OdDbRevolvedSurface: run-time class, construction and filing. DWG: draft angle, start and end
// draft distances, twist angle, solid, close to axis, the axis point and vector, the revolve and
// start angles, the matrix, the profile. DXF "AcDbRevolvedSurface": the profile (90), 10, 11,
// 40, 41, the matrix (the 16 groups from the first 42), 43 to 46, 290, 291.
#include "database/modeler/OdDbRevolvedSurface.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbRevolvedSurfaceImpl.h"
#include "database/modeler/OdDbSweepOptions.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRevolvedSurface, OdDbRevolvedSurfaceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRevolvedSurface, OdDbRevolvedSurface_pseudoConstructor)

OdDbRevolvedSurface::OdDbRevolvedSurface(OdDbObjectImpl* impl) : OdDbSurface(impl) {}
OdDbRevolvedSurface::~OdDbRevolvedSurface() = default;

namespace
{
const OdChar kRevolvedSubclass[] = u"AcDbRevolvedSurface";
}  // namespace

OdGePoint3d OdDbRevolvedSurface::axisPoint() const { return readImpl(this)->m_axisPoint; }
OdGeVector3d OdDbRevolvedSurface::axisVec() const { return readImpl(this)->m_axisVec; }
double OdDbRevolvedSurface::revolveAngle() const { return readImpl(this)->m_revolveAngle; }
double OdDbRevolvedSurface::startAngle() const { return readImpl(this)->m_startAngle; }

OdResult OdDbRevolvedSurface::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSurface::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbRevolvedSurfaceImpl* impl = implOf(this);
  impl->m_draftAngle = filer->readDouble();
  impl->m_startDraftDist = filer->readDouble();
  impl->m_endDraftDist = filer->readDouble();
  impl->m_twistAngle = filer->readDouble();
  impl->m_solid = filer->readBool();
  impl->m_closeToAxis = filer->readBool();
  impl->m_axisPoint = filer->readPoint3d();
  impl->m_axisVec = filer->readVector3d();
  impl->m_revolveAngle = filer->readDouble();
  impl->m_startAngle = filer->readDouble();
  SweepOptionsRecord::readDwgMatrix(filer, impl->m_revolveEntityMatrix);
  return impl->m_revolveEntity.readDwg(filer);
}

void OdDbRevolvedSurface::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSurface::writeDwgFields(filer);
  const OdDbRevolvedSurfaceImpl* impl = readImpl(this);
  filer->writeDouble(impl->m_draftAngle);
  filer->writeDouble(impl->m_startDraftDist);
  filer->writeDouble(impl->m_endDraftDist);
  filer->writeDouble(impl->m_twistAngle);
  filer->writeBool(impl->m_solid);
  filer->writeBool(impl->m_closeToAxis);
  filer->writePoint3d(impl->m_axisPoint);
  filer->writeVector3d(impl->m_axisVec);
  filer->writeDouble(impl->m_revolveAngle);
  filer->writeDouble(impl->m_startAngle);
  SweepOptionsRecord::writeDwgMatrix(filer, impl->m_revolveEntityMatrix);
  impl->m_revolveEntity.writeDwg(filer);
}

OdResult OdDbRevolvedSurface::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSurface::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kRevolvedSubclass))) return eOk;
  OdDbRevolvedSurfaceImpl* impl = implOf(this);
  return odDbReadSurfaceGroups(filer, [&](int code) {
    switch (code) {
    case 10: filer->readPoint3d(impl->m_axisPoint); break;
    case 11: filer->readVector3d(impl->m_axisVec); break;
    case 40: impl->m_revolveAngle = filer->readDouble(); break;
    case 41: impl->m_startAngle = filer->readDouble(); break;
    case 42:
      // The matrix: this group and the next 15, whatever their codes.
      filer->pushBack();
      for (int i = 0; i < 16 && !filer->atEndOfObjectData(); ++i) {
        filer->nextCode();
        impl->m_revolveEntityMatrix.entry[i / 4][i % 4] = filer->readDouble();
      }
      break;
    case 43: impl->m_draftAngle = filer->readDouble(); break;
    case 44: impl->m_startDraftDist = filer->readDouble(); break;
    case 45: impl->m_endDraftDist = filer->readDouble(); break;
    case 46: impl->m_twistAngle = filer->readDouble(); break;
    case 290: impl->m_solid = filer->readBool(); break;
    case 291: impl->m_closeToAxis = filer->readBool(); break;
    case 90:
      // A profile that does not read leaves the surface without it.
      if (impl->m_revolveEntity.readDxf(filer, 90) != eOk) impl->m_revolveEntity = OdDbSurfaceProfile();
      break;
    default: break;
    }
    return eOk;
  });
}

void OdDbRevolvedSurface::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSurface::writeDxfFields(filer);
  const OdDbRevolvedSurfaceImpl* impl = readImpl(this);
  filer->writeSubclassMarker(OdString(kRevolvedSubclass));
  impl->m_revolveEntity.writeDxf(filer, 90, 90);
  filer->writePoint3d(10, impl->m_axisPoint);
  filer->writeVector3d(11, impl->m_axisVec);
  filer->writeDouble(40, impl->m_revolveAngle);
  filer->writeDouble(41, impl->m_startAngle);
  SweepOptionsRecord::writeDxfMatrix(filer, 42, impl->m_revolveEntityMatrix);
  filer->writeDouble(43, impl->m_draftAngle);
  filer->writeDouble(44, impl->m_startDraftDist);
  filer->writeDouble(45, impl->m_endDraftDist);
  filer->writeDouble(46, impl->m_twistAngle);
  filer->writeBool(290, impl->m_solid);
  filer->writeBool(291, impl->m_closeToAxis);
}
