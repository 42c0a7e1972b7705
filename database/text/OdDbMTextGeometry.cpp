// Multiline text geometry and object hooks: the plane, the transform with its mirror rules,
// the transformed copy, the audit of the stored values, the close hook and the "TEXT" field.
#include <cmath>
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/text/OdDbTextFieldText.h"
#include "database/fields/OdDbField.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
// Tolerance for the in-plane x parts that transformData compares when it chooses how to undo a
// mirror.
const double kMTextSmall = 1e-10;

// The attachment with the column (left, centre, right) swapped or the row (top, middle,
// bottom) swapped; the middle stays.
OdUInt8 swappedColumn(int attachment)
{
  // Expects 1 to 9, numbered row by row. 3 (top right) is row 0, column 2 and gives 0 * 3 + 0 + 1
  // = 1; the centre column maps to itself.
  const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
  return OdUInt8(row * 3 + (2 - column) + 1);
}
OdUInt8 swappedRow(int attachment)
{
  // 2 (top centre) is row 0, column 1 and gives 2 * 3 + 1 + 1 = 8.
  const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
  return OdUInt8((2 - row) * 3 + column + 1);
}

// The renderer data under the matrix: the location moved, direction and normal turned, the
// height and defined width scaled; a mirror keeps the text readable unless mirrorText.
void transformData(OdDbMTextImpl& d, const OdGeMatrix3d& m, bool mirrorText)
{
  d.m_location.transformBy(m);
  const double s = m.scale();
  const OdGeVector3d oldNormal = d.m_normal, oldDirection = d.m_xDirection;
  // Taken from the old axes and transformed like them, not recomputed afterwards: a recomputed
  // axis would always fit the other two and hide a mirror.
  OdGeVector3d y = oldNormal.crossProduct(oldDirection);
  OdGeVector3d direction = oldDirection, normal = oldNormal;
  direction.transformBy(m);
  normal.transformBy(m);
  y.transformBy(m);
  // The transformed vectors carry the matrix's scale, and dividing by it makes them unit length
  // again. The y axis stays undivided because only a sign is taken from it.
  if (s != 0.0) {
    direction /= s;
    normal /= s;
  }
  d.m_xDirection = direction;
  d.m_normal = normal;
  d.m_textHeight *= s;
  d.m_definedWidth *= s;
  // Direction, y and normal form a right-handed frame, so the product is positive until a mirror
  // turns it over. With x to -x it is (-1, 0, 0) x (0, 1, 0) . (0, 0, 1) = -1.
  if (direction.crossProduct(y).dotProduct(normal) >= 0.0) return;
  if (mirrorText) {
    // Turning the normal makes the frame right-handed again while the mirrored direction stays, so
    // the text is seen from behind.
    d.m_normal = -normal;
    return;
  }
  // Each direction is expressed in the plane of its own normal, so old and new can be compared by
  // their x parts.
  OdGeVector3d newInPlane = direction, oldInPlane = oldDirection;
  newInPlane.transformBy(OdGeMatrix3d::worldToPlane(normal));
  oldInPlane.transformBy(OdGeMatrix3d::worldToPlane(oldNormal));
  const double a = newInPlane.x, b = oldInPlane.x;
  const bool opposite = (a > kMTextSmall && b < -kMTextSmall) || (a < -kMTextSmall && b > kMTextSmall);
  if (opposite || std::fabs(a - b) <= kMTextSmall) {
    // For x to -x the x part goes from 1 to -1: the direction is turned back to (1, 0, 0) and
    // attachment 1 becomes 3, so the text covers the mirrored area and still reads forwards.
    d.m_xDirection = -direction;
    d.m_attachment = swappedColumn(d.m_attachment);
  } else {
    // Here the direction stays. A text at 30 degrees mirrored in the line y = x runs at 60
    // degrees, with x parts 0.87 and 0.5, and attachment 1 becomes 7.
    d.m_attachment = swappedRow(d.m_attachment);
  }
}
}  // namespace

OdResult OdDbMText::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbMTextImpl* impl = readImpl(this);
  // Normal cross direction points up the text, which makes the plane's axes those the text is laid
  // out along.
  const OdGeVector3d y = impl->m_normal.crossProduct(impl->m_xDirection);
  plane.set(location(), impl->m_xDirection, y);
  planarity = 1;
  return eOk;
}

