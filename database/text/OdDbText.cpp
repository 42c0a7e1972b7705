// OdDbText: run-time class, accessors, the "TEXT" field, database defaults, audit and the
// close hook.
#include "database/text/OdDbText.h"
#include <cmath>
#include "database/text/OdDbTextContextRecord.h"
#include "database/text/OdDbTextImpl.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/text/OdDbTextFieldText.h"
#include "database/fields/OdDbField.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"

// Gives access to the properties of a single-line text, which live in its implementation object.
// Position, alignment point, rotation and horizontal mode can differ for each annotation scale, so
// their accessors go through the current scale's record when there is one; height is stored once
// and converted by a ratio, and the other properties are shared by all scales. With a text field
// attached, the stored string is a copy of what the field displays, taken when the field is
// attached or removed and again on close. Closing after a graphics change also adjusts the
// alignment.
ODDB_DEFINE_MAP_CLASS(OdDbText, OdDbTextImpl)

OdDbText::OdDbText(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbText::~OdDbText() = default;

namespace
{
const double kPi = 3.14159265358979323846;
const double kMaxOblique = 1.4835298641951802;  // 85 degrees
}  // namespace

// The oblique angle as the setter keeps it: in [-pi, pi).
double odDbReduceOblique(double angle)
{
  // fmod keeps the sign of the angle, hence the step up by a full turn for negative results. 350
  // degrees ends as -10, and exactly pi ends as -pi. A value that is not a number passes through
  // every comparison unchanged.
  double reduced = std::fmod(angle, 2.0 * kPi);
  if (reduced < 0.0) reduced += 2.0 * kPi;
  if (reduced >= kPi) reduced -= 2.0 * kPi;
  return reduced;
}

// ---- accessors -------------------------------------------------------------------------------

// An annotative text shows the values of the current annotation scale's record. A setter
// writes to that record when there is one, and to the text's own fields when there is none or
// it is the default record (whose values the fields mirror).
namespace
{
// The callers give the same assignment twice, once for the record and once for the text's own
// fields. With the default record both run, which is what keeps the two equal.
template <class ToRecord, class ToText>
void writePerScale(OdDbText* text, ToRecord toRecord, ToText toText)
{
  OdDbTextImpl* impl = writeImpl(text);
  const OdDbTextContextRecord records(text);
  if (records.current()) {
    {
      // The inner scope makes the record pointer let go before closeWritable is called.
      OdDbTextObjectContextDataPtr record = records.openWritable();
      if (!record.isNull()) toRecord(record.get());
    }
    records.closeWritable();
  }
  if (!records.isOwn()) toText(impl);
}
}  // namespace

OdGePoint3d OdDbText::position() const
{
  const OdDbTextImpl* impl = readImpl(this);
  const OdDbTextContextRecord records(this);
  // Points are stored in the plane of the text, in the record as well as in the text, so either
  // one has to be turned into world coordinates.
  return impl->worldPoint(records.current() ? records.current()->position() : impl->m_position);
}

void OdDbText::setPosition(const OdGePoint3d& position)
{
  OdDbTextImpl* impl = writeImpl(this);
  const OdDbTextContextRecord records(this);
  // This does not use writePerScale because the implementation's own setPosition takes the record
  // and deals with both places itself.
  if (!records.current()) {
    impl->setPosition(position);
    return;
  }
  {
    OdDbTextObjectContextDataPtr record = records.openWritable();
    impl->setPosition(position, record.get());
  }
  records.closeWritable();
}

OdGePoint3d OdDbText::alignmentPoint() const
{
  const OdDbTextImpl* impl = readImpl(this);
  const OdDbTextContextRecord records(this);
  return impl->worldPoint(records.current() ? records.current()->alignmentPoint() : impl->m_alignmentPoint);
}

void OdDbText::setAlignmentPoint(const OdGePoint3d& alignmentPoint)
{
  const OdGePoint3d inPlane = readImpl(this)->planePoint(alignmentPoint);
  const OdGePoint2d point(inPlane.x, inPlane.y);
  writePerScale(
      this, [&](OdDbTextObjectContextData* record) { record->setAlignmentPoint(point); },
      [&](OdDbTextImpl* impl) { impl->m_alignmentPoint = point; });
  // The elevation is not kept for each scale: it is set on the text whichever record took the
  // point, and so holds for all scales.
  writeImpl(this)->m_elevation = inPlane.z;
}

OdGeVector3d OdDbText::normal() const { return readImpl(this)->m_normal; }
void OdDbText::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }
double OdDbText::thickness() const { return readImpl(this)->m_thickness; }
void OdDbText::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
double OdDbText::oblique() const { return readImpl(this)->m_obliqueAngle; }

