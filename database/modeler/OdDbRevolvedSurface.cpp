// OdDbRevolvedSurface: run-time class, construction and filing. DWG: draft angle, start and end
// draft distances, twist angle, solid, close to axis, the axis point and vector, the revolve and
// start angles, the matrix, the profile. DXF "AcDbRevolvedSurface": the profile (90), 10, 11,
// 40, 41, the matrix (the 16 groups from the first 42), 43 to 46, 290, 291. And its making
// from a profile and an axis.
#include "database/modeler/OdDbRevolvedSurface.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbModelerOperations.h"
#include "database/modeler/OdDbRevolvedSurfaceImpl.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "runtime/OdError.h"

// Keeps a revolved surface's construction data in step with its modeler body. Making one copies
// the profile, gets a body, hands it to the surface and only then stores the values that describe
// it. The setters go through rebuild, which makes a new body from the stored profile with one or
// more values replaced, and they store the new values after it returns. A transform moves the body
// first and the construction data after it. The filing methods read and write the same fields, in
// a fixed sequence for DWG and by group code for DXF.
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

// Fills only the three values the options carry; the draft distances and the solid flag are not
// among them and cannot be reached this way. The single-value setters call this first, so that the
// new body is made with the options already stored.
void OdDbRevolvedSurface::getRevolveOptions(OdDbRevolveOptions& options) const
{
  const OdDbRevolvedSurfaceImpl* impl = readImpl(this);
  options.draftAngle = impl->m_draftAngle;
  options.twistAngle = impl->m_twistAngle;
  options.closeToAxis = impl->m_closeToAxis;
}

namespace
{
// The counterpart of getRevolveOptions. Callers run it only once the new body has been taken, so
// the stored options describe the body held.
void storeOptions(OdDbRevolvedSurfaceImpl* impl, const OdDbRevolveOptions& options)
{
  impl->m_draftAngle = options.draftAngle;
  impl->m_twistAngle = options.twistAngle;
  impl->m_closeToAxis = options.closeToAxis;
}

// The one place where a body is obtained for a revolve, shared by the first making and by rebuild.
// The callback asks the modeler for a sheet; the ACIS data, when given, stand in for that call.
OdResult revolution(const OdDbEntity* profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec,
                    double revolveAngle, double startAngle, const OdDbRevolveOptions& options,
                    const std::string* acisData, OdModelerGeometryPtr& body)
{
  return odDbProceduralBody(acisData, [&](OdModelerGeometry& made) {
    return made.createRevolvedSheet(profile, axisPoint, axisVec, revolveAngle, startAngle, options);
  }, body);
}
}  // namespace

OdResult OdDbRevolvedSurface::createRevolvedSurface(const OdDbEntity* profile, const OdGePoint3d& axisPoint,
                                                    const OdGeVector3d& axisVec, double revolveAngle, double startAngle,
                                                    const OdDbRevolveOptions& options, const std::string* acisData)
{
  assertWriteEnabled();
  // These two cases raise, while the failures further down are returned as codes, so a caller has
  // to be ready for both.
  if (!profile || axisVec.isZeroLength()) throw OdError(eInvalidInput);
  // The profile is gathered in a local, not in the implementation, so that a failure in any of the
  // next steps leaves the old profile in place.
  OdDbSurfaceProfile stored;
  // The temporary copy lives until the end of this full expression, which is long enough for
  // setEntity to work from it.
  if (!stored.setEntity(odDbMakeProfileCopy(profile).get(), database())) return eInvalidInput;
  OdModelerGeometryPtr body;
  // The body is made from the caller's profile; the copy stored above serves the later rebuilds.
  const OdResult made = revolution(profile, axisPoint, axisVec, revolveAngle, startAngle, options, acisData, body);
  if (made != eOk) return made;
  OdDbRevolvedSurfaceImpl* impl = implOf(this);
  // The last step that can return a failure. Below it are plain assignments, so the body and the
  // values describing it change together.
  if (!odDbTakeModelerData(impl, body.get())) return eGeneralModelingFailure;
  impl->m_revolveEntity = stored;
  impl->m_axisPoint = axisPoint;
  impl->m_axisVec = axisVec;
  impl->m_revolveAngle = revolveAngle;
  impl->m_startAngle = startAngle;
  storeOptions(impl, options);
  // The profile is stored where it lies now, so no transform has been applied since;
  // subTransformBy multiplies later ones onto this identity.
  impl->m_revolveEntityMatrix = OdGeMatrix3d();
  impl->m_startDraftDist = 0.0;
  impl->m_endDraftDist = 0.0;
  impl->m_solid = false;
  return eOk;
}

void OdDbRevolvedSurface::rebuild(const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec, double revolveAngle,
                                  double startAngle, const OdDbRevolveOptions& options)
{
  // Without a stored profile there is nothing to revolve. The call returns quietly, the body stays
  // as it is, and the setter still stores its new value.
  if (readImpl(this)->m_revolveEntity.isNull()) return;
  OdDbEntityPtr profile = readImpl(this)->m_revolveEntity.entity(database());
  // A profile is stored but gives no entity. Raising here stops the setter before its assignment,
  // so the old value stays with the old body.
  if (profile.isNull()) throw OdError(eInvalidInput);
  OdModelerGeometryPtr body;
  // No ACIS data are passed: existing data would describe the body for the old values, so the
  // modeler has to make the new one.
  const OdResult made = revolution(profile.get(), axisPoint, axisVec, revolveAngle, startAngle, options, nullptr, body);
  if (made != eOk) throw OdError(made);
  if (!odDbTakeModelerData(implOf(this), body.get())) throw OdError(eGeneralModelingFailure);
}

