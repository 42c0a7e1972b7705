// OdDbMInsertBlock: run-time class, the array's accessors, drawing, transform, the refused
// explodes, audit and filing.
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/OdGiDrawObjectForExplode.h"
#include <algorithm>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbBlockReferenceR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdDbMInsertBlockImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiClipPushed.h"
#include "graphics/gi/OdGiDrawBudget.h"
#include "graphics/gi/OdGiModelTransformPush.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbMInsertBlock, OdDbMInsertBlockImpl)

OdDbMInsertBlock::OdDbMInsertBlock(OdDbObjectImpl* impl) : OdDbBlockReference(impl) {}
OdDbMInsertBlock::~OdDbMInsertBlock() = default;

namespace
{

// R12 DWG: the insert's record with the array: columns and rows, always written (a count of 0
// is read as 1), and the spacings when not 0.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbMInsertBlockImpl> fileR12Dwg(Io& io, Self& d, OdDbMInsertBlock* array)
{
  odDbFileR12DwgInsert(io, array, [&d](Io& io) {
    io.optionWhen(0x10, true, d.m_columns, OdInt16(1), OdDbR12Int16());
    io.optionWhen(0x20, true, d.m_rows, OdInt16(1), OdDbR12Int16());
    io.readRule(d.m_columns, [](OdInt16 n) { return n == 0 ? OdInt16(1) : n; });
    io.readRule(d.m_rows, [](OdInt16 n) { return n == 0 ? OdInt16(1) : n; });
    io.option(0x40, d.m_columnSpacing, 0.0, OdDbR12Real());
    io.option(0x80, d.m_rowSpacing, 0.0, OdDbR12Real());
  });
}

// The offsets of the elements in the block's coordinates, row by row, until the draw is aborted
// or fn answers false (a device whose budget a grid of 32,767 x 32,767 cells has spent stops
// there).
template <class Fn>
void forEachElement(const OdDbMInsertBlockImpl& d, const OdGiWorldDraw* worldDraw, Fn fn)
{
  const double columnStep = d.m_columnSpacing / d.m_scale.sx;
  const double rowStep = d.m_rowSpacing / d.m_scale.sy;
  const int rows = std::max<int>(1, d.m_rows), columns = std::max<int>(1, d.m_columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (worldDraw->regenAbort() || !fn(OdGeVector3d(c * columnStep, r * rowStep, 0.0))) return;
    }
}

// Draws under the offset's translation (none for a zero offset).
template <class Fn>
void drawMoved(OdGiWorldDraw* worldDraw, const OdGeVector3d& offset, Fn draw)
{
  const OdGiModelTransformPush moved(worldDraw->geometry(), OdGeMatrix3d::translation(offset), !offset.isZeroLength());
  draw();
}

// An entity with its own traits.
void drawEntity(OdGiWorldDraw* worldDraw, const OdDbEntity* entity)
{
  entity->setAttributes(&worldDraw->subEntityTraits());
  entity->worldDraw(worldDraw);
}

// The object drawn in place: a block its entities in order, an entity its own geometry, each
// with its own traits.
void drawNested(OdGiWorldDraw* worldDraw, OdDbObject* object)
{
  if (!object) return;
  const OdDbEntityPtr entity = OdDbEntity::castFrom(object);
  if (!entity.isNull()) {
    drawEntity(worldDraw, entity.get());
    return;
  }
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object);
  if (block.isNull()) return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    const OdDbEntityPtr part = it->entity();
    if (!part.isNull()) drawEntity(worldDraw, part.get());
  }
}

