// OdDbDimension: accessors of the common fields, the plane, transform and elevation.
#include <cmath>
#include "database/dimensions/OdDbDimension.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/entities/OdGiDrawObjectForExplodeDimension.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdError_NotThatKindOfClass.h"


// Reads and writes the fields shared by all dimensions, and moves, draws, explodes and audits a
// dimension through them. Public methods reach the fields through readImpl or writeImpl, or
// through implOf where no access check is made or one was made already. The definition point is
// held in world coordinates, while the text and block positions are x and y in the dimension plane
// and share m_elevation, so m_normal must be right before any of them is converted. Drawing and
// exploding work from the block named by m_blockId, and dimension variables are answered from the
// overrides and the style together.
OdGeVector3d OdDbDimension::normal() const { return readImpl(this)->m_normal; }
void OdDbDimension::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = normal; }
double OdDbDimension::elevation() const { return readImpl(this)->m_elevation; }

void OdDbDimension::setElevation(double elevation)
{
  OdDbDimensionImpl* impl = writeImpl(this);
  // Both matrices come from the same normal, so a point taken into the plane and back changes in
  // nothing but its height.
  impl->moveToElevation(elevation, OdGeMatrix3d::worldToPlane(impl->m_normal),
                        OdGeMatrix3d::planeToWorld(impl->m_normal));
}

OdString OdDbDimension::dimensionText() const { return readImpl(this)->m_dimText; }
void OdDbDimension::setDimensionText(const OdString& text)
{
  OdDbDimensionImpl* impl = writeImpl(this);
  impl->m_dimText = text;
  // Newly stored text starts as not recoded, the state the DWG and DXF readers also leave behind
  // after storing what they read.
  impl->m_textRecoded = false;
}
double OdDbDimension::textRotation() const { return readImpl(this)->m_textRotation; }
void OdDbDimension::setTextRotation(double rotation) { writeImpl(this)->m_textRotation = rotation; }

// Rebuilds the world point from the plane x and y and the shared elevation, so a later change of
// m_normal or m_elevation moves the answer although m_textPosition is untouched.
OdGePoint3d OdDbDimension::textPosition() const
{
  const OdDbDimensionImpl* impl = readImpl(this);
  OdGePoint3d point(impl->m_textPosition.x, impl->m_textPosition.y, impl->m_elevation);
  return point.transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
}

// Also sets the elevation of the whole dimension, which the block position shares. With the normal
// (0, 0, 1), the point (3, 4, 5) stores the text at (3, 4) and the elevation 5; the definition
// point is not moved, unlike in setElevation.
void OdDbDimension::setTextPosition(const OdGePoint3d& position)
{
  OdDbDimensionImpl* impl = writeImpl(this);
  OdGePoint3d plane = position;
  plane.transformBy(OdGeMatrix3d::worldToPlane(impl->m_normal));
  impl->m_textPosition = OdGePoint2d(plane.x, plane.y);
  impl->m_elevation = plane.z;
}

