// OdDb3dSolid: run-time class, construction and filing: the modeler part and, from 2007 on,
// the solid's history object (owned).
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/modeler/OdDb3dSolid.h"
#include <algorithm>
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "geometry/OdGeExtents3d.h"

// Files the solid as entity data, then modeler data, then the history id, and its readers and
// writers must keep that order. The history id is only worth keeping while it describes the
// current body, so transforming the solid or combining it with another clears it once the body has
// changed. The mass and area queries get the body through one helper, which also supplies the code
// to return when there is none. Errors come back as result codes, and the first failing step ends
// the call.
ODDB_DEFINE_MAP_CLASS(OdDb3dSolid, OdDb3dSolidImpl)

OdDb3dSolid::OdDb3dSolid(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDb3dSolid::~OdDb3dSolid() = default;

ODDB_DEFINE_MODELER_DRAW(OdDb3dSolid)
ODDB_DEFINE_MODELER_DRAW_FOR_VERSION(OdDb3dSolid)
ODDB_DEFINE_MODELER_VIEWPORT_DRAW(OdDb3dSolid)
ODDB_DEFINE_MODELER_EXPLODE(OdDb3dSolid)
ODDB_DEFINE_MODELER_MARKERS(OdDb3dSolid, entAndInsertStack)

OdResult OdDb3dSolid::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDb3dSolidImpl* impl = writeImpl(this);
  // The body goes first because it is the step that can fail: on an error the history id and the
  // extended data still match the unmoved solid.
  const OdResult result = impl->transformBody(xform);
  if (result != eOk) return result;
  // The history builds the solid where it was: a moved solid has none.
  impl->m_historyId = OdDbObjectId();
  xDataTransformBy(xform);
  return eOk;
}

namespace
{
const OdChar kSolidSubclass[] = u"AcDb3dSolid";
}  // namespace

OdResult OdDb3dSolid::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  OdDb3dSolidImpl* impl = implOf(this);
  result = impl->readDwgModeler(filer, this);
  if (result != eOk) return result;
  // The id is positional in the DWG stream, so the version test must match the one in
  // writeDwgFields or everything read afterwards shifts. For older versions the id is set to null,
  // which keeps no earlier value on an object that is read again.
  impl->m_historyId = filer->fileVersion() > kDbRelease2004 ? filer->readHardOwnershipId() : OdDbObjectId();
  return eOk;
}

void OdDb3dSolid::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbEntity::writeDwgFields(filer);
  const OdDb3dSolidImpl* impl = readImpl(this);
  impl->writeDwgModeler(filer, this);
  // Written even when null, since readDwgFields expects it for these versions.
  if (filer->fileVersion() > kDbRelease2004) filer->writeHardOwnershipId(impl->m_historyId);
}

OdResult OdDb3dSolid::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  OdDb3dSolidImpl* impl = implOf(this);
  result = impl->readDxfModeler(filer, this);
  if (result != eOk) return result;
  // Cleared before the subclass is looked for, so data without the marker, or without a 350 group,
  // ends with no history and still reads as eOk.
  impl->m_historyId = OdDbObjectId();
  if (!filer->atSubclass(OdString(kSolidSubclass))) return eOk;
  while (!filer->atEndOfObjectData()) {
    // If 350 occurs more than once, the last id wins.
    if (filer->nextCode() == 350)
      impl->m_historyId = filer->readObjectId();
  }
  return eOk;
}

void OdDb3dSolid::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxfFields(filer);
  const OdDb3dSolidImpl* impl = readImpl(this);
  impl->writeDxfModeler(filer, this);
  if (filer->fileVersion() < kDbRelease2007Early) return;
  // The marker is written with or without a history; a null id just omits the 350 group, which
  // readDxfFields takes as none.
  filer->writeSubclassMarker(OdString(kSolidSubclass));
  if (!impl->m_historyId.isNull()) filer->writeObjectId(350, impl->m_historyId);
}

OdResult OdDb3dSolid::booleanOperation(int operation, const OdDb3dSolid* otherSolid)
{
  if (!otherSolid) return eInvalidInput;
  otherSolid->assertReadEnabled();
  assertReadEnabled();
  // Both bodies are checked with read access, and writeImpl comes only after that, so a refused
  // call never asks for write access.
  if (!readImpl(otherSolid)->acisData().present || !readImpl(this)->acisData().present) return eInvalidInput;
  OdDb3dSolidImpl* impl = writeImpl(this);
  const OdResult result = impl->booleanBody(operation, readImpl(otherSolid));
  // The history builds the solid as it was.
  if (result == eOk) impl->m_historyId = OdDbObjectId();
  return result;
}

namespace
{
// The solid's modeler body, or the code for its absence (4 without data, 144 for data that
// does not read).
const OdModelerGeometry* solidBody(const OdDb3dSolid* solid, OdResult& missing)
{
  solid->assertReadEnabled();
  const OdDbModelerGeometryImpl* impl = readImpl(solid);
  // Set before the body is asked for and also when there is one, so callers must test the returned
  // pointer and not this code.
  missing = impl->acisData().present ? eGeneralModelingFailure : eNotApplicable;
  return impl->modeler();
}
}  // namespace

OdResult OdDb3dSolid::massProperties(double& volume, OdGePoint3d& centroid, double momInertia[3], double prodInertia[3],
                                     double prinMoments[3], OdGeVector3d prinAxes[3], double radiiGyration[3],
                                     OdGeExtents3d& extents) const
{
  OdResult result;
  const OdModelerGeometry* body = solidBody(this, result);
  if (!body) return result;
  // The results gather in a local record, so the caller's arguments stay as they were on every
  // failure.
  OdModelerGeometry::MassProperties properties;
  result = body->getMassProp(properties);
  if (result != eOk) return result;
  volume = properties.volume;
  centroid = properties.centroid;
  std::copy(properties.momentsOfInertia, properties.momentsOfInertia + 3, momInertia);
  std::copy(properties.productsOfInertia, properties.productsOfInertia + 3, prodInertia);
  std::copy(properties.principalMoments, properties.principalMoments + 3, prinMoments);
  std::copy(properties.principalAxes, properties.principalAxes + 3, prinAxes);
  std::copy(properties.radiiOfGyration, properties.radiiOfGyration + 3, radiiGyration);
  extents.set(properties.minPoint, properties.maxPoint);
  return eOk;
}

OdResult OdDb3dSolid::getArea(double& area) const
{
  // Zeroed first, so a solid without a body reports an area of 0 along with its error code.
  area = 0.0;
  OdResult result;
  const OdModelerGeometry* body = solidBody(this, result);
  return body ? body->getArea(area) : result;
}
