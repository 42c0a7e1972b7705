// OdDbSweptSurface: run-time class, construction and filing. DWG: the sweep options, the two
// matrices, the profile, the path. DXF "AcDbSweptSurface": the profile (90), the path (91, its
// size under 90), the matrices (16 groups 40 and 16 groups 41), then the sweep options, which
// take the rest of the record. And its making from a profile and a path.
#include "database/modeler/OdDbSweptSurface.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbModelerOperations.h"
#include "database/modeler/OdDbSweptSurfaceImpl.h"
#include "runtime/OdError.h"

// Keeps a swept body together with the curves, options and transforms it came from, so that the
// body can be made again later. Both ways of making it build the new body in a local and change
// the stored construction data only after the body has been taken over. A transform goes to the
// base class first and then to the construction data, so the stored curves stay where the body is.
// Filing also starts with the base class; in DXF the options must come last, because their reader
// runs to the end of the object's data.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSweptSurface, OdDbSweptSurfaceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSweptSurface, OdDbSweptSurface_pseudoConstructor)

OdDbSweptSurface::OdDbSweptSurface(OdDbObjectImpl* impl) : OdDbSurface(impl) {}
OdDbSweptSurface::~OdDbSweptSurface() = default;

namespace
{
const OdChar kSweptSubclass[] = u"AcDbSweptSurface";
}  // namespace

void OdDbSweptSurface::getSweepOptions(SweepOptionsRecord& options) const { options = readImpl(this)->m_sweepOptions; }

namespace
{
OdResult sweep(const OdDbEntity* profile, const OdDbEntity* path, const SweepOptionsRecord& options,
               const std::string* acisData, OdModelerGeometryPtr& body)
{
  // Both makers go through here. The lambda holds the modeler's sweep as the way to get a body
  // when no ACIS data is given.
  return odDbProceduralBody(acisData, [&](OdModelerGeometry& made) { return made.createSweptSheet(profile, path, options); },
                            body);
}
}  // namespace

OdResult OdDbSweptSurface::createSweptSurface(const OdDbEntity* profile, const OdDbEntity* path,
                                              const SweepOptionsRecord& options, const std::string* acisData)
{
  assertWriteEnabled();
  if (!profile || !path) return eInvalidInput;
  // Locals, so that a curve that cannot be kept leaves the stored curves alone. Both curves are
  // needed even when the body comes from ACIS data.
  OdDbSurfaceProfile storedProfile, storedPath;
  if (!storedProfile.setEntity(odDbMakeProfileCopy(profile).get(), database()) ||
      !storedPath.setEntity(odDbMakeProfileCopy(path).get(), database()))
    return eInvalidInput;
  OdModelerGeometryPtr body;
  const OdResult made = sweep(profile, path, options, acisData, body);
  if (made != eOk) return made;
  OdDbSweptSurfaceImpl* impl = implOf(this);
  // The last step that can fail. The assignments below come after it, so options and curves are
  // not replaced while the old body is still in place.
  if (!odDbTakeModelerData(impl, body.get())) return eGeneralModelingFailure;
  impl->m_sweepOptions = options;
  impl->m_sweepEntity = storedProfile;
  impl->m_pathEntity = storedPath;
  // The curves were stored as they lie now, so no transform has been applied since; transforms of
  // an earlier sweep must not carry over.
  impl->m_sweepEntityMatrix = OdGeMatrix3d();
  impl->m_pathEntityMatrix = OdGeMatrix3d();
  return eOk;
}

void OdDbSweptSurface::setSweepOptions(const SweepOptionsRecord& options)
{
  assertWriteEnabled();
  const OdDbSweptSurfaceImpl* now = readImpl(this);
  // The smart pointers keep the rebuilt entities alive while the sweep works on their raw
  // pointers.
  OdDbEntityPtr profile = now->m_sweepEntity.entity(database());
  OdDbEntityPtr path = now->m_pathEntity.entity(database());
  if (profile.isNull() || path.isNull()) throw OdError(eInvalidInput);
  OdModelerGeometryPtr body;
  // No ACIS data is passed, so the body has to come from the modeler. The stored curves have
  // followed each transform of the surface, so the new body is made at its present place; the
  // matrices therefore stay as they are.
  const OdResult made = sweep(profile.get(), path.get(), options, nullptr, body);
  if (made != eOk) throw OdError(made);
  OdDbSweptSurfaceImpl* impl = implOf(this);
  if (!odDbTakeModelerData(impl, body.get())) throw OdError(eGeneralModelingFailure);
  impl->m_sweepOptions = options;
}

