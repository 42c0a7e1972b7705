// OdDbExtrudedSurface: run-time class, construction and filing. DWG: the sweep options, the
// vector, the matrix, the profile. DXF "AcDbExtrudedSurface": the profile (90), the vector (10),
// the matrix (16 groups 40), then the sweep options, which take the rest of the record. And its
// making from a profile and a vector.
#include "database/modeler/OdDbExtrudedSurface.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbExtrudedSurfaceImpl.h"
#include "database/modeler/OdDbModelerOperations.h"
#include "runtime/OdError.h"

// Makes, edits, moves and files a surface built by sweeping a profile along a vector. The body and
// the data it came from (profile, vector, matrix, options) must agree, so creation and the setters
// first make a new body, hand it to the implementation, and store the new values last. A transform
// moves the body through the base class and then the stored data by the same matrix. The readers
// and writers run the base class first and then the fields of this class, in the same order on
// both sides for DWG.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbExtrudedSurface, OdDbExtrudedSurfaceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbExtrudedSurface, OdDbExtrudedSurface_pseudoConstructor)

OdDbExtrudedSurface::OdDbExtrudedSurface(OdDbObjectImpl* impl) : OdDbSurface(impl) {}
OdDbExtrudedSurface::~OdDbExtrudedSurface() = default;

namespace
{
const OdChar kExtrudedSubclass[] = u"AcDbExtrudedSurface";
}  // namespace

OdGeVector3d OdDbExtrudedSurface::sweepVec() const { return readImpl(this)->m_sweepVec; }
double OdDbExtrudedSurface::height() const { return readImpl(this)->m_sweepVec.length(); }
void OdDbExtrudedSurface::getSweepOptions(SweepOptionsRecord& options) const { options = readImpl(this)->m_sweepOptions; }

namespace
{
// The modeler's sheet of the profile swept along the vector (or the body of the ACIS data when
// given); 3 for a taper, which the sheet does not make.
OdResult sweptSheet(const OdDbEntity* profile, const OdGeVector3d& sweepVec, const SweepOptionsRecord& options,
                    const std::string* acisData, OdModelerGeometryPtr& body)
{
  // With ACIS data given the taper is let through, since the body then comes from that data and
  // not from the modeler's plain sheet.
  if (!acisData && options.real(45) != 0.0) return eNotImplementedYet;
  return odDbProceduralBody(acisData, [&](OdModelerGeometry& made) { return made.createExtrudedSheet(profile, sweepVec); }, body);
}
}  // namespace

OdResult OdDbExtrudedSurface::createExtrudedSurface(const OdDbEntity* profile, const OdGeVector3d& sweepVec,
                                                    const SweepOptionsRecord& options, const std::string* acisData)
{
  assertWriteEnabled();
  if (!profile || sweepVec.isZeroLength()) return eInvalidInput;
  OdDbSurfaceProfile stored;
  // The copy goes into a local profile, so a profile that cannot be kept is refused before the
  // surface is touched.
  if (!stored.setEntity(odDbMakeProfileCopy(profile).get(), database())) return eInvalidInput;
  OdModelerGeometryPtr body;
  const OdResult made = sweptSheet(profile, sweepVec, options, acisData, body);
  if (made != eOk) return made;
  OdDbExtrudedSurfaceImpl* impl = implOf(this);
  // The last step that can fail; the four members below are set after it, so they describe the
  // body just taken.
  if (!odDbTakeModelerData(impl, body.get())) return eGeneralModelingFailure;
  impl->m_sweepEntity = stored;
  impl->m_sweepVec = sweepVec;
  // The profile is stored where it lies now, so the matrix starts as the identity and gathers
  // later transforms alone.
  impl->m_sweepEntityMatrix = OdGeMatrix3d();
  impl->m_sweepOptions = options;
  return eOk;
}

// Makes the body from the stored profile and the values passed in, and stores neither of them;
// each setter does that once this returns. The profile is used without m_sweepEntityMatrix,
// because subTransformBy has already moved it along with the body.
void OdDbExtrudedSurface::rebuild(const OdGeVector3d& sweepVec, const SweepOptionsRecord& options)
{
  if (sweepVec.isZeroLength()) throw OdError(eInvalidInput);
  OdDbEntityPtr profile = readImpl(this)->m_sweepEntity.entity(database());
  if (profile.isNull()) throw OdError(eInvalidInput);
  OdModelerGeometryPtr body;
  const OdResult made = sweptSheet(profile.get(), sweepVec, options, nullptr, body);
  if (made != eOk) throw OdError(made);
  if (!odDbTakeModelerData(implOf(this), body.get())) throw OdError(eGeneralModelingFailure);
}

void OdDbExtrudedSurface::setSweepVec(const OdGeVector3d& sweepVec)
{
  assertWriteEnabled();
  rebuild(sweepVec, readImpl(this)->m_sweepOptions);
  implOf(this)->m_sweepVec = sweepVec;
}

