// OdGsExtAccum: the extents accumulator of the graphics system. A conveyor stage that measures
// everything it receives through the graphics interface's accumulator and, while asked to,
// remembers the largest lineweight the geometry was drawn with. OdGsConveyorNodeBase is the
// stage frame it is built on: several sources, one destination.
#pragma once
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/nodes/OdGiExtAccum.h"

// A stage's input and output sides over the conveyor's wiring: sources feed optionalGeometry(),
// or the destination when a stage has none of its own; a removed source draws into nothing.
class OdGsConveyorNodeBase : public OdGiConveyorNodeWiring
{
public:
  virtual OdGiConveyorGeometry* optionalGeometry() = 0;

protected:
  OdGiConveyorGeometry* inputGeometry() override { return optionalGeometry(); }
};

class OdGsExtAccum : public OdGiExtAccum, public OdGsConveyorNodeBase, public OdGiConveyorGeometry
{
public:
  KIT_RX_DECLARE(OdGsExtAccum);
  // OdError eNotInitializedYet when the graphics interface's accumulator is not registered.
  OdGsExtAccum();
  ~OdGsExtAccum() override;

  OdGiConveyorInput& input() override { return *this; }
  OdGiConveyorOutput& output() override { return *this; }
  void setDrawContext(OdGiConveyorContext* drawContext) override;
  void setDeviation(const OdGiDeviation* deviation) override;
  void setDeviation(const OdGeDoubleArray& deviations) override;
  OdGiConveyorGeometry& geometry() override { return *this; }
  bool getExtents(OdGeExtents3d& extents) const override;
  // Starts a new accumulation: the largest lineweight goes back to none.
  void setExtents(const OdGeExtents3d& extents) override;
  void addExtents(const OdGeExtents3d& extents) override;
  // On: the lineweights of what is drawn are tracked.
  void setLineweightTracking(bool on) { m_tracking = on; }
  OdGiConveyorGeometry* optionalGeometry() override { return this; }

  // 1 to 23 for the standard lineweights, 0 when none was drawn.
  int maxLineweightIndex() const { return m_maxIndex; }
  // Carries a lineweight index over a new accumulation: the largest stays the larger of the two.
  void keepLineweightIndex(int index) { m_maxIndex = index > m_maxIndex ? index : m_maxIndex; }
  // In hundredths of a millimetre; 0 for none.
  int maxLineweight() const;
  // The index of a lineweight: 1 to 23 for the standard ones, 0 for any other.
  static int lineweightIndex(int lineweight);
  static int lineweightOfIndex(int index);

  // The geometry side: measured, lineweights tracked for what has a width on the device.
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                 OdUInt32 endIndex) override;
  void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                    const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) override;
  void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override;
  void emitXline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void emitRay(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                 const OdGiVertexData* vertexData) override;
  void emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                               const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion) override;
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override;
  void emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                            const OdGePoint3d& thirdPoint, OdGiArcType arcType, const OdGeVector3d* extrusion) override;
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override;
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override;
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                const OdGeVector3d* extrusion) override;
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override;
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion) override;
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override;
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override;

private:
  void track();

  OdGiExtAccumPtr m_pInner;
  bool m_tracking = false;
  int m_maxIndex = 0;
  OdGiConveyorContext* m_pDrawContext = nullptr;
};
typedef OdSmartPtr<OdGsExtAccum> OdGsExtAccumPtr;
