// The public methods the ray and the construction line share, stated once and expanded in each
// class's source: ODDB_RAY_METHODS(Class, half) with half true for the ray (a start at the base
// point, no parameters behind it). Internal to database/.
#pragma once
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbRayImpl.h"
#include "database/filing/OdDbDxfFiler.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"

// Builds a straight curve's methods from the base point and unit direction held in OdDbRayImpl, so
// that a parameter is a signed distance along the line. Accessors, evaluation and drawing read
// those two fields directly, while the plane, the parameter of a point, the transform and the
// filing of the fields are handed on to the implementation object. The two classes differ where
// half is tested or passed on: in the start of the curve, the parameters accepted, the drawing
// call and the flag given to the implementation. The filing methods run the OdDbCurve part first
// and the implementation's part after it, when reading and when writing.
#define ODDB_RAY_METHODS(Class, half)                                                                        \
  OdGePoint3d Class::originPoint() const { return readImpl(this)->m_basePoint; }                             \
  void Class::setOriginPoint(const OdGePoint3d& point) { writeImpl(this)->m_basePoint = point; }             \
  OdGeVector3d Class::direction() const { return readImpl(this)->m_unitDir; }                                \
  void Class::setDirection(const OdGeVector3d& direction) { writeImpl(this)->m_unitDir = direction.normal(); } \
  bool Class::isPlanar() const { return true; }                                                              \
  OdResult Class::getPlane(OdGePlane& plane, int& planarity) const                                           \
  {                                                                                                          \
    return readImpl(this)->plane(plane, planarity);                                                          \
  }                                                                                                          \
  bool Class::isClosed() const { return false; }                                                             \
  bool Class::isPeriodic() const { return false; }                                                           \
  OdResult Class::getStartParam(double& param) const                                                         \
  {                                                                                                          \
    readImpl(this);                                                                                          \
    if (!(half)) return eNotApplicable;                                                                      \
    param = 0.0;                                                                                             \
    return eOk;                                                                                              \
  }                                                                                                          \
  OdResult Class::getEndParam(double&) const                                                                 \
  {                                                                                                          \
    readImpl(this);                                                                                          \
    return eNotApplicable;                                                                                   \
  }                                                                                                          \
  OdResult Class::getStartPoint(OdGePoint3d& point) const                                                    \
  {                                                                                                          \
    const OdDbRayImpl* impl = readImpl(this);                                                                \
    if (!(half)) return eNotApplicable;                                                                      \
    point = impl->m_basePoint;                                                                               \
    return eOk;                                                                                              \
  }                                                                                                          \
  OdResult Class::getEndPoint(OdGePoint3d&) const                                                            \
  {                                                                                                          \
    readImpl(this);                                                                                          \
    return eNotApplicable;                                                                                   \
  }                                                                                                          \
  OdResult Class::getPointAtParam(double param, OdGePoint3d& point) const                                    \
  {                                                                                                          \
    const OdDbRayImpl* impl = readImpl(this);                                                                \
    if ((half) && param < -1e-10) return eInvalidInput;                                                      \
    point = impl->m_basePoint + impl->m_unitDir * param;                                                     \
    return eOk;                                                                                              \
  }                                                                                                          \
  OdResult Class::getParamAtPoint(const OdGePoint3d& point, double& param) const                             \
  {                                                                                                          \
    return readImpl(this)->paramAtPoint(point, param, !(half));                                              \
  }                                                                                                          \
  OdResult Class::getDistAtParam(double param, double& dist) const                                           \
  {                                                                                                          \
    readImpl(this);                                                                                          \
    dist = param < 0.0 ? -param : param;                                                                     \
    return eOk;                                                                                              \
  }                                                                                                          \
  OdResult Class::getParamAtDist(double dist, double& param) const                                           \
  {                                                                                                          \
    readImpl(this);                                                                                          \
    param = dist;                                                                                            \
    return eOk;                                                                                              \
  }                                                                                                          \
  OdResult Class::getFirstDeriv(double, OdGeVector3d& deriv) const                                           \
  {                                                                                                          \
    deriv = readImpl(this)->m_unitDir;                                                                       \
    return eOk;                                                                                              \
  }                                                                                                          \
  OdResult Class::getSecondDeriv(double, OdGeVector3d& deriv) const                                          \
  {                                                                                                          \
    readImpl(this);                                                                                          \
    deriv = OdGeVector3d(0.0, 0.0, 0.0);                                                                     \
    return eOk;                                                                                              \
  }                                                                                                          \
  OdResult Class::getArea(double& area) const                                                                \
  {                                                                                                          \
    readImpl(this);                                                                                          \
    area = 0.0;                                                                                              \
    return eOk;                                                                                              \
  }                                                                                                          \
  bool Class::subWorldDraw(OdGiWorldDraw* worldDraw) const                                                   \
  {                                                                                                          \
    const OdDbRayImpl* impl = readImpl(this);                                                                \
    const OdGePoint3d through = impl->m_basePoint + impl->m_unitDir;                                         \
    if (half)                                                                                                \
      worldDraw->geometry().ray(impl->m_basePoint, through);                                                 \
    else                                                                                                     \
      worldDraw->geometry().xline(impl->m_basePoint, through);                                               \
    return true;                                                                                             \
  }                                                                                                          \
  OdResult Class::subTransformBy(const OdGeMatrix3d& xform)                                                  \
  {                                                                                                          \
    writeImpl(this)->transformBy(xform);                                                                     \
    xDataTransformBy(xform);                                                                                 \
    return eOk;                                                                                              \
  }                                                                                                          \
  OdResult Class::subGetGeomExtents(OdGeExtents3d&) const                                                    \
  {                                                                                                          \
    readImpl(this);                                                                                          \
    return eInvalidExtents;                                                                                  \
  }                                                                                                          \
  OdResult Class::readDwgFields(OdDbDwgFiler* filer)                                                         \
  {                                                                                                          \
    const OdResult result = OdDbCurve::readDwgFields(filer);                                                 \
    if (result != eOk) return result;                                                                        \
    return implOf(this)->readDwg(filer, this);                                                               \
  }                                                                                                          \
  void Class::writeDwgFields(OdDbDwgFiler* filer) const                                                      \
  {                                                                                                          \
    const OdDbRayImpl* impl = readImpl(this);                                                                \
    OdDbCurve::writeDwgFields(filer);                                                                        \
    impl->writeDwg(filer, this);                                                                             \
  }                                                                                                          \
  OdResult Class::readDxfFields(OdDbDxfFiler* filer)                                                         \
  {                                                                                                          \
    const OdResult result = OdDbCurve::readDxfFields(filer);                                                 \
    if (result != eOk) return result;                                                                        \
    return implOf(this)->readDxf(filer, this, !(half));                                                      \
  }                                                                                                          \
  /* R12 and older files have no record for the class: nothing, not even the entity's part. */             \
  void Class::writeDxfFields(OdDbDxfFiler* filer) const                                                      \
  {                                                                                                          \
    const OdDbRayImpl* impl = readImpl(this);                                                                \
    if (filer->fileVersion() <= kDbRelease12) return;                                                                  \
    OdDbCurve::writeDxfFields(filer);                                                                        \
    impl->writeDxf(filer, this, !(half));                                                                    \
  }
