// OdDb3dSolid: sections, slices and face editing. Slices and sections cut the body with a half
// space through the modeler's booleans, so they serve every solid of planar faces and straight
// edges. The face operations change the planes of a convex solid and build it again as what
// lies behind all of them, which is exact for such a solid: the faces about a moved face grow or
// shrink to meet it.
#include <algorithm>
#include <cmath>
#include "database/modeler/OdDb3dSolid.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/objects/OdCmColor.h"
#include "graphics/gi/OdGiMapperData.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbModelerOperations.h"
#include "database/modeler/OdDbPlanarSolid.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdDbRevolveOptions.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"

namespace
{
// Exclusive limit for taper and draft angles: extrudeFaces and taperFaces refuse an angle whose
// absolute value reaches it, as the sides would then lie flat.
const double kHalfPi = 1.57079632679489661923;

// The solid's body; null when it has none or its data does not read.
const OdModelerGeometry* bodyOf(const OdDb3dSolid* solid)
{
  // No access check is made here, so callers assert read or write access first. Callers that must
  // tell a missing body from unreadable data test acisData().present again after a null.
  const OdDbModelerGeometryImpl* impl = readImpl(solid);
  return impl->acisData().present ? impl->modeler() : nullptr;
}

// Short name for the shared function defined below, through which the operations here put a
// finished body into the solid.
OdResult takeBody(OdDb3dSolid* solid, const OdModelerGeometry& body) { return odDbSolidTakeBody(solid, body); }

// The convex solid's shape, for the face operations: 5 without a body, 3 for a solid that is
// not convex with planar faces, 144 for data that does not read.
OdResult convexShape(const OdDb3dSolid* solid, OdDbPlanarSolidShape& shape)
{
  const OdDbModelerGeometryImpl* impl = readImpl(solid);
  // The order of the tests picks the code: absent data first, then data without a modeler body,
  // then what the planar reader reports, and convexity last. On the last failure the shape is
  // already filled in, so callers go by the result.
  if (!impl->acisData().present) return eInvalidInput;
  const OdModelerGeometry* body = impl->modeler();
  if (!body) return eGeneralModelingFailure;
  const OdResult result = odDbReadPlanarSolid(*body, shape);
  if (result != eOk) return result;
  return shape.convex ? eOk : eNotImplementedYet;
}

// The face numbers of the ids (each from 0), every id a face of the shape; false otherwise.
bool faceNumbers(const OdArray<OdDbSubentId>& ids, const OdDbPlanarSolidShape& shape, std::vector<size_t>& numbers)
{
  for (const OdDbSubentId& id : ids) {
    // With six faces, index 6 becomes number 5, while 0 and 7 are refused. The test for less than
    // 1 has to stay: index 0 would pass the size test and then wrap to a huge number when 1 is
    // subtracted.
    if (id.type() != OdDb::kFaceSubentType || id.index() < 1 || size_t(id.index()) > shape.faces.size()) return false;
    // Numbers are appended in the order of the ids, and an id given twice appears twice. After a
    // false return the list may hold the ids that came before the bad one.
    numbers.push_back(size_t(id.index() - 1));
  }
  return true;
}

// The convex solid's shape and the numbers of the faces: as convexShape, and 5 for an id that is
// not one of its faces.
OdResult convexFaces(const OdDb3dSolid* solid, const OdArray<OdDbSubentId>& ids, OdDbPlanarSolidShape& shape,
                     std::vector<size_t>& numbers)
{
  const OdResult result = convexShape(solid, shape);
  if (result != eOk) return result;
  // An empty id list passes and gives no numbers.
  return faceNumbers(ids, shape, numbers) ? eOk : eInvalidInput;
}

std::vector<OdDbSolidPlane> planesOf(const OdDbPlanarSolidShape& shape)
{
  // The planes keep the order of shape.faces, so one face number indexes both lists. The face
  // operations rely on this when they change planes in place.
  std::vector<OdDbSolidPlane> planes;
  for (const OdDbSolidFace& face : shape.faces) planes.push_back(face.plane);
  return planes;
}

// The solid behind the planes, made the solid's.
OdResult rebuild(OdDb3dSolid* solid, const std::vector<OdDbSolidPlane>& planes, const OdDbPlanarSolidShape& shape,
                 const OdGeExtents3d& within)
{
  OdModelerGeometryPtr made;
  // The box given to the solid builder covers the old solid and the extents the caller expects the
  // moved faces to reach. A caller that moves faces outwards therefore passes larger extents than
  // shape.box.
  OdGeExtents3d box = shape.box;
  box.addPoint(within.minPoint());
  box.addPoint(within.maxPoint());
  const OdResult result = odDbConvexSolid(planes, box, true, made);
  // The solid is touched only after the new body was built, so a set of planes that makes no solid
  // leaves it unchanged.
  return result == eOk ? takeBody(solid, *made) : result;
}

// The vector turned about the unit axis by the angle.
OdGeVector3d turned(const OdGeVector3d& v, const OdGeVector3d& axis, double angle)
{
  // Rodrigues' rotation formula, right-handed, which holds only for an axis of length 1. For
  // example (1,0,0) turned about (0,0,1) by pi/2 gives (0,1,0).
  return v * std::cos(angle) + axis.crossProduct(v) * std::sin(angle) + axis * (axis.dotProduct(v) * (1.0 - std::cos(angle)));
}

OdDbSolidPlane planeOf(const OdGePlane& plane)
{
  return OdDbSolidPlane{plane.pointOnPlane(), plane.normal()};
}

// Whether the options are the defaults (a plain extrusion).
bool plainOptions(const SweepOptionsRecord& options)
{
  // A freshly constructed record serves as the reference, so a changed default needs no change
  // here. The values are compared exactly: the smallest difference counts as a special option and
  // keeps extrudeFaceByDistance off its direct prism.
  const SweepOptionsRecord plain;
  for (int code : {42, 43, 44, 45, 48, 49})
    if (options.real(code) != plain.real(code)) return false;
  return options.mode70() == plain.mode70() && options.mode71() == plain.mode71();
}
}  // namespace

