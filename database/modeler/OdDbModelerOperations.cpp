// The modelling operations of 3D solids and surfaces.
#include "database/modeler/OdDbModelerOperations.h"
#include "database/modeler/OdDbPlanarSolid.h"
#include <cmath>
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "runtime/OdRxClass.h"

// Runs the modeler's operations on the body behind a solid or surface and stores the outcome as
// ACIS data. Methods that change a solid go through solidOperation, apart from the prism shortcut
// in extrudeRegion; it adds change counting to odDbModelerOperation, which finds or creates the
// body, runs the caller's lambda on it and, after eOk, hands it to odDbTakeModelerData. Surface
// booleans go through booleanBody instead, either in place or on a fresh surface holding a copy of
// the data. Separation and interference checks read the bodies directly and put their results into
// new solids.
OdResult odDbModelerOperation(OdDbModelerGeometryImpl* impl, const std::function<OdResult(OdModelerGeometry&)>& operation)
{
  OdModelerGeometryPtr empty;
  OdModelerGeometry* body = impl->modeler();
  if (!body) {
    // Data that is present but yields no body stops the call. Going on with an empty body would
    // replace the entity's stored data with the new result.
    if (impl->acisData().present) return eGeneralModelingFailure;
    std::string reason;
    empty = odDbModelerFromAcis(std::string(), reason);
    body = empty.get();
  }
  if (!body) return eGeneralModelingFailure;
  const OdResult result = operation(*body);
  if (result != eOk) return result;
  // The entity's modeler may be the body written: it is kept until the data is taken.
  OdModelerGeometryPtr held(body);
  return odDbTakeModelerData(impl, body) ? eOk : eGeneralModelingFailure;
}

bool odDbTakeModelerData(OdDbModelerGeometryImpl* impl, const OdModelerGeometry* body)
{
  OdDbAcisBlock data;
  std::string reason;
  // The body's own version and the SAT flag travel in one argument. The outcome of the write
  // doubles as the present flag, and the block is local, so a failed write never reaches the
  // entity.
  data.present = body->writeAcis(OdUInt32(body->acisVersion()) | OdModelerGeometry::kSat, data.data, reason);
  if (data.present) impl->setAcisData(data);
  return data.present;
}

bool odDbHasModelerBody(const OdDbEntity* entity)
{
  if (!entity) return false;
  // The cast gives null for an entity of another kind, which then answers false. Just the present
  // flag is tested: the data may still fail to read when an operation asks for the body.
  const OdDbModelerGeometryImpl* impl = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity));
  return impl && impl->acisData().present;
}

namespace
{
// The 3D solid's operation (the solid's write checked by the caller), counted as a change of
// the solid when it succeeds, or always for a primitive.
OdResult solidOperation(OdDb3dSolid* solid, const std::function<OdResult(OdModelerGeometry&)>& operation,
                        bool primitive = false)
{
  const OdResult result = odDbModelerOperation(implOf(solid), operation);
  // A makeBox that fails still raises the count, because it passes primitive as true, while a
  // failed offsetBody leaves it alone.
  if (result == eOk || primitive) ++implOf(solid)->m_modificationCount;
  return result;
}
}  // namespace

OdResult OdDb3dSolid::extrudeRegion(const OdDbEntity* region, double height, double taperAngle)
{
  assertWriteEnabled();
  if (!odDbHasModelerBody(region)) return eInvalidInput;
  // The height may be negative, as its size is what counts: -5 passes, 1e-7 does not. The taper
  // limit is a quarter turn less 1e-6 radians, which keeps the tangent of the angle finite.
  if (std::fabs(height) <= 1e-6 || std::fabs(taperAngle) >= 1.5707953267948966) return eOutOfRange;
  // A region of straight edges, straight up: its prism.
  OdModelerGeometryPtr prisms;
  // A failure of the prism is not reported: the call falls through to the modeler's own extrusion.
  // The prism reaches the solid through odDbSolidTakeBody, not through solidOperation.
  if (taperAngle == 0.0 && odDbExtrudePlanarRegion(region, height, prisms) == eOk) return odDbSolidTakeBody(this, *prisms);
  return solidOperation(this, [&](OdModelerGeometry& body) {
    return body.extrudeRegion(region, height, taperAngle) ? eOk : eGeneralModelingFailure;
  });
}

OdResult OdDb3dSolid::revolveRegion(const OdDbEntity* region, const OdGePoint3d& axisPoint,
                                    const OdGeVector3d& axisDirection, double angle)
{
  assertWriteEnabled();
  if (!odDbHasModelerBody(region)) return eInvalidInput;
  return solidOperation(this, [&](OdModelerGeometry& body) {
    return body.revolveRegion(region, axisPoint, axisDirection, angle) ? eOk : eGeneralModelingFailure;
  });
}