OdDbObjectId blockNamed(OdDbDatabase* db, const OdString& name)
{
  if (!db) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

void reportCount(OdDbAuditInfo* info, OdDbObject* object, OdResult what, OdInt16 count)
{
  OdDbAccess::auditPrintError(info, object, odDbFormatMessage(what, int(count)), odDbFormatMessage(eNotGt0),
                              odDbFormatMessage(eSetTo503, 1));
}

OdInt16 attributesFlag(const OdDbMInsertBlockImpl& d)
{
  return (d.hasLiveAttribute() || !d.sequenceEndId().isNull()) ? 1 : 0;
}

OdGePoint3d positionOf(const OdDbMInsertBlockImpl& d, const OdDbObject*) { return d.positionInEcs(); }

using MInsertBlockRows = DxfRows<OdDbMInsertBlockImpl>;
// The reference's groups with the array's: the z scale before the rotation from version 17 on,
// after it before. Groups of no row are skipped. R12 writes the array after the reference's
// groups, the counts only when not 0; R12 reading is the block reference's (through the
// array's setters).
const DxfTable<OdDbMInsertBlockImpl> kMInsertDxf(
    OD_T("AcDbMInsertBlock"),
    {
        MInsertBlockRows::computed<OdInt16>(66,
                                            [](const OdDbMInsertBlockImpl& d) { return attributesFlag(d); })
            .opt(0),
        MInsertBlockRows::custom(
            2,
            [](OdDbDxfFiler* filer, OdDbMInsertBlockImpl& d, OdDbObject* insert) {
              OdDbDatabase* db = insert->database() ? insert->database() : filer->database();
              d.setBlockRecordId(blockNamed(db, filer->readString()));
            },
            [](OdDbDxfFiler* filer, const OdDbMInsertBlockImpl& d, const OdDbObject*) {
              filer->writeString(2, odDbSymbolTableRecordName(d.m_blockId));
            }),
        MInsertBlockRows::fieldAs(10, &OdDbMInsertBlockImpl::m_position, &positionOf),
        MInsertBlockRows::prop<double>(
            41, [](const OdDbMInsertBlockImpl& d) { return d.m_scale.sx; },
            [](OdDbMInsertBlockImpl& d, double v) { d.m_scale.sx = v; })
            .opt(1.0),
        MInsertBlockRows::prop<double>(
            42, [](const OdDbMInsertBlockImpl& d) { return d.m_scale.sy; },
            [](OdDbMInsertBlockImpl& d, double v) { d.m_scale.sy = v; })
            .opt(1.0),
        MInsertBlockRows::prop<double>(
            43, [](const OdDbMInsertBlockImpl& d) { return d.m_scale.sz; },
            [](OdDbMInsertBlockImpl& d, double v) { d.m_scale.sz = v; })
            .opt(1.0)
            .since(17),
        MInsertBlockRows::field(50, &OdDbMInsertBlockImpl::m_rotation).wire(kDxfAngle).opt(0.0),
        MInsertBlockRows::computed<double>(43, [](const OdDbMInsertBlockImpl& d) { return d.m_scale.sz; })
            .opt(1.0)
            .upTo(16),
        MInsertBlockRows::field(70, &OdDbMInsertBlockImpl::m_columns),
        MInsertBlockRows::field(71, &OdDbMInsertBlockImpl::m_rows),
        MInsertBlockRows::field(70, &OdDbMInsertBlockImpl::m_columns).opt(0).r12Only().writeOnly(),
        MInsertBlockRows::field(71, &OdDbMInsertBlockImpl::m_rows).opt(0).r12Only().writeOnly(),
        MInsertBlockRows::field(44, &OdDbMInsertBlockImpl::m_columnSpacing).opt(0.0).r12(),
        MInsertBlockRows::field(45, &OdDbMInsertBlockImpl::m_rowSpacing).opt(0.0).r12(),
        // The bag filer takes the normal only when it is not the default, as a file does.
        MInsertBlockRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDbMInsertBlockImpl& d, OdDbObject* insert) {
              odDxfReadNormal(filer, insert, d.m_normal);
            },
            [](OdDbDxfFiler* filer, const OdDbMInsertBlockImpl& d, const OdDbObject*) {
              odDbWriteDxfNormal(filer, d.m_normal, false);
            }),
    });
}  // namespace

ODDB_DEFINE_R12_DWG_OBJECT(OdDbMInsertBlock)

// ---- the array -------------------------------------------------------------------------------

OdInt16 OdDbMInsertBlock::rowCount() const { return readImpl(this)->m_rows; }
void OdDbMInsertBlock::setRowCount(OdInt16 rows) { writeImpl(this)->m_rows = rows; }
OdInt16 OdDbMInsertBlock::columnCount() const { return readImpl(this)->m_columns; }
void OdDbMInsertBlock::setColumnCount(OdInt16 columns) { writeImpl(this)->m_columns = columns; }
double OdDbMInsertBlock::rowSpacing() const { return readImpl(this)->m_rowSpacing; }
void OdDbMInsertBlock::setRowSpacing(double spacing) { writeImpl(this)->m_rowSpacing = spacing; }
double OdDbMInsertBlock::columnSpacing() const { return readImpl(this)->m_columnSpacing; }
void OdDbMInsertBlock::setColumnSpacing(double spacing) { writeImpl(this)->m_columnSpacing = spacing; }

// ---- drawing, transform, explode -------------------------------------------------------------

