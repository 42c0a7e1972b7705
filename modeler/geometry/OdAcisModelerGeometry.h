// OdAcisModelerGeometry: the modeler body of the module "ModelerGeometry": one ACIS data set
// read into the ACIS model, written in the version and format each file asks.
#pragma once
#include "database/modeler/OdModelerGeometry.h"
#include <memory>
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/mesh/wrRenderParams.h"

class OdBrepRenderer;

class OdAcisModelerGeometry : public OdModelerGeometry
{
public:
  // Reads the data set; false with the reason when it does not read or holds two bodies.
  bool read(const std::string& data, std::string& reason);

  int acisVersion() const override;
  bool writeAcis(OdUInt32 word, std::string& out, std::string& reason) const override;
  int edges(OdArray<OdModelerEdge>& out) const override;
  // Through each edge's curve of the B-rep interfaces.
  bool edgeCurves(std::vector<std::shared_ptr<OdGeCurve3d>>& curves) const override;
  // Through the B-rep renderer; false when the renderer does not draw the mode or the model
  // failed on the way (what was drawn before stays).
  bool draw(OdGiCommonDraw* context, unsigned mode, const OdInt32* isolinePair = nullptr) const override;
  // Through the B-rep renderer's silhouettes of its cached meshes.
  bool drawSilhouettes(OdGiViewportDraw* context) const override;
  // With the settings' FACETRES switch on, the normal tolerance of every body's meshes becomes
  // 12.342 - 8.8289 log10(facetRes) degrees, and this body's cached meshes are dropped when it
  // changed.
  bool setFacetRes(double facetRes) override;
  int bodyKind() const override;
  // Through the model's face copy; a copy that does not write fails with 144.
  OdResult explodeFaces(std::vector<OdModelerFacePart>& parts, std::string& reason) const override;
  OdResult subentity(int type, OdInt64 number, OdModelerFacePart& face, OdModelerEdge& edge,
                     OdGePoint3d& point) const override;
  // Green's sums over the loops of each planar face in its plane (a face's holes run against
  // its outer loop), scaled by the body's transform. A body with a curved face: the area of the
  // mesher's mesh of its faces (neighbouring normals at most 2 degrees apart: within about
  // 0.05 % of the faces' area, a little small on convex faces); 3 when a face does not mesh.
  OdResult getArea(double& area) const override;
  OdResult getPerimeter(double& perimeter) const override;
  OdResult getPlane(OdGePoint3d& origin, OdGeVector3d& normal) const override;
  // The matrix composed with the body's transform record; 144 for a body whose records do not
  // go to SAT text (the body then unchanged).
  OdResult transformBy(const OdGeMatrix3d& matrix, std::string& reason) override;