OdResult odDbSolidTakeBody(OdDb3dSolid* solid, const OdModelerGeometry& body)
{
  // An empty body is refused before write access is taken, so an operation that consumed the whole
  // solid cannot leave an empty one behind.
  if (body.isEmpty()) return eGeneralModelingFailure;
  OdDb3dSolidImpl* impl = writeImpl(solid);
  // The history is dropped and the count raised only after the data was taken over; a failure here
  // changes neither. Operations that go through this function need not do either themselves.
  if (!odDbTakeModelerData(impl, &body)) return eGeneralModelingFailure;
  impl->m_historyId = OdDbObjectId();
  ++impl->m_modificationCount;
  return eOk;
}

OdResult odDbExtrudePlanarRegion(const OdDbEntity* region, double height, OdModelerGeometryPtr& solid)
{
  // A null region, or an entity that is not a region, ends as a null body. The test below checks
  // the body first, so planar is never dereferenced while it is null.
  const OdDbRegionPtr planar = region ? OdDbRegion::castFrom(region) : OdDbRegionPtr();
  const OdDbModelerGeometryImpl* impl = planar.isNull() ? nullptr : readImpl(planar.get());
  const OdModelerGeometry* body = impl && impl->acisData().present ? impl->modeler() : nullptr;
  OdGeVector3d normal;
  if (!body || body->bodyKind() != 3 || planar->regionNormal(normal) != eOk || normal.isZeroLength()) return eNotImplementedYet;
  // The height is measured along this vector, so it needs unit length: with a normal of length 2 a
  // height of 5 would give a prism of 10.
  normal.normalize();
  OdModelerGeometryPtr made;
  // Face numbers start at 1, and eInvalidIndex from subentity marks the end of the faces. Any
  // other failure gives up on the whole region instead of leaving a face out.
  for (int number = 1; number <= 4096; ++number) {
    OdModelerFacePart part;
    OdModelerEdge unusedEdge;
    OdGePoint3d unusedPoint;
    const OdResult copied = body->subentity(1, number, part, unusedEdge, unusedPoint);
    if (copied == eInvalidIndex) break;
    std::string reason;
    // Each face is turned into a body of its own, because odDbFaceLoops reads its loops from a
    // body.
    OdModelerGeometryPtr face = copied == eOk ? odDbModelerFromAcis(part.data, reason) : OdModelerGeometryPtr();
    if (face.isNull()) return eNotImplementedYet;
    std::vector<std::vector<OdGePoint3d>> loops;
    double tolerance = 0.0;
    OdResult result = odDbFaceLoops(*face, tolerance, loops);
    if (result != eOk) return eNotImplementedYet;
    OdModelerGeometryPtr prism;
    result = odDbPrismOfFace(loops, normal, normal * height, 1e-3 * tolerance, prism);
    if (result != eOk) return result;
    // The first prism is the starting body and later ones are united with it, so a region of three
    // faces takes two unions. The out argument is set only after the last one.
    if (made.isNull()) {
      made = prism;
      continue;
    }
    if (made->booleanOperation(0, prism.get(), reason) != eOk) return eGeneralModelingFailure;
  }
  if (made.isNull()) return eNotImplementedYet;
  solid = made;
  return eOk;
}

