// OdDbShape: run-time class, construction and accessors.
#include "database/entities/OdDbShape.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbShapeImpl.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_MAP_CLASS(OdDbShape, OdDbShapeImpl)

OdDbShape::OdDbShape(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbShape::~OdDbShape() = default;

OdGePoint3d OdDbShape::position() const
{
  const OdDbShapeImpl* impl = readImpl(this);
  OdGePoint3d point = impl->m_position;
  return point.transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
}

void OdDbShape::setPosition(const OdGePoint3d& position)
{
  OdDbShapeImpl* impl = writeImpl(this);
  OdGePoint3d point = position;
  impl->m_position = point.transformBy(OdGeMatrix3d::worldToPlane(impl->m_normal));
}

double OdDbShape::shapeSize() const { return readImpl(this)->m_size; }
void OdDbShape::setShapeSize(double size) { writeImpl(this)->m_size = size; }
double OdDbShape::shapeRotation() const { return readImpl(this)->m_rotation; }
void OdDbShape::setShapeRotation(double rotation) { writeImpl(this)->m_rotation = rotation; }
double OdDbShape::widthFactor() const { return readImpl(this)->m_widthFactor; }
void OdDbShape::setWidthFactor(double factor) { writeImpl(this)->m_widthFactor = factor; }
double OdDbShape::obliqueAngle() const { return readImpl(this)->m_oblique; }
void OdDbShape::setObliqueAngle(double angle) { writeImpl(this)->m_oblique = angle; }
double OdDbShape::thickness() const { return readImpl(this)->m_thickness; }
void OdDbShape::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
OdGeVector3d OdDbShape::normal() const { return readImpl(this)->m_normal; }
void OdDbShape::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }
OdInt16 OdDbShape::shapeNumber() const { return readImpl(this)->m_shapeNumber; }
void OdDbShape::setShapeNumber(OdInt16 number) { writeImpl(this)->m_shapeNumber = number; }
OdDbObjectId OdDbShape::shapeStyleId() const { return readImpl(this)->m_styleId; }
void OdDbShape::setShapeStyleId(const OdDbObjectId& styleId) { writeImpl(this)->m_styleId = styleId; }
