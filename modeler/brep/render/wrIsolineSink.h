// wrIsolineSink: the surface wrappers' isolines drawn through the graphics interfaces: lines
// as polylines, circles and arcs as the geometry's own (an arc simple, no chord or sector), and
// curves sampled to the drawing's curve deviation taken back to model units through the model
// transform's scale.
#pragma once
#include "modeler/brep/mesh/wrSurface.h"

class OdGiCommonDraw;

class wrIsolineSink : public wrCurveSink
{
public:
  explicit wrIsolineSink(OdGiCommonDraw& draw) : m_draw(draw) {}
  void polyline(OdInt32 count, const OdGePoint3d* points) override;
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override;
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                   double sweep) override;
  double curveDeviation(const OdGePoint3d& point) override;

private:
  OdGiCommonDraw& m_draw;
};
