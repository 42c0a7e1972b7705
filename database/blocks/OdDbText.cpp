// OdDbText: run-time class, accessors, the "TEXT" field, database defaults, audit and the
// close hook.
#include "database/blocks/OdDbText.h"
#include <cmath>
#include "database/blocks/OdDbTextImpl.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/blocks/OdDbTextFieldText.h"
#include "database/fields/OdDbField.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"

// Gives a text entity its accessors over an implementation object, reached through readImpl for
// reading and writeImpl for changes. The insertion and alignment points are kept relative to the
// text's plane and converted to world coordinates when read. While a text field is attached, the
// stored string is a copy of the field's display text, taken when the field is set, when it is
// removed and when a changed text closes. That close also adjusts the alignment.
ODDB_DEFINE_MAP_CLASS(OdDbText, OdDbTextImpl)

OdDbText::OdDbText(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbText::~OdDbText() = default;

namespace
{
using Impl = OdDbTextImpl;
const double kPi = 3.14159265358979323846;
const double kMaxOblique = 1.4835298641951802;  // 85 degrees
}  // namespace

// The oblique angle as the setter keeps it: in [-pi, pi).
double odDbReduceOblique(double angle)
{
  // fmod keeps the sign of its argument, so negative results are first raised by a full turn, then
  // the upper half is moved down. 270 degrees becomes -90, and -270 becomes 90.
  double reduced = std::fmod(angle, 2.0 * kPi);
  if (reduced < 0.0) reduced += 2.0 * kPi;
  if (reduced >= kPi) reduced -= 2.0 * kPi;
  return reduced;
}

// ---- accessors -------------------------------------------------------------------------------

OdGePoint3d OdDbText::position() const { return readImpl(this)->worldPoint(readImpl(this)->m_position); }
void OdDbText::setPosition(const OdGePoint3d& position) { writeImpl(this)->setPosition(position); }
OdGePoint3d OdDbText::alignmentPoint() const { return readImpl(this)->worldPoint(readImpl(this)->m_alignmentPoint); }

void OdDbText::setAlignmentPoint(const OdGePoint3d& alignmentPoint)
{
  Impl* impl = writeImpl(this);
  const OdGePoint3d inPlane = impl->planePoint(alignmentPoint);
  // The alignment point keeps only x and y. The height goes to m_elevation, so setting this point
  // also sets the elevation of the text.
  impl->m_alignmentPoint.set(inPlane.x, inPlane.y);
  impl->m_elevation = inPlane.z;
}

OdGeVector3d OdDbText::normal() const { return readImpl(this)->m_normal; }
void OdDbText::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }
double OdDbText::thickness() const { return readImpl(this)->m_thickness; }
void OdDbText::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
double OdDbText::oblique() const { return readImpl(this)->m_obliqueAngle; }

void OdDbText::setOblique(double angle)
{
  const double reduced = odDbReduceOblique(angle);
  // The limit applies after reduction: 350 degrees is taken as -10, while 100 is refused. The
  // negated comparison also refuses NaN, and throwing before writeImpl leaves the text unchanged.
  if (!(std::fabs(reduced) <= kMaxOblique)) throw OdError(eInvalidInput);
  writeImpl(this)->m_obliqueAngle = reduced;
}

double OdDbText::rotation() const { return readImpl(this)->m_rotation; }
// Values above 1e16 are stored as 0; others are kept as given, with no reduction to one turn.
void OdDbText::setRotation(double rotation) { writeImpl(this)->m_rotation = rotation > 1e16 ? 0.0 : rotation; }
double OdDbText::height() const { return readImpl(this)->m_height; }
void OdDbText::setHeight(double height) { writeImpl(this)->m_height = height; }
double OdDbText::widthFactor() const { return readImpl(this)->m_widthFactor; }
void OdDbText::setWidthFactor(double widthFactor) { writeImpl(this)->m_widthFactor = widthFactor; }
bool OdDbText::isMirroredInX() const { return (readImpl(this)->m_generationFlags & 2) != 0; }
bool OdDbText::isMirroredInY() const { return (readImpl(this)->m_generationFlags & 4) != 0; }

