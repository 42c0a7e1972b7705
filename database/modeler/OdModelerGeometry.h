// OdModelerGeometry: the solid modeler's body behind a 3D solid, region or body: what the
// database asks of it to file the entity in the ACIS version and format of each release. The
// creator of the module "ModelerGeometry" makes it from the entity's ACIS data.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"

class OdGeMatrix3d;
class OdBrBrep;
class OdBrEntity;
class OdDbFullSubentPath;
class OdCmEntityColor;
class OdGePlane;
class OdGeCurve3d;
class OdGeNurbCurve3d;
class OdDbEntity;
class OdGiCommonDraw;
class OdGiViewportDraw;
class SweepOptionsRecord;
struct OdDbRevolveOptions;

// One edge of a body in the drawing's coordinates: a straight segment from start to end, an
// arc of an ellipse (a full one when start and end are one vertex) from start to end, counter-
// clockwise about the normal, or a NURBS curve.
struct OdModelerEdge
{
  bool elliptical = false;
  OdGePoint3d start, end;
  OdGePoint3d center;
  OdGeVector3d normal, majorAxis;  // the major axis at its full length
  double radiusRatio = 1.0;
  bool closed = false;
  // A NURBS edge instead (clamped, from start to end over its whole parameter range).
  std::shared_ptr<const OdGeNurbCurve3d> spline;
};

// One face of a body as a body of its own: its ACIS data (in the body's version and format),
// the kind of body it makes (1 wire, 2 solid, 3 region, 4 sheet) and whether its surface is a
// sphere or a torus.
struct OdModelerFacePart
{
  int kind = 0;
  bool round = false;
  bool binary = false;
  std::string data;
};

class OdModelerGeometry : public OdRxObject
{
public:
  // The format-and-version word of writeAcis: the low 24 bits the ACIS version (0: the body's
  // own), then the format.
  static const OdUInt32 kVersionMask = 0xFFFFFF;
  static const OdUInt32 kSat = 0x1000000;
  static const OdUInt32 kSab = 0x2000000;

  // The ACIS version of the body's data.
  virtual int acisVersion() const = 0;
  // The body's data as the word asks: SAT text or SAB bytes. False with the reason when the
  // body cannot be written so (out is then unspecified).
  virtual bool writeAcis(OdUInt32 word, std::string& out, std::string& reason) const = 0;
  // The body's edges whose curves are lines, ellipses and NURBS curves, the body's transform
  // applied; the count of edges on other curves, which are not given.
  virtual int edges(OdArray<OdModelerEdge>& out) const = 0;
  // The curves of the body's edges in record order, the body's transform applied (lines,
  // elliptical arcs and NURBS curves), appended; false when an edge's curve is one the modeler
  // does not give (what came before it appended).
  virtual bool edgeCurves(std::vector<std::shared_ptr<OdGeCurve3d>>& curves) const { return false; }

  // The draw modes of draw: the body's face isolines; its edges once each; its faces meshed
  // and filled (with the edges a hidden-line view shows).
  static const unsigned kDrawIsolines = 0x01;
  static const unsigned kDrawEdges = 0x02;
  static const unsigned kDrawFacets = 0x04;
  // The face isolines with the counts of the pair given to draw (U, then V), in place of the
  // context's count for both: a surface's own isolines.
  static const unsigned kDrawIsolinePair = 0x10;
  // Draws the body through the context (its placement applied, each edge with its colour and
  // sub-entity marker); false when the body cannot be drawn in the mode. isolinePair: the two
  // counts of kDrawIsolinePair (a mode with it and no pair draws the context's count).
  virtual bool draw(OdGiCommonDraw* context, unsigned mode, const OdInt32* isolinePair = nullptr) const
  {
    return false;
  }
  // Draws the body's silhouettes for the viewport's view through the context; false when none
  // can be made.
  virtual bool drawSilhouettes(OdGiViewportDraw* context) const { return false; }
  // Sets the facet resolution (the drawing's FACETRES, 0.01 to 10) that shaded draws mesh
  // with; false when the body does not mesh by it or the value is out of range.
  virtual bool setFacetRes(double facetRes) { return false; }