OdResult OdDbMText::subTransformBy(const OdGeMatrix3d& xform)
{
  // Height and width share one scale factor, so other matrices are refused, before write access is
  // taken.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbMTextImpl* impl = writeImpl(this);
  // MIRRTEXT is a setting of the drawing, so a text outside any database cannot be transformed.
  if (!impl->database()) throw OdError(eNoDatabase);
  const bool mirrorText = impl->database()->getMIRRTEXT();
  // The cached items are in world coordinates and would stay at the old place.
  impl->m_fragmentCache.clear();
  transformData(*impl, xform, mirrorText);
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbMText::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // Tested before the base class runs, so no copy is made, and with a different error code from
  // the one subTransformBy gives.
  if (!xform.isUniformlyScaledOrthogonal()) return eExplodeBeforeTransform;
  return OdDbEntity::subGetTransformedCopy(xform, copy);
}

// ---- audit -----------------------------------------------------------------------------------

void OdDbMText::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  OdDbMTextImpl* impl = implOf(this);
  const bool fix = OdDbAccess::auditFixErrors(info);
  int errors = 0;
  // Prints and counts each finding whether or not errors are being fixed; the repairs below test
  // that separately.
  auto report = [&](const OdString& value, const OdString& validation, const OdString& repair) {
    OdDbAccess::auditPrintError(info, this, value, validation, repair);
    ++errors;
  };
  if (impl->m_lineSpacingStyle < 1 || impl->m_lineSpacingStyle > 2) {
    report(odDbFormatMessage(eLineSpacingStyle, int(impl->m_lineSpacingStyle)), odDbFormatMessage(eNotOr, 1, 2),
           odDbFormatMessage(eSetTo503, 1));
    if (fix) impl->m_lineSpacingStyle = 1;
  }
  if (impl->m_attachment == 0 || impl->m_attachment > 9) {
    report(odDbFormatMessage(eAttachmentPoint, int(impl->m_attachment)), odDbFormatMessage(eNotTo, 1, 9),
           odDbFormatMessage(eSetTo503, 1));
    if (fix) impl->m_attachment = 1;
  }
  if (impl->m_flowDirection == 0 || impl->m_flowDirection > 5) {
    report(odDbFormatMessage(eDrawingDirection, int(impl->m_flowDirection)), odDbFormatMessage(eNotTo, 1, 5),
           odDbFormatMessage(eSetTo503, 5));
    if (fix) impl->m_flowDirection = 5;
  }
  const OdDbObjectId styleId = impl->textStyleId();
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(styleId.openObject().get());
  // The cast gives null when the id does not open as a text style. A shape file style is refused
  // too, as it names shapes and not a text font.
  if (style.isNull() || style->isShapeFile()) {
    report(odDbFormatMessage(eTextStyle, odDbObjectIdToStr(styleId).c_str()), odDbFormatMessage(eInvalid),
           odDbFormatMessage(eSetToDefault));
    if (fix) {
      if (!impl->database()) throw OdError(eNoDatabase);
      impl->setTextStyleId(impl->database()->getFirstTextStyleId());
    }
  }
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(extensionDictionary().openObject(kForWrite).get());
  if (!extension.isNull()) {
    const OdString key(OD_T("ACAD_MTEXT_RT"));
    OdDbObjectPtr entry = extension->getAt(key).openObject(kForWrite);
    // Only an entry of another class is an error; a missing entry or an Xrecord passes.
    if (!entry.isNull() && OdDbXrecord::castFrom(entry.get()).isNull()) {
      report(odDbFormatMessage(eExtensionDictionaryEntry, key.c_str(), entry->isA()->getClassName().c_str()),
             odDbFormatMessage(eInvalid), odDbFormatMessage(eRemoved));
      if (fix) {
        entry->erase();
        // Lets go of the open dictionary before the text is asked to release it.
        extension.release();
        releaseExtensionDictionary();
      }
    }
  }
  // The number found is reported in either mode, and the same number counts as fixed only when
  // repairs were made.
  OdDbAccess::auditErrorsFound(info, errors);
  if (fix) OdDbAccess::auditErrorsFixed(info, errors);
}

// ---- close and the "TEXT" field --------------------------------------------------------------

