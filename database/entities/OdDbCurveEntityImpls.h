// The implementations of the line, circle, arc, point and ellipse, and the filing steps the
// planar ones share (bit thickness and extrusion, the normal group, the R12 point groups).
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPlanarThickness.h"
#include "geometry/OdGeEllipArc3d.h"
#include "database/filers/OdDbDxfFiler.h"
#include "geometry/OdGePoint3d.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbEntity;
class OdDbObject;

class OdDbLineImpl : public OdDbEntityImpl, public OdDb2dEntityImpl
{
public:
  double thickness() const override { return m_thickness; }
  void setThickness(double thickness) override { m_thickness = thickness; }

  OdGePoint3d m_startPoint;  // world, DXF 10
  OdGePoint3d m_endPoint;    // world, DXF 11
};
ODDB_IMPL_OF(OdDbLine, OdDbLineImpl);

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
  OdResult transformBy(const OdGeMatrix3d& m) override;

  // The fields after the entity's: DWG, the DXF subclasses and the R12 groups.
  virtual void readDwg(OdDbDwgFiler* filer, const OdDbObject* object);
  virtual void writeDwg(OdDbDwgFiler* filer) const;
  virtual OdResult readDxfSubclass(OdDbDxfFiler* filer, OdDbObject* object);
  virtual void writeDxfSubclass(OdDbDxfFiler* filer, const OdDbObject* object) const;
  void readR12(OdDbDxfFiler* filer, OdDbObject* object);
  void writeR12(OdDbDxfFiler* filer) const;
  // The R12 groups of the class beyond the centre and normal: the radius (and the arc's angles).
  virtual bool readR12Group(OdDbDxfFiler* filer, int code);
  virtual void writeR12Angles(OdDbDxfFiler* filer) const;

  double m_radius = 0.0;  // DXF 40
  OdGePoint3d m_center;   // world; DXF 10 in the object system
};
ODDB_IMPL_OF(OdDbCircle, OdDbCircleImpl);

class OdDbArcImpl : public OdDbCircleImpl
{
public:
  // The end angle brought into [start, start + 2 pi).
  double endParam() const;
  // The arc keeps its ends: the angles follow the transformed end points.
  OdResult transformBy(const OdGeMatrix3d& m) override;
  void readDwg(OdDbDwgFiler* filer, const OdDbObject* object) override;
  void writeDwg(OdDbDwgFiler* filer) const override;
  OdResult readDxfSubclass(OdDbDxfFiler* filer, OdDbObject* object) override;
  void writeDxfSubclass(OdDbDxfFiler* filer, const OdDbObject* object) const override;
  bool readR12Group(OdDbDxfFiler* filer, int code) override;
  void writeR12Angles(OdDbDxfFiler* filer) const override;

  double m_startAngle = 0.0;  // radians (DXF 50, degrees)
  double m_endAngle = 0.0;    // radians (DXF 51, degrees)
};
ODDB_IMPL_OF(OdDbArc, OdDbArcImpl);

class OdDbPointImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  OdGePoint3d m_position;     // world, DXF 10
  double m_xAxisAngle = 0.0;  // radians, DXF 50
};
ODDB_IMPL_OF(OdDbPoint, OdDbPointImpl);

// The ellipse is its own elliptical arc.
class OdDbEllipseImpl : public OdDbCurveImpl, public OdGeEllipArc3d
{
public:
  // The arc from the centre, the major axis vector, the normal, the radius ratio and the two
  // parameters of a file; raises 5 for a zero major axis. With audit information a major axis
  // that is not perpendicular to the normal is reported as adjusted.
  void setFromFile(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& normal,
                   double ratio, double startParam, double endParam, OdDbAuditInfo* info, OdDbObject* object);
};
ODDB_IMPL_OF(OdDbEllipse, OdDbEllipseImpl);

// Valid radius ratios: 1e-6 to 1 + 1e-10.
bool odDbIsValidRadiusRatio(double ratio);

// The ellipse of a circle (or of an arc from start to end angle) carrying the entity's common
// fields, transformed by the matrix: what a circle or arc becomes where it cannot be
// transformed itself.
OdResult odDbEllipseOfCircle(const OdDbEntity* source, const OdDbCircleImpl& circle, double startAngle,
                             double endAngle, const OdGeMatrix3d& xform, OdSmartPtr<OdDbEntity>& copy);