void OdDbExtrudedSurface::setHeight(double height)
{
  assertWriteEnabled();
  const OdGeVector3d& now = readImpl(this)->m_sweepVec;
  // A positive height keeps the direction: (0, 0, 5) with height 8 gives (0, 0, 8), and -8 gives
  // (0, 0, -8). A stored vector of no length has no direction to scale, so a zero vector is passed
  // on and rebuild raises the invalid input error; a height of 0 ends the same way.
  setSweepVec(now.isZeroLength() ? OdGeVector3d() : now.normal() * height);
}

void OdDbExtrudedSurface::setSweepOptions(const SweepOptionsRecord& options)
{
  assertWriteEnabled();
  rebuild(readImpl(this)->m_sweepVec, options);
  implOf(this)->m_sweepOptions = options;
}

void OdDbExtrudedSurface::setSweepVecAndOptions(const OdGeVector3d& sweepVec, const SweepOptionsRecord& options)
{
  assertWriteEnabled();
  // Both values go into one rebuild. Set one after the other, the first would be tried with the
  // old partner and could fail on it, for instance a new vector against a stored taper that the
  // new options remove.
  rebuild(sweepVec, options);
  implOf(this)->m_sweepVec = sweepVec;
  implOf(this)->m_sweepOptions = options;
}

OdDbEntityPtr OdDbExtrudedSurface::sweepEntity() const
{
  assertReadEnabled();
  return readImpl(this)->m_sweepEntity.entity(database());
}

OdResult OdDbExtrudedSurface::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdResult result = OdDbSurface::subTransformBy(xform);
  // When the body could not be moved, the profile, vector and matrix must stay where they are too.
  if (result != eOk) return result;
  // The construction data follows the body: the profile, the vector and the matrix since.
  OdDbExtrudedSurfaceImpl* impl = implOf(this);
  impl->m_sweepEntity.transformBy(xform, database());
  impl->m_sweepVec.transformBy(xform);
  // Post-multiplied, so transforms A and then B leave A * B in the matrix.
  impl->m_sweepEntityMatrix = impl->m_sweepEntityMatrix * xform;
  return eOk;
}

OdResult OdDbExtrudedSurface::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSurface::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbExtrudedSurfaceImpl* impl = implOf(this);
  // DWG data carries no group codes, so these four reads must keep the order and types of
  // writeDwgFields; one moved line would shift everything after it.
  impl->m_sweepOptions.readDwg(filer);
  impl->m_sweepVec = filer->readVector3d();
  SweepOptionsRecord::readDwgMatrix(filer, impl->m_sweepEntityMatrix);
  return impl->m_sweepEntity.readDwg(filer);
}

void OdDbExtrudedSurface::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSurface::writeDwgFields(filer);
  const OdDbExtrudedSurfaceImpl* impl = readImpl(this);
  impl->m_sweepOptions.writeDwg(filer);
  filer->writeVector3d(impl->m_sweepVec);
  SweepOptionsRecord::writeDwgMatrix(filer, impl->m_sweepEntityMatrix);
  impl->m_sweepEntity.writeDwg(filer);
}

OdResult OdDbExtrudedSurface::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSurface::readDxfFields(filer);
  if (result != eOk) return result;
  // A record without this subclass marker is accepted with the base class data alone, and the
  // members here keep their values.
  if (!filer->atSubclass(OdString(kExtrudedSubclass))) return eOk;
  OdDbExtrudedSurfaceImpl* impl = implOf(this);
  return odDbReadSurfaceGroups(filer, [&](int code) {
    switch (code) {
    case 10: filer->readVector3d(impl->m_sweepVec); break;
    case 40:
      // The group just met is the first of the 16 matrix values; pushed back, it is read again by
      // readDxfMatrix as element one.
      filer->pushBack();
      SweepOptionsRecord::readDxfMatrix(filer, 40, impl->m_sweepEntityMatrix);
      break;
    case 42:
      // Group 42 opens the sweep options, and their reader needs to see it as well. The profile,
      // vector and matrix must come before it in the record, as writeDxfFields puts them, because
      // the options take what is left.
      filer->pushBack();
      impl->m_sweepOptions.readDxf(filer);
      break;
    case 90: return impl->m_sweepEntity.readDxf(filer, 90);
    default: break;
    }
    return eOk;
  });
}

void OdDbExtrudedSurface::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSurface::writeDxfFields(filer);
  const OdDbExtrudedSurfaceImpl* impl = readImpl(this);
  filer->writeSubclassMarker(OdString(kExtrudedSubclass));
  impl->m_sweepEntity.writeDxf(filer, 90, 90);
  filer->writeVector3d(10, impl->m_sweepVec);
  SweepOptionsRecord::writeDxfMatrix(filer, 40, impl->m_sweepEntityMatrix);
  impl->m_sweepOptions.writeDxf(filer);
}
