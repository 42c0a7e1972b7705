// OdDbDimension: run-time class, construction and the common part of the dimension records
// (DWG, DXF and R12 DXF) that every kind files before its own.
#include "database/core/host/OdDbReleaseCodes.h"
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
  // In the code page of the font of the dimension's text style, as recodeText reads it back.
  if (m_dimText.isEmpty()) return m_dimText;
  OdDbDatabase* db = dimension ? dimension->database() : nullptr;
  const OdDbDimension* own = dynamic_cast<const OdDbDimension*>(dimension);
  if (!own) return odMTextToCodePageForm(m_dimText, db);
  OdString text;
  toCodePageText(text, m_dimText, db, own->dimtxsty());
  return text;
}

namespace {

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
OdDbSequenceOf<Self, OdDbDimensionImpl> fileDwg(Io& io, Self& d, const OdDbObject* dimension)
{
  if (io.version() > kDbRelease2007) io.uint8(d.m_classVersion);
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
        return io.isFile() && io.version() < kDbRelease2007 ? d.textForOlderFormat(dimension) : text;
      },
      [](const OdString& read) { return read; }, [](auto& inner, auto& v) { inner.text(v); });
  io.onRead(d, [](auto& self) { self.m_textRecoded = false; });
  io.real(d.m_textRotation);
  io.real(d.m_horizontalRotation);
  io.real(d.m_blockScale.sx);
  io.real(d.m_blockScale.sy);
  io.real(d.m_blockScale.sz);
  io.real(d.m_blockRotation);
  if (io.version() > kDbRelease14) {
    io.int32(d.m_textAttachment);
    io.int32(d.m_lineSpacingStyle);
    io.real(d.m_lineSpacingFactor);
    io.real(d.m_measurement);
  }
  if (io.version() > kDbRelease2004) {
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
void readBlockName(OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject* dimension);
void writeBlockName(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  if (!d.m_blockId.isNull() && !d.m_blockId.isErased())
    filer->writeName(2, odDbSymbolTableRecordName(d.m_blockId));
}

void readTextPosition(OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject*)
{
  OdGePoint3d point;
  filer->readPoint3d(point);
  d.m_textPosition = OdGePoint2d(point.x, point.y);
  d.m_elevation = point.z;
}
void writeTextPosition(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  filer->writePoint3d(11, OdGePoint3d(d.m_textPosition.x, d.m_textPosition.y, d.m_elevation));
}

// Group 12, in world coordinates: placed in the plane once the record's normal is known.
void readBlockPosition(OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject*)
{
  filer->readPoint3d(d.m_readBlockPosition);
}
void writeBlockPosition(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  if (bag(filer) || std::fabs(d.m_blockPosition.x) > 1e-10 || std::fabs(d.m_blockPosition.y) > 1e-10)
    filer->writePoint3d(12, d.worldBlockPosition());
}

// Group 1 from 2007 on as it stands, before as older releases store it.
void readText(OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject*)
{
  d.m_dimText = filer->readString();
  d.m_textRecoded = false;
}
void writeText(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject* dimension)
{
  if (d.m_dimText.isEmpty() && !bag(filer)) return;
  filer->writeString(1, filer->fileVersion() >= kDbRelease2007 ? d.m_dimText : d.textForOlderFormat(dimension));
}

// Groups 73 to 75: 73 is written 0; a set 73 read before 75 inverts the second arrow's flag.
void readFlipInverted(OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject*)
{
  d.m_dxfReading.flipInverted = filer->readInt16() != 0;
}
void writeFlipInverted(OdDbDxfFiler* filer, const OdDbDimensionImpl&, const OdDbObject*)
{
  filer->writeInt16(73, 0);
}
void readSecondArrow(OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject*)
{
  d.m_secondArrowFlipped = (filer->readInt16() != 0) != d.m_dxfReading.flipInverted;
}
void writeSecondArrow(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  filer->writeInt16(75, d.m_secondArrowFlipped ? 1 : 0);
}

// Group 3: the style by name, looked up in the drawing without the style's reactor upkeep.
void readStyleName(OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject* dimension)
{
  OdDbDatabase* db = databaseOf(dimension, filer);
  d.m_dimStyleId = recordNamed(db, db ? db->getDimStyleTableId() : OdDbObjectId(), filer->readString());
  d.m_dxfReading.styleRead = true;
}
void writeStyleName(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  const OdString name = odDbSymbolTableRecordName(d.m_dimStyleId);
  if (!name.isEmpty()) filer->writeString(3, name);
}

// R12: the block's name in every case, the text as it stands.
void writeR12BlockName(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  filer->writeString(2, odDbSymbolTableRecordName(d.m_blockId));
}
void writeR12Text(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  if (!d.m_dimText.isEmpty()) filer->writeString(1, d.m_dimText);
}

// R12: the text position as x and y before version 12, else with the elevation as its z.
void writeR12TextPosition(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  if (filer->fileVersion() < kDbRelease10Early) filer->writePoint2d(11, d.m_textPosition);
  else filer->writePoint3d(11, OdGePoint3d(d.m_textPosition.x, d.m_textPosition.y, d.m_elevation));
}

// R12: the block position, in the plane before version 12 (left out at the origin), else in
// world coordinates when it is off the origin.
void writeR12BlockPosition(OdDbDxfFiler* filer, const OdDbDimensionImpl& d, const OdDbObject*)
{
  if (filer->fileVersion() < kDbRelease10Early) filer->writePoint2dOpt(12, d.m_blockPosition, OdGePoint2d());
  else if (std::fabs(d.m_blockPosition.x) > 1e-10 || std::fabs(d.m_blockPosition.y) > 1e-10)
    filer->writePoint3d(12, d.worldBlockPosition());
}

// R12 DXF is one DIMENSION record for every kind: the common groups of these rows (the R12
// ones), then the kind's from its own table.
using DimensionRows = DxfRows<OdDbDimensionImpl>;
const DxfTable<OdDbDimensionImpl> kDimensionDxf(
    OD_T("AcDbDimension"),
    {
        DimensionRows::field(280, &OdDbDimensionImpl::m_classVersion).since(28),
        DimensionRows::custom(2, &readBlockName, &writeBlockName),
        DimensionRows::custom(2, &readBlockName, &writeR12BlockName).r12Only(),
        DimensionRows::field(10, &OdDbDimensionImpl::m_defPoint).flatBelow(12).r12(),
        DimensionRows::custom(11, &readTextPosition, &writeTextPosition),
        // R12: x and y of group 11 are the text position's, its z the elevation.
        DimensionRows::zOf(31, &OdDbDimensionImpl::m_elevation),
        DimensionRows::custom(11, nullptr, &writeR12TextPosition).r12Only(),
        DimensionRows::field(11, &OdDbDimensionImpl::m_textPosition).r12Only().readOnly(),
        DimensionRows::custom(12, &readBlockPosition, &writeBlockPosition),
        DimensionRows::custom(12, nullptr, &writeR12BlockPosition).r12Only(),
        DimensionRows::field(12, &OdDbDimensionImpl::m_readBlockPosition).r12Only().readOnly(),
        DimensionRows::prop<int>(
            70, [](const OdDbDimensionImpl& d) { return int(d.typeAndFlags()); },
            [](OdDbDimensionImpl& d, int v) { d.setFlags(v); })
            .opt(0)
            .optFile(),
        DimensionRows::prop<int>(
            70, [](const OdDbDimensionImpl& d) { return int(d.typeAndFlags()); },
            [](OdDbDimensionImpl& d, int v) { d.setFlags(v); })
            .r12Only(),
        DimensionRows::custom(1, &readText, &writeText),
        DimensionRows::custom(1, &readText, &writeR12Text).r12Only(),
        DimensionRows::field(71, &OdDbDimensionImpl::m_textAttachment).since(22),
        DimensionRows::field(72, &OdDbDimensionImpl::m_lineSpacingStyle).since(22).opt(1).optFile(),
        DimensionRows::field(41, &OdDbDimensionImpl::m_lineSpacingFactor).since(22).opt(1.0).optFile(),
        DimensionRows::field(42, &OdDbDimensionImpl::m_measurement).since(22),
        DimensionRows::custom(73, &readFlipInverted, &writeFlipInverted).since(26),
        DimensionRows::field(74, &OdDbDimensionImpl::m_firstArrowFlipped).since(26),
        DimensionRows::custom(75, &readSecondArrow, &writeSecondArrow).since(26),
        DimensionRows::field(54, &OdDbDimensionImpl::m_blockRotation).opt(0.0).optFile(),
        DimensionRows::field(51, &OdDbDimensionImpl::m_horizontalRotation).opt(0.0).optFile().r12().since(12),
        DimensionRows::normal(210, &OdDbDimensionImpl::m_normal).r12().since(12).leastNormal(1e-10),
        DimensionRows::field(52, &OdDbDimensionImpl::m_obliqueAngle).opt(0.0).optFile(),
        DimensionRows::field(53, &OdDbDimensionImpl::m_textRotation).opt(0.0).optFile().r12(),
        DimensionRows::field(54, &OdDbDimensionImpl::m_blockRotation).opt(0.0).r12Only(),
        DimensionRows::custom(3, &readStyleName, &writeStyleName).r12().since(14),
        // R12: the elevation, the z of the common points when it is not zero.
        DimensionRows::custom(
            38,
            [](OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject*) {
              d.m_dxfReading.elevation = filer->readDouble();
            },
            nullptr)
            .r12Only(),
    },
    [](OdDbDxfFiler* filer, OdDbDimensionImpl&, OdDbObject* dimension, int code) {
      odDbEntityDxfGroup(filer, dimension, code);
    });
}  // namespace