void OdDbText::mirrorInX(bool mirror)
{
  Impl* impl = writeImpl(this);
  // Only bit 2 changes and the other flags survive: flags of 4 become 6 when mirrored in X, and 4
  // again when that is undone.
  impl->m_generationFlags = OdUInt8(mirror ? (impl->m_generationFlags | 2) : (impl->m_generationFlags & ~2));
}

void OdDbText::mirrorInY(bool mirror)
{
  Impl* impl = writeImpl(this);
  impl->m_generationFlags = OdUInt8(mirror ? (impl->m_generationFlags | 4) : (impl->m_generationFlags & ~4));
}

OdDb::TextHorzMode OdDbText::horizontalMode() const { return OdDb::TextHorzMode(readImpl(this)->m_horizontalMode); }
void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode) { writeImpl(this)->m_horizontalMode = OdUInt8(mode); }
OdDb::TextVertMode OdDbText::verticalMode() const { return OdDb::TextVertMode(readImpl(this)->m_verticalMode); }
void OdDbText::setVerticalMode(OdDb::TextVertMode mode) { writeImpl(this)->m_verticalMode = OdUInt8(mode); }

bool OdDbText::isDefaultAlignment() const
{
  const Impl* impl = readImpl(this);
  // kTextMid counts as default whatever the vertical mode is; otherwise both modes must be 0.
  return impl->m_horizontalMode == OdDb::kTextMid || (impl->m_horizontalMode == 0 && impl->m_verticalMode == 0);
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
  plane.set(position(), readImpl(this)->m_normal);
  planarity = 1;
  return eOk;
}

void OdDbText::subSetDatabaseDefaults(OdDbDatabase* database, bool)
{
  // Without a database there is no current style or size to take, so both stay as they are.
  if (!database) return;
  setTextStyle(database->getTEXTSTYLE());
  setHeight(database->getTEXTSIZE());
}

// ---- the "TEXT" field ------------------------------------------------------------------------

OdDbObjectId OdDbText::setField(const OdString& name, OdDbObject* field)
{
  const OdDbObjectId id = OdDbEntity::setField(name, field);
  OdDbFieldPtr attached = OdDbField::castFrom(field);
  // The base class attaches the field first, whatever its kind. Only a text field then replaces
  // the string, so textString can answer without opening the field.
  if (!attached.isNull() && attached->isTextField()) writeImpl(this)->m_textString = odDbFieldDisplayText(attached.get());
  return id;
}

OdDbObjectId OdDbText::removeField(const OdString& name)
{
  const OdDbObjectId id = getFieldId(name);
  // A name with no field removes nothing, and the null id returned tells the caller so.
  if (!id.isNull()) removeField(id);
  return id;
}

OdResult OdDbText::removeField(const OdDbObjectId& fieldId)
{
  OdDbFieldPtr field = OdDbField::castFrom(fieldId.openObject(kForRead).get());
  // The display text is copied before the field is detached, so the text goes on showing what the
  // field last gave.
  if (!field.isNull() && field->isTextField()) writeImpl(this)->m_textString = odDbFieldDisplayText(field.get());
  return OdDbEntity::removeField(fieldId);
}

void OdDbText::convertFieldToText()
{
  OdDbFieldPtr field = odDbTextField(this, kForRead);
  // A text without a text field already holds plain text and is left untouched.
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
  // The work below is for a real edit of the graphics. An undo is excluded because it restores
  // stored values that must not be recomputed here.
  if (!isWriteEnabled() || !isModifiedGraphics() || isUndoing() || isErased()) return;
  Impl* impl = implOf(this);
  // A text outside a database has no database to pass to the adjustment, and one still loading
  // keeps the values being read.
  if (!impl->m_pDatabase || odDbIsDatabaseLoading(impl->m_pDatabase)) return;
  impl->adjustAlignment(impl->m_pDatabase);
  OdDbFieldPtr field = odDbTextField(this, kForRead);
  // The object is known to be open for write by now, so the string is set directly on the
  // implementation. This replaces any string set by hand while the field was attached.
  if (!field.isNull()) impl->m_textString = odDbFieldDisplayText(field.get());
}