OdDbEntityPtr OdDbSweptSurface::sweepEntity() const
{
  assertReadEnabled();
  return readImpl(this)->m_sweepEntity.entity(database());
}

OdDbEntityPtr OdDbSweptSurface::pathEntity() const
{
  assertReadEnabled();
  return readImpl(this)->m_pathEntity.entity(database());
}

OdResult OdDbSweptSurface::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdResult result = OdDbSurface::subTransformBy(xform);
  // When the base class refuses the transform, the curves and matrices must not move either, or
  // they would no longer match the body.
  if (result != eOk) return result;
  // The construction data follows the body: both curves and the matrices since.
  OdDbSweptSurfaceImpl* impl = implOf(this);
  impl->m_sweepEntity.transformBy(xform, database());
  impl->m_pathEntity.transformBy(xform, database());
  // From the identity, transforms A and then B leave A * B here.
  impl->m_sweepEntityMatrix = impl->m_sweepEntityMatrix * xform;
  impl->m_pathEntityMatrix = impl->m_pathEntityMatrix * xform;
  return eOk;
}

OdResult OdDbSweptSurface::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSurface::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbSweptSurfaceImpl* impl = implOf(this);
  // The sequence must match writeDwgFields exactly. The options come before the matrices here, the
  // reverse of the DXF order.
  impl->m_sweepOptions.readDwg(filer);
  SweepOptionsRecord::readDwgMatrix(filer, impl->m_sweepEntityMatrix);
  SweepOptionsRecord::readDwgMatrix(filer, impl->m_pathEntityMatrix);
  result = impl->m_sweepEntity.readDwg(filer);
  // Stops before the path, since a profile that failed to read leaves the filer at no known start
  // of the path's data.
  if (result != eOk) return result;
  return impl->m_pathEntity.readDwg(filer);
}

void OdDbSweptSurface::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSurface::writeDwgFields(filer);
  const OdDbSweptSurfaceImpl* impl = readImpl(this);
  impl->m_sweepOptions.writeDwg(filer);
  SweepOptionsRecord::writeDwgMatrix(filer, impl->m_sweepEntityMatrix);
  SweepOptionsRecord::writeDwgMatrix(filer, impl->m_pathEntityMatrix);
  impl->m_sweepEntity.writeDwg(filer);
  impl->m_pathEntity.writeDwg(filer);
}

OdResult OdDbSweptSurface::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSurface::readDxfFields(filer);
  if (result != eOk) return result;
  // Data without this subclass is accepted: the fields keep the values they had.
  if (!filer->atSubclass(OdString(kSweptSubclass))) return eOk;
  OdDbSweptSurfaceImpl* impl = implOf(this);
  return odDbReadSurfaceGroups(filer, [&](int code) {
    switch (code) {
    case 40:
    case 41:
      // readDxfMatrix takes the group code again for each element, so the group that led here is
      // handed back first.
      filer->pushBack();
      SweepOptionsRecord::readDxfMatrix(filer, code, code == 40 ? impl->m_sweepEntityMatrix : impl->m_pathEntityMatrix);
      break;
    // 42 is the first group the options write, so it marks their start. Their reader consumes
    // groups until the object's data ends, so a curve or matrix placed after it would not reach
    // this switch.
    case 42:
      filer->pushBack();
      impl->m_sweepOptions.readDxf(filer);
      break;
    case 90: return impl->m_sweepEntity.readDxf(filer, 90);
    // The second argument stays 90 for the path too: the writer puts its size under 90, and only
    // the leading group, 91, tells it from the profile.
    case 91: return impl->m_pathEntity.readDxf(filer, 90);
    default: break;
    }
    return eOk;
  });
}

void OdDbSweptSurface::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSurface::writeDxfFields(filer);
  const OdDbSweptSurfaceImpl* impl = readImpl(this);
  filer->writeSubclassMarker(OdString(kSweptSubclass));
  impl->m_sweepEntity.writeDxf(filer, 90, 90);
  impl->m_pathEntity.writeDxf(filer, 91, 90);
  SweepOptionsRecord::writeDxfMatrix(filer, 40, impl->m_sweepEntityMatrix);
  SweepOptionsRecord::writeDxfMatrix(filer, 41, impl->m_pathEntityMatrix);
  impl->m_sweepOptions.writeDxf(filer);
}