void OdDbDimensionImpl::finishR12Read(OdDbDxfFiler* filer, OdDbObject* dimension)
{
  const double elevation = m_dxfReading.elevation;
  if (std::fabs(elevation) > 1e-10) m_elevation = m_defPoint.z = m_readBlockPosition.z = elevation;
  OdGePoint3d block = m_readBlockPosition;
  block.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  m_blockPosition = OdGePoint2d(block.x, block.y);
  endR12Read();
  OdDbDatabase* db = databaseOf(dimension, filer);
  if (!m_dxfReading.styleRead && db && filer->filerKind() == OdDbFiler::kFileFiler)
    m_dimStyleId = OdDbDatabaseImpl::getImpl(db)->getDIMSTYLE();
}

namespace {
void readBlockName(OdDbDxfFiler* filer, OdDbDimensionImpl& d, OdDbObject* dimension)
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
  if (!filer->atSubclass(kDimensionDxf.subclassName())) return eOk;
  OdDbDimensionImpl* impl = implOf(this);
  impl->m_dxfReading = OdDbDimensionImpl::DxfReading();
  impl->m_readBlockPosition = OdGePoint3d();
  // A writer leaves out a group 70 of 0: a record without one has none of the flags.
  impl->setFlags(0);
  const OdResult read = kDimensionDxf.readRows(filer, *impl, this);
  impl->setWorldBlockPosition(impl->m_readBlockPosition);
  return read;
}

// Custom: the R12 record holds the kind's groups among the common ones, read through the
// kind's rows (readR12Group), and is completed at its end.
OdResult OdDbDimension::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbDimensionImpl* impl = implOf(this);
  impl->m_dxfReading = OdDbDimensionImpl::DxfReading();
  impl->m_readBlockPosition = OdGePoint3d();
  const OdResult read = kDimensionDxf.readR12(
      filer, *impl, this, [](OdDbDxfFiler* in, OdDbDimensionImpl& d, OdDbObject* object, int code) {
        if (!d.readR12Group(in, object, code)) odDbEntityDxfGroup(in, object, code);
      });
  impl->finishR12Read(filer, this);
  return read;
}

// Custom: the common groups, then the kind's (writeR12Groups).
void OdDbDimension::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const OdDbDimensionImpl* impl = readImpl(this);
  OdDbEntity::writeDxfFieldsR12(filer);
  kDimensionDxf.writeR12(filer, *impl, this);
  impl->writeR12Groups(filer, this);
}