void OdDbRevolvedSurface::setAxisPoint(const OdGePoint3d& axisPoint)
{
  assertWriteEnabled();
  OdDbRevolveOptions options;
  getRevolveOptions(options);
  const OdDbRevolvedSurfaceImpl* now = readImpl(this);
  // The new point goes in as an argument while the other values come from the implementation. A
  // failure raises out of rebuild, so the assignment below is reached only when the body was
  // remade or no profile is stored.
  rebuild(axisPoint, now->m_axisVec, now->m_revolveAngle, now->m_startAngle, options);
  implOf(this)->m_axisPoint = axisPoint;
}

void OdDbRevolvedSurface::setAxisVec(const OdGeVector3d& axisVec)
{
  assertWriteEnabled();
  // Checked here because rebuild does not test the axis, and without a stored profile it returns
  // before the modeler could refuse it.
  if (axisVec.isZeroLength()) throw OdError(eInvalidInput);
  OdDbRevolveOptions options;
  getRevolveOptions(options);
  const OdDbRevolvedSurfaceImpl* now = readImpl(this);
  rebuild(now->m_axisPoint, axisVec, now->m_revolveAngle, now->m_startAngle, options);
  implOf(this)->m_axisVec = axisVec;
}

void OdDbRevolvedSurface::setRevolveAngle(double revolveAngle)
{
  assertWriteEnabled();
  OdDbRevolveOptions options;
  getRevolveOptions(options);
  const OdDbRevolvedSurfaceImpl* now = readImpl(this);
  rebuild(now->m_axisPoint, now->m_axisVec, revolveAngle, now->m_startAngle, options);
  implOf(this)->m_revolveAngle = revolveAngle;
}

void OdDbRevolvedSurface::setStartAngle(double startAngle)
{
  assertWriteEnabled();
  OdDbRevolveOptions options;
  getRevolveOptions(options);
  const OdDbRevolvedSurfaceImpl* now = readImpl(this);
  // Only the start angle differs from what is stored; the revolve angle is passed on unchanged, so
  // the sweep keeps its size and begins elsewhere.
  rebuild(now->m_axisPoint, now->m_axisVec, now->m_revolveAngle, startAngle, options);
  implOf(this)->m_startAngle = startAngle;
}

void OdDbRevolvedSurface::setRevolveOptions(const OdDbRevolveOptions& options)
{
  assertWriteEnabled();
  const OdDbRevolvedSurfaceImpl* now = readImpl(this);
  // The options come whole from the caller, so the stored ones are not fetched first: a field left
  // at its default replaces the stored value.
  rebuild(now->m_axisPoint, now->m_axisVec, now->m_revolveAngle, now->m_startAngle, options);
  storeOptions(implOf(this), options);
}

void OdDbRevolvedSurface::setAxisVecAndOptions(const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec,
                                               double revolveAngle, const OdDbRevolveOptions& options)
{
  assertWriteEnabled();
  if (axisVec.isZeroLength()) throw OdError(eInvalidInput);
  // One rebuild for the four values. Calling the single setters in turn would make a body for each
  // intermediate mix, and any of those could fail although the final combination works.
  rebuild(axisPoint, axisVec, revolveAngle, readImpl(this)->m_startAngle, options);
  OdDbRevolvedSurfaceImpl* impl = implOf(this);
  impl->m_axisPoint = axisPoint;
  impl->m_axisVec = axisVec;
  impl->m_revolveAngle = revolveAngle;
  storeOptions(impl, options);
}

OdDbEntityPtr OdDbRevolvedSurface::revolveEntity() const
{
  assertReadEnabled();
  return readImpl(this)->m_revolveEntity.entity(database());
}

OdResult OdDbRevolvedSurface::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdResult result = OdDbSurface::subTransformBy(xform);
  // A body that was not moved must keep its old axis and profile, otherwise a later rebuild would
  // place the surface somewhere else.
  if (result != eOk) return result;
  // The construction data follows the body: the axis, the profile and the matrix since.
  OdDbRevolvedSurfaceImpl* impl = implOf(this);
  impl->m_axisPoint.transformBy(xform);
  impl->m_axisVec.transformBy(xform);
  // The stored profile has to move too, since rebuild revolves it about the moved axis.
  impl->m_revolveEntity.transformBy(xform, database());
  // The new transform goes on the right: a surface moved by A and then by B holds identity * A *
  // B.
  impl->m_revolveEntityMatrix = impl->m_revolveEntityMatrix * xform;
  return eOk;
}

OdResult OdDbRevolvedSurface::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSurface::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbRevolvedSurfaceImpl* impl = implOf(this);
  // DWG fields carry no tags, so this order and these types must match writeDwgFields exactly; a
  // field added to one must be added at the same place in the other.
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
  // The profile comes last, and its result becomes the result of the whole read.
  return impl->m_revolveEntity.readDwg(filer);
}

void OdDbRevolvedSurface::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSurface::writeDwgFields(filer);
  const OdDbRevolvedSurfaceImpl* impl = readImpl(this);
  // The sequence readDwgFields expects, starting after the part the base class writes.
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
  // Data without this subclass are accepted, and the construction fields keep the values they had.
  if (!filer->atSubclass(OdString(kRevolvedSubclass))) return eOk;
  OdDbRevolvedSurfaceImpl* impl = implOf(this);
  // The callback itself always returns eOk. An OdError raised while a value is read is turned into
  // eBadDxfSequence by odDbReadSurfaceGroups.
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
        // Entries arrive row by row: i = 6 gives row 6 / 4 = 1 and column 6 % 4 = 2. If the
        // object's data end early, the remaining entries keep their earlier values.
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
  // The reader picks fields by code, so most of this order is free, but the 16 matrix groups must
  // stay together: the reader takes 16 in a row from the first 42.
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