OdResult OdDb3dSolid::sectionByPlane(const OdGePlane& plane, OdDbRegionPtr& sectionRegion) const
{
  assertReadEnabled();
  const OdModelerGeometry* body = bodyOf(this);
  // bodyOf gives null in two cases; data that is present but gives no body is the modeler's
  // failure, while no data at all is invalid input.
  if (!body) return readImpl(this)->acisData().present ? eGeneralModelingFailure : eInvalidInput;
  // The cut changes the body it is given, so it works on a copy and the solid itself stays whole.
  OdModelerGeometryPtr piece = odDbCopyModelerBody(*body);
  if (piece.isNull()) return eGeneralModelingFailure;
  OdDbPlanarSolidShape shape;
  OdResult result = odDbReadPlanarSolid(*body, shape);
  if (result != eOk) return result;
  const OdDbSolidPlane cut = planeOf(plane);
  result = odDbCutBehindPlane(*piece, cut, shape.box);
  if (result != eOk) return result;
  // Nothing is left behind the plane when the solid lies wholly in front of it, so there is no
  // section.
  if (piece->isEmpty()) return eGeneralModelingFailure;
  // The faces of the piece on the plane are the section.
  const OdDb3dSolidPtr holder = odDbNewModelerEntity<OdDb3dSolid>(piece.get());
  if (holder.isNull()) return eGeneralModelingFailure;
  OdDbPlanarSolidShape pieceShape;
  result = odDbReadPlanarSolid(*piece, pieceShape);
  if (result != eOk) return result;
  // The allowed distance between a face and the cutting plane is a thousand times the piece's own
  // tolerance; a tolerance of 1e-6 allows 0.001.
  const double near = 1e3 * pieceShape.tolerance;
  OdDbRegionPtr section;
  for (size_t i = 0; i < pieceShape.faces.size(); ++i) {
    const OdDbSolidPlane& face = pieceShape.faces[i].plane;
    // A face belongs to the section when it is parallel to the plane, facing either way, and lies
    // on it. The limit of 1 - 1e-9 on the cosine allows a tilt of about 4.5e-5 radians.
    if (std::fabs(face.normal.dotProduct(cut.normal)) < 1.0 - 1e-9 || std::fabs(cut.normal.dotProduct(face.point - cut.point)) > near)
      continue;
    // Face numbers count from 0 here and subentity ids from 1, hence i + 1. The cast gives null
    // when the face's copy is not a region.
    OdDbRegionPtr region = OdDbRegion::castFrom(
        readImpl(holder.get())->subentityEntity(holder.get(), OdDbSubentId(OdDb::kFaceSubentType, OdInt32(i + 1))).get());
    if (region.isNull()) return eGeneralModelingFailure;
    if (section.isNull()) {
      section = region;
    } else if (section->booleanOperation(0, region.get()) != eOk) {
      return eGeneralModelingFailure;
    }
  }
  // Reached without a region when the piece has no face on the plane, as when the whole solid lies
  // behind it and the cut takes nothing away.
  if (section.isNull()) return eGeneralModelingFailure;
  section->setPropertiesFrom(this);
  sectionRegion = section;
  return eOk;
}

OdResult OdDb3dSolid::sliceByPlane(const OdGePlane& plane, bool getOtherHalf, OdDb3dSolidPtr& otherHalf)
{
  assertWriteEnabled();
  const OdModelerGeometry* body = bodyOf(this);
  if (!body) return readImpl(this)->acisData().present ? eGeneralModelingFailure : eInvalidInput;
  OdDbPlanarSolidShape shape;
  OdResult result = odDbReadPlanarSolid(*body, shape);
  if (result != eOk) return result;
  // Two copies are needed, since each cut keeps only one side. They also leave the solid's own
  // body untouched until both halves are known to be good.
  OdModelerGeometryPtr kept = odDbCopyModelerBody(*body), other = odDbCopyModelerBody(*body);
  if (kept.isNull() || other.isNull()) return eGeneralModelingFailure;
  const OdDbSolidPlane cut = planeOf(plane);
  // odDbCutBehindPlane keeps what lies behind the plane, so the normal is reversed to keep the
  // front. For a box from z = 0 to 10 and a plane at z = 5 facing up, kept spans 5 to 10 and other
  // 0 to 5.
  result = odDbCutBehindPlane(*kept, OdDbSolidPlane{cut.point, -cut.normal}, shape.box);
  if (result == eOk) result = odDbCutBehindPlane(*other, cut, shape.box);
  if (result != eOk) return result;
  // One empty half means the plane does not pass through the solid: success, with neither the
  // solid nor otherHalf changed.
  if (kept->isEmpty() || other->isEmpty()) return eOk;
  OdDb3dSolidPtr made;
  if (getOtherHalf) {
    // The other half is created before this solid gives up its body, so a failure here loses no
    // material. It is handed out only once takeBody has succeeded.
    made = odDbNewModelerEntity<OdDb3dSolid>(other.get(), this);
    if (made.isNull()) return eGeneralModelingFailure;
  }
  result = takeBody(this, *kept);
  if (result == eOk && getOtherHalf) otherHalf = made;
  return result;
}

