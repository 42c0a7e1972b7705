// ClippingBoundaryBuilder: the loops of a viewport's clip entity. The entity is drawn through
// the builder (a vectorizer) into its collector of polylines: a piece that starts where the last
// loop ends (and is not closed by itself) continues that loop, any other starts a new one. Points
// are in the entity's world (paper) coordinates, in the order the entity draws them. Outlines
// count, not fills: a polygon gives one loop whatever its fill, a shell the loops of its faces in
// the plane of its first face, a wide polyline its centre line, a thickness neither sides nor a
// far cap, a mesh (a face) the loop of its first four vertices.
#pragma once
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "runtime/OdStaticRxObject.h"

class OdDbObjectId;

class ClippingBoundaryBuilder : public OdStaticRxObject<OdGiBaseVectorizer>
{
public:
  // The collector: every primitive ends in polyline outputs that make the loops.
  class Loops : public OdGiGeometrySimplifier
  {
  public:
    void clear();
    const OdArray<int>& sizes() const { return m_sizes; }
    const OdGePoint3dArray& points() const { return m_points; }

    void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
    void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal) override;
    void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                      const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) override;
    void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                     const OdGeVector3d* extrusion) override;
    void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                   OdUInt32 count) override;
    void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                  const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                  const OdGiTextStyle*, const OdGeVector3d*) override
    {
    }

  private:
    OdArray<int> m_sizes;        // points of each loop
    OdGePoint3dArray m_points;   // the points of all loops, loop after loop
  };

  // The collector is the output and draws with the builder's traits; the entity is drawn
  // whatever its layer's state says.
  ClippingBoundaryBuilder();
  ~ClippingBoundaryBuilder() override;

  // The draw whose deviation curves are tessellated within (a new reference; null changes
  // nothing). Without one the deviation is the base vectorizer's.
  void setDeviationSource(OdGiCommonDraw* source);
  // Draws the entity through the context set by setContext. True when at least one loop was
  // collected; an id that does not open gives no loop; an object that is not an entity raises
  // OdError_NotThatKindOfClass.
  bool build(const OdDbObjectId& entityId);
  int loopCount() const { return int(m_loops.sizes().size()); }
  const OdArray<int>& loopSizes() const { return m_loops.sizes(); }
  const OdGePoint3dArray& points() const { return m_loops.points(); }

  // The deviation source's answer, else the base vectorizer's.
  double deviation(const OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override;

private:
  Loops m_loops;
  OdGiCommonDrawPtr m_deviationSource;
};
