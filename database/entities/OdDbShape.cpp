// OdDbShape: run-time class, construction, accessors, the shape name and the R12 SHAPE record.
#include "database/entities/OdDbShape.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbShapeImpl.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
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

void OdDbShape::setShapeNumber(OdInt16 number)
{
  OdDbShapeImpl* impl = writeImpl(this);
  impl->m_shapeNumber = number;
  impl->m_shapeName.empty();
}

OdDbObjectId OdDbShape::shapeStyleId() const { return readImpl(this)->m_styleId; }

void OdDbShape::setShapeStyleId(const OdDbObjectId& styleId)
{
  OdDbShapeImpl* impl = writeImpl(this);
  impl->m_styleId = styleId;
  impl->m_shapeName.empty();
}

OdString OdDbShape::shapeName() const
{
  const OdDbShapeImpl* impl = readImpl(this);
  if (impl->m_shapeName.isEmpty()) impl->m_shapeName = shapeNameFromNumber(impl->m_styleId, OdUInt16(impl->m_shapeNumber));
  return impl->m_shapeName;
}

OdResult OdDbShape::setShapeName(const OdString& name)
{
  OdDbShapeImpl* impl = writeImpl(this);
  impl->m_shapeNumber = 0;
  impl->m_shapeName = name;
  if (!impl->m_styleId.isNull()) impl->m_shapeNumber = OdInt16(shapeNumberFromName(impl->m_styleId, name));
  OdDbDatabase* db = database();
  if (impl->m_shapeNumber == 0 && db) {
    OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = styles.isNull() ? OdDbSymbolTableIteratorPtr() : styles->newIterator();
         !it.isNull() && !it->done(); it->step()) {
      const OdUInt16 number = shapeNumberFromName(it->getRecordId(), name);
      if (number == 0) continue;
      impl->m_shapeNumber = OdInt16(number);
      impl->m_styleId = it->getRecordId();
      break;
    }
  }
  return impl->m_shapeNumber ? eOk : eRecordNotInTable;
}

// ---- R12 DXF ---------------------------------------------------------------------------------

OdResult OdDbShape::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbShapeImpl* impl = implOf(this);
  OdGePoint3d position = impl->m_position;
  OdGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0;
  bool zRead = false;
  OdString name;
  bool named = false;
  while (!filer->atObjectEnd() && !filer->atXData()) {
    const int code = filer->nextCode();
    switch (code) {
    case 2:
      name = filer->readString();
      named = true;
      break;
    case 10: position.x = filer->readDouble(); break;
    case 20: position.y = filer->readDouble(); break;
    case 30:
      position.z = filer->readDouble();
      zRead = true;
      break;
    case 38: elevation = filer->readDouble(); break;
    case 39: impl->m_thickness = filer->readDouble(); break;
    case 40: impl->m_size = filer->readDouble(); break;
    case 41: impl->m_widthFactor = filer->readDouble(); break;
    case 50: impl->m_rotation = filer->readAngle(); break;
    case 51: impl->m_oblique = filer->readAngle(); break;
    case 210: normal.x = filer->readDouble(); break;
    case 220: normal.y = filer->readDouble(); break;
    case 230: normal.z = filer->readDouble(); break;
    default: odDbEntityDxfGroup(filer, this, code); break;
    }
  }
  if (normal.length() > 1e-10) impl->m_normal = odDbCheckNormal(normal, filer->auditInfo(), objectId());
  if (std::fabs(elevation) > 1e-10 && !zRead) position.z = elevation;
  impl->m_position = position;
  // The name is looked up once the style table can answer: a name no style knows is kept.
  if (named) setShapeName(name);
  return eOk;
}

void OdDbShape::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const OdDbShapeImpl* impl = readImpl(this);
  OdDbEntity::writeDxfFieldsR12(filer);
  filer->writeDoubleOpt(39, impl->m_thickness, 0.0);
  if (filer->fileVersion() < 12) filer->writePoint2d(10, OdGePoint2d(impl->m_position.x, impl->m_position.y));
  else filer->writePoint3d(10, impl->m_position);
  filer->writeDouble(40, impl->m_size);
  filer->writeString(2, shapeName());
  filer->writeAngleOpt(50, impl->m_rotation, 0.0);
  filer->writeDoubleOpt(41, impl->m_widthFactor, 1.0);
  filer->writeAngleOpt(51, impl->m_oblique, 0.0);
  if (filer->fileVersion() > 11) odDbWriteDxfNormal(filer, impl->m_normal, false);
}
