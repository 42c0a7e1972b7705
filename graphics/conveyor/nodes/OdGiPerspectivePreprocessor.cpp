// OdGiPerspectivePreprocessor: pass-through of the projectable primitives, the simplifier's
// breakdown of the rest.
#include "graphics/conveyor/nodes/OdGiPerspectivePreprocessor.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Splits the incoming primitives in two. The emit methods overridden here hand theirs straight to
// the destination, while those left to the simplifier base are broken up there and come back
// through polylineOut and polygonOut, which feed the same destination. The object is therefore
// both the chain node and the geometry its sources write to, and inputGeometry decides whether
// they see it. The deviations and the draw context go to the simplifier alone.
class OdGiPerspectivePreprocessorImpl : public OdGiConveyorNodeImpl<OdGiPerspectivePreprocessor>,
                                        public OdGiGeometrySimplifier
{
public:
  // The qualified call reaches the simplifier's own setter; without the qualifier this override
  // would call itself without end.
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    OdGiGeometrySimplifier::setDrawContext(drawContext);
  }
  void enable(bool enabled) override
  {
    // inputGeometry answers from this flag, so it must be set before the links are rebuilt. There
    // is no test for an unchanged value: each call relinks.
    m_enabled = enabled;
    updateLinks();
  }
  bool enabled() const override { return m_enabled; }
  void setDestinationGeometry(OdGiConveyorGeometry& destGeometry) override
  {
    OdGiConveyorNodeWiring::setDestinationGeometry(destGeometry);
  }

  // What a projective mapping keeps describable passes unchanged.
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { destGeometry().emitXline(a, b); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { destGeometry().emitRay(a, b); }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    destGeometry().emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    destGeometry().emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
  }
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override { destGeometry().emitNurbs(nurbsCurve); }
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    destGeometry().emitTrueTypeOutline(numVertices, vertices, faceListSize, faceList, pointTypes, faceData);
  }
  // Polylines and polygons pass without their normal; an extruded one is the simplifier's.
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    // The pointer decides, not the length: a zero extrusion vector still takes the simplifier's
    // way. Only the direct way keeps the caller's marker.
    if (extrusion) OdGiGeometrySimplifier::emitPolyline(n, points, normal, extrusion, marker);
    else destGeometry().emitPolyline(n, points, nullptr, nullptr, marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    if (extrusion) OdGiGeometrySimplifier::emitPolygon(n, points, normal, extrusion);
    else destGeometry().emitPolygon(n, points, nullptr, nullptr);
  }
  // The simplifier's outputs.
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override
  {
    // The simplifier hands over no marker here, so -1 is sent in its place.
    destGeometry().emitPolyline(n, points, nullptr, nullptr, -1);
  }
  // The normal is dropped, so broken-down polygons arrive in the same form as those passed
  // directly.
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*) override
  {
    destGeometry().emitPolygon(n, points, nullptr, nullptr);
  }
  // This and testBounds answer with constants and do not ask the destination.
  OdInt32 boundsTestLevel() const override { return 0; }
  bool testBounds(OdInt32, const OdGePoint3d&, const OdGeBoundBlock3d*) override { return false; }

protected:
  OdGiConveyorGeometry* inputGeometry() override
  {
    // The cast picks the simplifier base, whose emit methods are the ones overridden above. Null
    // leaves the sources nothing of this stage to write to.
    return m_enabled ? static_cast<OdGiGeometrySimplifier*>(this) : nullptr;
  }

private:
  bool m_enabled = true;
};

OdRxObjectPtr createPerspectivePreprocessor()
{
  return OdRxObjectPtr(
      OdRxObjectImpl<OdGiPerspectivePreprocessorImpl, OdGiPerspectivePreprocessor>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiPerspectivePreprocessor, OdGiConveyorNode, createPerspectivePreprocessor);
