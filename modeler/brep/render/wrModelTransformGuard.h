// wrModelTransformGuard: pushes the B-rep's placement (or a cache's) as a model transform for the
// life of the guard (nothing when there is none) and pops it on every way out.
#pragma once

class OdBrBrep;
class OdGeMatrix3d;
class OdGiGeometry;

class wrModelTransformGuard
{
public:
  wrModelTransformGuard(const OdBrBrep& brep, OdGiGeometry& geometry);
  // Pushes the transform unless it is the identity (within 1e-10).
  wrModelTransformGuard(const OdGeMatrix3d& transform, OdGiGeometry& geometry);
  ~wrModelTransformGuard();
  wrModelTransformGuard(const wrModelTransformGuard&) = delete;
  wrModelTransformGuard& operator=(const wrModelTransformGuard&) = delete;

private:
  OdGiGeometry& m_geometry;
  bool m_pushed = false;
};
