// OdSi::Volume: the spatial index's query shape bounded by up to six planes: four sides of a
// pyramid from an eye through a rectangle, and optional front and back planes.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gs/OdSiSpatialIndex.h"

namespace OdSi
{
class Volume : public OdSiShape
{
public:
  // The pyramid through the eye bounded by the four planes from the eye through the sides of
  // a rectangle at the front distance (or 1 when that is 1 or less) along direction (up and
  // xDirection its axes), whose width and height are given by the fields: an angle, or, with
  // its ratio flag, width = a x height, height = width / b. With xDirection = up x direction
  // the sides face away from that rectangle, so the volume opens on the other side of the
  // eye: a direction from the target to the eye gives the volume seen from the eye. The front plane (through eye + direction x
  // front distance, facing along direction) and the back plane (facing against it) bound it
  // further. A zero direction, up or x vector raises OdError 5.
  Volume(const OdGePoint3d& eye, const OdGeVector3d& direction, const OdGeVector3d& up,
         const OdGeVector3d& xDirection, double fieldA, double fieldB, bool aIsRatio, bool bIsRatio, bool front,
         double frontDistance, bool back, double backDistance);

  // planar is not used; a box may lie outside a plane by the tolerance's vector value (its
  // first) and still count as inside.
  bool contains(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const override;
  bool intersects(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const override;
  OdSiShape* clone() const override;
  void transformBy(const OdGeMatrix3d& matrix) override;

  // A point x lies on the inner side of plane i when normal . x + d >= -tolerance.
  struct Plane
  {
    OdGePoint3d point;
    OdGeVector3d normal;
    double d = 0.0;
  };
  // 4 side planes, then the front (4) and back (5) places; a place in use may be inactive.
  int count() const { return m_count; }
  bool active(int i) const { return m_active[i]; }
  const Plane& plane(int i) const { return m_planes[i]; }

private:
  Volume() = default;
  Plane m_planes[6];
  bool m_active[6] = {false, false, false, false, false, false};
  int m_count = 4;
};
}  // namespace OdSi