OdResult OdDb3dSolid::sliceBySurface(const OdDbSurface* surface, bool, OdDb3dSolidPtr&)
{
  assertWriteEnabled();
  return surface ? eNotImplementedYet : eInvalidInput;
}

namespace
{
// A copy of the solid's sub-entity of the type; 5 for another type or an id naming nothing.
OdResult subentityCopy(const OdDb3dSolid* solid, const OdDbSubentId& id, OdDb::SubentType type, OdDbEntityPtr& entity)
{
  solid->assertReadEnabled();
  // The type is tested first, so faceEntity cannot return an edge or edgeEntity a face. The out
  // pointer is replaced only on success.
  if (id.type() != type) return eInvalidInput;
  OdDbEntityPtr made = readImpl(solid)->subentityEntity(solid, id);
  if (made.isNull()) return eInvalidInput;
  entity = made;
  return eOk;
}
}  // namespace

OdResult OdDb3dSolid::faceEntity(const OdDbSubentId& faceId, OdDbEntityPtr& entity) const
{
  return subentityCopy(this, faceId, OdDb::kFaceSubentType, entity);
}

OdResult OdDb3dSolid::edgeEntity(const OdDbSubentId& edgeId, OdDbEntityPtr& entity) const
{
  return subentityCopy(this, edgeId, OdDb::kEdgeSubentType, entity);
}

OdResult OdDb3dSolid::extrudeFaceByDistance(const OdDbEntity* solid, const OdDbSubentId& faceId, double distance,
                                            const SweepOptionsRecord& options)
{
  assertWriteEnabled();
  // The smart pointer has to outlive source, which is only a plain pointer into it. A null entity
  // and one of another class both give a null source.
  const OdDb3dSolidPtr held = solid ? OdDb3dSolid::castFrom(solid) : OdDb3dSolidPtr();
  const OdDb3dSolid* source = held.get();
  if (!source || faceId.type() != OdDb::kFaceSubentType) return eInvalidInput;
  OdDbEntityPtr face;
  if (source->faceEntity(faceId, face) != eOk) return eInvalidInput;
  OdGePlane facePlane;
  int planarity = 0;
  if (face->getPlane(facePlane, planarity) != eOk) return eInvalidInput;
  // This normal comes from the plane of the copied face. For a convex solid the solid's own face
  // plane replaces it below, as that one is known to point outwards.
  OdGeVector3d normal = facePlane.normal();
  // A face of straight loops of a solid of planar faces: the prism over it, out of a convex
  // solid.
  OdDbPlanarSolidShape shape;
  const OdModelerGeometry* body = bodyOf(source);
  // The direct prism needs default options and a source that reads as planar; when a condition
  // fails, the extrusion along a direction takes over.
  if (body && plainOptions(options) && odDbReadPlanarSolid(*body, shape) == eOk && faceId.index() >= 1 &&
      size_t(faceId.index()) <= shape.faces.size()) {
    const OdDbSolidFace& solidFace = shape.faces[size_t(faceId.index() - 1)];
    if (shape.convex) normal = solidFace.plane.normal;
    OdModelerGeometryPtr made;
    const OdResult result = odDbPrismOfFace(solidFace.loops, normal, normal * distance, shape.tolerance, made);
    // Only eNotImplementedYet falls through to the general extrusion. Any other failure is final
    // and is returned with this solid unchanged.
    if (result != eNotImplementedYet) return result == eOk ? takeBody(this, *made) : result;
  }
  return extrudeAlongDirection(face.get(), normal * distance, options);
}

OdResult OdDb3dSolid::extrudeFaces(const OdArray<OdDbSubentId>& faceIds, double height, double taperAngle)
{
  if (std::fabs(height) <= 1e-10) return eInvalidInput;
  assertWriteEnabled();
  OdDbPlanarSolidShape shape;
  std::vector<size_t> numbers;
  OdResult result = convexFaces(this, faceIds, shape, numbers);
  if (result != eOk) return result;
  // Tested after the shape is read, so a solid that is missing or not convex reports its own code
  // even when the angle is bad too.
  if (std::fabs(taperAngle) >= kHalfPi) return eInvalidInput;
  // Every prism from the faces as they are, then each added (or taken away, inwards).
  std::vector<OdModelerGeometryPtr> prisms;
  for (size_t number : numbers) {
    const OdDbSolidFace& face = shape.faces[number];
    OdModelerGeometryPtr prism;
    // A negative height points the prism into the solid, where it is subtracted below. With a
    // height of -2 on the top of a box 10 high, the prism runs from 10 down to 8 and leaves a
    // pocket.
    result = odDbConvexPrism(face.corners, face.plane.normal * height, prism, taperAngle);
    if (result != eOk) return result;
    prisms.push_back(prism);
  }
  // bodyOf cannot be null here, because convexFaces has already succeeded on the same solid.
  // Working on a copy means a union or subtraction that fails halfway leaves the solid as it was.
  OdModelerGeometryPtr made = odDbCopyModelerBody(*bodyOf(this));
  if (made.isNull()) return eGeneralModelingFailure;
  std::string reason;
  for (const OdModelerGeometryPtr& prism : prisms)
    if (made->booleanOperation(height > 0.0 ? 0 : 2, prism.get(), reason) != eOk || made->isEmpty())
      return eGeneralModelingFailure;
  return takeBody(this, *made);
}

