// OdDbHatch: the entity that fills a planar area bounded by loops with a pattern, a solid fill or a gradient.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGeVector3d.h"
#include "geometry/OdHatchPatternLine.h"
#include "runtime/OdString.h"

class OdCmColor;
class OdGePlane;
class OdGeCurve2d;
class OdGeEntity2d;
class OdGePoint2d;

class OdDbHatch : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbHatch);

  // The bits of a boundary loop's type word (DXF 92).
  enum HatchLoopType : OdInt32
  {
    kDefault = 0,
    kExternal = 0x1,
    kPolyline = 0x2,  // the loop is one polyline (its vertices), else a list of edges
    kDerived = 0x4,
    kTextbox = 0x8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100
  };
  // The kind of one edge of a loop that is not a polyline (DXF 72).
  enum HatchEdgeType
  {
    kLine = 1,
    kCirArc = 2,
    kEllArc = 3,
    kSpline = 4
  };
  enum GradientPatternType
  {
    kPreDefinedGradient = 0,
    kUserDefinedGradient = 1
  };
  enum HatchPatternType
  {
    kUserDefined = 0,
    kPreDefined = 1,
    kCustomDefined = 2
  };
  enum HatchStyle
  {
    kNormal = 0,
    kOuter = 1,
    kIgnore = 2
  };
  enum HatchObjectType
  {
    kHatchObject = 0,
    kGradientObject = 1
  };

  // The plane: its normal and its distance from the origin along it. setNormal takes a unit
  // vector (OdError eInvalidInput for a zero one).
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  double elevation() const;
  void setElevation(double elevation);
  // The loops follow their boundary objects. Clearing the flag removes the hatch from the
  // boundary objects' persistent reactors and the boundary ids from the loops.
  bool associative() const;
  void setAssociative(bool associative);
  bool isSolidFill() const;
  // isGradient: the fill is a gradient (hatch object type 1); isHatch: it is not.
  bool isGradient() const;
  bool isHatch() const;
  HatchObjectType hatchObjectType() const;
  // 1: a gradient, solid fill of the predefined pattern "SOLID"; 0 clears the gradient flag.
  void setHatchObjectType(HatchObjectType type);
  HatchStyle hatchStyle() const;
  void setHatchStyle(HatchStyle style);
  double pixelSize() const;
  void setPixelSize(double size);

  // The pattern as filed: type, name ("SOLID" for a solid fill), angle (radians), scale (the
  // line spacing of a user-defined pattern) and the doubled flag of a user-defined pattern.
  HatchPatternType patternType() const;
  OdString patternName() const;
  double patternAngle() const;
  double patternScale() const;
  double patternSpace() const;
  bool patternDouble() const;
  // Sets the pattern: a name ending in ",_I" or ",_O" loses the suffix and sets the style
  // ignore or outer; "SOLID" (any letter case, "_" before it allowed) makes a solid fill
  // (OdError eInvalidInput unless predefined). The lines of a predefined or custom pattern
  // come from the host's pattern manager (eNoDatabase outside a database); no line gives
  // eBadNameForHatchPattern, with the new type and name kept.
  void setPattern(HatchPatternType type, const OdString& name);
  // Each rebuilds the pattern lines; eNotApplicable for a solid fill (setPatternSpace:
  // eInvalidInput), setPatternDouble also eInvalidInput unless user-defined. A scale of 0
  // leaves no lines.
  void setPatternAngle(double angle);
  void setPatternScale(double scale);
  void setPatternSpace(double space);
  void setPatternDouble(bool isDouble);
  // The pattern lines placed in the plane (rotated, scaled, moved to the origin point): their
  // number (0 for a solid fill) and one of them (eNotApplicable for a solid fill,
  // eInvalidIndex outside them).
  int numPatternDefinitions() const;
  void getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                              double& offsetY, OdArray<double>& dashes) const;
  OdArray<OdHatchPatternLine> getPatternLines() const;
  // The pattern lines with the placement undone (origin point, pattern angle and scale).
  OdArray<OdHatchPatternLine> getPatternLinesInPatternSpace() const;
  // Sets the pattern as setPattern parses it, with the angle, the scale and the lines given in
  // the pattern's own frame, placed at the origin; no pattern manager is asked.
  void setPatternDefinition(HatchPatternType type, const OdString& name, double angle, double scale,
                            const OdArray<OdHatchPatternLine>& lines, const OdGePoint2d& origin);
  // The pattern origin: the first point of the "ACAD" extended data, else (0, 0). Setting it
  // replaces all "ACAD" data of the hatch.
  OdGePoint2d originPoint() const;
  void setOriginPoint(const OdGePoint2d& origin);

  // The loops. Indices out of range give eInvalidIndex; an edge query of a polyline loop, or a
  // vertex query of an edge loop, eNotApplicable.
  int numLoops() const;
  OdInt32 loopTypeAt(int index) const;
  // The loop's edges; they stay owned by the hatch.
  OdResult getLoopAt(int index, OdArray<OdGeCurve2d*>& edges) const;
  OdResult getLoopAt(int index, OdArray<OdGePoint2d>& vertices, OdArray<double>& bulges) const;
  // An edge loop: the hatch takes over the edges (eNotApplicable with the polyline bit). A
  // solid fill first chains them into a closed loop; edges that do not close give
  // eInvalidInput and stay the caller's.
  OdResult appendLoop(OdInt32 loopType, const OdArray<OdGeCurve2d*>& edges);
  // A polyline loop, closed (eNotApplicable without the polyline bit, eInvalidIndex without a
  // vertex); a last vertex that repeats the first is dropped.
  OdResult appendLoop(OdInt32 loopType, const OdArray<OdGePoint2d>& vertices, const OdArray<double>& bulges);
  // An edge loop of the boundary objects' curves in the hatch plane: lines, arcs, circles,
  // ellipses, splines, polylines, boxes about texts, viewports, images, faces, OLE frames and
  // block references (with their attributes' boxes); any other entity by its explosion. A
  // text first gives the loop the text-box bit. Chained for a solid fill. An associative
  // hatch keeps the ids, and a hatch in a database becomes each object's persistent reactor.
  // No id adds nothing; eInvalidInput when no edge results or the edges do not close for a
  // solid fill, eDegenerateGeometry for a polyline without vertices, eNotThatKindOfClass for
  // an object that is not an entity, an id that does not open its open error.
  OdResult appendLoop(OdInt32 loopType, const OdDbObjectIdArray& ids);
  // The same three forms at a loop index from 0 to numLoops (eInvalidIndex otherwise).
  OdResult insertLoopAt(int index, OdInt32 loopType, const OdArray<OdGeCurve2d*>& edges);
  OdResult insertLoopAt(int index, OdInt32 loopType, const OdArray<OdGePoint2d>& vertices, const OdArray<double>& bulges);
  OdResult insertLoopAt(int index, OdInt32 loopType, const OdDbObjectIdArray& ids);
  // Replaces the loop's boundary ids; a hatch in a database becomes each object's persistent
  // reactor (eInvalidIndex outside the loops).
  OdResult setAssocObjIdsAt(int index, const OdDbObjectIdArray& ids);
  OdResult removeLoopAt(int index);
  OdResult getAssocObjIdsAt(int index, OdArray<OdDbObjectId>& ids) const;
  void getAssocObjIds(OdArray<OdDbObjectId>& ids) const;

  // Seed points in plane coordinates.
  int numSeedPoints() const;
  OdResult getSeedPointAt(int index, OdGePoint2d& point) const;
  OdResult setSeedPointAt(int index, const OdGePoint2d& point);
  void appendSeedPoint(const OdGePoint2d& point);
  OdResult removeSeedPointAt(int index);

  // The gradient's name, angle (the pattern angle's field), shift, tint, one-colour mode and
  // colours with their positions (eNotApplicable unless a gradient).
  OdString gradientName() const;
  double gradientAngle() const;
  double gradientShift() const;
  double getShadeTintValue() const;
  bool getGradientOneColorMode() const;
  OdResult getGradientColors(OdArray<OdCmColor>& colors, OdArray<double>& values) const;
  // The gradient setters: eNotApplicable unless a gradient. setGradient keeps the name only.
  // setGradientColors takes two colours at the positions 0 and 1 (eInvalidInput otherwise,
  // eNotImplementedYet for more than two).
  void setGradient(GradientPatternType type, const OdString& name);
  void setGradientAngle(double angle);
  void setGradientShift(double shift);
  void setShadeTintValue(double tint);
  void setGradientOneColorMode(bool oneColorMode);
  void setGradientColors(unsigned count, const OdCmColor* colors, const double* values);
  // The true colour between the first two colours at a position in [0, 1] (eInvalidInput
  // outside, eInvalidIndex with fewer than two colours, eNotApplicable unless a gradient).
  void evaluateGradientColorAt(double position, OdCmColor& color) const;
  // The drawing's kind of the gradient name: 1 spherical, 2 hemispherical, 3 curved, 4 linear,
  // 5 cylinder, else 0; inverted for an "INV" prefix.
  void gradientKind(int& kind, bool& inverted) const;
  // The background colour in the "HATCHBACKGROUNDCOLOR" extended data (method none without).
  OdCmColor backgroundColor() const;
  void setBackgroundColor(const OdCmColor& color);

  // The pattern's dashes over the loops (plane coordinates), evaluated when the cache is not
  // current: their number (0 for a solid fill) and one of them (OdError eInvalidInput for a
  // solid fill, eInvalidIndex outside the dashes).
  int numHatchLines() const;
  void getHatchLineDataAt(int index, OdGePoint2d& start, OdGePoint2d& end) const;
  // The same queries by their other names, and all the dashes at once (starts and ends index
  // for index; OdError eInvalidInput for a solid fill).
  int hatchLineCount() const { return numHatchLines(); }
  void hatchLineAt(int index, OdGePoint2d& start, OdGePoint2d& end) const { getHatchLineDataAt(index, start, end); }
  void hatchLines(OdArray<OdGePoint2d>& starts, OdArray<OdGePoint2d>& ends) const;
  // Evaluates the dashes now, with the dash limit when the argument is set, else without one;
  // eHatchIsTooDenseIgnoring (nothing kept) when the limit is passed.
  OdResult evaluateHatch(bool underEstimateNumLines = false);

  // The fill's triangles as a shell, or one two-point polyline per dash with the selection
  // markers 1 to n, in the hatch plane; for extents the loops. Nothing with FILLMODE off.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // A solid fill: one solid per face of the fill (three or four corners, in the hatch plane
  // with its normal); a pattern: its dashes as lines. eCanNotExplodeEntity when nothing is made.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // The dashes are the hatch's edge sub-entities: marker and index i (1 to the number of
  // dashes) name dash i - 1. A solid fill has none (eInvalidInput); another type is
  // eWrongSubentityType, an index outside the dashes eInvalidIndex. The sub-entity is a new
  // line along the dash, in world coordinates.
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  OdDbEntityPtr subSubentPtr(const OdDbFullSubentPath& subPath) const override;

  // The filled area: polyline and edge loops added, outermost ones subtracted; the loops a
  // solid fill leaves out and text islands do not count. Returns eOk.
  OdResult getArea(double& area) const;
  // eCannotTransformByNonUniformScalingMatrix for a matrix that does not scale uniformly or
  // skews; otherwise plane, loops, pattern and seed points follow the matrix.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A transformed clone, for any matrix: under one that is no similarity, polyline loops with
  // bulges become edges, and circular arcs elliptical arcs.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;

  // The entity's audit, then the hatch's: boundary ids whose objects do not open, are hatches
  // or do not notify the hatch are reported and, when fixing, taken out; an associative flag
  // left without boundary ids is cleared; a pattern without lines, or no loop at all, erases the
  // hatch; the first of two consecutive equal vertices of a polyline loop goes with its bulge.
  void audit(OdDbAuditInfo* info) override;

  // A new associative hatch closed for the first time becomes the persistent reactor of its
  // boundary objects; one that cannot be opened makes it non-associative, without boundary ids.
  void subClose() override;
  // A copy of an associative hatch stays associative only when every boundary object was copied
  // with it; otherwise the copied boundaries stop notifying it and its loops lose their ids.
  void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping) override;
  // A boundary object's changed graphics go to the hatch's evaluation watcher (none is attached
  // to the hatch class, so nothing follows), unless the drawing is loading or skips reactor
  // updates, or the boundary is being undone.
  void modifiedGraphics(const OdDbObject* object) override;

  // The entity plane through normal times elevation; planarity "planar".
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  ODDB_DECLARE_FILING;

  // Always planar.
  bool isPlanar() const override;

  // The object that stands for the hatch in a file of the version, or null when the hatch is
  // filed itself (21 and newer; below 2004 a gradient then goes into its round-trip record).
  // The save's preparation gives the returned reference the hatch's identity. replaceId is
  // always null and exchangeXData false.
  OdDbObjectPtr decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) override;

  // Always kPreDefinedGradient; 61 unless read-enabled.
  GradientPatternType gradientType() const;
  // The gradient's weight at a point of the box [min, max] (plane coordinates) for a gradient
  // kind 1 to 5, with the hatch's gradient angle and shift: in [0, 1], 1 - value when
  // inverted. The fill colour lies at that weight between the gradient's two colours.
  // OdError eInvalidInput for another kind; eNotOpenedForRead unless read-enabled.
  double gradientValue(const OdGePoint2d& min, const OdGePoint2d& max, const OdGePoint2d& point, int kind,
                       bool inverted) const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbHatch(OdDbObjectImpl* impl);
  ~OdDbHatch() override;
  template <class, class>
  friend class OdObjectWithImpl;

