// Text drawing: one text primitive in the drawing style of the text's style record, with the
// "TEXT" field's display text in place of the string when fields are shown.
#include <cmath>
#include "database/blocks/OdDbText.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbTextContextRecord.h"
#include "database/blocks/OdDbTextImpl.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/fields/OdDbField.h"
#include "database/filers/OdResBuf.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"

namespace
{
// The string a text shows: the "TEXT" field's display text when fields are shown (not while
// extents are computed or a plot is made), else its own string.
OdString displayString(const OdDbText* text, const OdDbTextImpl* impl, OdGiCommonDraw* draw)
{
  if (!text->hasFields() || draw->regenType() == kOdGiForExtents) return impl->m_textString;
  OdGiContext* context = draw->context();
  if (!context || context->plotGeneration() || !context->database() || !impl->m_pDatabase) return impl->m_textString;
  OdDbHostAppServices* host = impl->m_pDatabase->appServices();
  if (host && host->getFIELDDISPLAY() == 0) return impl->m_textString;
  OdDbFieldPtr field = OdDbField::castFrom(text->getField(OD_T("TEXT")).get());
  if (field.isNull()) return impl->m_textString;
  const OdString value = field->valueText();
  return value.isEmpty() ? impl->m_textString : value;
}
}  // namespace

bool odTextIsOrientedToLayout(const OdDbObject* object)
{
  OdResBufPtr data = object->xData(OD_T("AcadAnnoPO"));
  if (data.isNull()) return false;
  OdResBufPtr first = data->next();
  return !first.isNull() && first->restype() == 1070 && first->getInt16() == 1;
}

namespace
{
typedef OdSmartPtr<OdDbAnnotScaleObjectContextData> OdDbAnnotScaleObjectContextDataPtr;

// The annotation scale of the paper-space viewport a display draw is drawing into, or null:
// model space, other kinds of draw, or a viewport object that does not open.
OdDbObjectContextPtr viewportScale(OdGiCommonDraw* draw, OdDbDatabase* database)
{
  if (draw->regenType() >= kOdGiForExplode || database->getTILEMODE()) return OdDbObjectContextPtr();
  OdGiViewportDraw* viewportDraw = dynamic_cast<OdGiViewportDraw*>(draw);
  if (!viewportDraw) return OdDbObjectContextPtr();
  OdDbViewportPtr viewport =
      OdDbViewport::castFrom(OdDbObjectId(viewportDraw->viewportObjectId()).openObject(OdDbObject::kForRead).get());
  if (viewport.isNull()) return OdDbObjectContextPtr();
  return OdDbObjectContext::castFrom(viewport->annotationScale().get());
}
}  // namespace

bool odTextContextDataForDraw(OdGiCommonDraw* draw, const OdDbObject* object, OdDbObjectContextDataPtr& record,
                              double& ratio)
{
  record = OdDbObjectContextDataPtr();
  ratio = 1.0;
  OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(odDbObjectContextInterface(object).get());
  OdGiContext* context = draw->context();
  OdDbDatabase* database = context ? dynamic_cast<OdDbDatabase*>(context->database()) : nullptr;
  if (!database) database = object->database();
  if (pe.isNull() || !database) return false;
  // A paper-space viewport shows its own annotation scale; elsewhere the drawing's current one.
  OdDbObjectContextPtr scale = viewportScale(draw, database);
  if (scale.isNull()) scale = OdDbObjectContext::castFrom(database->getCANNOSCALE().get());
  OdDbAnnotScaleObjectContextDataPtr found;
  if (!scale.isNull()) found = OdDbAnnotScaleObjectContextData::castFrom(pe->getContextData(object, *scale).get());
  const OdDbAnnotScaleObjectContextDataPtr base = OdDbAnnotScaleObjectContextData::castFrom(
      pe->getDefaultContextData(object, OdDbTextContextRecord::collectionName()).get());
  if (found.isNull()) {
    bool allVisible = false;
    if (database->getTILEMODE()) {
      allVisible = database->getANNOALLVISIBLE();
    } else {
      OdDbObjectPtr block = database->getPaperSpaceId().openObject();
      OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(block.get());
      OdDbObjectPtr layout = record.isNull() ? OdDbObjectPtr() : record->getLayoutId().openObject();
      OdDbLayoutPtr paper = OdDbLayout::castFrom(layout.get());
      allVisible = !paper.isNull() && paper->annoAllVisible();
    }
    OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(object);
    const bool shown = draw->regenType() >= kOdGiForExplode || allVisible ||
                       (!annotative.isNull() && annotative->isVisibleAtAllScales(object));
    if (!shown || base.isNull()) return false;
    found = base;
  }
  double recordScale = 0.0;
  if (!found->isDefaultContext() && found->getScale(recordScale) == eOk && std::fabs(recordScale) > 1e-10) {
    double defaultScale = 1.0;
    if (base.isNull() || base->getScale(defaultScale) != eOk) defaultScale = 1.0;
    ratio = defaultScale / recordScale;
  }
  // The default record's values are the object's own.
  if (!found->isDefaultContext()) record = found;
  return true;
}

void OdDbTextImpl::drawText(OdGiGeometry& geometry, OdGiCommonDraw* draw, const OdString&, const OdString& display,
                            bool perViewport, const OdDbObject* object)
{
  OdDbObjectContextDataPtr chosen;
  double ratio = 1.0;
  // Only an annotative object has per-scale records; a plain one drawn per viewport (an
  // attribute of an annotative block) shows its own values.
  if (perViewport && odDbIsAnnotative(object) && !odTextContextDataForDraw(draw, object, chosen, ratio)) return;
  const OdDbTextObjectContextDataPtr record = OdDbTextObjectContextData::castFrom(chosen.get());
  OdGiTextStyle style;
  fillTextStyle(style, perViewport ? m_height * ratio : std::fabs(m_height), std::fabs(m_widthFactor), m_obliqueAngle);
  // A negative width factor draws the text mirrored.
  if (m_widthFactor < -1e-10) style.setBackward(!style.isBackward());
  const double rotation = record.isNull() ? m_rotation : record->rotation();
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  if (std::fabs(rotation) < 1e16) direction.rotateBy(rotation, OdGeVector3d::kZAxis);
  direction.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  const OdGePoint3d position = worldPoint(record.isNull() ? m_position : record->position());
  OdGeVector3d normal = m_normal;
  OdGiViewportDraw* viewportDraw = perViewport ? static_cast<OdGiViewportDraw*>(draw) : nullptr;
  if (viewportDraw && odTextIsOrientedToLayout(object)) {
    const OdGeMatrix3d eyeToModel = viewportDraw->viewport().getEyeToModelTransform();
    normal = OdGeVector3d::kZAxis;
    direction = OdGeVector3d::kXAxis;
    normal.transformBy(eyeToModel);
    direction.transformBy(eyeToModel);
  }
  geometry.text(position, normal, direction, display.c_str(), display.getLength(), false, &style);
}

bool OdDbText::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  // An annotative text is drawn per viewport, at the viewport's scale, except when exploded,
  // recorded or measured.
  if (worldDraw->regenType() < kOdGiForExplode && odDbIsAnnotative(this)) return false;
  OdDbTextImpl* impl = implOf(this);
  impl->drawText(worldDraw->geometry(), worldDraw, OdString(), displayString(this, impl, worldDraw), false, this);
  return true;
}

void OdDbText::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  OdDbTextImpl* impl = implOf(this);
  impl->drawText(viewportDraw->geometry(), viewportDraw, OdString(), displayString(this, impl, viewportDraw), true, this);
}