bool OdDbMInsertBlock::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbMInsertBlockImpl* impl = readImpl(this);
  OdDbBlockTableRecordPtr block = impl->m_pHeldBlock;
  if (block.isNull()) {
    OdDbObjectPtr object = impl->m_blockId.openObject();
    if (object.isNull()) return true;
    block = OdDbBlockTableRecord::castFrom(object.get());
    if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  }
  // The transform, the clip and the by-block source are given back also when a draw fails.
  const OdGeMatrix3d xform = impl->computeBlockTransform();
  OdGiModelTransformPush transform(worldDraw->geometry(), xform);
  const OdGiClipPushed clip(worldDraw->geometry(), impl->pushClip(this, worldDraw));
  {
    // The block's entities are drawn in place, not nested: while they draw, the insert's own
    // resolved traits are what their by-block traits take, as under a block reference. An
    // explode keeps the entities' own.
    OdGiBaseVectorizer* drawer = dynamic_cast<OdGiBaseVectorizer*>(worldDraw);
    OdGiBaseVectorizer* vectorizer = worldDraw->regenType() == kOdGiForExplode ? nullptr : drawer;
    const OdGiSubEntityTraitsValues own = vectorizer ? vectorizer->effectiveTraits() : OdGiSubEntityTraitsValues();
    const OdGiByBlockTraitsScope byBlock(vectorizer, &own);
    // Each cell spends one nested drawable of the vectorizer's budget, as a reference does.
    OdGiDrawBudget* budget = drawer ? drawer->drawBudget() : nullptr;
    forEachElement(*impl, worldDraw, [&](const OdGeVector3d& offset) {
      // A spent budget ends the grid: the cells left would each be refused in turn.
      if (budget && !budget->spendExpansion()) return false;
      drawMoved(worldDraw, offset, [&] { drawNested(worldDraw, block.get()); });
      return true;
    });
  }
  transform.pop();
  if (worldDraw->regenType() != kOdGiForExplode && impl->hasLiveAttribute()) {
    forEachElement(*impl, worldDraw, [&](const OdGeVector3d& offset) {
      drawMoved(worldDraw, OdGeVector3d(offset).transformBy(xform), [&] { drawAttributes(worldDraw); });
      return true;
    });
  }
  return true;
}

void OdDbMInsertBlock::drawAttributes(OdGiWorldDraw* worldDraw) const
{
  // Each attribute nested, as a block reference draws it: a cache keeps it apart.
  for (OdDbObjectIteratorPtr it = attributeIterator(); !it->done(); it->step()) {
    const OdDbEntityPtr attribute = it->entity();
    if (attribute.isNull()) continue;
    OdDbEntityDrawable nested(attribute.get());
    worldDraw->geometry().draw(&nested);
  }
}

OdResult OdDbMInsertBlock::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdResult result = OdDbBlockReference::subTransformBy(xform);
  if (result != eOk) return result;
  OdDbMInsertBlockImpl* impl = writeImpl(this);
  const double scale = xform.scale();
  impl->m_rowSpacing *= scale;
  impl->m_columnSpacing *= scale;
  return eOk;
}

OdResult OdDbMInsertBlock::subExplode(OdRxObjectPtrArray&) const { return eNotApplicable; }

OdResult OdDbMInsertBlock::explodeToBlock(OdDbBlockTableRecord*, OdDbObjectIdArray*) { return eCanNotExplodeEntity; }

OdResult OdDbMInsertBlock::explodeGeometry(OdRxObjectPtrArray& entitySet) const
{
  // More cells than an explode may make is refused before any is drawn.
  const OdDbMInsertBlockImpl* impl = readImpl(this);
  if (OdUInt64(std::max<int>(1, impl->m_rows)) * OdUInt64(std::max<int>(1, impl->m_columns)) >
      OdGiDrawObjectForExplode::kExplodeLimit)
    return eCanNotExplodeEntity;
  return OdDbEntity::explodeGeometry(entitySet);
}

void OdDbMInsertBlock::audit(OdDbAuditInfo* info)
{
  OdDbBlockReference::audit(info);
  if (isErased()) return;
  const OdDbMInsertBlockImpl* impl = implOf(this);
  const bool fix = OdDbAccess::auditFixErrors(info);
  int found = 0;
  if (impl->m_rows < 1) {
    ++found;
    reportCount(info, this, eNumberOfRows, impl->m_rows);
    if (fix) writeImpl(this)->m_rows = 1;
  }
  if (impl->m_columns < 1) {
    ++found;
    reportCount(info, this, eNumberOfColumns, impl->m_columns);
    if (fix) writeImpl(this)->m_columns = 1;
  }
  if (found == 0) return;
  OdDbAccess::auditErrorsFound(info, found);
  if (fix) OdDbAccess::auditErrorsFixed(info, found);
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// The array's counts and spacings after the block reference's fields.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbMInsertBlockImpl> fileDwg(Io& io, Self& d)
{
  io.int16(d.m_columns);
  io.int16(d.m_rows);
  io.real(d.m_columnSpacing);
  io.real(d.m_rowSpacing);
}
}  // namespace

OdResult OdDbMInsertBlock::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(OD_T("AcDbMInsertBlock")))) return eOk;
  OdDbMInsertBlockImpl* impl = implOf(this);
  impl->m_position = impl->positionInEcs();
  const OdResult rows = kMInsertDxf.readRows(filer, *impl, this);
  impl->validateScale(filer->auditInfo(), this);
  odDbNormalizeAngle(impl->m_rotation);
  impl->setPositionFromEcs(impl->m_position);
  return rows;
}

void OdDbMInsertBlock::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxfFields(filer);
  kMInsertDxf.write(filer, *readImpl(this), this);
}

// DXF holds the block reference's groups in the array's own subclass: both DXF bodies run the
// entity's part, not the block reference's, by hand.
ODDB_DEFINE_FILING_FORMS(OdDbMInsertBlock, OdDbBlockReference, kMInsertDxf, DEF, DEF, OWN, OWN, NONE, DEF)