// The field holds the opposite sense of this question. The two setters below change the flag
// alone, so m_textPosition keeps its value when the default position is switched on and off.
bool OdDbDimension::isUsingDefaultTextPosition() const { return !readImpl(this)->m_userTextPosition; }
void OdDbDimension::useSetTextPosition() { writeImpl(this)->m_userTextPosition = true; }
void OdDbDimension::useDefaultTextPosition() { writeImpl(this)->m_userTextPosition = false; }
double OdDbDimension::horizontalRotation() const { return readImpl(this)->m_horizontalRotation; }
void OdDbDimension::setHorizontalRotation(double rotation)
{
  writeImpl(this)->m_horizontalRotation = rotation;
}
OdDbObjectId OdDbDimension::dimensionStyle() const { return readImpl(this)->m_dimStyleId; }
void OdDbDimension::setDimensionStyle(const OdDbObjectId& styleId)
{
  const OdDbObjectId old = readImpl(this)->m_dimStyleId;
  // The same style again needs no relinking, and a new object or one without an id has no link to
  // move yet; subClose links a new dimension to its style.
  if (styleId != old && !isNewObject() && !objectId().isNull()) {
    // The old link is removed through the id read before the field is overwritten; after the
    // assignment below it could no longer be found here.
    odDimLinkToStyle(old, objectId(), false);
    odDimLinkToStyle(styleId, objectId(), true);
  }
  writeImpl(this)->m_dimStyleId = styleId;
}
// The field is wider than 16 bits (it is filed in DWG as a 32-bit integer), so the value is
// narrowed on the way out.
OdInt16 OdDbDimension::textAttachment() const { return OdInt16(readImpl(this)->m_textAttachment); }
void OdDbDimension::setTextAttachment(OdInt16 attachment) { writeImpl(this)->m_textAttachment = attachment; }
OdInt16 OdDbDimension::textLineSpacingStyle() const { return OdInt16(readImpl(this)->m_lineSpacingStyle); }
void OdDbDimension::setTextLineSpacingStyle(OdInt16 style) { writeImpl(this)->m_lineSpacingStyle = style; }
double OdDbDimension::textLineSpacingFactor() const { return readImpl(this)->m_lineSpacingFactor; }
void OdDbDimension::setTextLineSpacingFactor(double factor) { writeImpl(this)->m_lineSpacingFactor = factor; }
double OdDbDimension::measurement() const { return readImpl(this)->m_measurement; }
void OdDbDimension::setMeasurement(double value) { writeImpl(this)->m_measurement = value; }
OdDbObjectId OdDbDimension::blockId() const { return readImpl(this)->m_blockId; }
bool OdDbDimension::ownsBlock() const { return readImpl(this)->m_ownsBlock; }

// Stores the reference and the flag only: the block that was referenced before is neither opened
// nor erased here.
void OdDbDimension::setBlockId(const OdDbObjectId& blockId, bool ownsBlock)
{
  OdDbDimensionImpl* impl = writeImpl(this);
  impl->m_blockId = blockId;
  impl->m_ownsBlock = ownsBlock;
}

OdGePoint3d OdDbDimension::blockPosition() const { return readImpl(this)->worldBlockPosition(); }
// The height of the point is dropped. With the normal (0, 0, 1) and elevation 2, setting (3, 4, 5)
// makes blockPosition answer (3, 4, 2).
void OdDbDimension::setBlockPosition(const OdGePoint3d& position)
{
  writeImpl(this)->setWorldBlockPosition(position);
}
OdGeScale3d OdDbDimension::blockScale() const { return readImpl(this)->m_blockScale; }
void OdDbDimension::setBlockScale(const OdGeScale3d& scale) { writeImpl(this)->m_blockScale = scale; }
double OdDbDimension::blockRotation() const { return readImpl(this)->m_blockRotation; }
void OdDbDimension::setBlockRotation(double rotation) { writeImpl(this)->m_blockRotation = rotation; }

void OdDbDimension::resetBlockTransform()
{
  OdDbDimensionImpl* impl = writeImpl(this);
  impl->m_blockPosition = OdGePoint2d();
  impl->m_blockScale = OdGeScale3d(1.0, 1.0, 1.0);
  impl->m_blockRotation = 0.0;
}

// Maps block coordinates to world coordinates; drawing uses it as the model transform.
OdGeMatrix3d OdDbDimension::blockTransform() const
{
  const OdDbDimensionImpl* impl = readImpl(this);
  OdGeMatrix3d scale, rotation;
  scale.setToScaling(impl->m_blockScale.sx, impl->m_blockScale.sy, impl->m_blockScale.sz);
  rotation.setToRotation(std::fabs(impl->m_blockRotation) > 1e10 ? 0.0 : impl->m_blockRotation, OdGeVector3d::kZAxis);
  OdGeMatrix3d move;
  move.setToTranslation(OdGeVector3d(impl->m_blockPosition.x, impl->m_blockPosition.y, impl->m_elevation));
  // The product acts from right to left: scale, rotate, move within the plane, then go to world.
  // With the normal (0, 0, 1), elevation 0, scale 2, rotation of 90 degrees and position (10, 0),
  // the block point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0). Another order
  // would scale or turn the block position as well.
  return OdGeMatrix3d::planeToWorld(impl->m_normal) * move * rotation * scale;
}