void OdDbMText::subClose()
{
  OdDbEntity::subClose();
  // Only a real change to the drawn text goes on; undo restores its own state and must not have it
  // recomputed.
  if (!isWriteEnabled() || !isModifiedGraphics() || isUndoing() || isErased()) return;
  OdDbMTextImpl* impl = implOf(this);
  if (impl->database() && odDbIsDatabaseLoading(impl->database())) return;
  // The kept earlier contents no longer match a text that has changed.
  impl->m_priorContents.empty();
  impl->m_fragmentCache.clear();
  OdDbFieldPtr field = odDbTextField(this, kForRead);
  // With a field attached its display text wins, replacing whatever was put into the contents
  // directly.
  if (!field.isNull()) impl->m_contents = odDbFieldDisplayText(field.get());
}

OdDbObjectId OdDbMText::setField(const OdString& name, OdDbObject* field)
{
  const OdDbObjectId id = OdDbEntity::setField(name, field);
  OdDbFieldPtr attached = OdDbField::castFrom(field);
  // Follows the base class call, so the field is already attached. Fields of other kinds leave the
  // contents alone.
  if (!attached.isNull() && attached->isTextField()) writeImpl(this)->m_contents = odDbFieldDisplayText(attached.get());
  return id;
}

OdDbObjectId OdDbMText::removeField(const OdString& name)
{
  assertWriteEnabled();
  const OdDbObjectId id = getFieldId(name);
  // A name without a field changes nothing, and the null id returned tells the caller so.
  if (!id.isNull()) removeField(id);
  return id;
}

OdResult OdDbMText::removeField(const OdDbObjectId& fieldId)
{
  assertWriteEnabled();
  return OdDbEntity::removeField(fieldId);
}

void OdDbMText::convertFieldToText()
{
  OdDbFieldPtr field = odDbTextField(this, kForRead);
  if (field.isNull()) return;
  // The shown text is stored before the field goes, so it stays behind as plain contents.
  writeImpl(this)->m_contents = odDbFieldDisplayText(field.get());
  removeField(field->objectId());
}

void OdDbMTextImpl::applyContextData(const OdDbMTextObjectContextData* data, const OdDbMTextObjectContextData* previous)
{
  if (!data) return;
  double newScale = 0.0, oldScale = 0.0;
  // Without earlier data, or with a scale that is unreadable or 0, the height stays. Otherwise a
  // height of 10 going from scale 2 to 4 becomes 10 * 2 / 4 = 5.
  if (previous && previous->getScale(oldScale) == eOk && data->getScale(newScale) == eOk && oldScale != 0.0 &&
      newScale != 0.0)
    m_textHeight *= oldScale / newScale;
  const OdDbMTextObjectContextDataImpl* from = implOf(data);
  const OdMTextRendererData& geometry = from->m_textGeometry;
  m_attachment = geometry.m_attachment;
  m_xDirection = geometry.m_xDirection;
  m_location = geometry.m_location;
  m_definedWidth = geometry.m_definedWidth;
  m_definedHeight = geometry.m_definedHeight;
  odMTextTakeColumns(from->m_columns, geometry.m_definedHeight, m_columns);
  // Both the geometry and the columns feed the layout, so it has to be made anew.
  m_fragmentCache.clear();
}

void odMTextTakeColumns(const MTextColumns& from, double definedHeight, MTextColumns& to)
{
  to.type = from.type;
  // Without columns the other settings keep their old values; the type of 0 tells readers to
  // ignore them.
  if (from.type == 0) return;
  to.count = from.count;
  to.width = from.width;
  to.gutter = from.gutter;
  to.autoHeight = from.autoHeight;
  to.flowReversed = from.flowReversed;
  if (from.autoHeight) {
    to.heights.clear();
    return;
  }
  // A negative count is treated as no columns, which also keeps it from turning into a huge
  // unsigned size.
  const OdUInt32 count = from.count > 0 ? OdUInt32(from.count) : 0u;
  to.heights.resize(count, 0.0);
  // With count 3, heights 5 and 7 and a defined height of 9, the result is 5, 7, 9. Heights beyond
  // the count are dropped.
  for (OdUInt32 i = 0; i < count; ++i) to.heights[i] = i < from.heights.size() ? from.heights[i] : definedHeight;
}