OdResult OdDb3dSolid::extrudeRegionAlongPath(const OdDbEntity* region, const OdDbEntity* path, double taperAngle)
{
  assertWriteEnabled();
  if (!odDbHasModelerBody(region) || !path) return eInvalidInput;
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.extrudeRegionAlongPath(region, path, taperAngle); });
}

OdResult OdDb3dSolid::extrudeAlongDirection(const OdDbEntity* entity, const OdGeVector3d& direction,
                                            const SweepOptionsRecord& options)
{
  assertWriteEnabled();
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.createExtrudedSolid(entity, direction, options); });
}

OdResult OdDb3dSolid::imprintEntity(const OdDbEntity* entity)
{
  assertWriteEnabled();
  if (!entity) return eInvalidInput;
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.imprintEntity(entity); });
}

OdResult OdDb3dSolid::cleanBody()
{
  assertWriteEnabled();
  return solidOperation(this, [](OdModelerGeometry& body) { return body.cleanBody(); });
}

OdResult OdDb3dSolid::offsetBody(double distance)
{
  assertWriteEnabled();
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.offsetBody(distance); });
}

OdResult OdDb3dSolid::separateBody(OdArray<OdDb3dSolidPtr>& solids)
{
  assertWriteEnabled();
  // The solid itself is not changed: a solid without data has nothing to separate.
  const OdDbModelerGeometryImpl* impl = implOf(this);
  if (!impl->acisData().present) return eOk;
  OdModelerGeometry* body = impl->modeler();
  if (!body) return eGeneralModelingFailure;
  OdArray<OdModelerGeometryPtr> parts;
  const OdResult result = body->separateBody(parts);
  if (result != eOk) return result;
  // Pieces gather here first, so a part that cannot be stored ends the call with the caller's
  // array as it was. On success they are appended after whatever the array already holds.
  OdArray<OdDb3dSolidPtr> made;
  for (const OdModelerGeometryPtr& part : parts) {
    const OdDb3dSolidPtr piece = odDbNewModelerEntity<OdDb3dSolid>(part.get(), this);
    if (piece.isNull()) return eGeneralModelingFailure;
    made.append(piece);
  }
  for (const OdDb3dSolidPtr& piece : made) solids.append(piece);
  return eOk;
}

OdResult OdDb3dSolid::checkInterference(const OdDb3dSolid* otherSolid, bool createNewSolid, bool& solidsInterfere,
                                        OdDb3dSolidPtr& commonVolumeSolid) const
{
  assertReadEnabled();
  solidsInterfere = false;
  if (!otherSolid) return eInvalidInput;
  otherSolid->assertReadEnabled();
  const OdDbModelerGeometryImpl* impl = implOf(this);
  const OdDbModelerGeometryImpl* other = implOf(otherSolid);
  if (!impl->acisData().present || !other->acisData().present) return eInvalidInput;
  const OdModelerGeometry* body = impl->modeler();
  const OdModelerGeometry* with = other->modeler();
  if (!body || !with) return eGeneralModelingFailure;
  OdModelerGeometryPtr common;
  std::string reason;
  bool interfere = false;
  const OdResult result = body->checkInterference(with, createNewSolid, interfere, common, reason);
  if (result != eOk) return result;
  // The common solid is built before the outputs are written: if it cannot be stored,
  // solidsInterfere stays false and commonVolumeSolid keeps its old value. The latter is also left
  // alone when the modeler gives no common body, so it must not be read as the sign of
  // interference.
  OdDb3dSolidPtr made;
  if (common) {
    made = odDbNewModelerEntity<OdDb3dSolid>(common.get(), this);
    if (made.isNull()) return eGeneralModelingFailure;
  }
  solidsInterfere = interfere;
  if (made) commonVolumeSolid = made;
  return eOk;
}

OdResult OdDbSurface::imprintEntity(const OdDbEntity* entity)
{
  assertWriteEnabled();
  if (!entity) return eInvalidInput;
  return odDbModelerOperation(implOf(this), [&](OdModelerGeometry& body) { return body.imprintEntity(entity); });
}

namespace
{
// The modeler part of the other operand of a surface boolean; null when it holds no body.
const OdDbModelerGeometryImpl* operandOf(const OdDbEntity* other)
{
  if (!other) return nullptr;
  other->assertReadEnabled();
  const OdDbModelerGeometryImpl* impl = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(other));
  return impl && impl->acisData().present ? impl : nullptr;
}

// The surface's body combined with the other's into a new surface holding a copy of it.
OdResult booleanIntoSurface(const OdDbSurface* surface, int operation, const OdDbModelerGeometryImpl* other,
                            OdDbEntityPtr& result)
{
  // The operation runs on a copy of the data, so the source surface stays as it is whatever the
  // outcome. The new entity is created as an OdDbSurface even when the source is of a derived
  // class.
  OdDbSurfacePtr made = OdDbSurface::createObject();
  implOf(made.get())->setAcisData(readImpl(surface)->acisData());
  const OdResult code = implOf(made.get())->booleanBody(operation, other);
  if (code == eOk) result = made;
  return code;
}