OdResult OdDb3dSolid::taperFaces(const OdArray<OdDbSubentId>& faceIds, const OdGePoint3d& basePoint,
                                 const OdGePoint3d& draftPoint, double draftAngle)
{
  assertWriteEnabled();
  OdDbPlanarSolidShape shape;
  std::vector<size_t> numbers;
  const OdResult result = convexFaces(this, faceIds, shape, numbers);
  if (result != eOk) return result;
  const OdGeVector3d draft = draftPoint - basePoint;
  if (draft.isZeroLength() || std::fabs(draftAngle) >= kHalfPi) return eInvalidInput;
  const OdGeVector3d d = draft.normal();
  const OdGePlane across(basePoint, d);
  std::vector<OdDbSolidPlane> planes = planesOf(shape);
  for (size_t number : numbers) {
    OdDbSolidPlane& plane = planes[number];
    // The axis has the length of the sine of the angle between normal and draft direction. Near 0
    // the face lies across the direction, and there is neither a definite axis nor a line where
    // the two planes meet.
    const OdGeVector3d axis = plane.normal.crossProduct(d);
    OdGeLine3d hinge;
    if (axis.length() <= 1e-9 || !OdGePlane(plane.point, plane.normal).intersectWith(across, hinge)) return eInvalidInput;
    // The plane's point moves onto the hinge before the normal turns, so the hinge line stays in
    // the plane. Turning about the old point would shift the face as well as tilt it.
    plane.point = hinge.pointOnLine();
    // A turn about normal x d carries the normal towards d. With normal (1,0,0), d (0,0,1) and
    // angle t it becomes (cos t, 0, sin t), so the face leans in as z grows.
    plane.normal = turned(plane.normal, axis.normal(), draftAngle);
  }
  return rebuild(this, planes, shape, shape.box);
}

OdResult OdDb3dSolid::transformFaces(const OdArray<OdDbSubentId>& faceIds, const OdGeMatrix3d& matrix)
{
  assertWriteEnabled();
  if (matrix.isSingular()) return eDegenerateGeometry;
  OdDbPlanarSolidShape shape;
  std::vector<size_t> numbers;
  OdResult result = convexFaces(this, faceIds, shape, numbers);
  if (result != eOk) return result;
  std::vector<OdDbSolidPlane> planes = planesOf(shape);
  // Starts from the old box and takes in the moved corners of each chosen face, so the rebuild has
  // room for faces that leave the old extents.
  OdGeExtents3d moved = shape.box;
  for (size_t number : numbers) {
    OdDbSolidPlane& plane = planes[number];
    // Two unit vectors within the plane; with the plane's point they give three points that are
    // not on one line, which is enough to find the plane again after the matrix.
    const OdGeVector3d u = plane.normal.perpVector().normal(), v = plane.normal.crossProduct(u);
    // The plane through three of its points moved, facing out of what the solid's inside
    // point becomes.
    const OdGePoint3d a = OdGePoint3d(plane.point).transformBy(matrix);
    const OdGePoint3d b = OdGePoint3d(plane.point + u).transformBy(matrix);
    const OdGePoint3d c = OdGePoint3d(plane.point + v).transformBy(matrix);
    const OdGePoint3d inside = OdGePoint3d(plane.point - plane.normal).transformBy(matrix);
    OdGeVector3d normal = (b - a).crossProduct(c - a);
    if (normal.isZeroLength()) return eDegenerateGeometry;
    normal.normalize();
    // A mirroring matrix can leave the cross product pointing inwards. Take a top face at z = 1
    // mirrored to z = -1: the product still points up, the inside point lands at z = 0 above the
    // face, and the normal is flipped to point down.
    if (normal.dotProduct(inside - a) > 0.0) normal = -normal;
    plane = OdDbSolidPlane{a, normal};
    for (const OdGePoint3d& corner : shape.faces[number].corners) moved.addPoint(OdGePoint3d(corner).transformBy(matrix));
  }
  return rebuild(this, planes, shape, moved);
}

