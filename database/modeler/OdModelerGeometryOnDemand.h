// OdModelerGeometryOnDemand: a placeholder body that stands in its owner's body field until a
// body is needed: the first operation that needs one has the solid modeler make the body from
// the kept ACIS bytes, puts it into the owner's field in this object's place and hands the
// operation on to it. Bodies read and saved unchanged never reach the modeler.
#pragma once
#include "database/modeler/OdDummyModelerGeometry.h"

class OdModelerGeometryOnDemand : public OdDummyModelerGeometry
{
public:
  KIT_RX_DECLARE(OdModelerGeometryOnDemand);

  // The owner's body field this object stands in (null: none; a body made is then only
  // handed out).
  void setOwnerSlot(OdModelerGeometryPtr* slot) { m_ownerSlot = slot; }
  OdModelerGeometryPtr* ownerSlot() const { return m_ownerSlot; }
  // The flag of the last read (the body is made with it).
  bool modelerFlag() const { return m_modelerFlag; }

  // The placeholder's read with the flag kept; SAB without its end marker is handed to the
  // modeler from where the read began (OdError eObjectImproperlyRead when it makes no body).
  OdResult in(OdStreamBuf* stream, OdInt32* typeVersion, bool flag) override;
  // The kept bytes when the word asks for their form and version with the read's flag; else
  // the body made by the modeler writes (the kept bytes when none can be made).
  OdResult out(OdStreamBuf* stream, OdInt32 typeVersion, bool flag) const override;
  // Makes the body now (see the class comment); nothing when none can be made.
  void loadNow();

  // The kept version, without the modeler.
  int acisVersion() const override;
  // The kept bytes when the word asks for them; else those the modeler's body writes.
  bool writeAcis(OdUInt32 word, std::string& out, std::string& reason) const override;
  // eNotImplementedYet without making the body: emptying a body not yet made is left alone.
  OdResult clear() override;