bool OdDbDimension::isFirstArrowFlipped() const { return readImpl(this)->m_firstArrowFlipped; }
void OdDbDimension::setFirstArrowFlipped(bool flipped) { writeImpl(this)->m_firstArrowFlipped = flipped; }
bool OdDbDimension::isSecondArrowFlipped() const { return readImpl(this)->m_secondArrowFlipped; }
void OdDbDimension::setSecondArrowFlipped(bool flipped) { writeImpl(this)->m_secondArrowFlipped = flipped; }
bool OdDbDimension::dwgFlagBit6() const { return readImpl(this)->m_dwgFlagBit6; }
void OdDbDimension::setDwgFlagBit6(bool on) { writeImpl(this)->m_dwgFlagBit6 = on; }
bool OdDbDimension::transientFlag() const { return implOf(this)->m_transientFlag; }
void OdDbDimension::setTransientFlag(bool on) { implOf(this)->m_transientFlag = on; }

// ---- dimension variables ------------------------------------------------------------------

#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)                                    \
  Type OdDbDimension::name() const { return OdDbDimOverride::name(readImpl(this)->m_dimStyleId, this); } \
  void OdDbDimension::set##Name(const Type& value)                                                       \
  {                                                                                                      \
    assertWriteEnabled();                                                                                \
    OdDbDimOverride::set##Name(this, value);                                                             \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

OdInt16 OdDbDimension::textFill(OdCmColor& color) const
{
  color = dimtfillclr();
  return dimtfill();
}

void OdDbDimension::setTextFill(const OdCmColor& color, OdInt16 mode)
{
  // The two values are stored one after the other: a mode that is refused leaves the colour
  // untouched, but a colour that is refused leaves the new mode in place.
  setDimtfill(mode);
  setDimtfillclr(color);
}

namespace
{
// The dimension's answer when not null, else the style record's own.
OdDbObjectId effectiveId(const OdDbDimension* dimension, OdDbObjectId (OdDbDimension::*own)() const,
                         OdDbObjectId (OdDbDimStyleTableRecord::*ofStyle)() const)
{
  // The first answer already weighs override against style, so the style is opened only when that
  // answer is null.
  const OdDbObjectId id = (dimension->*own)();
  if (!id.isNull()) return id;
  OdDbDimStyleTableRecordPtr style =
      OdDbDimStyleTableRecord::castFrom(dimension->dimensionStyle().openObject().get());
  return style.isNull() ? OdDbObjectId() : (style.get()->*ofStyle)();
}
}  // namespace

OdDbObjectId OdDbDimension::effectiveDimltype() const
{
  return effectiveId(this, &OdDbDimension::dimltype, &OdDbDimStyleTableRecord::dimltype);
}
OdDbObjectId OdDbDimension::effectiveDimltex1() const
{
  return effectiveId(this, &OdDbDimension::dimltex1, &OdDbDimStyleTableRecord::dimltex1);
}
OdDbObjectId OdDbDimension::effectiveDimltex2() const
{
  return effectiveId(this, &OdDbDimension::dimltex2, &OdDbDimStyleTableRecord::dimltex2);
}

void OdDbDimension::copyEffectiveStyleTo(OdDbDimStyleTableRecord* record) const
{
  odDbGetDimStyleData(readImpl(this)->m_dimStyleId, this, record);
}

void OdDbDimension::setStyleOverridesFrom(const OdDbDimStyleTableRecord* record)
{
  assertWriteEnabled();
  // The style id is read through implOf, which checks nothing, so the write check has to be made
  // separately above.
  odDbSetDimStyleOverrides(implOf(this)->m_dimStyleId, this, record);
}

bool OdDbDimension::isPlanar() const { return true; }

OdResult OdDbDimension::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbDimensionImpl* impl = readImpl(this);
  // The plane is fixed by the definition point, not by m_elevation.
  plane.set(impl->m_defPoint, impl->m_normal);
  planarity = 1;
  return eOk;
}