OdResult OdDb3dSolid::removeFaces(const OdArray<OdDbSubentId>& faceIds)
{
  assertWriteEnabled();
  OdDbPlanarSolidShape shape;
  std::vector<size_t> numbers;
  OdResult result = convexFaces(this, faceIds, shape, numbers);
  if (result != eOk) return result;
  // Only the planes of the remaining faces go into the rebuild, so the neighbours extend until
  // they meet. Removing a chamfer from a box restores the sharp edge, since the two faces beside
  // it cross there.
  std::vector<OdDbSolidPlane> planes;
  for (size_t i = 0; i < shape.faces.size(); ++i)
    if (std::find(numbers.begin(), numbers.end(), i) == numbers.end()) planes.push_back(shape.faces[i].plane);
  return rebuild(this, planes, shape, shape.box);
}

OdResult OdDb3dSolid::offsetFaces(const OdArray<OdDbSubentId>& faceIds, double distance)
{
  assertWriteEnabled();
  OdDbPlanarSolidShape shape;
  std::vector<size_t> numbers;
  OdResult result = convexFaces(this, faceIds, shape, numbers);
  if (result != eOk) return result;
  std::vector<OdDbSolidPlane> planes = planesOf(shape);
  // Moving the plane's point along its outward normal moves the whole plane, out for a positive
  // distance and in for a negative one; the direction it faces does not change.
  for (size_t number : numbers) planes[number].point += planes[number].normal * distance;
  OdGeExtents3d grown = shape.box;
  grown.expandBy(OdGeVector3d(1, 1, 1) * std::fabs(distance));
  return rebuild(this, planes, shape, grown);
}

OdResult OdDb3dSolid::shellBody(const OdArray<OdDbSubentId>& faceIds, double distance)
{
  if (std::fabs(distance) <= 1e-10) return eInvalidInput;
  assertWriteEnabled();
  OdDbPlanarSolidShape shape;
  std::vector<size_t> numbers;
  OdResult result = convexFaces(this, faceIds, shape, numbers);
  if (result != eOk) return result;
  // The wall lies between the outer and the inner solid; the open faces' planes bound the inner
  // one not at all, so it passes through them.
  const double wall = std::fabs(distance);
  // For a cube of edge 10 with no open faces, a distance of 1 keeps the outer cube at 10 and
  // hollows 8 out of it, while -1 grows the outer cube to 12 around a hollow of 10.
  std::vector<OdDbSolidPlane> outerPlanes, innerPlanes;
  for (size_t i = 0; i < shape.faces.size(); ++i) {
    const OdDbSolidPlane& plane = shape.faces[i].plane;
    const bool open = std::find(numbers.begin(), numbers.end(), i) != numbers.end();
    if (distance > 0.0) {
      outerPlanes.push_back(plane);
      if (!open) innerPlanes.push_back(OdDbSolidPlane{plane.point - plane.normal * wall, plane.normal});
    } else {
      outerPlanes.push_back(OdDbSolidPlane{plane.point + plane.normal * wall, plane.normal});
      if (!open) innerPlanes.push_back(plane);
    }
  }
  OdGeExtents3d grown = shape.box;
  grown.expandBy(OdGeVector3d(1, 1, 1) * wall);
  OdModelerGeometryPtr outer, inner;
  result = odDbConvexSolid(outerPlanes, grown, true, outer);
  if (result != eOk) return result;
  // The closed flag is true only when no face is open. With an open face the inner planes do not
  // enclose a volume by themselves, and the box has to limit it.
  result = odDbConvexSolid(innerPlanes, grown, numbers.empty(), inner);
  if (result != eOk) return result;
  std::string reason;
  // The hollow is subtracted from the outer body, which is still a separate object, so a failure
  // leaves the solid with its old body.
  if (outer->booleanOperation(2, inner.get(), reason) != eOk) return eGeneralModelingFailure;
  return takeBody(this, *outer);
}

