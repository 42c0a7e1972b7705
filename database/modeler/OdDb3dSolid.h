// OdDb3dSolid: the 3D solid entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdGeExtents3d;
class OdGePlane;
class OdDbRegion;
class OdDbSurface;
class OdCmColor;
class OdGiMapperData;

class OdDb3dSolid : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDb3dSolid);
  ODDB_DECLARE_FILING;

  // The modelling operations, each on the solid open for write and changing it only on
  // success; otherwise the modeler's code (3 for an operation it does not make, 144 when the
  // solid's data does not read or no modeler is there).
  // The region extruded by the height with the taper angle (radians): 5 for no region or one
  // without a body, 145 for a height within 1e-6 of 0 or a taper of pi/2 - 1e-6 or more, 144
  // when the modeler cannot make the body.
  OdResult extrudeRegion(const OdDbEntity* region, double height, double taperAngle);
  // The region revolved about the axis by the angle: 5 for no region or one without a body,
  // 144 when the modeler cannot make the body.
  OdResult revolveRegion(const OdDbEntity* region, const OdGePoint3d& axisPoint, const OdGeVector3d& axisDirection,
                         double angle);
  // The region swept along the path: 5 for no region, one without a body or no path.
  OdResult extrudeRegionAlongPath(const OdDbEntity* region, const OdDbEntity* path, double taperAngle);
  // The entity extruded along the direction with the sweep options.
  OdResult extrudeAlongDirection(const OdDbEntity* entity, const OdGeVector3d& direction,
                                 const class SweepOptionsRecord& options);
  // The entity's edges imprinted on the body: 5 for no entity.
  OdResult imprintEntity(const OdDbEntity* entity);
  OdResult cleanBody();
  OdResult offsetBody(double distance);
  // A new solid per lump of the body, with this solid's properties, appended to solids (none
  // for a body of one lump or no body); this solid unchanged. 144 when the data does not read.
  OdResult separateBody(OdArray<OdSmartPtr<OdDb3dSolid>>& solids);
  // The body replaced by a primitive about the origin (see OdModelerGeometry): a box of the
  // edge lengths, a frustum, a sphere, a torus, a wedge, a pyramid.
  OdResult makeBox(double xLength, double yLength, double zLength);
  OdResult makeFrustum(double height, double xRadius, double yRadius, double topXRadius);
  OdResult makeSphere(double radius);
  OdResult makeTorus(double majorRadius, double minorRadius);
  OdResult makeWedge(double xLength, double yLength, double zLength);
  OdResult createPyramid(double height, int sides, double radius, double topRadius);

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void saveAs(OdGiWorldDraw* worldDraw, int version) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  OdSmartPtr<OdDbObject> decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) override;
  // The body moved by the matrix (137 for a non-uniform one, 147 for a singular one, 144 for
  // a body the modeler cannot move), then the extended data.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Its faces as regions, surfaces and bodies, or its edges as curves when it has one face or
  // is a region (4 without a modeler body, 153 when nothing comes of it).
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // A face as a region, surface or body, an edge as a line, circle, arc or ellipse, a vertex as
  // a point, each with the entity's properties; null for a path that names nothing of the body.
  OdDbEntityPtr subSubentPtr(const OdDbFullSubentPath& subPath) const override;
  // The faces, edges and vertices a selection marker picks (4 x index + type, as the body is
  // drawn; faces about an edge for an edge's marker), and the markers of a face or an edge.
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;

  // This solid united with (0), intersected with (1) or less (2) the other, which stays as it
  // was: 5 for another code or when either solid has no body; the modeler's code otherwise (3:
  // booleans of solids are not made yet).
  OdResult booleanOperation(int operation, const OdDb3dSolid* otherSolid);
  // Whether this solid and the other share a volume (solids that only touch do not) and, with
  // createNewSolid, a new solid of the volume they share (with this solid's properties) when
  // they do: 5 for no other solid or either without body, 144 for data that does not read, 3
  // when a face is not planar or an edge not straight (unless the solids' boxes lie apart).
  // Neither solid is changed.
  OdResult checkInterference(const OdDb3dSolid* otherSolid, bool createNewSolid, bool& solidsInterfere,
                             OdSmartPtr<OdDb3dSolid>& commonVolumeSolid) const;
  // The mass properties of the solid at unit density (volume, centroid, moments and products of
  // inertia about the drawing's axes, principal moments and axes about the centroid, radii of
  // gyration, extents): 4 for a solid without body, 144 for data that does not read, 3 when a
  // face is not planar or an edge not straight.
  OdResult massProperties(double& volume, OdGePoint3d& centroid, double momInertia[3], double prodInertia[3],
                          double prinMoments[3], OdGeVector3d prinAxes[3], double radiiGyration[3],
                          OdGeExtents3d& extents) const;
  // The area of all its faces: 3 when one is not planar.
  OdResult getArea(double& area) const;

  // Sections, slices and face editing (solids of planar faces and straight edges: 3 for
  // others, which stay as they were). Face and edge ids number from 1 (types 1 and 2); an id
  // that names nothing of the solid, or a solid without body, gives 5.
  // The region where the plane cuts the solid, with the solid's properties: 144 when it misses.
  OdResult sectionByPlane(const OdGePlane& plane, OdSmartPtr<OdDbRegion>& sectionRegion) const;
  // The solid keeps the part on the side the plane's normal points to; with getOtherHalf the
  // part behind it comes back as a new solid with this solid's properties. A plane that does
  // not cut the solid leaves it whole (0, no other half).
  OdResult sliceByPlane(const OdGePlane& plane, bool getOtherHalf, OdSmartPtr<OdDb3dSolid>& otherHalf);
  // 5 for no surface, else 3: the modeler does not cut by surfaces.
  OdResult sliceBySurface(const OdDbSurface* surface, bool getOtherHalf, OdSmartPtr<OdDb3dSolid>& otherHalf);
  // A copy of the face (a region) or edge (a curve) with the solid's properties: 5 for an id of
  // another type or one that names nothing.
  OdResult faceEntity(const OdDbSubentId& faceId, OdDbEntityPtr& entity) const;
  OdResult edgeEntity(const OdDbSubentId& edgeId, OdDbEntityPtr& entity) const;
  // This solid's body made the face of the other solid extruded along its plane's normal (out
  // of a convex solid) by the distance: 5 unless solid is a 3D solid and the id one of its
  // faces. A face with other than straight edges, or options other than the defaults, go to the
  // modeler's extrusion along a direction.
  OdResult extrudeFaceByDistance(const OdDbEntity* solid, const OdDbSubentId& faceId, double distance,
                                 const SweepOptionsRecord& options);
  // The faces of a convex solid extruded along their normals by the height (into the solid for a
  // negative one), the sides leaning in by the taper angle (out for a negative one): 5 for a
  // height within 1e-10 of 0 or a taper of pi/2 or more, 144 for a taper that closes the
  // extrusion before its end.
  OdResult extrudeFaces(const OdArray<OdDbSubentId>& faceIds, double height, double taperAngle);
  // The faces of a convex solid turned about the line where each meets the plane through the
  // base point across the draft direction (draft point less base point), by the angle towards
  // that direction (the solid narrows along it): 5 for no direction, an angle of pi/2 or more,
  // or a face across the direction.
  OdResult taperFaces(const OdArray<OdDbSubentId>& faceIds, const OdGePoint3d& basePoint, const OdGePoint3d& draftPoint,
                      double draftAngle);
  // The planes of the faces of a convex solid moved by the matrix (147 for a singular one); the
  // faces about them follow.
  OdResult transformFaces(const OdArray<OdDbSubentId>& faceIds, const OdGeMatrix3d& matrix);
  // The faces of a convex solid removed, the faces about them closing the gap: 144 when they
  // leave it open.
  OdResult removeFaces(const OdArray<OdDbSubentId>& faceIds);
  // The faces of a convex solid moved out along their normals by the distance (in for a
  // negative one): 144 when nothing is left.
  OdResult offsetFaces(const OdArray<OdDbSubentId>& faceIds, double distance);
  // A convex solid hollowed to a wall of the distance (inside it; outside for a negative one),
  // open at the faces given: 5 for a distance within 1e-10 of 0, 144 when no hollow is left.
  OdResult shellBody(const OdArray<OdDbSubentId>& faceIds, double distance);
  // The edges of a convex solid cut off by a plane through the base face at the base distance
  // from the edge and through the other face of the edge at the other distance: 5 for a
  // distance not above 1e-10, or an edge that does not bound the base face.
  OdResult chamferEdges(const OdArray<OdDbSubentId>& edgeIds, const OdDbSubentId& baseFaceId, double baseDistance,
                        double otherDistance);
  // Colours and materials of single faces and edges: 5 for another type (faces only for
  // materials; a material also without a database), else 3: the modeler keeps no attributes
  // per face. The getters leave the out value as it was unless they succeed.
  OdResult setSubentityColor(const OdDbSubentId& id, const OdCmColor& color);
  OdResult subentityColor(const OdDbSubentId& id, OdCmColor& color) const;
  OdResult setSubentityMaterial(const OdDbSubentId& faceId, const OdDbObjectId& materialId);
  OdResult subentityMaterial(const OdDbSubentId& faceId, OdDbObjectId& materialId) const;
  OdResult setSubentityMaterialMapper(const OdDbSubentId& faceId, const OdGiMapperData& mapper);
  // The face's mapper: its transform, projection, u tiling and automatic transform (the v
  // tiling left as it was), set only on success.
  OdResult subentityMaterialMapper(const OdDbSubentId& faceId, OdGiMapperData& mapper) const;
  // The solid swept along the path (flag 290 of the options set first, as the sweep asks) and
  // lofted through the cross sections: 5 for a missing profile or no cross sections, else 3:
  // the modeler makes neither.
  OdResult makeSweptSolid(const OdDbEntity* profile, const OdDbEntity* path, SweepOptionsRecord& options);
  OdResult makeLoftedSolid(const OdArray<OdDbEntity*>& crossSections, const OdArray<OdDbEntity*>& guides,
                           const OdDbEntity* path, const class OdDbLoftOptions& options);
  // The solid of the profile revolved about the axis through the revolve angle from the start
  // angle: 5 for no profile or a zero axis, else 3: the modeler revolves no profile into a
  // solid of curved faces (the solid unchanged).
  OdResult makeRevolvedSolid(const OdDbEntity* profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisDirection,
                             double revolveAngle, double startAngle, const struct OdDbRevolveOptions& options);
  // How often the face, slice and shell operations changed the solid since it was made or read.
  OdUInt32 modificationCount() const;
  // Face paths of the solid move by transformFaces; a path of another type gives 3.
  OdResult subTransformSubentPathsBy(const OdDbFullSubentPathArray& subPaths, const OdGeMatrix3d& xform) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3dSolid(OdDbObjectImpl* impl);
  ~OdDb3dSolid() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3dSolid> OdDb3dSolidPtr;
