// wrModelTransformGuard: pushes the B-rep's placement as a model transform for the life of the
// guard (nothing when the B-rep has none) and pops it on every way out.
#pragma once

class OdBrBrep;
class OdGiGeometry;

class wrModelTransformGuard
{
public:
  wrModelTransformGuard(const OdBrBrep& brep, OdGiGeometry& geometry);
  ~wrModelTransformGuard();
  wrModelTransformGuard(const wrModelTransformGuard&) = delete;
  wrModelTransformGuard& operator=(const wrModelTransformGuard&) = delete;

private:
  OdGiGeometry& m_geometry;
  bool m_pushed = false;
};