  // The body's kind (as OdModelerFacePart's), 0 for none.
  virtual int bodyKind() const { return 0; }
  // Each face of the body copied into a body of its own, in the body's order (the body's
  // transform kept): 3 with the reason when the modeler cannot copy them.
  virtual OdResult explodeFaces(std::vector<OdModelerFacePart>& parts, std::string& reason) const
  {
    reason = "the modeler does not copy faces";
    return eNotImplementedYet;
  }

  // The sub-entity of the type (1 face, 2 edge, 3 vertex) and number (from 1), the body's
  // transform applied: a face copied into a body of its own (face), an edge as a line or an arc
  // of an ellipse (edge), a vertex's position (point). 5 for another type, 28 for a number that
  // names nothing, 3 for an edge on another curve, 144 for a face the modeler cannot copy.
  virtual OdResult subentity(int type, OdInt64 number, OdModelerFacePart& face, OdModelerEdge& edge,
                             OdGePoint3d& point) const
  {
    return eNotImplementedYet;
  }

  // The area of the body's planar faces (a region's area) and the length of all its edges: 3
  // when a face is not planar or an edge lies on a curve other than a line or an ellipse.
  virtual OdResult getArea(double& area) const { return eNotImplementedYet; }
  virtual OdResult getPerimeter(double& perimeter) const { return eNotImplementedYet; }
  // The plane of the body's first face (a point of it and its unit normal, the body's
  // transform applied): 147 when that face is not planar or there is none.
  virtual OdResult getPlane(OdGePoint3d& origin, OdGeVector3d& normal) const { return eNotImplementedYet; }

  // Changes the body into its union (0) or intersection (1) with other's, or into itself less
  // other's (2); other is left as it was. 5 for another code or no other body; 3 with the
  // reason when the modeler does not combine these bodies (the body then unchanged). The result
  // may hold nothing (isEmpty).
  virtual OdResult booleanOperation(int operation, const OdModelerGeometry* other, std::string& reason)
  {
    reason = "the modeler does not combine bodies";
    return eNotImplementedYet;
  }
  // Whether the body and other's share a volume (bodies that only touch do not), and with
  // makeCommon a new body of that volume in common when they do. 5 for no other body, 3 with
  // the reason when the modeler does not compare these bodies.
  virtual OdResult checkInterference(const OdModelerGeometry* other, bool makeCommon, bool& interfere,
                                     OdSmartPtr<OdModelerGeometry>& common, std::string& reason) const
  {
    reason = "the modeler does not compare bodies";
    return eNotImplementedYet;
  }
  // True when the body holds nothing (what a boolean may leave).
  virtual bool isEmpty() const { return false; }

  // The mass properties of a solid of unit density, in the drawing's coordinates: its volume,
  // centroid, moments of inertia about the axes, products of inertia (xy, yz, zx), principal
  // moments about the centroid with their axes, radii of gyration about the axes and its
  // extents. 3 when the modeler cannot measure the body.
  struct MassProperties
  {
    double volume = 0.0;
    OdGePoint3d centroid;
    double momentsOfInertia[3] = {0.0, 0.0, 0.0};
    double productsOfInertia[3] = {0.0, 0.0, 0.0};
    double principalMoments[3] = {0.0, 0.0, 0.0};
    OdGeVector3d principalAxes[3];
    double radiiOfGyration[3] = {0.0, 0.0, 0.0};
    OdGePoint3d minPoint, maxPoint;
  };
  virtual OdResult getMassProp(MassProperties& properties) const { return eNotImplementedYet; }