OdResult OdDb3dSolid::chamferEdges(const OdArray<OdDbSubentId>& edgeIds, const OdDbSubentId& baseFaceId,
                                   double baseDistance, double otherDistance)
{
  assertWriteEnabled();
  if (baseDistance <= 1e-10 || otherDistance <= 1e-10) return eInvalidInput;
  OdDbPlanarSolidShape shape;
  OdResult result = convexShape(this, shape);
  if (result != eOk) return result;
  std::vector<size_t> base;
  OdArray<OdDbSubentId> baseIds;
  // The single base face goes through a list so that faceNumbers checks its type and range like
  // any other face id.
  baseIds.append(baseFaceId);
  if (edgeIds.isEmpty() || !faceNumbers(baseIds, shape, base)) return eInvalidInput;
  const OdModelerGeometry* body = bodyOf(this);
  // Distance within which an edge's ends count as lying on a face plane, scaled from the solid's
  // own tolerance.
  const double near = 1e3 * shape.tolerance;
  // New planes are added at the end while shape stays as read, so every edge is measured on the
  // original solid and the order of the ids does not change where its cut lies.
  std::vector<OdDbSolidPlane> planes = planesOf(shape);
  for (const OdDbSubentId& id : edgeIds) {
    if (id.type() != OdDb::kEdgeSubentType) return eInvalidInput;
    OdModelerFacePart unusedFace;
    OdModelerEdge edge;
    OdGePoint3d unusedPoint;
    if (body->subentity(2, id.index(), unusedFace, edge, unusedPoint) != eOk || edge.elliptical || edge.spline)
      return eInvalidInput;
    // The two faces the edge bounds: the base face and the other.
    std::vector<size_t> faces;
    for (size_t i = 0; i < shape.faces.size(); ++i) {
      const OdDbSolidPlane& plane = shape.faces[i].plane;
      // Both ends must lie on the plane, which for a straight edge puts the whole edge on it. A
      // face that only touches one end is left out.
      if (std::fabs(plane.normal.dotProduct(edge.start - plane.point)) <= near &&
          std::fabs(plane.normal.dotProduct(edge.end - plane.point)) <= near)
        faces.push_back(i);
    }
    // The edge needs exactly two faces, one of them the base face, because the two distances are
    // measured on different faces and the base decides which is which.
    if (faces.size() != 2 || (faces[0] != base[0] && faces[1] != base[0])) return eInvalidInput;
    const OdDbSolidPlane& first = shape.faces[base[0]].plane;
    const OdDbSolidPlane& second = shape.faces[faces[0] == base[0] ? faces[1] : faces[0]].plane;
    const OdGeVector3d along = (edge.end - edge.start).normal();
    // Into each face, away from the edge.
    OdGeVector3d inFirst = first.normal.crossProduct(along).normal(), inSecond = second.normal.crossProduct(along).normal();
    // In a convex solid, going into one face from the edge leads behind the plane of the other, so
    // a direction with a positive product points off the face and is reversed.
    if (inFirst.dotProduct(second.normal) > 0.0) inFirst = -inFirst;
    if (inSecond.dotProduct(first.normal) > 0.0) inSecond = -inSecond;
    // One point on each face; with the edge direction they fix the cut. For a top face (0,0,1), a
    // side (1,0,0) and distances 1 and 2, the points lie 1 inwards along x and 2 down along z from
    // the edge, giving a normal along (2,0,1).
    const OdGePoint3d a = edge.start + inFirst * baseDistance, b = edge.start + inSecond * otherDistance;
    OdGeVector3d normal = (b - a).crossProduct(along);
    if (normal.isZeroLength()) return eInvalidInput;
    normal.normalize();
    // The cut must face out between the two faces it replaces the edge of; facing inwards it would
    // keep the sliver at the edge and drop the rest of the solid.
    if (normal.dotProduct(first.normal + second.normal) < 0.0) normal = -normal;
    planes.push_back(OdDbSolidPlane{a, normal});
  }
  return rebuild(this, planes, shape, shape.box);
}

OdResult OdDb3dSolid::setSubentityColor(const OdDbSubentId& id, const OdCmColor& color)
{
  assertWriteEnabled();
  if (id.type() != OdDb::kFaceSubentType && id.type() != OdDb::kEdgeSubentType) return eInvalidInput;
  if (!bodyOf(this)) return eInvalidInput;
  // The colour goes to the modeler as both a colour word and an index, and the body's own result
  // code is passed back through odDbModelerOperation.
  return odDbModelerOperation(writeImpl(this), [&](OdModelerGeometry& body) {
    return body.setSubentColor(int(id.type()), id.index(), color.color(), OdUInt16(color.colorIndex()));
  });
}

OdResult OdDb3dSolid::setSubentityMaterial(const OdDbSubentId& faceId, const OdDbObjectId& materialId)
{
  assertWriteEnabled();
  if (faceId.type() != OdDb::kFaceSubentType || !bodyOf(this)) return eInvalidInput;
  // What is stored is the material's handle, not its object id; subentityMaterial turns it back
  // into an id through the database.
  return odDbModelerOperation(writeImpl(this), [&](OdModelerGeometry& body) {
    return body.setSubentMaterial(1, faceId.index(), OdUInt64(materialId.getHandle()));
  });
}

OdResult OdDb3dSolid::subentityColor(const OdDbSubentId& id, OdCmColor& color) const
{
  assertReadEnabled();
  if (id.type() != OdDb::kFaceSubentType && id.type() != OdDb::kEdgeSubentType) return eInvalidInput;
  const OdModelerGeometry* body = bodyOf(this);
  if (!body) return eInvalidInput;
  bool isColorWord = false;
  OdUInt32 word = 0;
  OdUInt16 index = 0;
  const OdResult result = body->getSubentColor(int(id.type()), id.index(), isColorWord, word, index);
  if (result != eOk) return result;
  // The body gives either a colour word or an index, and isColorWord says which one is valid, so
  // the other must not be used.
  if (isColorWord)
    color.setColor(word);
  else
    color.setColorIndex(OdInt16(index));
  return eOk;
}

