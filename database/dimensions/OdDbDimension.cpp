// OdDbDimension: run-time class, construction and the common part of the R12 DIMENSION record.
#include "database/dimensions/OdDbDimension.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbDimension)

OdDbDimension::OdDbDimension(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbDimension::~OdDbDimension() = default;

namespace
{
OdDbObjectId recordNamed(OdDbDatabase* db, const OdDbObjectId& tableId, const OdString& name)
{
  if (!db || name.isEmpty()) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// The block of a dimension read before its block: looked up once the whole file is read
// (none when the drawing has no block of that name).
class DxfLoadResolverForDimension : public DxfLoadResolver
{
public:
  DxfLoadResolverForDimension(const OdDbObjectId& dimension, const OdString& name)
      : m_dimension(dimension), m_name(name)
  {
  }
  void resolve() override
  {
    OdDbDatabase* db = m_dimension.database();
    if (!db) return;
    const OdDbObjectId block = recordNamed(db, db->getBlockTableId(), m_name);
    if (block.isNull()) return;
    OdDbObjectPtr object = m_dimension.openObject(OdDbObject::kForWrite);
    OdDbDimension* dimension = OdDbDimension::castFrom(object.get()).get();
    if (!dimension) return;
    dimension->assertWriteEnabled();
    implOf(dimension)->m_blockId = block;
  }

private:
  OdDbObjectId m_dimension;
  OdString m_name;
};
}  // namespace

bool OdDbDimensionImpl::readR12Point(OdDbDxfFiler* filer, int code, int first, OdGePoint3d& point)
{
  if (code == first) point.x = filer->readDouble();
  else if (code == first + 10) point.y = filer->readDouble();
  else if (code == first + 20) point.z = filer->readDouble();
  else return false;
  return true;
}

void OdDbDimensionImpl::writeR12Point(OdDbDxfFiler* filer, int code, const OdGePoint3d& point, bool always3d)
{
  if (!always3d && filer->fileVersion() < 12) filer->writePoint2d(code, OdGePoint2d(point.x, point.y));
  else filer->writePoint3d(code, point);
}

bool OdDbDimensionImpl::readR12Group(OdDbDxfFiler*, int) { return false; }
void OdDbDimensionImpl::writeR12Groups(OdDbDxfFiler*) const {}

void OdDbDimensionImpl::readR12(OdDbDxfFiler* filer, OdDbObject* dimension)
{
  OdDbDatabase* db = dimension->database() ? dimension->database() : filer->database();
  OdGePoint3d text(m_textPosition.x, m_textPosition.y, m_elevation), clone;
  OdGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0;
  bool styleRead = false;
  while (!filer->atObjectEnd() && !filer->atXData()) {
    const int code = filer->nextCode();
    if (readR12Point(filer, code, 10, m_defPoint) || readR12Point(filer, code, 11, text) ||
        readR12Point(filer, code, 12, clone))
      continue;
    switch (code) {
    case 1: m_dimText = filer->readString(); break;
    case 2: {
      const OdString name = filer->readString();
      m_blockId = db ? recordNamed(db, db->getBlockTableId(), name) : OdDbObjectId();
      OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer);
      if (m_blockId.isNull() && loader && !name.isEmpty())
        loader->addResolver(new DxfLoadResolverForDimension(dimension->objectId(), name));
      break;
    }
    case 3:
      m_dimStyleId = recordNamed(db, db ? db->getDimStyleTableId() : OdDbObjectId(), filer->readString());
      styleRead = true;
      break;
    case 38: elevation = filer->readDouble(); break;
    case 51: m_horizontalRotation = filer->readAngle(); break;
    case 53: m_textRotation = filer->readAngle(); break;
    case 54: m_blockRotation = filer->readAngle(); break;
    case 70: setFlags(filer->readInt16()); break;
    case 210: normal.x = filer->readDouble(); break;
    case 220: normal.y = filer->readDouble(); break;
    case 230: normal.z = filer->readDouble(); break;
    default:
      if (!readR12Group(filer, code)) odDbEntityDxfGroup(filer, dimension, code);
    }
  }
  if (normal.length() > 1e-10) m_normal = odDbCheckNormal(normal, filer->auditInfo(), dimension->objectId());
  if (std::fabs(elevation) > 1e-10) text.z = m_defPoint.z = clone.z = elevation;
  m_textPosition = OdGePoint2d(text.x, text.y);
  m_elevation = text.z;
  clone.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  m_blockPosition = OdGePoint2d(clone.x, clone.y);
  if (!styleRead && db && filer->filerKind() == OdDbFiler::kFileFiler)
    m_dimStyleId = OdDbDatabaseImpl::getImpl(db)->getDIMSTYLE();
}

void OdDbDimensionImpl::writeR12(OdDbDxfFiler* filer) const
{
  const int version = filer->fileVersion();
  filer->writeString(2, odDbSymbolTableRecordName(m_blockId));
  const bool clone = std::fabs(m_blockPosition.x) > 1e-10 || std::fabs(m_blockPosition.y) > 1e-10;
  if (version < 12) {
    filer->writePoint2d(10, OdGePoint2d(m_defPoint.x, m_defPoint.y));
    filer->writePoint2d(11, m_textPosition);
    filer->writePoint2dOpt(12, m_blockPosition, OdGePoint2d());
  } else {
    filer->writePoint3d(10, m_defPoint);
    filer->writePoint3d(11, OdGePoint3d(m_textPosition.x, m_textPosition.y, m_elevation));
    if (clone) {
      OdGePoint3d world(m_blockPosition.x, m_blockPosition.y, m_elevation);
      filer->writePoint3d(12, world.transformBy(OdGeMatrix3d::planeToWorld(m_normal)));
    }
  }
  filer->writeInt16(70, typeAndFlags());
  if (!m_dimText.isEmpty()) filer->writeString(1, m_dimText);
  if (version > 11) {
    filer->writeAngleOpt(51, m_horizontalRotation, 0.0);
    odDbWriteDxfNormal(filer, m_normal, false);
  }
  filer->writeAngleOpt(53, m_textRotation, 0.0);
  filer->writeAngleOpt(54, m_blockRotation, 0.0);
  if (version >= 14) {
    const OdString style = odDbSymbolTableRecordName(m_dimStyleId);
    if (!style.isEmpty()) filer->writeString(3, style);
  }
  writeR12Groups(filer);
}

OdResult OdDbDimension::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  implOf(this)->readR12(filer, this);
  return eOk;
}

void OdDbDimension::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const OdDbDimensionImpl* impl = readImpl(this);
  OdDbEntity::writeDxfFieldsR12(filer);
  impl->writeR12(filer);
}
