// OdGiEmptyGeometry: a conveyor sink whose every operation does nothing. Its shared instance ends
// every unconnected output; small consumers derive from it and override the few operations they use.
#pragma once
#include "graphics/conveyor/OdGiConveyorGeometry.h"

// Overrides the drawing operations of OdGiConveyorGeometry with empty bodies, so a primitive sent
// here goes no further and leaves no trace. No body reads its arguments, keeps anything or calls
// another method, so calls may come in any order and the one instance behind kVoid() can serve
// many outputs at once. A derived class that overrides a few operations gets silence from the rest
// of those listed here, not an error.
class OdGiEmptyGeometry : public OdGiConveyorGeometry
{
public:
  // The shared instance; it has no state.
  static OdGiEmptyGeometry& kVoid();

  // The parameters are unnamed because no body uses them. Null pointers and odd counts are
  // therefore accepted in these operations without a check.
  void emitPline(const OdGiPolyline&, const OdGeMatrix3d*, OdUInt32, OdUInt32) override {}
  void emitPolyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override {}
  void emitPolygon(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*) override {}
  void emitXline(const OdGePoint3d&, const OdGePoint3d&) override {}
  void emitRay(const OdGePoint3d&, const OdGePoint3d&) override {}
  void emitMesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                const OdGiVertexData*) override
  {
  }
  void emitShell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
                 const OdGiVertexData*) override
  {
  }
  void emitCircleThroughPoints(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&,
                               const OdGeVector3d*) override
  {
  }
  void emitCircle(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d*) override {}
  void emitArcThroughPoints(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType,
                            const OdGeVector3d*) override
  {
  }
  void emitCircularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdGiArcType,
                       const OdGeVector3d*) override
  {
  }
  void emitEllipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType, const OdGeVector3d*) override {}
  void emitNurbs(const OdGeNurbCurve3d&) override {}
  // The variant that also takes extents, emitTextWithExtents, is not overridden in this class, so
  // it keeps what OdGiConveyorGeometry does; the same holds for emitTrueTypeOutline.
  void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                const OdGiTextStyle*, const OdGeVector3d*) override
  {
  }
  void emitShape(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, OdInt32, const OdGiTextStyle*,
                 const OdGeVector3d*) override
  {
  }
  void emitRasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                       const OdGePoint2d*, OdUInt32, bool, double, double, double) override
  {
  }
  void emitMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                    bool) override
  {
  }
};
