// OdDbRegion: the region entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGePoint2d.h"

class OdDbRegion : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbRegion);
  ODDB_DECLARE_FILING;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void saveAs(OdGiWorldDraw* worldDraw, int version) const override;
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

  // The points where the region meets another entity, handed to the modeler when that entity
  // is planar (3 when it is not, or the modeler computes none); 4 for a region without data,
  // 144 for data that does not read.
  OdResult subIntersectWith(const OdDbEntity* entity, OdDb::Intersect intType, const OdGePlane& projPlane,
                            OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const override;
  OdResult subIntersectWith(const OdDbEntity* entity, OdDb::Intersect intType, OdGePoint3dArray& points,
                            OdInt32 thisGsMarker, OdInt32 otherGsMarker) const override;

  bool isPlanar() const override { return true; }
  // The plane of the region's face (planarity 1); 147 when the modeler finds no plane, 144 for
  // data that does not read, 4 for a region without data.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;
  // The plane's normal; (0, 0, 1) with getPlane's error.
  OdResult regionNormal(OdGeVector3d& normal) const;
  // The area enclosed (holes taken off) and the length of all its edges: 0 for a region
  // without data, 144 for data that does not read, 3 for edges on curves the modeler does not
  // measure (splines).
  OdResult regionArea(double& area) const;
  OdResult regionPerimeter(double& perimeter) const;

  // This region united with (0), intersected with (1) or less (2) the other, which stays as it
  // was: 5 for another code or when either region has no body (this one then not opened for
  // write); 3 for regions not in one plane or with edges other than straight ones; 144 when
  // the result cannot be made. A result that holds nothing leaves the region without body.
  OdResult booleanOperation(int operation, const OdDbRegion* otherRegion);

  // The area properties in the coordinates of a frame in the region's plane (origin, x and y
  // axes, perpendicular): perimeter, area, centroid, moments of inertia about the frame's x and
  // y axes, product of inertia, principal moments about the centroid with their axes, radii of
  // gyration and the extents' corners. 5 for a frame out of the plane, 4 for a region without
  // data, 144 for data that does not read, 3 for edges other than straight ones and arcs of
  // circles.
  OdResult regionAreaProperties(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                double& perimeter, double& area, OdGePoint2d& centroid, double momInertia[2],
                                double& prodInertia, double prinMoments[2], OdGeVector2d prinAxes[2],
                                double radiiGyration[2], OdGePoint2d& extentsLow, OdGePoint2d& extentsHigh) const;

  // One region per closed loop of the curves, appended to regions, made by the solid
  // modeler: 0 and nothing made for no curves, 10 (no interface) without a modeler. The curves
  // are chained in the order given, each starting where the one before ended (lines, arcs,
  // circles, ellipses and polylines; other objects skipped); the first gap ends the chaining
  // with 0. A closed loop out of one plane gives 5, a spline 3 (no spline edges yet); the
  // regions made before a failure stay in the array.
  static OdResult createFromCurves(const OdArray<OdDbEntity*>& curves, OdRxObjectPtrArray& regions);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRegion(OdDbObjectImpl* impl);
  ~OdDbRegion() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRegion> OdDbRegionPtr;