// ---- transform and elevation --------------------------------------------------------------

OdGeMatrix3d OdDbDimensionImpl::planeToPlane(const OdGeMatrix3d& xform, const OdGeVector3d& oldNormal) const
{
  // Read from right to left: old plane coordinates go to world, through the matrix, then into the
  // plane of the current m_normal. The caller must therefore have stored the new normal already
  // and pass the one it replaced.
  return OdGeMatrix3d::worldToPlane(m_normal) * xform * OdGeMatrix3d::planeToWorld(oldNormal);
}

// Turns the angle into a unit direction, transforms that and measures it again, so translation and
// uniform scale have no effect. The result lies between -pi and pi: 3.0 turned by a quarter turn
// comes back as about -1.712, not 4.571. An angle past 1e10 counts as 0.
double OdDbDimensionImpl::transformedAngle(double angle, const OdGeMatrix3d& planeToPlane)
{
  if (std::fabs(angle) > 1e10) angle = 0.0;
  OdGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
  direction.transformBy(planeToPlane);
  return std::atan2(direction.y, direction.x);
}

void OdDbDimensionImpl::carryHorizontalRotation(const OdGeMatrix3d& xform, const OdGeVector3d& oldNormal)
{
  // The horizontal rotation is kept with the opposite sign to the other angles, so it is negated
  // before and after. Turning the dimension by 0.5 about its normal takes 0.2 to -0.3: -0.2
  // becomes 0.3, which is stored negated.
  m_horizontalRotation = -transformedAngle(-m_horizontalRotation, planeToPlane(xform, oldNormal));
}

// Carries the common fields through the matrix without testing its kind; subTransformBy does that
// beforehand, while subGetTransformedCopy passes any matrix. The second argument is not used here.
OdResult OdDbDimensionImpl::transformBy(const OdGeMatrix3d& xform, bool)
{
  // The text and block positions are still in the old plane's coordinates, so its normal is needed
  // after m_normal has been replaced.
  const OdGeVector3d oldNormal = m_normal;
  OdGeVector3d normal = m_normal;
  normal.transformBy(xform);
  int status = 0;
  normal.normalize(odGeDefaultTolerance, status);
  // A matrix that flattens the normal away leaves the plane as it was.
  if (status == 0) m_normal = normal;
  // Must come after the normal is updated, since planeToPlane ends in the plane of the current
  // m_normal.
  const OdGeMatrix3d plane = planeToPlane(xform, oldNormal);
  // This point is in world coordinates and takes the matrix directly; the plane coordinates below
  // need the plane-to-plane form.
  m_defPoint.transformBy(xform);
  // The elevation serves as the third coordinate, so a move along the normal shows up as a new
  // elevation: with the normal (0, 0, 1), a move by (1, 0, 7) takes text (3, 4) at elevation 2 to
  // (4, 4) at elevation 9.
  OdGePoint3d text(m_textPosition.x, m_textPosition.y, m_elevation);
  text.transformBy(plane);
  m_textPosition = OdGePoint2d(text.x, text.y);
  m_elevation = text.z;
  // The block's placement follows the matrix only while m_id is null; otherwise position, rotation
  // and scale stay as stored.
  if (m_id.isNull()) {
    OdGePoint3d block(m_blockPosition.x, m_blockPosition.y, 0.0);
    block.transformBy(plane);
    m_blockPosition = OdGePoint2d(block.x, block.y);
    m_blockRotation = transformedAngle(m_blockRotation, plane);
    // The lengths of the matrix's axes are its scale factors, so a uniform scale by 2 doubles each
    // block scale; being lengths, they never change a sign.
    m_blockScale.sx *= xform.getCsXAxis().length();
    m_blockScale.sy *= xform.getCsYAxis().length();
    m_blockScale.sz *= xform.getCsZAxis().length();
  }
  return eOk;
}