// The normal a setter stores: the vector divided by its length; raises 5 for a length of at
// most 1e-10 (or none, for a vector with a NaN).
OdGeVector3d odDbUnitNormal(const OdGeVector3d& normal);

// ---- filing steps the planar entities share -----------------------------------------------

// Thickness: after version 21 one bit for (near) zero, else a double; before, a double.
double odDbReadPlanarThickness(OdDbDwgFiler* filer);
void odDbWritePlanarThickness(OdDbDwgFiler* filer, double thickness);
// Normal: after version 21 one bit for exactly (0, 0, 1), else three doubles; before, three
// doubles. A normal along z keeps only its sign.
OdGeVector3d odDbReadPlanarExtrusion(OdDbDwgFiler* filer);
void odDbWritePlanarExtrusion(OdDbDwgFiler* filer, const OdGeVector3d& normal);

// The filer is a DWG bit stream (its class or a parent is "OdDwgStream").
bool odDbIsDwgBitStream(const OdDbDwgFiler* filer);
// The two points of a line on a bit stream: a bit for both z zero, then x, y (and z) of the
// start as raw doubles, each followed by the end's value with the start's as its default.
void odDbReadLinePoints(OdDbDwgFiler* filer, OdGePoint3d& start, OdGePoint3d& end);
void odDbWriteLinePoints(OdDbDwgFiler* filer, const OdGePoint3d& start, const OdGePoint3d& end);

// The normal differs from (0, 0, 1) by more than 1e-10 in some component.
bool odDbIsNonDefaultNormal(const OdGeVector3d& normal);
// Group 210 (precision 16) when the normal is not (0, 0, 1), when the filer writes defaults,
// or, with bagAlways, for the bag filer.
void odDbWriteDxfNormal(OdDbDxfFiler* filer, const OdGeVector3d& normal, bool bagAlways);
// The group the entity's own reader does not take: to the entity's common group reader.
void odDbEntityDxfGroup(OdDbDxfFiler* filer, OdDbObject* entity, int code);

// What the R12 reader of a planar entity collects: points by their first group code
// (10, 11), the elevation (38), the normal components (210, 220, 230, from zero) and the
// doubles of 39 to 51 the entity asks for.
struct OdDbR12PlanarGroups
{
  OdGePoint3d points[2];
  bool zRead[2] = {false, false};
  double elevation = 0.0;
  OdGeVector3d normal = OdGeVector3d(0.0, 0.0, 0.0);
  int pointCount = 1;  // 2: group 11 is the second point
};
// Reads groups to the object's end or its extended data. extra(code) answers true for a group
// it has taken itself (its value read); other groups go to the entity's common reader.
template <class Extra>
void odDbReadR12PlanarGroups(OdDbDxfFiler* filer, OdDbObject* entity, OdDbR12PlanarGroups& groups, Extra extra);
// The normal read (when not zero) through the normal check; the elevation as the z of the
// points whose z was not read (when the elevation is not within 1e-10 of zero).
OdGeVector3d odDbR12Normal(const OdDbR12PlanarGroups& groups, OdDbDxfFiler* filer, OdDbObject* entity,
                           const OdGeVector3d& current);
void odDbApplyR12Elevation(OdDbR12PlanarGroups& groups, int pointCount);


template <class Extra>
void odDbReadR12PlanarGroups(OdDbDxfFiler* filer, OdDbObject* entity, OdDbR12PlanarGroups& groups, Extra extra)
{
  while (!filer->atObjectEnd() && !filer->atXData()) {
    const int code = filer->nextCode();
    const int point = code % 10;  // 0 for 10, 20, 30; 1 for 11, 21, 31
    if (code >= 10 && code <= 31 && point < groups.pointCount) {
      const double value = filer->readDouble();
      OdGePoint3d& p = groups.points[point];
      if (code < 20) p.x = value;
      else if (code < 30) p.y = value;
      else {
        p.z = value;
        groups.zRead[point] = true;
      }
    } else if (code == 38) {
      groups.elevation = filer->readDouble();
    } else if (code == 210) {
      groups.normal.x = filer->readDouble();
    } else if (code == 220) {
      groups.normal.y = filer->readDouble();
    } else if (code == 230) {
      groups.normal.z = filer->readDouble();
    } else if (!extra(code)) {
      odDbEntityDxfGroup(filer, entity, code);
    }
  }
}
