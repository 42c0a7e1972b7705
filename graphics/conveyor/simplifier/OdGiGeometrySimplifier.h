// OdGiGeometrySimplifier: the conveyor terminal that breaks every primitive down into polylines,
// polygons and triangles. Derived classes override the primitives they handle natively and the
// final outputs: polylineOut, and at least one of triangleOut and polygonOut (the defaults hand a
// triangle to polygonOut, and polygonOut hands a polygon back to emitShell).
#pragma once
#include <memory>
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiTypes.h"

class OdGeCircArc3d;
class OdGiContext;
class OdGiConveyorContext;
class OdGiDeviation;
class OdGiSubEntityTraits;

class OdGiGeometrySimplifier : public OdGiConveyorGeometry
{
public:
  OdGiGeometrySimplifier();
  ~OdGiGeometrySimplifier() override;
  OdGiGeometrySimplifier(const OdGiGeometrySimplifier&) = delete;
  OdGiGeometrySimplifier& operator=(const OdGiGeometrySimplifier&) = delete;

  // Binds the context (null unbinds) and reads the traits interface and render mode from it.
  virtual void setDrawContext(OdGiConveyorContext* drawContext);
  OdGiConveyorContext* drawContext() const { return m_pDrawCtx; }
  // Tessellation tolerances come from the source first, else from the values (one per
  // OdGiDeviationType; five zeros at construction).
  void setDeviation(const OdGiDeviation* deviation) { m_pDeviation = deviation; }
  void setDeviation(const OdGeDoubleArray& deviations);
  // OdError_InvalidIndex for a kind beyond the values when no source is set.
  double deviationFor(OdGiDeviationType type, const OdGePoint3d& point) const;
  // Render modes are those of OdGiRenderMode.
  OdInt32 renderMode() const { return m_renderMode; }
  // The mode in which shells and meshes are filled and outlined, until the next setDrawContext
  // (which takes the view's).
  void setRenderMode(OdInt32 mode) { m_renderMode = mode; }
  void setVertexData(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGiVertexData* vertexData = nullptr);

  // Whether faces are filled; drawEdges and secondaryFill are set too.
  bool faceFillMode(bool& drawEdges, bool& secondaryFill) const;
  bool fillsClosedCurves() const;

  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                 OdUInt32 endIndex) override;
  void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                    const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) override;
  void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override;
  void emitXline(const OdGePoint3d&, const OdGePoint3d&) override {}
  void emitRay(const OdGePoint3d&, const OdGePoint3d&) override {}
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
                            const OdGePoint3d& thirdPoint, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override;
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
  void emitMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                    bool) override
  {
  }

  // The final outputs and the steps of the shell and mesh breakdown.
  // Copies the indexed vertices and calls polylineOut; OdError eInvalidIndex for an index beyond the vertices.
  virtual void polylineOutIndexed(OdInt32 numPoints, const OdInt32* vertexIndexList);
  // Base: nothing.
  virtual void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList);
  // Base: a shell of one face for three or more points, else polylineOut.
  virtual void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal = nullptr);
  virtual void triangleOut(const OdInt32* vertices, const OdGeVector3d* normal);
  // One face-list entry (count, indices) as a polygon.
  virtual void polygonOutIndexed(const OdInt32* faceListEntry, const OdInt32* edgeIndices,
                                 const OdGeVector3d* normal);
  // One face with its holes: faceList points at its entries, faceListSize counts their integers.
  virtual void shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal);
  virtual void generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                  const OdGiFaceData* faceData);
  virtual void generateShellWires(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                  const OdGiFaceData* faceData);
  virtual void generateMeshFaces(OdInt32 numRows, OdInt32 numColumns, const OdGiFaceData* faceData);
  virtual void generateMeshWires(OdInt32 numRows, OdInt32 numColumns, const OdGiEdgeData* edgeData,
                                 const OdGiFaceData* faceData);
  virtual void meshFaceOut(const OdInt32* faceList, const OdGeVector3d* normal);
  // Base: nothing.
  virtual void rasterImageOut(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                              const OdGiRasterImage* image, bool transparency, double brightness, double contrast,
                              double fade);
  virtual void endRasterImage();

protected:
  // Draws the text's characters into this simplifier (emitText's last step, with the fill set);
  // a stage may answer them from what it kept of an earlier, equal call.
  virtual void drawTextCharacters(OdGiContext& context, const OdGePoint3d& position, const OdGeVector3d& direction,
                                  const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                  const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion);
  // The common tail of the arcs: simple, sector or chord output of the samples.
  void emitArcPoints(OdGiArcType arcType, const OdGePoint3d& center, OdGePoint3dArray& points,
                     const OdGeVector3d* normal, const OdGeVector3d* extrusion);
  // Applies a face's attributes to the traits; false when the face is invisible or on a hidden layer.
  bool applyFaceTraits(const OdGiFaceData* faceData, OdInt32 faceIndex);
  bool applyEdgeTraits(const OdGiEdgeData* edgeData, OdInt32 edgeIndex);
  OdGiSubEntityTraits* traits() const { return m_pTraits; }
  OdGsMarker currentMarker() const { return m_currentMarker; }

  OdInt32 m_vertexCount = 0;
  const OdGePoint3d* m_vertexList = nullptr;
  const OdGiVertexData* m_vertexData = nullptr;

private:
  OdGeCircArc3d& workArc();
  class FaceShapes;

  OdGiConveyorContext* m_pDrawCtx = nullptr;
  OdGiSubEntityTraits* m_pTraits = nullptr;
  OdGsMarker m_currentMarker = -1;
  bool m_insideText = false;
  OdGeCircArc3d* m_pTmpCircArc3d = nullptr;   // owned, made on first use
  OdGePoint3dArray m_workPoints;
  const OdGiDeviation* m_pDeviation = nullptr;
  OdGeDoubleArray m_deviations;
  OdInt32 m_renderMode = k2DOptimized;
  std::unique_ptr<FaceShapes> m_faceShapes;  // the triangles of faces met before, made on first use
};