void OdDbText::setOblique(double angle)
{
  const double reduced = odDbReduceOblique(angle);
  // The limit applies to the reduced angle, so 350 degrees is accepted as -10 while 90 is refused.
  // The negated comparison also refuses a value that is not a number, which a plain "greater than"
  // test would let through.
  if (!(std::fabs(reduced) <= kMaxOblique)) throw OdError(eInvalidInput);
  writeImpl(this)->m_obliqueAngle = reduced;
}

double OdDbText::rotation() const
{
  const OdDbTextImpl* impl = readImpl(this);
  const OdDbTextContextRecord records(this);
  return records.current() ? records.current()->rotation() : impl->m_rotation;
}

void OdDbText::setRotation(double rotation)
{
  // Above 1e16 neighbouring doubles are at least 2 apart, so such a value no longer tells a
  // direction in radians; it is stored as 0.
  const double value = rotation > 1e16 ? 0.0 : rotation;
  writePerScale(
      this, [&](OdDbTextObjectContextData* record) { record->setRotation(value); },
      [&](OdDbTextImpl* impl) { impl->m_rotation = value; });
}

// The height is kept once, at the default record's scale: another scale shows it multiplied
// by the default scale over its own.
double OdDbText::height() const
{
  const OdDbTextImpl* impl = readImpl(this);
  double ratio = 1.0;
  return OdDbTextContextRecord(this).heightRatio(ratio) ? impl->m_height * ratio : impl->m_height;
}

void OdDbText::setHeight(double height)
{
  OdDbTextImpl* impl = writeImpl(this);
  double ratio = 1.0;
  // The inverse of height(): with a ratio of 2, setting 5 stores 2.5, and height() shows 5 again
  // at this scale. Storing the value unconverted would change the height at all scales by the
  // ratio.
  impl->m_height = OdDbTextContextRecord(this).heightRatio(ratio) ? height / ratio : height;
}

double OdDbText::widthFactor() const { return readImpl(this)->m_widthFactor; }
void OdDbText::setWidthFactor(double widthFactor) { writeImpl(this)->m_widthFactor = widthFactor; }
bool OdDbText::isMirroredInX() const { return (readImpl(this)->m_generationFlags & 2) != 0; }
bool OdDbText::isMirroredInY() const { return (readImpl(this)->m_generationFlags & 4) != 0; }

void OdDbText::mirrorInX(bool mirror)
{
  OdDbTextImpl* impl = writeImpl(this);
  // Only this bit changes; the other mirror flag shares the same byte and must survive.
  impl->m_generationFlags = OdUInt8(mirror ? (impl->m_generationFlags | 2) : (impl->m_generationFlags & ~2));
}

void OdDbText::mirrorInY(bool mirror)
{
  OdDbTextImpl* impl = writeImpl(this);
  impl->m_generationFlags = OdUInt8(mirror ? (impl->m_generationFlags | 4) : (impl->m_generationFlags & ~4));
}

OdDb::TextHorzMode OdDbText::horizontalMode() const
{
  const OdDbTextImpl* impl = readImpl(this);
  const OdDbTextContextRecord records(this);
  return OdDb::TextHorzMode(records.current() ? records.current()->horizontalMode() : impl->m_horizontalMode);
}

void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode)
{
  writePerScale(
      this, [&](OdDbTextObjectContextData* record) { record->setHorizontalMode(OdInt16(mode)); },
      [&](OdDbTextImpl* impl) { impl->m_horizontalMode = OdUInt8(mode); });
}
// Unlike the horizontal mode, the vertical mode has one value for all scales.
OdDb::TextVertMode OdDbText::verticalMode() const { return OdDb::TextVertMode(readImpl(this)->m_verticalMode); }
void OdDbText::setVerticalMode(OdDb::TextVertMode mode) { writeImpl(this)->m_verticalMode = OdUInt8(mode); }