OdResult OdDb3dSolid::subentityMaterial(const OdDbSubentId& faceId, OdDbObjectId& materialId) const
{
  assertReadEnabled();
  if (faceId.type() != OdDb::kFaceSubentType || !database()) return eInvalidInput;
  const OdModelerGeometry* body = bodyOf(this);
  if (!body) return eInvalidInput;
  // The material dictionary is fetched (not made) before the handle is looked up.
  OdDbObjectPtr materials = odDbGetMaterialDictionaryId(database(), false).openObject();
  OdUInt64 handle = 0;
  const OdResult result = body->getSubentMaterial(1, faceId.index(), handle);
  // The id is set only when the body returned a handle; otherwise the caller's value stays.
  if (result == eOk) materialId = database()->idFromHandle(OdDbHandle(handle), false);
  return result;
}

OdResult OdDb3dSolid::setSubentityMaterialMapper(const OdDbSubentId& faceId, const OdGiMapperData& mapper)
{
  assertWriteEnabled();
  if (faceId.type() != OdDb::kFaceSubentType || !bodyOf(this)) return eInvalidInput;
  double matrix[16];
  // The 4 by 4 matrix is laid out row by row: k = 6 is row 1, column 2. subentityMaterialMapper
  // unpacks it in the same order, and the two must change together.
  for (unsigned k = 0; k < 16; ++k) matrix[k] = mapper.transform(k / 4, k % 4);
  return odDbModelerOperation(writeImpl(this), [&](OdModelerGeometry& body) {
    return body.setSubentMaterialMapper(1, faceId.index(), matrix, OdUInt8(mapper.projection), OdUInt8(mapper.uTiling),
                                        OdUInt8(mapper.autoTransform));
  });
}

OdResult OdDb3dSolid::subentityMaterialMapper(const OdDbSubentId& faceId, OdGiMapperData& mapper) const
{
  assertReadEnabled();
  const OdModelerGeometry* body = bodyOf(this);
  if (faceId.type() != OdDb::kFaceSubentType || !body) return eInvalidInput;
  // Everything is read into locals first, so a failed call leaves the caller's mapper unchanged.
  double matrix[16];
  OdUInt8 projection = 0, tiling = 0, autoTransform = 0;
  const OdResult result = body->getSubentMaterialMapper(1, faceId.index(), matrix, projection, tiling, autoTransform);
  if (result != eOk) return result;
  for (unsigned k = 0; k < 16; ++k) mapper.transform(k / 4, k % 4) = matrix[k];
  mapper.projection = projection;
  mapper.uTiling = tiling;
  mapper.autoTransform = autoTransform;
  return eOk;
}

OdResult OdDb3dSolid::makeSweptSolid(const OdDbEntity* profile, const OdDbEntity* path, SweepOptionsRecord& options)
{
  assertWriteEnabled();
  // Set before the arguments are tested, so the caller's options carry the flag even though the
  // call returns an error.
  options.setFlag290(true);
  return profile && path ? eNotImplementedYet : eInvalidInput;
}

OdResult OdDb3dSolid::makeLoftedSolid(const OdArray<OdDbEntity*>& crossSections, const OdArray<OdDbEntity*>&,
                                      const OdDbEntity*, const OdDbLoftOptions&)
{
  assertWriteEnabled();
  return crossSections.isEmpty() ? eInvalidInput : eNotImplementedYet;
}

OdResult OdDb3dSolid::makeRevolvedSolid(const OdDbEntity* profile, const OdGePoint3d&, const OdGeVector3d& axisDirection,
                                        double, double, const OdDbRevolveOptions&)
{
  assertWriteEnabled();
  return profile && !axisDirection.isZeroLength() ? eNotImplementedYet : eInvalidInput;
}

OdUInt32 OdDb3dSolid::modificationCount() const
{
  assertReadEnabled();
  // The count goes up in odDbSolidTakeBody, once per operation that ends there, however many faces
  // or edges it handled.
  return readImpl(this)->m_modificationCount;
}

OdResult OdDb3dSolid::subTransformSubentPathsBy(const OdDbFullSubentPathArray& subPaths, const OdGeMatrix3d& xform)
{
  OdArray<OdDbSubentId> faces;
  for (const OdDbFullSubentPath& path : subPaths) {
    // All the paths are tested before anything moves, so one edge or vertex among the faces leaves
    // the solid unchanged.
    if (path.subentId().type() != OdDb::kFaceSubentType) return eNotImplementedYet;
    faces.append(path.subentId());
  }
  // The faces go over in one call, so they move together and the solid is rebuilt once; moving
  // them one at a time would renumber or reshape faces between steps.
  return transformFaces(faces, xform);
}