private:
  // The transformation of plane, loops, pattern, seed points and extended data, for any matrix.
  void transformAny(const OdGeMatrix3d& xform);
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;

// The 2D edges (new curves the caller owns, appended) of an entity's curves in the plane of
// the normal at the elevation; eDegenerateGeometry for a polyline without vertices.
OdResult odDbHatchEntityToEdges(const OdDbEntity* entity, const OdGeVector3d& normal, double elevation,
                                OdArray<OdGeCurve2d*>& edges);
// Orders and turns the edges into one closed chain (tolerance 1e-6 of the size of their end
// points' box); eInvalidInput when they do not close.
OdResult odDbHatchChainEdges(OdArray<OdGeCurve2d*>& edges);

// The edge type (OdDbHatch::HatchEdgeType) of a boundary curve: line segments, circular and
// elliptical arcs and NURBS curves have one; -1 for any other curve.
int odDbHatchEdgeType(const OdGeEntity2d& curve);

// The kind of a gradient name as gradientKind gives it.
void odDbHatchGradientKind(const OdString& gradientName, int& kind, bool& inverted);

// The gradient weight of gradientValue for a box, a point, a kind 1 to 5, an angle (radians)
// and a shift; OdError eInvalidInput for another kind. A degenerate box still gives a value in [0, 1].
double odDbHatchGradientValue(const OdGePoint2d& min, const OdGePoint2d& max, const OdGePoint2d& point, int kind,
                              bool inverted, double angle, double shift);
