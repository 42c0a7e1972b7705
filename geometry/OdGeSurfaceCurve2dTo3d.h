// OdGeSurfaceCurve2dTo3d: the public 3D image of a 2D curve drawn on a surface's parameter plane.
#pragma once
#include "geometry/OdGeCurve3d.h"

class OdGeExtents3d;
class OdGeCurve2d;
class OdGeSurface;

class OdGeSurfaceCurve2dTo3d : public OdGeCurve3d
{
public:
  // No curve and no surface: its queries report 254 (not initialised) until it is assigned.
  OdGeSurfaceCurve2dTo3d();
  // Keeps its own copies of both.
  OdGeSurfaceCurve2dTo3d(const OdGeCurve2d& curve, const OdGeSurface& surface);
  OdGeSurfaceCurve2dTo3d(const OdGeSurfaceCurve2dTo3d& other);
  OdGeSurfaceCurve2dTo3d& operator=(const OdGeSurfaceCurve2dTo3d& other);
  const OdGeCurve2d* curve2d() const;
  const OdGeSurface* surface() const;
  // The box of the curve's sample points over its whole interval.
  void boundingBox(OdGeExtents3d& box) const;
};
