// The implementation of the circle, the base of the arc. Internal to database/.
#pragma once
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbPlanarThickness.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdSmartPtr.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbEntity;
class OdDbObject;
class OdGeMatrix3d;

class OdDbCircleImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  // The centre in the object system of the normal (as it is for the normal (0, 0, 1)), and
  // back to the world.
  OdGePoint3d ocsCenter() const;
  void setOcsCenter(const OdGePoint3d& center);
  // The world point at the angle (radians in the object system), and the derivative of the
  // given order (1 or 2) there.
  OdGePoint3d pointAt(double angle) const;
  OdGeVector3d derivAt(double angle, int order) const;
  // The circle's angle of a point of its plane: 5 off the plane or at the centre.
  OdResult circleParamAtPoint(const OdGePoint3d& point, double& param) const;

  // Fails with 137 (and changes nothing) when the matrix scales the plane unevenly.
  virtual OdResult transformBy(const OdGeMatrix3d& m);

  // The DXF subclasses after the entity's, and reading the R12 groups (the rest of the
  // filing is the class's sequence and tables, OdDbCircle.cpp).
  virtual OdResult readDxfSubclass(OdDbDxfFiler* filer, OdDbObject* object);
  virtual void writeDxfSubclass(OdDbDxfFiler* filer, const OdDbObject* object) const;
  virtual OdResult readDxfR12(OdDbDxfFiler* filer, OdDbObject* object);

  double m_radius = 0.0;  // DXF 40
  OdGePoint3d m_center;   // world; DXF 10 in the object system
};
ODDB_IMPL_OF(OdDbCircle, OdDbCircleImpl);

// The centre of a circle with the normal, from the world to the normal's system and back
// (as R12 DWG files it; the point itself for a normal along (0, 0, 1)).
OdGePoint3d odDbR12CircleToOcs(const OdGePoint3d& center, const OdGeVector3d& normal);
OdGePoint3d odDbR12CircleFromOcs(const OdGePoint3d& center, const OdGeVector3d& normal);

// R12 DWG (the circle's and the arc's): the centre in the normal's system as x and y, its z as
// the record's elevation, the radius (a negative one read as 0), what angles(io, d) files
// (the arc's angles), then from R11 on the normal.
template <class Io, class Self, class Angles>
void odDbFileR12DwgCircle(Io& io, Self& d, Angles angles)
{
  io.thickness(d.m_thickness);
  OdGePoint3d center = d.m_center;
  io.writeRule(center, [&d](const OdGePoint3d& p) { return odDbR12CircleToOcs(p, d.m_normal); });
  io.elevationPoint(center);
  io.real(d.m_radius);
  io.readRule(d.m_radius, [](double r) { return r < 0 ? 0.0 : r; });
  angles(io, d);
  if (io.version() >= kDbRelease10Early) io.normal(0x01, d.m_normal);
  io.readRule(d.m_center, [&](const OdGePoint3d&) { return odDbR12CircleFromOcs(center, d.m_normal); });
  io.readRule(d.m_normal, odDbUnitNormal);
}

// The ellipse of a circle (or of an arc from start to end angle) carrying the entity's common
// fields, transformed by the matrix: what a circle or arc becomes where it cannot be
// transformed itself.
OdResult odDbEllipseOfCircle(const OdDbEntity* source, const OdDbCircleImpl& circle, double startAngle,
                             double endAngle, const OdGeMatrix3d& xform, OdSmartPtr<OdDbEntity>& copy);
