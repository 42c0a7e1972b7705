// A device whose views draw through the graphics cache (unless told not to) and whose output
// is every point that reaches it, in order.
#pragma once
#include <vector>
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"

class CachePointTerminal : public OdGiGeometrySimplifier
{
public:
  std::vector<OdGePoint3d> points;
  void polylineOut(OdInt32 n, const OdGePoint3d* p) override { points.insert(points.end(), p, p + n); }
  void polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*) override { polylineOut(n, p); }
};

class CachePointDevice : public OdGsBaseVectorizeDevice
{
public:
  CachePointTerminal m_terminal;
  bool m_cached = true;
  CachePointDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    m_terminal.setDeviation(deviations);
  }
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }
  bool usesGraphicsCache() const override { return m_cached; }
};