// Changes the height above the plane and keeps the place within it. The height counts along the
// normal: with the normal (0, 0, -1) and elevation 2, the point (3, 4, 5) ends at (3, 4, -2). The
// matrices must be inverses of each other.
void OdDbDimensionImpl::movePointToElevation(OdGePoint3d& point, double elevation,
                                             const OdGeMatrix3d& worldToPlane,
                                             const OdGeMatrix3d& planeToWorld)
{
  point.transformBy(worldToPlane);
  point.z = elevation;
  point.transformBy(planeToWorld);
}

void OdDbDimensionImpl::moveToElevation(double elevation, const OdGeMatrix3d& worldToPlane,
                                        const OdGeMatrix3d& planeToWorld)
{
  // Only the world point needs moving. The text and block positions hold no height of their own
  // and follow m_elevation by themselves.
  movePointToElevation(m_defPoint, elevation, worldToPlane, planeToWorld);
  m_elevation = elevation;
}

OdResult OdDbDimension::subTransformBy(const OdGeMatrix3d& xform)
{
  // Tested before anything is opened for change, so a refused matrix leaves the fields and the
  // extended data alike untouched.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  const OdResult result = writeImpl(this)->transformBy(xform, false);
  if (result != eOk) return result;
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbDimension::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // Called for its read check alone; the result is not needed.
  readImpl(this);
  OdDbDimensionPtr clone = OdDbDimension::castFrom(this->clone().get());
  if (clone.isNull()) throw OdError_NotThatKindOfClass(isA(), OdDbDimension::desc());
  // Goes to the implementation directly, which passes by the uniform-scale test of subTransformBy.
  const OdResult result = implOf(clone.get())->transformBy(xform, true);
  if (result != eOk) return result;
  clone->xDataTransformBy(xform);
  // Assigned last, so the caller's pointer is left alone when the transform fails.
  copy = clone;
  return eOk;
}

// ---- drawing and explode ------------------------------------------------------------------

bool OdDbDimension::isOnConstraintsLayer() const { return layer() == OD_T("*ADSK_CONSTRAINTS"); }

OdResult OdDbDimension::moveToConstraintsLayer()
{
  OdDbDatabase* db = database();
  // Without a database there is no layer table in which to find or make the layer.
  if (!db) return eObjectNotInDatabase;
  return setLayer(db->getLayerAdskId(1, true), true, true);
}

bool OdDbDimension::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (isOnConstraintsLayer()) return false;
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::castFrom(readImpl(this)->m_blockId.openObject().get());
  // A missing block is not a failure: nothing is drawn, and true says that no drawing per viewport
  // is needed.
  if (block.isNull()) return true;
  OdGiGeometry& geometry = worldDraw->rawGeometry();
  const OdGeMatrix3d xform = blockTransform();
  // An identity transform is not pushed. The flag is kept so that the pop matches the push
  // exactly; an unmatched one would leave the geometry's transform stack wrong for whatever is
  // drawn next.
  const bool pushed = !xform.isEqualTo(OdGeMatrix3d::kIdentity);
  if (pushed) geometry.pushModelTransform(xform);
  block->drawEntities(worldDraw);
  if (pushed) geometry.popModelTransform();
  return true;
}

OdResult OdDbDimension::subExplode(OdRxObjectPtrArray& entitySet) const
{
  if (isOnConstraintsLayer()) return eInvalidInput;
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::castFrom(readImpl(this)->m_blockId.openObject().get());
  // The block is opened here only to tell that it exists; the explode object is given the
  // dimension itself and fills the array.
  if (block.isNull()) return eCanNotExplodeEntity;
  return OdGiDrawObjectForExplodeDimension().explode(this, entitySet);
}

// ---- audit --------------------------------------------------------------------------------

void OdDbDimension::subSetDatabaseDefaults(OdDbDatabase* database, bool)
{
  // Goes through setDimensionStyle rather than the field, so the style links of a dimension closed
  // before are moved too. A null database changes nothing.
  if (database) setDimensionStyle(OdDbDatabaseImpl::getImpl(database)->getDIMSTYLE());
}