bool OdDbText::isDefaultAlignment() const
{
  // The middle mode counts as default whatever the vertical mode is, while left does so only with
  // vertical mode 0. The horizontal mode is that of the current scale, so the answer can change
  // with the scale.
  const OdDb::TextHorzMode mode = horizontalMode();
  return mode == OdDb::kTextMid || (mode == OdDb::kTextLeft && readImpl(this)->m_verticalMode == 0);
}

OdString OdDbText::textString() const { return readImpl(this)->m_textString; }
void OdDbText::setTextString(const OdString& text) { writeImpl(this)->setTextString(this, text); }

OdDbObjectId OdDbText::textStyle() const
{
  assertReadEnabled();
  return implOf(this)->textStyleId();
}

void OdDbText::setTextStyle(const OdDbObjectId& styleId) { writeImpl(this)->setTextStyleId(styleId); }

bool OdDbText::isPlanar() const { return true; }

OdResult OdDbText::getPlane(OdGePlane& plane, int& planarity) const
{
  // The origin is the position shown at the current scale, in world coordinates.
  plane.set(position(), readImpl(this)->m_normal);
  planarity = 1;
  return eOk;
}

void OdDbText::subSetDatabaseDefaults(OdDbDatabase* database, bool)
{
  // Without a database the text keeps the style and height it has.
  if (!database) return;
  setTextStyle(database->getTEXTSTYLE());
  setHeight(database->getTEXTSIZE());
}

// ---- the "TEXT" field ------------------------------------------------------------------------

OdDbObjectId OdDbText::setField(const OdString& name, OdDbObject* field)
{
  const OdDbObjectId id = OdDbEntity::setField(name, field);
  OdDbFieldPtr attached = OdDbField::castFrom(field);
  // Only a text field replaces the string; a field of another kind is attached without touching
  // it.
  if (!attached.isNull() && attached->isTextField()) writeImpl(this)->m_textString = odDbFieldDisplayText(attached.get());
  return id;
}

OdDbObjectId OdDbText::removeField(const OdString& name)
{
  const OdDbObjectId id = getFieldId(name);
  // A name without a field removes nothing, and the null id is returned to say so.
  if (!id.isNull()) removeField(id);
  return id;
}

OdResult OdDbText::removeField(const OdDbObjectId& fieldId)
{
  OdDbFieldPtr field = OdDbField::castFrom(fieldId.openObject(kForRead).get());
  // The display text is copied before the base class removes the field, so the text goes on
  // showing the last value as ordinary characters.
  if (!field.isNull() && field->isTextField()) writeImpl(this)->m_textString = odDbFieldDisplayText(field.get());
  return OdDbEntity::removeField(fieldId);
}

void OdDbText::convertFieldToText()
{
  OdDbFieldPtr field = odDbTextField(this, kForRead);
  // Without a text field the string is already plain and stays as it is.
  if (field.isNull()) return;
  writeImpl(this)->m_textString = odDbFieldDisplayText(field.get());
  removeField(field->objectId());
}

// ---- audit and close -------------------------------------------------------------------------

void OdDbText::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  implOf(this)->auditText(this, info);
}

void OdDbText::subClose()
{
  OdDbEntity::subClose();
  // Only a real edit of the graphics leads to the adjustment. An undo puts back recorded values,
  // which a new adjustment here could change again.
  if (!isWriteEnabled() || !isModifiedGraphics() || isUndoing() || isErased()) return;
  OdDbTextImpl* impl = implOf(this);
  // During a load the styles and other objects that the alignment depends on may not be there yet,
  // so nothing is adjusted.
  if (!impl->database() || odDbIsDatabaseLoading(impl->database())) return;
  impl->adjustAlignment(this, impl->database());
  OdDbFieldPtr field = odDbTextField(this, kForRead);
  // The field may have been evaluated again since it was attached, so the stored copy is brought
  // up to date here.
  if (!field.isNull()) impl->m_textString = odDbFieldDisplayText(field.get());
}