  // The area properties of a region in the coordinates of a frame in its plane (an origin and
  // two perpendicular axes): perimeter, area, centroid, moments of inertia about the frame's x
  // and y axes, product of inertia, principal moments about the centroid with their axes,
  // radii of gyration about the axes and extents. 5 for a frame out of the region's plane, 3
  // for a body that is not a region or has edges other than straight ones and arcs of circles.
  struct AreaProperties
  {
    double perimeter = 0.0, area = 0.0;
    OdGePoint2d centroid;
    double momentsOfInertia[2] = {0.0, 0.0};
    double productOfInertia = 0.0;
    double principalMoments[2] = {0.0, 0.0};
    OdGeVector2d principalAxes[2];
    double radiiOfGyration[2] = {0.0, 0.0};
    OdGePoint2d minPoint, maxPoint;
  };
  virtual OdResult getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                               AreaProperties& properties) const
  {
    return eNotImplementedYet;
  }

  // Moves the body by a uniformly scaled, orthogonal matrix (the caller checks it): 144 with
  // the reason when the modeler cannot move this body, which then stays as it was.
  virtual OdResult transformBy(const OdGeMatrix3d& matrix, std::string& reason)
  {
    reason = "the modeler does not transform bodies";
    return eNotImplementedYet;
  }

  // The modelling operations of a solid's body (an empty body for a new solid). Each changes
  // this body on success only and answers the modeler's code: 3 for an operation the modeler
  // does not make. The extrusion by height answers false when the body cannot be made.
  virtual bool extrudeRegion(const OdDbEntity* region, double height, double taperAngle) { return false; }
  // The region revolved about the axis by the angle; false when the body cannot be made.
  virtual bool revolveRegion(const OdDbEntity* region, const OdGePoint3d& axisPoint, const OdGeVector3d& axisDirection,
                             double angle)
  {
    return false;
  }
  virtual OdResult extrudeRegionAlongPath(const OdDbEntity* region, const OdDbEntity* path, double taperAngle)
  {
    return eNotImplementedYet;
  }
  virtual OdResult createExtrudedSolid(const OdDbEntity* profile, const OdGeVector3d& direction,
                                       const SweepOptionsRecord& options)
  {
    return eNotImplementedYet;
  }
  // The body replaced by the sheet the profile curve sweeps along the vector (an extruded
  // surface's body).
  virtual OdResult createExtrudedSheet(const OdDbEntity* profile, const OdGeVector3d& sweep) { return eNotImplementedYet; }
  // The body replaced by the sheet the profile revolves about the axis (from the start angle
  // through the revolve angle), or by the one it sweeps along the path: a revolved or a swept
  // surface's body. This system's modeler makes neither.
  virtual OdResult createRevolvedSheet(const OdDbEntity* profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec,
                                       double revolveAngle, double startAngle, const OdDbRevolveOptions& options)
  {
    return eNotImplementedYet;
  }
  virtual OdResult createSweptSheet(const OdDbEntity* profile, const OdDbEntity* path, const SweepOptionsRecord& options)
  {
    return eNotImplementedYet;
  }
  // The points where a region's body meets a planar entity (intersection kind as the
  // entity's intersectWith takes it), seen along the plane's normal when one is given, appended
  // to points. This system's modeler computes none.
  virtual OdResult intersectWithPlane(const OdDbEntity* entity, int intType, const OdGePlane& projPlane,
                                      OdArray<OdGePoint3d>& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
  {
    return eNotImplementedYet;
  }
  virtual OdResult intersectWithEntity(const OdDbEntity* entity, int intType, OdArray<OdGePoint3d>& points,
                                       OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
  {
    return eNotImplementedYet;
  }
  virtual OdResult imprintEntity(const OdDbEntity* entity) { return eNotImplementedYet; }
  // The queries and the edge edit a surface hands its body. This modeler knows no body
  // property, relation or edge edit (3) and answers 0 for the pair and flag values.
  virtual OdResult queryProperty(OdRxObjectPtr& property) const { return eNotImplementedYet; }
  virtual OdResult queryRelation(const OdModelerGeometry* other, OdInt32& relation) const { return eNotImplementedYet; }
  virtual OdUInt64 pairValue(OdInt32 query) const { return 0; }
  virtual OdInt32 flagValue(OdInt32 query) const { return 0; }
  // The edges (numbers from 1) given the curves (one per edge), extended to the faces about
  // them or not, within the tolerance; the body changed on success only.
  virtual OdResult editEdges(const OdArray<OdInt64>& edges, const OdArray<const OdDbEntity*>& curves, bool extend,
                             double tolerance)
  {
    return eNotImplementedYet;
  }
  virtual OdResult cleanBody() { return eNotImplementedYet; }
  virtual OdResult offsetBody(double distance) { return eNotImplementedYet; }
  // One body per lump appended to parts (none for a body of one lump); this body keeps what
  // the modeler leaves it.
  virtual OdResult separateBody(OdArray<OdSmartPtr<OdModelerGeometry>>& parts) { return eNotImplementedYet; }
  // The body replaced by a primitive about the origin: a box of the three edge lengths along
  // the axes, a sphere, a wedge inside the box of the lengths, a torus, a frustum of height h
  // with bottom radii rx, ry and top x radius top; a pyramid of the height, side count, radius
  // and top radius.
  virtual OdResult createBox(double xLength, double yLength, double zLength) { return eNotImplementedYet; }
  virtual OdResult createSphere(double radius) { return eNotImplementedYet; }
  virtual OdResult createWedge(double xLength, double yLength, double zLength) { return eNotImplementedYet; }
  virtual OdResult createTorus(double majorRadius, double minorRadius) { return eNotImplementedYet; }
  virtual OdResult createFrustum(double height, double xRadius, double yRadius, double topXRadius)
  {
    return eNotImplementedYet;
  }
  virtual OdResult createPyramid(double height, int sides, double radius, double topRadius) { return eNotImplementedYet; }

  // The checks of the curves a loft takes: its cross sections (whether all are open, all closed
  // and all planar), its guides and its path. 0 when the modeler lofts them; 3 when it makes no
  // lofts.
  virtual OdResult checkCrossSectionCurves(const OdArray<OdDbEntity*>& crossSections, bool& allOpen, bool& allClosed,
                                           bool& allPlanar, bool displayErrorMessages) const
  {
    return eNotImplementedYet;
  }
  virtual OdResult checkGuideCurves(const OdArray<OdDbEntity*>& guides, bool displayErrorMessages) const
  {
    return eNotImplementedYet;
  }
  virtual OdResult checkPathCurve(OdDbEntity* path, bool displayErrorMessages) const { return eNotImplementedYet; }
  // The checks of a sweep's profile and path. The profile's: its planarity (0 not planar, 1
  // planar, 2 on a line), a point of its plane (or line), the plane's normal (or the line's
  // direction), whether it is closed and its length. 0 when the modeler sweeps the entity, 3
  // when it does not.
  virtual OdResult checkSweepProfile(OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point, OdGeVector3d& normal,
                                     bool& closed, double& approxArcLength, bool displayErrorMessages) const
  {
    return eNotImplementedYet;
  }
  virtual OdResult checkSweepPath(OdDbEntity* path, bool displayErrorMessages) const { return eNotImplementedYet; }

  // The attribute removals: every colour (index, true colour and RGB), material or material
  // mapper attribute of the body's records; false when the model refuses (the body then as it
  // was). An empty body has none to remove.
  virtual bool removeColorAttributes() { return false; }
  virtual bool removeMaterialAttributes() { return false; }
  virtual bool removeMapperAttributes() { return false; }
  // Whether a face or an edge carries a true colour (faces asked first, then edges).
  virtual bool hasTrueColorAttributes() const { return false; }
  // The units scale of the body (1.0 metric, 25.4 imperial, -1 none given): false without a
  // body; the setter refuses a value neither above 0 nor exactly -1.
  virtual bool setUnitsScale(double scale) { return false; }
  virtual bool getUnitsScale(double& scale) const { return false; }
  // The body's placement: true, with the matrix, when the body carries a transform.
  virtual bool getTransformation(OdGeMatrix3d& matrix) const { return false; }
  // The plane of a planar body: the surface plane of its first face, its origin moved to the
  // start of the first edge of the face's first loop (as the loop runs), its second axis
  // reversed when the face runs against its surface, placed by the body's transform: 0. With
  // the default plane: 147 for no body or a first face that is not planar, 144 when the model
  // fails on the way.
  virtual OdResult getRegionPlane(OdGePlane& plane) const { return eNotImplementedYet; }
  // Drops the body: 0.
  virtual OdResult clear() { return eNotImplementedYet; }
  // The traversal root bound to the body (to nothing when there is none): true; false when the
  // binding fails.
  virtual bool bindBrep(OdBrBrep& brep) const { return false; }
  // The B-rep entity bound to the sub-entity that the path names of the 3D solid, body or
  // region that the path's last id names: a face to a path of type 1, an edge to type 2, a
  // vertex to type 3, a whole-body root to type 0 with index 0 (with another index any type).
  // 0; 5 for a path without ids, an object that does not open, a misfit, another kind of B-rep
  // entity, another kind of entity or a sub-entity that is not there; OdError "Not that kind of
  // class" for an object that is not an entity. The entity's body is bound, not this one.
  virtual OdResult bindSubentity(OdBrEntity& entity, const OdDbFullSubentPath& path) const { return eNotImplementedYet; }
  // Every face's double-sided flag: 0; 144 without a body or when the model refuses.
  virtual OdResult setFacesDoubleSided(bool doubleSided) { return eNotImplementedYet; }
  // The entity's colour stamped into every face and edge: a true colour as its index and its
  // packed value, by layer as index 256, by block as index 0, an index colour as that index;
  // another method stamps nothing. With onlyUncoloured a face or edge that has an index or a
  // true colour is left alone. False when the model refuses (the body then as it was).
  virtual bool applyEntityColorToBody(const OdCmEntityColor& color, bool onlyUncoloured) { return false; }
  // Each coloured face and edge also gets an RGB colour attribute: its true colour, else its
  // colour index through the palette, by layer the colour of the entity's layer (none for by
  // block or without a layer to ask). False when the model refuses (the body then as it was).
  virtual bool convertColorsToRgb(const OdDbEntity* entity) { return false; }

  // Selection markers: a face, edge or vertex of index i (from 1) is drawn with the marker
  // 4 x i + type (1 face, 2 edge, 3 vertex). The markers of a face (its own, then those of the
  // edges of its loops in loop order) or of an edge (its own): 189 for another type, 28 for no
  // body or an index that names nothing, 189 for a loop without a coedge.
  virtual OdResult getMarkersAtSubent(int type, OdInt64 index, OdArray<OdInt32>& markers) const
  {
    return eNotImplementedYet;
  }
  // The indices of the sub-entities of the type that the marker picks, appended: for faces and
  // an edge's marker every face the edge bounds (each once), else the one sub-entity the
  // marker names. 5 for a marker below 5 or a multiple of 4; 189 for a marker of another type
  // or an edge that bounds no face; 28 for an index that names nothing.
  virtual OdResult getSubentsAtMarker(int type, OdInt32 marker, OdArray<OdInt64>& indices) const
  {
    return eNotImplementedYet;
  }

  // Colours of faces and edges, materials and mappers of faces, by sub-entity type (1 face, 2
  // edge) and number (from 1). A colour is kept as its index and its packed colour word; a
  // face's colour goes to the edges of all its loops too. The getters: 4 when the sub-entity
  // has no colour (a true colour word first, else an index up to 256), 33 when the face has no
  // material or mapper. 5 for no body, another type or a number that names nothing; 33 when
  // the model refuses a material or mapper.
  virtual OdResult setSubentColor(int type, OdInt64 number, OdUInt32 colorWord, OdUInt16 colorIndex)
  {
    return eNotImplementedYet;
  }
  virtual OdResult getSubentColor(int type, OdInt64 number, bool& isColorWord, OdUInt32& colorWord,
                                  OdUInt16& colorIndex) const
  {
    return eNotImplementedYet;
  }
  virtual OdResult setSubentMaterial(int type, OdInt64 number, OdUInt64 materialHandle) { return eNotImplementedYet; }
  virtual OdResult getSubentMaterial(int type, OdInt64 number, OdUInt64& materialHandle) const
  {
    return eNotImplementedYet;
  }
  // The mapper: its 4x4 matrix by rows and its projection, tiling and automatic transform.
  virtual OdResult setSubentMaterialMapper(int type, OdInt64 number, const double matrix[16], OdUInt8 projection,
                                           OdUInt8 tiling, OdUInt8 autoTransform)
  {
    return eNotImplementedYet;
  }
  virtual OdResult getSubentMaterialMapper(int type, OdInt64 number, double matrix[16], OdUInt8& projection,
                                           OdUInt8& tiling, OdUInt8& autoTransform) const
  {
    return eNotImplementedYet;
  }
};
typedef OdSmartPtr<OdModelerGeometry> OdModelerGeometryPtr;
