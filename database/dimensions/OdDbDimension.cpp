// OdDbDimension: run-time class, construction and the common part of the dimension records
// (DWG, DXF and R12 DXF) that every kind files before its own.
#include "database/dimensions/OdDbDimension.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbDimension)

OdDbDimension::OdDbDimension(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbDimension::~OdDbDimension() = default;

namespace {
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

OdGePoint3d OdDbDimensionImpl::worldBlockPosition() const
{
  OdGePoint3d world(m_blockPosition.x, m_blockPosition.y, m_elevation);
  return world.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
}

void OdDbDimensionImpl::setWorldBlockPosition(const OdGePoint3d& point)
{
  OdGePoint3d plane = point;
  plane.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  m_blockPosition = OdGePoint2d(plane.x, plane.y);
}

OdString OdDbDimensionImpl::textForOlderFormat(const OdDbObject* dimension) const
{
  return odMTextToCodePageForm(m_dimText, dimension ? dimension->database() : nullptr);
}

namespace {
using Impl = OdDbDimensionImpl;

// A normal along the z axis is filed as (0, 0, 1) or (0, 0, -1) by the sign of its z (a zero
// z counts as negative).
OdGeVector3d axisNormal(const OdGeVector3d& normal)
{
  if (normal.x != 0.0 || normal.y != 0.0) return normal;
  return OdGeVector3d(0.0, 0.0, normal.z > 0.0 ? 1.0 : -1.0);
}

// The common DWG part: the plane, the text position, the flags byte (bit 0 the text at its
// default position, bit 1 the block owned, bit 3 always set, bit 6 kept as read), the text,
// the angles and the block's scale, from R2000 the text layout and the measurement, from 2007
// the arrow flags (a set first bool inverts the second arrow's), then the block placement and
// the style and block references.
template <class Io, class Self>
void fileDwg(Io& io, Self& d, const OdDbObject* dimension)
{
  if (io.version() > 27) io.uint8(d.m_classVersion);
  io.converted(d.m_normal, axisNormal, axisNormal, [](auto& inner, auto& v) { inner.vector3d(v); });
  io.point2d(d.m_textPosition);
  io.real(d.m_elevation);
  OdUInt8 flags = io.written([&] {
    return OdUInt8((d.m_userTextPosition ? 0 : 0x01) | (d.m_ownsBlock ? 0x02 : 0) | 0x08 |
                   (d.m_dwgFlagBit6 ? 0x40 : 0));
  });
  io.uint8(flags);
  io.onRead(d, [&](auto& self) {
    self.m_userTextPosition = (flags & 0x01) == 0;
    // A deep clone's copy shares the block until it gets one of its own.
    self.m_ownsBlock = (flags & 0x02) != 0 && io.kind() != OdDbFiler::kDeepCloneFiler;
    self.m_dwgFlagBit6 = (flags & 0x40) != 0;
  });
  io.converted(
      d.m_dimText,
      [&](const OdString& text) {
        return io.isFile() && io.version() < 27 ? d.textForOlderFormat(dimension) : text;
      },
      [](const OdString& read) { return read; }, [](auto& inner, auto& v) { inner.text(v); });
  io.real(d.m_textRotation);
  io.real(d.m_horizontalRotation);
  io.real(d.m_blockScale.sx);
  io.real(d.m_blockScale.sy);
  io.real(d.m_blockScale.sz);
  io.real(d.m_blockRotation);
  if (io.version() > 21) {
    io.int32(d.m_textAttachment);
    io.int32(d.m_lineSpacingStyle);
    io.real(d.m_lineSpacingFactor);
    io.real(d.m_measurement);
  }
  if (io.version() > 25) {
    bool inverted = false;
    io.boolean(inverted);
    io.boolean(d.m_firstArrowFlipped);
    io.boolean(d.m_secondArrowFlipped);
    io.onRead(d, [&](auto& self) {
      if (inverted) self.m_secondArrowFlipped = !self.m_secondArrowFlipped;
    });
  }
  io.point2d(d.m_blockPosition);
  io.hardPointer(d.m_dimStyleId);
  io.hardPointer(d.m_blockId);
}

OdDbDatabase* databaseOf(const OdDbObject* dimension, OdDbDxfFiler* filer)
{
  return dimension && dimension->database() ? dimension->database() : filer->database();
}

bool bag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// Group 2: the block's name; a block not in the drawing yet (one defined later in the file)
// is looked up once the whole file is read.
void readBlockName(OdDbDxfFiler* filer, Impl& d, OdDbObject* dimension);
void writeBlockName(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  if (!d.m_blockId.isNull() && !d.m_blockId.isErased())
    filer->writeName(2, odDbSymbolTableRecordName(d.m_blockId));
}

void readTextPosition(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  OdGePoint3d point;
  filer->readPoint3d(point);
  d.m_textPosition = OdGePoint2d(point.x, point.y);
  d.m_elevation = point.z;
}
void writeTextPosition(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  filer->writePoint3d(11, OdGePoint3d(d.m_textPosition.x, d.m_textPosition.y, d.m_elevation));
}

// Group 12, in world coordinates: placed in the plane once the record's normal is known.
void readBlockPosition(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  filer->readPoint3d(d.m_dxfReading.blockPosition);
}
void writeBlockPosition(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  if (bag(filer) || std::fabs(d.m_blockPosition.x) > 1e-10 || std::fabs(d.m_blockPosition.y) > 1e-10)
    filer->writePoint3d(12, d.worldBlockPosition());
}

// Group 1 from 2007 on as it stands, before as older releases store it.
void readText(OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_dimText = filer->readString(); }
void writeText(OdDbDxfFiler* filer, const Impl& d, const OdDbObject* dimension)
{
  if (d.m_dimText.isEmpty() && !bag(filer)) return;
  filer->writeString(1, filer->fileVersion() >= 27 ? d.m_dimText : d.textForOlderFormat(dimension));
}

// Groups 73 to 75: 73 is written 0; a set 73 read before 75 inverts the second arrow's flag.
void readFlipInverted(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  d.m_dxfReading.flipInverted = filer->readInt16() != 0;
}
void writeFlipInverted(OdDbDxfFiler* filer, const Impl&, const OdDbObject*) { filer->writeInt16(73, 0); }
void readSecondArrow(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  d.m_secondArrowFlipped = (filer->readInt16() != 0) != d.m_dxfReading.flipInverted;
}
void writeSecondArrow(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  filer->writeInt16(75, d.m_secondArrowFlipped ? 1 : 0);
}

// Group 3: the style by name, looked up in the drawing without the style's reactor upkeep.
void readStyleName(OdDbDxfFiler* filer, Impl& d, OdDbObject* dimension)
{
  OdDbDatabase* db = databaseOf(dimension, filer);
  d.m_dimStyleId = recordNamed(db, db ? db->getDimStyleTableId() : OdDbObjectId(), filer->readString());
}
void writeStyleName(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  const OdString name = odDbSymbolTableRecordName(d.m_dimStyleId);
  if (!name.isEmpty()) filer->writeString(3, name);
}

using R = DxfRows<Impl>;
const DxfTable<Impl> kDimensionDxf(OD_T("AcDbDimension"),
                                   {
                                       R::field(280, &Impl::m_classVersion).since(28),
                                       R::custom(2, &readBlockName, &writeBlockName),
                                       R::field(10, &Impl::m_defPoint),
                                       R::custom(11, &readTextPosition, &writeTextPosition),
                                       R::custom(12, &readBlockPosition, &writeBlockPosition),
                                       R::prop<int>(
                                           70, [](const Impl& d) { return int(d.typeAndFlags()); },
                                           [](Impl& d, int v) { d.setFlags(v); })
                                           .opt(0)
                                           .optFile(),
                                       R::custom(1, &readText, &writeText),
                                       R::field(71, &Impl::m_textAttachment).since(22),
                                       R::field(72, &Impl::m_lineSpacingStyle).since(22).opt(1).optFile(),
                                       R::field(41, &Impl::m_lineSpacingFactor).since(22).opt(1.0).optFile(),
                                       R::field(42, &Impl::m_measurement).since(22),
                                       R::custom(73, &readFlipInverted, &writeFlipInverted).since(26),
                                       R::field(74, &Impl::m_firstArrowFlipped).since(26),
                                       R::custom(75, &readSecondArrow, &writeSecondArrow).since(26),
                                       R::field(54, &Impl::m_blockRotation).opt(0.0).optFile(),
                                       R::field(51, &Impl::m_horizontalRotation).opt(0.0).optFile(),
                                       R::normal(210, &Impl::m_normal),
                                       R::field(52, &Impl::m_obliqueAngle).opt(0.0).optFile(),
                                       R::field(53, &Impl::m_textRotation).opt(0.0).optFile(),
                                       R::custom(3, &readStyleName, &writeStyleName),
                                   },
                                   [](OdDbDxfFiler* filer, Impl&, OdDbObject* dimension, int code) {
                                     odDbEntityDxfGroup(filer, dimension, code);
                                   });
}  // namespace

bool OdDbDimensionImpl::readR12Point(OdDbDxfFiler* filer, int code, int first, OdGePoint3d& point)
{
  if (code == first)
    point.x = filer->readDouble();
  else if (code == first + 10)
    point.y = filer->readDouble();
  else if (code == first + 20)
    point.z = filer->readDouble();
  else
    return false;
  return true;
}

void OdDbDimensionImpl::writeR12Point(OdDbDxfFiler* filer, int code, const OdGePoint3d& point, bool always3d)
{
  if (!always3d && filer->fileVersion() < 12)
    filer->writePoint2d(code, OdGePoint2d(point.x, point.y));
  else
    filer->writePoint3d(code, point);
}

bool OdDbDimensionImpl::readR12Group(OdDbDxfFiler*, int) { return false; }
void OdDbDimensionImpl::writeR12Groups(OdDbDxfFiler*) const {}

void OdDbDimensionImpl::readR12(OdDbDxfFiler* filer, OdDbObject* dimension)
{
  OdDbDatabase* db = databaseOf(dimension, filer);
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
      case 1:
        m_dimText = filer->readString();
        break;
      case 2:
        readBlockName(filer, *this, dimension);
        break;
      case 3:
        readStyleName(filer, *this, dimension);
        styleRead = true;
        break;
      case 38:
        elevation = filer->readDouble();
        break;
      case 51:
        m_horizontalRotation = filer->readAngle();
        break;
      case 53:
        m_textRotation = filer->readAngle();
        break;
      case 54:
        m_blockRotation = filer->readAngle();
        break;
      case 70:
        setFlags(filer->readInt16());
        break;
      case 210:
        normal.x = filer->readDouble();
        break;
      case 220:
        normal.y = filer->readDouble();
        break;
      case 230:
        normal.z = filer->readDouble();
        break;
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
  endR12Read();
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
    if (clone) filer->writePoint3d(12, worldBlockPosition());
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

namespace {
void readBlockName(OdDbDxfFiler* filer, Impl& d, OdDbObject* dimension)
{
  const OdString name = filer->readString();
  OdDbDatabase* db = databaseOf(dimension, filer);
  d.m_blockId = db ? recordNamed(db, db->getBlockTableId(), name) : OdDbObjectId();
  OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer);
  if (d.m_blockId.isNull() && loader && !name.isEmpty())
    loader->addResolver(new DxfLoadResolverForDimension(dimension->objectId(), name));
}
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbDimension, OdDbEntity, kDimensionDxf, DEF, DEF, OWN, DEF, OWN, OWN)

OdResult OdDbDimension::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kDimensionDxf.subclass()))) return eOk;
  Impl* impl = implOf(this);
  impl->m_dxfReading = Impl::DxfReading();
  // A writer leaves out a group 70 of 0: a record without one has none of the flags.
  impl->setFlags(0);
  const OdResult read = kDimensionDxf.readRows(filer, *impl, this);
  impl->setWorldBlockPosition(impl->m_dxfReading.blockPosition);
  return read;
}

// Custom: one R12 record for the seven kinds, each adding its points through its Impl
// (readR12, writeR12Groups), not yet rows of the kinds' tables.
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