  // Regions of planar faces in one plane bounded by straight edges and arcs (and by elliptical
  // and clamped spline edges that keep clear of the other region's edges: kept or dropped
  // whole), and solids of
  // planar faces bounded by straight edges (the result's faces joined plane by plane); 3 for
  // other bodies, 144 when the result cannot be made (the body then unchanged).
  OdResult booleanOperation(int operation, const OdModelerGeometry* other, std::string& reason) override;
  // Solids of planar faces bounded by straight edges: they interfere when their intersection
  // has a volume (not when they only touch). Solids whose boxes lie apart do not interfere,
  // whatever their faces; 3 for other solids and other bodies.
  OdResult checkInterference(const OdModelerGeometry* other, bool makeCommon, bool& interfere,
                             OdModelerGeometryPtr& common, std::string& reason) const override;
  bool isEmpty() const override;
  // The divergence theorem over the faces: exactly for planes bounded by lines and arcs, whole
  // spheres and tori, cylinders and cones between circles; else over the faces as polygons,
  // curved faces over their mesh (within about 0.05 %); 3 when a face does not mesh.
  OdResult getMassProp(MassProperties& properties) const override;
  // Green's theorem over each face's loops in the frame's coordinates.
  OdResult getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                       AreaProperties& properties) const override;

  // One body per lump through the model's lump copy (none for a body of one lump); this body
  // unchanged. 144 when a copy does not read.
  OdResult separateBody(OdArray<OdSmartPtr<OdModelerGeometry>>& parts) override;

  // Through the model's primitive builders (144 when the model refuses the sizes, with the
  // body unchanged); no pyramid is made (3).
  OdResult createBox(double xLength, double yLength, double zLength) override;
  OdResult createSphere(double radius) override;
  OdResult createWedge(double xLength, double yLength, double zLength) override;
  OdResult createTorus(double majorRadius, double minorRadius) override;
  OdResult createFrustum(double height, double xRadius, double yRadius, double topXRadius) override;
  // A line, an arc or a circle swept along the vector (odModelerExtrudedSheetSat); the body
  // unchanged on failure.
  OdResult createExtrudedSheet(const OdDbEntity* profile, const OdGeVector3d& sweep) override;
  // The profiles and paths that sweep takes (odModelerSweepProfileCheck, odModelerSweepPathCheck).
  OdResult checkSweepProfile(OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point, OdGeVector3d& normal,
                             bool& closed, double& approxArcLength, bool displayErrorMessages) const override;
  OdResult checkSweepPath(OdDbEntity* path, bool displayErrorMessages) const override;

  // Through the ACIS model's attribute edits and header; the traversal root and the renderer
  // start again on the records after an edit.
  bool removeColorAttributes() override;
  bool removeMaterialAttributes() override;
  bool removeMapperAttributes() override;
  bool hasTrueColorAttributes() const override;
  bool setUnitsScale(double scale) override;
  bool getUnitsScale(double& scale) const override;
  bool getTransformation(OdGeMatrix3d& matrix) const override;
  OdResult getRegionPlane(OdGePlane& plane) const override;
  OdResult clear() override;
  bool bindBrep(OdBrBrep& brep) const override;
  OdResult setFacesDoubleSided(bool doubleSided) override;
  bool applyEntityColorToBody(const OdCmEntityColor& color, bool onlyUncoloured) override;
  bool convertColorsToRgb(const OdDbEntity* entity) override;

  // Through the B-rep traversers: the numbers the model gives faces and edges are those the
  // renderer marks them with.
  OdResult getMarkersAtSubent(int type, OdInt64 index, OdArray<OdInt32>& markers) const override;
  OdResult getSubentsAtMarker(int type, OdInt32 marker, OdArray<OdInt64>& indices) const override;
  OdResult bindSubentity(OdBrEntity& entity, const OdDbFullSubentPath& path) const override;

  // Per-face and per-edge attributes: colour index and true colour attributes, a face's
  // material (its handle in two halves) and mapper attributes.
  OdResult setSubentColor(int type, OdInt64 number, OdUInt32 colorWord, OdUInt16 colorIndex) override;
  OdResult getSubentColor(int type, OdInt64 number, bool& isColorWord, OdUInt32& colorWord,
                          OdUInt16& colorIndex) const override;
  OdResult setSubentMaterial(int type, OdInt64 number, OdUInt64 materialHandle) override;
  OdResult getSubentMaterial(int type, OdInt64 number, OdUInt64& materialHandle) const override;
  OdResult setSubentMaterialMapper(int type, OdInt64 number, const double matrix[16], OdUInt8 projection,
                                   OdUInt8 tiling, OdUInt8 autoTransform) override;
  OdResult getSubentMaterialMapper(int type, OdInt64 number, double matrix[16], OdUInt8& projection,
                                   OdUInt8& tiling, OdUInt8& autoTransform) const override;

  const ACIS::File& file() const { return m_file; }

  OdAcisModelerGeometry();
  ~OdAcisModelerGeometry() override;

private:
  // The area of the mesh of every face.
  OdResult meshArea(double& area) const;
  // The body emptied.
  void clearBody();
  // The boundary of the union, intersection or difference of two solids of planar faces
  // (empty when it holds no volume): 3 for other bodies, 144 when the partition fails.
  OdResult solidBoolean(int operation, const OdAcisModelerGeometry& other, std::vector<struct OdPolyPolygon>& result,
                        std::string& reason) const;
  // The body replaced by the solid the polygons bound (emptied for none); 144 when they make
  // no solid (the body then unchanged).
  OdResult replaceBySolid(const std::vector<struct OdPolyPolygon>& boundary, std::string& reason);
  // How this solid and the other lie, where their shapes tell it exactly (a ball against a ball,
  // a ball or a round frustum, cylinder or cone against a solid of planes): 1 apart (touching included), 2 this within the other, 3 the other
  // within this, 4 overlapping; 0 when not told.
  int shapeRelation(const OdAcisModelerGeometry& other) const;
  // This solid of planes less the round cylinder where it runs through from one face to another
  // across its axis; false, the body unchanged, for another case (reason set only when the
  // result made does not read).
  bool boreThrough(const OdAcisModelerGeometry& cylinder, std::string& reason);
  // This body joined with the other's (solids apart) into one body of both's lumps: false with
  // the reason, the body unchanged, when they lie under different placements or their records
  // do not join.
  bool joinApart(const OdAcisModelerGeometry& other, std::string& reason);
  // The body replaced by a copy of the other's; false (this unchanged) when it has no SAT form.
  bool copyBody(const OdAcisModelerGeometry& other, std::string& reason);
  // The area properties from the area integrals in the frame (extents already set).
  OdResult finishAreaProp(const struct OdPlanarMoments& total, AreaProperties& properties) const;
  // Reads the records of the SAT text in place of the body's (the body unchanged when they do
  // not read), and starts the traversal root and the renderer on them.
  bool replaceRecords(const std::string& sat, std::string& reason);
  // The body replaced by what build makes in an empty model.
  template <class Build>
  OdResult replaceByPrimitive(Build build);
  // Hands the module's settings as they are now to the renderer (draws and silhouettes alike).
  void applyRenderSettings() const;
  // The traversal root and a new renderer on the records after an attribute edit.
  void restartOnEditedRecords();

  ACIS::File m_file;
  OdBrBrep m_brep;                             // on m_file
  std::unique_ptr<OdBrepRenderer> m_renderer;  // draws m_brep
  mutable wrRenderParams m_params;             // the module's settings as of the last draw
};
