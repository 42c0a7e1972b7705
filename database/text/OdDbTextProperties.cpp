// The text implementation's own steps: the style it resolves, its points in and out of its
// plane, the string setter, the per-scale record values, copying another text, the load
// completion and the audit of its values.
#include <cmath>
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextContextRecord.h"
#include "database/text/OdDbTextImpl.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"

// Moves a text's values between plane and world, between the entity and its per-scale records, and
// from one text to another, then checks them after loading and in an audit. The m_ fields are the
// shared state: loadFromContextData overwrites them with a record's values and storeInContextData
// writes the per-scale ones back, so work on a record needs fields before it and setFields after
// it to recover the text's own values. completeLoad hands over to adjustAlignment when derived
// values need recomputing, while auditText changes values only when fixing.
double odDbReduceOblique(double angle);

OdGePoint3d OdDbTextImpl::worldPoint(const OdGePoint2d& point) const
{
  OdGePoint3d world(point.x, point.y, m_elevation);
  // With the z axis as normal, plane and world coordinates coincide and the matrix is skipped.
  // Otherwise the elevation must already be in z, because it is measured along the normal and
  // turns with it.
  if (m_normal != OdGeVector3d::kZAxis) world.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  return world;
}

OdGePoint3d OdDbTextImpl::planePoint(const OdGePoint3d& point) const
{
  OdGePoint3d inPlane = point;
  // The inverse of worldPoint. The z that results is the point's elevation along the normal; no
  // field changes here, so a caller that moves the text has to store that z itself.
  if (m_normal != OdGeVector3d::kZAxis) inPlane.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  return inPlane;
}

OdString OdDbTextImpl::alignmentString() const { return m_textString; }

void OdDbTextImpl::setTextString(OdDbObject* object, const OdString& text)
{
  m_textString = text;
  if (!object->hasFields()) return;
  // The field goes through the object base, so that its value does not overwrite the string.
  const OdDbObjectId fieldId = object->getFieldId(OD_T("TEXT"));
  if (!fieldId.isNull()) object->OdDbObject::removeField(fieldId);
}

void OdDbTextImpl::loadFromContextData(const OdDbTextObjectContextData* record,
                                       const OdDbTextObjectContextData* defaultRecord)
{
  if (!record) return;
  m_rotation = record->rotation();
  m_position = record->position();
  m_alignmentPoint = record->alignmentPoint();
  m_horizontalMode = OdUInt8(record->horizontalMode());
  double scale = 0.0, defaultScale = 0.0;
  // The factor is applied to the current m_height, which must therefore still be the default
  // record's height: a second load without restoring the fields would scale twice. For example, a
  // height of 2.5 with a default scale of 0.02 and a record scale of 0.01 becomes 5.
  if (defaultRecord && OdDbTextContextRecord::readScale(record, scale) &&
      OdDbTextContextRecord::readScale(defaultRecord, defaultScale))
    m_height *= defaultScale / scale;
}

OdDbTextImpl::Fields OdDbTextImpl::fields() const
{
  // The values are matched to the members of Fields by position alone. Swapping two of the doubles
  // would still compile and would exchange, say, height and rotation on the next setFields.
  return Fields{m_generationFlags, m_horizontalMode, m_verticalMode, m_elevation, m_height,   m_rotation,
                m_widthFactor,     m_obliqueAngle,   m_thickness,    m_position,  m_alignmentPoint, m_normal};
}

void OdDbTextImpl::setFields(const Fields& values)
{
  m_generationFlags = values.generationFlags;
  m_horizontalMode = values.horizontalMode;
  m_verticalMode = values.verticalMode;
  m_elevation = values.elevation;
  m_height = values.height;
  m_rotation = values.rotation;
  m_widthFactor = values.widthFactor;
  m_obliqueAngle = values.obliqueAngle;
  m_thickness = values.thickness;
  m_position = values.position;
  m_alignmentPoint = values.alignmentPoint;
  m_normal = values.normal;
}

void OdDbTextImpl::storeInContextData(OdDbTextObjectContextData* record) const
{
  record->setRotation(m_rotation);
  record->setPosition(m_position);
  record->setAlignmentPoint(m_alignmentPoint);
  record->setHorizontalMode(m_horizontalMode);
}

// Assigns the text's members one by one, so a member added to the class has to be added here too,
// and to Fields with its getter and setter if it must survive work on a per-scale record.
void OdDbTextImpl::copyTextFrom(const OdDbTextImpl& source)
{
  copyPropertiesFrom(source);
  m_horizontalMode = source.m_horizontalMode;
  m_verticalMode = source.m_verticalMode;
  m_height = source.m_height;
  m_rotation = source.m_rotation;
  m_widthFactor = source.m_widthFactor;
  m_obliqueAngle = source.m_obliqueAngle;
  m_textString = source.m_textString;
  m_generationFlags = source.m_generationFlags;
  m_elevation = source.m_elevation;
  m_position = source.m_position;
  m_alignmentPoint = source.m_alignmentPoint;
  m_normal = source.m_normal;
  m_thickness = source.m_thickness;
  copyContextDataFrom(source);
}

