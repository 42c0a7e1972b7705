// OdDbShape: run-time class, construction, accessors, the shape name and the SHAPE records.
#include "database/entities/OdDbShape.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbShapeImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_MAP_CLASS(OdDbShape, OdDbShapeImpl)

OdDbShape::OdDbShape(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbShape::~OdDbShape() = default;

namespace
{
using Impl = OdDbShapeImpl;

// A normal along z goes out as exactly (0, 0, 1) or (0, 0, -1), by the sign of its z.
OdGeVector3d fileNormal(const OdGeVector3d& normal)
{
  if (normal.x == 0.0 && normal.y == 0.0) return OdGeVector3d(0.0, 0.0, normal.z < 0.0 ? -1.0 : 1.0);
  return normal;
}

template <class Io, class Self>
void fileDwg(Io& io, Self& d, const OdDbObject* shape)
{
  io.point3d(d.m_position);
  io.real(d.m_size);
  io.real(d.m_rotation);
  io.real(d.m_widthFactor);
  io.real(d.m_oblique);
  io.real(d.m_thickness);
  io.int16(d.m_shapeNumber);
  io.converted(d.m_normal, fileNormal, fileNormal, [](auto& inner, auto& v) { inner.vector3d(v); });
  io.checkNormal(d.m_normal, shape);
  io.hardPointer(d.m_styleId);
}

template <int Code, double Impl::*Member>
DxfRow angleRow()
{
  return DxfRows<Impl>::custom(
      Code, [](OdDbDxfFiler* f, Impl& d, OdDbObject*) { d.*Member = f->readAngle(); },
      [](OdDbDxfFiler* f, const Impl& d, const OdDbObject*) { f->writeAngleOpt(Code, d.*Member, 0.0); });
}

using R = DxfRows<Impl>;
const DxfTable<Impl> kShapeDxf(
    OD_T("AcDbShape"),
    {
        R::prop<double>(39, [](const Impl& d) { return d.m_thickness; }, [](Impl& d, double v) { d.setThickness(v); })
            .opt(0.0),
        R::field(10, &Impl::m_position),
        R::field(40, &Impl::m_size),
        // The name when the style's font knows it, else the number.
        R::custom(
            2,
            [](OdDbDxfFiler* filer, Impl&, OdDbObject* shape) {
              const OdString name = filer->readString();
              static_cast<OdDbShape*>(shape)->setShapeName(name);
            },
            [](OdDbDxfFiler* filer, const Impl& d, const OdDbObject* shape) {
              const OdString name = static_cast<const OdDbShape*>(shape)->shapeName();
              if (!name.isEmpty()) filer->writeString(2, name);
              else filer->writeInt16(70, d.m_shapeNumber);
            }),
        R::custom(
            70,
            [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) {
              d.m_shapeNumber = filer->readInt16();
              d.m_shapeName.empty();
            },
            [](OdDbDxfFiler*, const Impl&, const OdDbObject*) {}),
        angleRow<50, &Impl::m_rotation>(),
        R::field(41, &Impl::m_widthFactor).opt(1.0),
        angleRow<51, &Impl::m_oblique>(),
        R::custom(
            210,
            [](OdDbDxfFiler* filer, Impl& d, OdDbObject* shape) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), shape->objectId());
            },
            [](OdDbDxfFiler* filer, const Impl& d, const OdDbObject*) { odDbWriteDxfNormal(filer, d.m_normal, true); }),
    },
    [](OdDbDxfFiler* filer, Impl&, OdDbObject* shape, int code) { odDbEntityDxfGroup(filer, shape, code); });
}  // namespace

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

// ---- DWG and DXF -----------------------------------------------------------------------------

namespace
{
// R12 DWG: position, size, shape number, rotation, the text style's index, width factor,
// oblique angle and, from R11 on, the normal.
template <class Io, class Self>
void fileR12Dwg(Io& io, Self& d)
{
  io.thickness(d.m_thickness);
  io.elevationPoint(d.m_position);
  io.real(d.m_size);
  io.uint8(d.m_shapeNumber);
  io.option(0x01, d.m_rotation, 0.0, OdDbR12Real());
  io.recordIndex8(kOdDbR12TextStyleTable, d.m_styleId);
  io.option(0x04, d.m_widthFactor, 1.0, OdDbR12Real());
  io.option(0x08, d.m_oblique, 0.0, OdDbR12Real());
  if (io.version() >= 12) io.normal(0x10, d.m_normal);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbShape)

OdResult OdDbShape::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  Impl* impl = implOf(this);
  DwgReader io(filer, this);
  fileDwg(io, *impl, this);
  impl->m_shapeName.empty();
  return io.status();
}

void OdDbShape::writeDwgFields(OdDbDwgFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbEntity::writeDwgFields(filer);
  DwgWriter io(filer);
  fileDwg(io, *impl, this);
}

OdResult OdDbShape::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  return kShapeDxf.read(filer, *implOf(this), this);
}

void OdDbShape::writeDxfFields(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbEntity::writeDxfFields(filer);
  kShapeDxf.write(filer, *impl, this);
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
