// wrNurbSurface: the wrapper of a NURBS surface. Its mesh grid follows the knots (lines on the
// merged distinct knots and gridMode more inside each span), its isolines are the surface's
// iso-curves sampled at the view's deviation, its poles come from the surface's degeneracy
// flags.
#pragma once
#include "geometry/OdGeNurbSurface.h"
#include "modeler/brep/mesh/wrSurface.h"

class wrNurbSurface : public wrGeSurfaceImpl<OdGeNurbSurface>
{
public:
  explicit wrNurbSurface(OdGeNurbSurface* surface);
  bool hasPole(OdUInt32 mask) const override;
  double seamJumpU() const override { return m_seamJumpU; }
  double seamJumpV() const override { return m_seamJumpV; }
  OdUInt32 isolineCountU(const wrIsolineSettings& settings) const override;
  OdUInt32 isolineCountV(const wrIsolineSettings& settings) const override;
  void addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                     const wrIsolineSettings* settings) override;
  void drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw) override;
  void drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw) override;
  void buildGridStrokes(const wrUvLoops& loops, wrStrokeFamily& uStrokes, wrStrokeFamily& vStrokes) override;
  void computeMeshSteps(double& stepU, double& stepV) override;

  // The mean distinct-knot span of a direction (the range over the number of distinct knots).
  double meanSpan(bool inV);
  // The distinct knots with the spans shorter than the threshold merged away, and the
  // smallest span left (+infinity with fewer than two knots).
  static OdGeDoubleArray mergedKnots(const OdGeDoubleArray& distinctKnots, double threshold,
                                     double& smallest);
  // The grid line positions of a direction: the merged knots and gridMode more in each span.
  OdGeDoubleArray gridPositions(bool inV);

private:
  int gridMode() const;
  void drawIsoCurve(bool atU, double at, double from, double to, wrCurveSink& draw);

  double m_meanSpanU = -1.0;
  double m_meanSpanV = -1.0;
  mutable OdInt32 m_poleFlags = -1;
  double m_seamJumpU;
  double m_seamJumpV;
};