void OdDbTextImpl::copyContextDataFrom(const OdDbTextImpl& source)
{
  const OdString collection = OdDbTextContextRecord::collectionName();
  OdDbContextDataSubManager* from =
      source.contextDataManager() ? source.contextDataManager()->getSubManager(collection) : nullptr;
  // Without source records there is nothing to copy, and without a manager here there is nowhere
  // to put them; both cases leave this text's records untouched.
  if (!from || !contextDataManager()) return;
  OdDbContextDataSubManager* to = contextDataManager()->getSubManager(collection);
  if (!to) {
    to = new OdDbContextDataSubManager(collection);
    contextDataManager()->addSubManager(to);
  }
  for (unsigned i = 0; i < from->getDataCount(); ++i) {
    const OdDbTextObjectContextData* record =
        dynamic_cast<const OdDbTextObjectContextData*>(from->entryAt(i).m_pData.get());
    // The cast gives null for an empty entry as well as for a record of another kind, and both are
    // passed over.
    if (!record) continue;
    // Each record is built anew instead of being shared, so a later change to one text's record
    // does not show in the other.
    OdDbTextObjectContextDataPtr copy = OdDbTextObjectContextData::createObject();
    copy->setContext(record->context());
    copy->setRotation(record->rotation());
    copy->setPosition(record->position());
    copy->setAlignmentPoint(record->alignmentPoint());
    copy->setHorizontalMode(record->horizontalMode());
    copy->setIsDefaultContext(record->isDefaultContext());
    copy->setCopyFlag(record->copyFlag());
    copy->setSpareFlag(record->spareFlag());
    to->addContextData(copy.get());
  }
}

void OdDbTextImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  // A text with both modes 0 is placed by its position alone and has nothing derived. Without a
  // database there is no host to ask either.
  if (!database() || (m_horizontalMode == 0 && m_verticalMode == 0)) return;
  OdDbHostAppServices* host = database()->appServices();
  // The host setting forces the realignment; derivedValuesMissing is consulted only when the
  // setting is off or there is no host.
  if (!(host && host->getDxfTextAdjustAlignment()) && !derivedValuesMissing()) return;
  // Alignment measures the string with the style's font, so a text whose style does not open keeps
  // the values it was loaded with.
  if (OdDbTextStyleTableRecord::castFrom(textStyleId().openObject().get()).isNull()) return;
  adjustAlignment(object, database());
}

void OdDbTextImpl::auditText(OdDbObject* object, OdDbAuditInfo* info)
{
  const bool fix = OdDbAccess::auditFixErrors(info);
  const double textSize = database() ? database()->getTEXTSIZE() : 0.2;
  int errors = 0;
  auto report = [&](const OdString& value, const OdString& validation, const OdString& repair) {
    OdDbAccess::auditPrintError(info, object, value, validation, repair);
    ++errors;
  };
  // Written as a negated comparison so that a NaN height is caught too; a plain test for a height
  // at or below the limit would let it through. The width factor and oblique angle tests are
  // negated for the same reason.
  if (!(m_height > 1e-10)) {
    report(odDbFormatMessage(eHeight658, m_height), odDbFormatMessage(eNotGt0), odDbFormatMessage(eSetTo, textSize));
    if (fix) m_height = textSize;
  }
  if (!(m_widthFactor > 1e-10)) {
    report(odDbFormatMessage(eWidthFactor, m_widthFactor), odDbFormatMessage(eNotGt0), odDbFormatMessage(eSetTo, 1.0));
    if (fix) m_widthFactor = 1.0;
  }
  // The limit is 85 degrees in radians, matching the range in the message. The reduced angle is
  // tested, but the stored one is reported, converted to degrees.
  if (!(std::fabs(odDbReduceOblique(m_obliqueAngle)) <= 1.4835298641951802)) {
    report(odDbFormatMessage(eObliqueAngle, m_obliqueAngle / 3.14159265358979323846 * 180.0),
           odDbFormatMessage(eNotToDegrees, -85.0, 85.0), odDbFormatMessage(eSetToDegrees, 0.0));
    if (fix) m_obliqueAngle = 0.0;
  }
  const OdDbObjectId styleId = textStyleId();
  // textStyleId has already replaced a null id by the drawing's first text style where it could,
  // so what fails here is an id that opens no text style, or a style that stands for a shape file
  // and cannot draw text.
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(styleId.openObject().get());
  if (style.isNull() || style->isShapeFile()) {
    report(odDbFormatMessage(eTextStyle, odDbObjectIdToStr(styleId).c_str()), odDbFormatMessage(eInvalid),
           odDbFormatMessage(eSetToDefault));
    if (fix && database()) setTextStyleId(database()->getTEXTSTYLE());
  }
  if (errors == 0) return;
  OdDbAccess::auditErrorsFound(info, errors);
  if (fix) OdDbAccess::auditErrorsFixed(info, errors);
}