// Runs the checks in a fixed order: the style reference comes first because the text style further
// down is worked out from the style and the overrides that this step may have replaced. Problems
// are reported whether or not fixing is on; values change only when it is.
void OdDbDimension::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  OdDbDimensionImpl* impl = implOf(this);
  const bool fix = OdDbAccess::auditFixErrors(info);
  // Kept for the comparison below, which tells whether the reference check put another style in
  // place.
  const OdDbObjectId styleBefore = impl->m_dimStyleId;
  odDbAuditDimStyleReference(info, this, impl->m_dimStyleId);
  OdDbDatabase* db = database();
  // A dimension given another style takes the drawing's current variables as its overrides:
  // what it showed under a style it could not name.
  if (fix && db && impl->m_dimStyleId != styleBefore) {
    // A temporary record that serves only to carry the drawing's variables; the overrides are then
    // taken from its differences to the new style.
    OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
    db->getDimstyleData(current.get());
    odDbSetDimStyleOverrides(impl->m_dimStyleId, this, current.get());
  }
  // Counts what the angle and text style checks below find; the style reference check is not added
  // to it.
  int errors = 0;
  // Pairs each angle field with its message, so one loop checks them all; a further angle needs
  // only another row.
  const struct
  {
    double OdDbDimensionImpl::*angle;
    OdResult message;
  } kAngles[] = {{&OdDbDimensionImpl::m_blockRotation, eDimensionBlockRotation},
                 {&OdDbDimensionImpl::m_obliqueAngle, eDimensionObliqueAngle},
                 {&OdDbDimensionImpl::m_textRotation, eDimensionTextRotation}};
  for (const auto& each : kAngles) {
    const double value = impl->*each.angle;
    // A value that is not a number fails the test too.
    if (std::fabs(value) <= 1e10) continue;
    // Printed before the field is reset, with the value read at the start of the pass. An angle of
    // 1.5e10 is reported, while exactly 1e10 passes.
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(each.message, value),
                                odDbFormatMessage(eInvalid), odDbFormatMessage(eSetTo0));
    ++errors;
    if (fix) impl->*each.angle = 0.0;
  }
  // The effective text style (the style's or the override's) must name a text style record;
  // the values are known only under a style that is one.
  const bool styled = impl->m_dimStyleId.isNull() ||
                      !OdDbDimStyleTableRecord::castFrom(impl->m_dimStyleId.openObject().get()).isNull();
  // A null style id passes this test, but an id that opens as something else does not, since no
  // values could be merged from it.
  if (db && styled) {
    OdDbDimStyleTableRecordPtr effective = OdDbDimStyleTableRecord::createObject();
    // Fills the temporary record with the style's values as the dimension overrides them, so the
    // text style tested is the one in effect, whichever side it comes from.
    odDbMergeDimStyleOverrides(impl->m_dimStyleId, this, effective.get());
    const OdDbObjectId textStyle = effective->dimtxsty();
    // Null is tested first, so that a missing id and an id naming the wrong kind of object get
    // different messages.
    const OdResult problem =
        textStyle.isNull() ? eDimensionTextStyleIdIsNull
        : OdDbTextStyleTableRecord::castFrom(textStyle.openObject().get()).isNull() ? eDimensionTextStyleTableRecord
                                                                                     : eOk;
    if (problem != eOk) {
      OdDbAccess::auditPrintError(info, this, odDbFormatMessage(problem), odDbFormatMessage(eInvalid),
                                  odDbFormatMessage(eSetToDefault));
      ++errors;
      // An override is recorded as a difference to a style, so the repair is made only when there
      // is a style id.
      if (fix && !impl->m_dimStyleId.isNull()) {
        // Only the text style is changed in the merged record. The other overrides are already
        // part of it, so they come out again as differences when the overrides are rebuilt from
        // it.
        effective->setDimtxsty(db->getFirstTextStyleId());
        odDbSetDimStyleOverrides(impl->m_dimStyleId, this, effective.get());
      }
    }
  }
  // With nothing counted, the dimension is not marked as modified here and no totals are reported.
  if (errors == 0) return;
  OdDbAccess::auditErrorsFound(info, errors);
  if (fix) {
    OdDbAccess::auditErrorsFixed(info, errors);
    // The angles were written straight into the fields without a write check, so the change is
    // marked by hand.
    impl->setModified(true);
  }
}