// The boolean in place, or into a new surface when inPlace is false.
OdResult surfaceBoolean(OdDbSurface* surface, int operation, const OdDbEntity* otherEntity, bool inPlace,
                        OdDbEntityPtr& result)
{
  const OdDbModelerGeometryImpl* other = operandOf(otherEntity);
  if (!other) return eInvalidInput;
  if (!inPlace) return booleanIntoSurface(surface, operation, other, result);
  // Here result is left untouched, and the caller finds the outcome in the surface itself. The
  // operation codes used by the callers are 0 for union, 1 for intersection and 2 for subtraction.
  return writeImpl(surface)->booleanBody(operation, other);
}

// Decides between changing the surface and making a new one, by its DXF class name. Subtracting a
// solid from a plane surface passes planeToo as false and yields a new surface; subtracting a
// surface from it passes true and changes it in place.
bool isPlain(const OdDbSurface* surface, bool planeToo)
{
  const OdString name = surface->isA()->getDxfClassName();
  return name == OdString(u"SURFACE") || (planeToo && name == OdString(u"PLANESURFACE"));
}

// Unlike union and subtraction, an intersection goes into a new surface whatever the class of the
// source, and is added to the entities already in the array.
OdResult intersectInto(const OdDbSurface* surface, const OdDbEntity* otherEntity, OdArray<OdDbEntityPtr>& entities)
{
  const OdDbModelerGeometryImpl* other = operandOf(otherEntity);
  if (!other) return eInvalidInput;
  OdDbEntityPtr made;
  const OdResult code = booleanIntoSurface(surface, 1, other, made);
  if (code == eOk && !made.isNull()) entities.append(made);
  return code;
}
}  // namespace

OdResult OdDbSurface::booleanUnion(const OdDbSurface* otherSurface, OdDbEntityPtr& result)
{
  return surfaceBoolean(this, 0, otherSurface, isPlain(this, false), result);
}

OdResult OdDbSurface::booleanSubtractSolid(const OdDb3dSolid* solid, OdDbEntityPtr& result)
{
  return surfaceBoolean(this, 2, solid, isPlain(this, false), result);
}

OdResult OdDbSurface::booleanSubtractSurface(const OdDbSurface* otherSurface, OdDbEntityPtr& result)
{
  return surfaceBoolean(this, 2, otherSurface, isPlain(this, true), result);
}

OdResult OdDbSurface::booleanIntersectSolid(const OdDb3dSolid* solid, OdArray<OdDbEntityPtr>& entities)
{
  return intersectInto(this, solid, entities);
}

OdResult OdDbSurface::booleanIntersectSurface(const OdDbSurface* otherSurface, OdArray<OdDbEntityPtr>& entities)
{
  return intersectInto(this, otherSurface, entities);
}

OdResult OdDb3dSolid::makeBox(double xLength, double yLength, double zLength)
{
  assertWriteEnabled();
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.createBox(xLength, yLength, zLength); }, true);
}

OdResult OdDb3dSolid::makeFrustum(double height, double xRadius, double yRadius, double topXRadius)
{
  assertWriteEnabled();
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.createFrustum(height, xRadius, yRadius, topXRadius); }, true);
}

OdResult OdDb3dSolid::makeSphere(double radius)
{
  assertWriteEnabled();
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.createSphere(radius); }, true);
}

OdResult OdDb3dSolid::makeTorus(double majorRadius, double minorRadius)
{
  assertWriteEnabled();
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.createTorus(majorRadius, minorRadius); }, true);
}

OdResult OdDb3dSolid::makeWedge(double xLength, double yLength, double zLength)
{
  assertWriteEnabled();
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.createWedge(xLength, yLength, zLength); }, true);
}

OdResult OdDb3dSolid::createPyramid(double height, int sides, double radius, double topRadius)
{
  assertWriteEnabled();
  // The primitive flag keeps its default here, so a refused pyramid does not raise the
  // modification count.
  return solidOperation(this, [&](OdModelerGeometry& body) { return body.createPyramid(height, sides, radius, topRadius); });
}

OdResult odDbProceduralBody(const std::string* acisData, const std::function<OdResult(OdModelerGeometry&)>& make,
                            OdModelerGeometryPtr& body)
{
  std::string reason;
  body = odDbModelerFromAcis(acisData ? *acisData : std::string(), reason);
  if (body.isNull()) return eGeneralModelingFailure;
  // With data given, make is not called. Without it, body stays set even when make fails, so
  // callers must test the code before using it.
  return acisData ? eOk : make(*body);
}