  // Every other operation: the modeler's body made from the kept bytes answers it; without one,
  // the placeholder's answer.
  int edges(OdArray<OdModelerEdge>& out) const override;
  bool edgeCurves(std::vector<std::shared_ptr<OdGeCurve3d>>& curves) const override;
  bool draw(OdGiCommonDraw* context, unsigned mode, const OdInt32* isolinePair = nullptr) const override;
  bool drawSilhouettes(OdGiViewportDraw* context) const override;
  bool setFacetRes(double facetRes) override;
  int bodyKind() const override;
  OdResult explodeFaces(std::vector<OdModelerFacePart>& parts, std::string& reason) const override;
  OdResult subentity(int type, OdInt64 number, OdModelerFacePart& face, OdModelerEdge& edge, OdGePoint3d& point) const override;
  OdResult getArea(double& area) const override;
  OdResult getPerimeter(double& perimeter) const override;
  OdResult getPlane(OdGePoint3d& origin, OdGeVector3d& normal) const override;
  OdResult booleanOperation(int operation, const OdModelerGeometry* other, std::string& reason) override;
  OdResult checkInterference(const OdModelerGeometry* other, bool makeCommon, bool& interfere, OdSmartPtr<OdModelerGeometry>& common, std::string& reason) const override;
  bool isEmpty() const override;
  OdResult getMassProp(MassProperties& properties) const override;
  OdResult getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, AreaProperties& properties) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix, std::string& reason) override;
  bool extrudeRegion(const OdDbEntity* region, double height, double taperAngle) override;
  bool revolveRegion(const OdDbEntity* region, const OdGePoint3d& axisPoint, const OdGeVector3d& axisDirection, double angle) override;
  OdResult extrudeRegionAlongPath(const OdDbEntity* region, const OdDbEntity* path, double taperAngle) override;
  OdResult createExtrudedSolid(const OdDbEntity* profile, const OdGeVector3d& direction, const SweepOptionsRecord& options) override;
  OdResult createExtrudedSheet(const OdDbEntity* profile, const OdGeVector3d& sweep) override;
  OdResult createRevolvedSheet(const OdDbEntity* profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec, double revolveAngle, double startAngle, const OdDbRevolveOptions& options) override;
  OdResult createSweptSheet(const OdDbEntity* profile, const OdDbEntity* path, const SweepOptionsRecord& options) override;
  OdResult intersectWithPlane(const OdDbEntity* entity, int intType, const OdGePlane& projPlane, OdArray<OdGePoint3d>& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const override;
  OdResult intersectWithEntity(const OdDbEntity* entity, int intType, OdArray<OdGePoint3d>& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const override;
  OdResult imprintEntity(const OdDbEntity* entity) override;
  OdResult queryProperty(OdRxObjectPtr& property) const override;
  OdResult queryRelation(const OdModelerGeometry* other, OdInt32& relation) const override;
  OdUInt64 pairValue(OdInt32 query) const override;
  OdInt32 flagValue(OdInt32 query) const override;
  OdResult editEdges(const OdArray<OdInt64>& edges, const OdArray<const OdDbEntity*>& curves, bool extend, double tolerance) override;
  OdResult cleanBody() override;
  OdResult offsetBody(double distance) override;
  OdResult separateBody(OdArray<OdSmartPtr<OdModelerGeometry>>& parts) override;
  OdResult createBox(double xLength, double yLength, double zLength) override;
  OdResult createSphere(double radius) override;
  OdResult createWedge(double xLength, double yLength, double zLength) override;
  OdResult createTorus(double majorRadius, double minorRadius) override;
  OdResult createFrustum(double height, double xRadius, double yRadius, double topXRadius) override;
  OdResult createPyramid(double height, int sides, double radius, double topRadius) override;
  OdResult checkCrossSectionCurves(const OdArray<OdDbEntity*>& crossSections, bool& allOpen, bool& allClosed, bool& allPlanar, bool displayErrorMessages) const override;
  OdResult checkGuideCurves(const OdArray<OdDbEntity*>& guides, bool displayErrorMessages) const override;
  OdResult checkPathCurve(OdDbEntity* path, bool displayErrorMessages) const override;
  OdResult checkSweepProfile(OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point, OdGeVector3d& normal, bool& closed, double& approxArcLength, bool displayErrorMessages) const override;
  OdResult checkSweepPath(OdDbEntity* path, bool displayErrorMessages) const override;
  bool removeColorAttributes() override;
  bool removeMaterialAttributes() override;
  bool removeMapperAttributes() override;
  bool hasTrueColorAttributes() const override;
  bool setUnitsScale(double scale) override;
  bool getUnitsScale(double& scale) const override;
  bool getTransformation(OdGeMatrix3d& matrix) const override;
  OdResult getRegionPlane(OdGePlane& plane) const override;
  bool bindBrep(OdBrBrep& brep) const override;
  OdResult bindSubentity(OdBrEntity& entity, const OdDbFullSubentPath& path) const override;
  OdResult setFacesDoubleSided(bool doubleSided) override;
  bool applyEntityColorToBody(const OdCmEntityColor& color, bool onlyUncoloured) override;
  bool convertColorsToRgb(const OdDbEntity* entity) override;
  OdResult getMarkersAtSubent(int type, OdInt64 index, OdArray<OdInt32>& markers) const override;
  OdResult getSubentsAtMarker(int type, OdInt32 marker, OdArray<OdInt64>& indices) const override;
  OdResult setSubentColor(int type, OdInt64 number, OdUInt32 colorWord, OdUInt16 colorIndex) override;
  OdResult getSubentColor(int type, OdInt64 number, bool& isColorWord, OdUInt32& colorWord, OdUInt16& colorIndex) const override;
  OdResult setSubentMaterial(int type, OdInt64 number, OdUInt64 materialHandle) override;
  OdResult getSubentMaterial(int type, OdInt64 number, OdUInt64& materialHandle) const override;
  OdResult setSubentMaterialMapper(int type, OdInt64 number, const double matrix[16], OdUInt8 projection, OdUInt8 tiling, OdUInt8 autoTransform) override;
  OdResult getSubentMaterialMapper(int type, OdInt64 number, double matrix[16], OdUInt8& projection, OdUInt8& tiling, OdUInt8& autoTransform) const override;

protected:
  OdModelerGeometryOnDemand() = default;
  ~OdModelerGeometryOnDemand() override = default;

private:
  // The body made from the kept bytes, put into the owner's field; null when none can be made
  // (nothing changed). Made again on each call: a caller that still holds this object after
  // the owner's field took the body gets a fresh one.
  OdModelerGeometryPtr load() const;
  // A reference to this object for the length of an operation: putting the body into the
  // owner's field may release the field's reference to it.
  OdRxObjectPtr hold() const;

  OdModelerGeometryPtr* m_ownerSlot = nullptr;  // the owner's field; not owned
  mutable bool m_modelerFlag = false;
};
typedef OdSmartPtr<OdModelerGeometryOnDemand> OdModelerGeometryOnDemandPtr;

// A new on-demand body bound to the owner's field, its flag set; OdError eNotInitializedYet when
// the class is not registered.
OdModelerGeometryPtr odCreateModelerGeometryOnDemand(OdModelerGeometryPtr* ownerSlot);
