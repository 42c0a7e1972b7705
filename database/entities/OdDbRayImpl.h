// The implementation of the ray, shared by the construction line: the base point, the unit
// direction and the queries, drawing, transform and filing both classes run. Internal to
// database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbEntity;
class OdGeMatrix3d;
class OdGePlane;
class OdGiWorldDraw;

class OdDbRayImpl : public OdDbCurveImpl
{
public:
  OdGePoint3d m_basePoint;                          // DXF 10
  OdGeVector3d m_unitDir = OdGeVector3d::kZAxis;    // DXF 11; unit when set, as read from a file

  // The parameter of a point on the line: 0 for the base point; 5 for a point off the line or,
  // unless bothWays, behind the base point.
  OdResult paramAtPoint(const OdGePoint3d& point, double& param, bool bothWays) const;
  // The plane through the base point normal to the direction's perpendicular; planarity 2.
  OdResult plane(OdGePlane& plane, int& planarity) const;
  // The base point with perspective division, the direction by the 3 x 3 part, normalised.
  void transformBy(const OdGeMatrix3d& xform);

  // The DWG fields (base point, direction) and the DXF fields after the entity's, under the
  // subclass marker; unknownToEntity hands other groups to the entity's common reader.
  OdResult readDwg(OdDbDwgFiler* filer, const OdDbEntity* entity);
  void writeDwg(OdDbDwgFiler* filer, const OdDbEntity* entity) const;
  OdResult readDxf(OdDbDxfFiler* filer, OdDbEntity* entity, bool xline);
  void writeDxf(OdDbDxfFiler* filer, const OdDbEntity* entity, bool xline) const;

  // R12 and older hold neither class: the entity becomes a line from the base point through
  // base + direction.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbRay, OdDbRayImpl);
